/*
 * Builds a panel's controls on first use, then shows, hides, moves and enables them from lists
 * filled during the build. The derived createControls reaches addControl through buildTable, which
 * sorts each control into the lists that setShown and place walk, while runOnClick and asksFor
 * pair buttons with the commands that showState weighs.
 */
#include "ui/main/function_panel.h"

#include <QAbstractButton>
#include <QSlider>
#include <QWidget>

namespace velkor {

FunctionPanel::FunctionPanel(const PanelHost& host, ControlGroup group) : QObject(&host.window), host_(host), group_(group) {}

void FunctionPanel::build()
{
    if (built_)
        return;
    // Set before createControls, so that a nested call to build returns at once and cannot create
    // the controls twice.
    built_ = true;
    createControls();
    // A click on a button, box or the track bar leaves the keyboard with the
    // window, so typing goes on reaching the calculator; Tab still reaches
    // them. The edit fields take the focus as usual.
    for (QWidget* control : controls_) {
        QList<QWidget*> parts = control->findChildren<QWidget*>();
        parts.append(control);
        for (QWidget* part : parts) {
            if (qobject_cast<QAbstractButton*>(part) || qobject_cast<QSlider*>(part)) {
                if (part->focusPolicy() == Qt::StrongFocus)
                    part->setFocusPolicy(Qt::TabFocus);
            }
        }
    }
    settleControls();
    emit controlsBuilt();
}

void FunctionPanel::addControl(QWidget* control, int group, unsigned options, int offset)
{
    controls_.push_back(control);
    // A control of another group is still listed in controls_, but setShown leaves its visibility
    // alone.
    if (group == int(group_))
        members_.push_back(control);
    if (options & widgets::Movable)
        movables_.push_back({control, offset});
}

void FunctionPanel::runOnClick(std::initializer_list<std::pair<QAbstractButton*, Action>> buttons)
{
    for (const auto& [button, action] : buttons) {
        widgets::onClick(button, [this, action = action] { run(commands::plain(action)); });
        asksFor(button, commands::plain(action));
    }
}

void FunctionPanel::asksFor(QAbstractButton* button, const Command& command) { commands_.emplace_back(button, command); }

void FunctionPanel::showState(const Snapshot& snapshot)
{
    for (const auto& [button, command] : commands_) {
        const bool available = !snapshot.integer.enabled || availableInIntegerMode(command);
        if (button->isEnabled() != available)
            button->setEnabled(available);
    }
}

// isVisibleTo leaves the window's own visibility out, so the answer holds while the window is
// hidden.
bool FunctionPanel::isShown() const { return built_ && !members_.empty() && members_.front()->isVisibleTo(&host_.window); }

void FunctionPanel::setShown(bool shown)
{
    if (!shown && !built_)
        return;
    build();
    for (QWidget* control : members_)
        control->setVisible(shown);
}

void FunctionPanel::place(int keypadTop)
{
    // y is computed afresh from the stored offset, so repeated calls do not add up: offset 30
    // gives y 150 at top 120 and 100 at top 70.
    for (const Movable& m : movables_)
        m.control->move(m.control->x(), keypadTop + m.offset);
}

}  // namespace velkor
