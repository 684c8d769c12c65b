#pragma once
// A function panel of the main window: a group of its controls that shows
// and hides as a whole. A panel builds its controls from its own table the
// first time it is needed, not before: until then it is hidden and costs
// nothing. Its controls stand in the window itself, at the window's pixels,
// because the groups lie among one another (the letter keys below the
// keypad, the bitwise buttons inside the extra functions' rectangle): a
// container widget of one would cover the keypad or another group. What the
// user asks of a panel goes to the calculator as a command, or out as a
// named signal of the panel.

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "engine/command.h"
#include "ui/common/window_support.h"
#include "ui/main/main_controls.h"

class QAbstractButton;
class QWidget;

namespace velkor {

// What a panel asks of the window it lives in.
struct PanelHost {
    QWidget& window;
    // Hands a command to the calculator and shows what it answers; throws
    // the fault it answers with.
    std::function<const Snapshot&(const Command&)> run;
    // The calculator as the last command left it.
    std::function<const Snapshot&()> snapshot;
    // The top of the keypad, the origin of the movable controls.
    std::function<int()> keypadTop;
};

// The panels' controls start hidden. Those of the function panels keep their
// distance from the keypad, whose top is their movable origin; the others
// stay put.
inline constexpr unsigned MovesWithKeypad = widgets::StartsHidden | widgets::Movable;
inline constexpr unsigned FixedPlace = widgets::StartsHidden;

// A text of the main window's, in the program's language.
inline QString mainWindowText(const char* text) { return QCoreApplication::translate("MainWindow", text); }

class FunctionPanel : public QObject {
    Q_OBJECT
public:
    // The tables' texts are the main window's.
    static constexpr const char* TranslationContext = "MainWindow";

    FunctionPanel(const PanelHost& host, ControlGroup group);

    ControlGroup group() const { return group_; }
    bool isBuilt() const { return built_; }
    // Builds the controls, hidden, unless they are there.
    void build();
    bool isShown() const;
    // Shows the panel, built first, or hides it (a panel not built is hidden).
    void setShown(bool shown);
    // The controls shown and hidden as a whole (none before the panel is built).
    const std::vector<QWidget*>& members() const { return members_; }
    // Every control of the panel's table, those inside another included.
    const std::vector<QWidget*>& controls() const { return controls_; }
    // Puts the movable controls at their distance from the keypad's top.
    void place(int keypadTop);
    // Shows what the calculator holds: in the integer mode the buttons
    // whose command has no integer meaning are disabled (availableInIntegerMode).
    virtual void showState(const Snapshot& snapshot);

signals:
    // The controls are there, hidden.
    void controlsBuilt();

protected:
    // Builds the panel's table (buildTable) and what the table cannot say.
    virtual void createControls() = 0;
    // What the panel sets once its controls have their usual focus policy.
    virtual void settleControls() {}

    template <class Panel, class Row>
    void buildTable(Panel* panel, std::span<const Row> rows)
    {
        widgets::buildControlsInto(&host_.window, panel, rows, QPoint(0, host_.keypadTop()),
                                   [this](const Row& row, QWidget* control) { addControl(control, row.group.value, row.options, row.place.top()); });
    }
    // Each button's click hands its action to the calculator.
    void runOnClick(std::initializer_list<std::pair<QAbstractButton*, Action>> buttons);
    // The command a button asks for, which showState weighs; runOnClick
    // tells it of its buttons itself.
    void asksFor(QAbstractButton* button, const Command& command);
    const Snapshot& run(const Command& command) { return host_.run(command); }
    const Snapshot& snapshot() const { return host_.snapshot(); }
    QWidget& window() const { return host_.window; }

private:
    void addControl(QWidget* control, int group, unsigned options, int offset);

    struct Movable {
        QWidget* control;
        int offset;
    };
    const PanelHost& host_;
    ControlGroup group_;
    bool built_ = false;
    std::vector<QWidget*> members_;
    std::vector<QWidget*> controls_;
    std::vector<Movable> movables_;
    std::vector<std::pair<QAbstractButton*, Command>> commands_;
};

}  // namespace velkor
