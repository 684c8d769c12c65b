#pragma once
// The tape window "Лента вычислений": the finished calculations of the tape,
// one line each and the newest at the bottom, scrolled to. Enter or a double
// click asks for a line's result to go into the entry; Ctrl+C and the context
// menu copy a line or its result; Delete removes a line; "Очистить ленту"
// empties the tape after a confirmation; "Сохранить…" writes it into a text
// file. The window knows no other window: what it asks for goes out through
// its signals. Closed, it is only hidden, and it comes back as it was.

#include <QAction>
#include <QListView>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class TapeModel;
struct TapeWindowControls;

class TapeWindow : public QWidget {
    Q_OBJECT
public:
    // The window shows `tape`, which must outlive it.
    explicit TapeWindow(TapeModel& tape, QWidget* parent = nullptr);

    // The outer size (frame included) the window first has.
    static constexpr QSize StartOuterSize{300, 343};

    // Where a window of outer size `outer` stands out of the way of the main
    // window, whose outer rectangle is `mainOuter`, in the screen's free
    // area `area`: at its left, top-aligned (the menu window stands at its
    // right); under it where the left has no room; above it where neither
    // has; else inside the area's left edge.
    static QPoint placeBeside(const QRect& mainOuter, QSize outer, const QRect& area);
    // Moves the window there, on the screen of the main window; run before
    // the window is first shown. The user's place is kept afterwards.
    void placeBesideMainWindow(const QRect& mainOuter);

    // Asks where the tape is to be written, with a suggested file path; an
    // empty answer writes nothing. The default asks through a file dialog.
    using SavePathQuestion = std::function<QString(QWidget* parent, const QString& suggested)>;
    void setSavePathQuestion(SavePathQuestion question);

    // What the buttons, the keys and the context menu do, to the current line.
    void takeCurrentResult();
    void copyCurrentLine();
    void copyCurrentResult();
    void removeCurrentLine();
    void clearTape();
    void saveTape();

signals:
    // The result of a line is asked for in the entry: its value and the base
    // it was computed in.
    void resultChosen(double result, int base);
    // The user closed the window; it is hidden.
    void closedByUser();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct TapeWindowControls;

    // The current line's row, or -1.
    int currentRow() const;
    void showNewest();
    void updateActions();
    void layOutControls();
    // Writes the tape into `path`; false with the reason in `why`.
    bool writeTape(const QString& path, QString& why) const;

    TapeModel& tape_;
    SavePathQuestion savePathQuestion_;

    QListView* lineList_ = nullptr;
    QPushButton* saveButton_ = nullptr;   // "Сохранить…"
    QPushButton* clearButton_ = nullptr;  // "Очистить ленту"
    QAction* takeResultAction_ = nullptr;
    QAction* copyLineAction_ = nullptr;
    QAction* copyResultAction_ = nullptr;
    QAction* removeLineAction_ = nullptr;
};
