#pragma once
// The menu window: a column of buttons, without border or background, that
// stands against the right edge of the main window and leads to the fraction
// calculator, the triangle solver, the graph window, the tape, the help and
// about box, forgetting the saved state and the end of the program.

#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "ui/forms/form_windows.h"

class MenuWindow : public QWidget {
    Q_OBJECT
public:
    // The windows that the menu opens come from windows.
    explicit MenuWindow(velkor::FormWindows& windows, QWidget* parent = nullptr);

    // Puts the window beside the main window, whose outer rectangle (frame
    // included) is `mainOuter`; run on every move and resize of the main
    // window. With room on neither side it stands over the main window,
    // but never over `rows` (where the main window shows its rows, in
    // screen coordinates): below them.
    void placeBesideMainWindow(const QRect& mainOuter, const QRect& rows = {});
    void exitProgram();
    void showFractionCalculator();
    void showGraphWindow();
    void showTriangleSolver();
    void showTape();
    void showHelp();
    void showAbout();
    void hideMenu();
    // "Забыть сохранённое": asks, and on "Забыть" the saved state is to be
    // forgotten.
    void askToForget();

signals:
    // "Лента": the tape window is asked for; the program shows it.
    void tapeRequested();
    // The user chose to forget the saved state and the tape.
    void forgetRequested();

private:
    friend struct MenuWindowControls;

    // The controls (those of the table built through MenuWindowControls).
    QPushButton* exitButton_ = nullptr;  // "Выход"
    QPushButton* fractionsButton_ = nullptr;  // "Дроби"
    QPushButton* graphsButton_ = nullptr;  // "Графики"
    QPushButton* trianglesButton_ = nullptr;  // "Треугольники", shows the triangle solver
    QPushButton* tapeButton_ = nullptr;  // "Лента", asks for the tape window
    QPushButton* helpButton_ = nullptr;  // "Помощь"
    QPushButton* aboutButton_ = nullptr;  // "О программе..."
    QPushButton* cancelButton_ = nullptr;  // "Отмена"
    QPushButton* forgetButton_ = nullptr;  // "Забыть сохранённое", asks first

    velkor::FormWindows& windows_;
};
