#pragma once
// What the program keeps from one run to the next, between the saved state's
// file and the windows: read before the skin is chosen and the windows are
// made, put back into them before they show, and written soon after each
// change and at once on the ways out.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <exception>
#include <map>
#include <vector>

#include "app/skin_switcher.h"
#include "ui/common/saved_state.h"
#include "ui/common/state_store.h"

class QWidget;

namespace velkor {

class WindowSet;

class StateKeeper final : public QObject {
public:
    // Reads the saved state in directory (a file that cannot be read is
    // put aside: the start is fresh and says so once).
    explicit StateKeeper(const QString& directory = StateStore::stateDirectory(), QObject* parent = nullptr);
    ~StateKeeper() override;
    StateKeeper(const StateKeeper&) = delete;
    StateKeeper& operator=(const StateKeeper&) = delete;

    // The skin switcher's keeper: the skin is kept with the rest.
    SkinChoiceKeeper skinKeeper();

    // Puts the windows as they were kept (the calculation, the memory, the
    // tape, the view, each window's place and size), before the main
    // window shows, and keeps them from now on. The reports of the start (a
    // file that could not be read, a calculation that could not be put
    // back) go to the error report once the event loop runs.
    void restore(WindowSet& windows);
    // Shows the secondary windows that were open; after the main window.
    void showOpenWindows();
    // The way out: writes a change that waits, at once, and stops keeping
    // the windows (before they are destroyed). A failure is written to the
    // standard error: no window is left to show it in.
    void finish();
    // "Забыть сохранённое": the file is removed, the tape and the memory
    // cells emptied; what changes after this is kept again.
    void forget();

    // The state as the windows hold it now.
    SavedState currentState() const;
    StateStore& store() { return store_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Something kept may have changed: written soon, when it has.
    void noteChange();
    // Watches a kept window, and puts its place back once it exists.
    void keepWindow(QWidget* window, const QString& name, bool placed);
    void restoreSecondaryWindows();
    // Reports are shown once the windows are there and the event loop
    // runs, each through the program's one report.
    void reportLater(std::exception_ptr fault);
    void reportLater(const QString& text);
    // The window's outer rectangle as last seen on screen.
    QRect outerGeometry(const QWidget* window) const;

    StateStore store_;
    // As read at start; the places of the windows not made in this run
    // come from here.
    SavedState kept_;
    bool fromFile_ = false;
    QString skin_;
    WindowSet* windows_ = nullptr;
    bool keeping_ = false;
    // The state as last seen: a change that leaves it so writes nothing.
    SavedState lastSeen_;
    std::vector<std::exception_ptr> reports_;
    std::map<const QWidget*, QRect> seenOuter_;
};

}  // namespace velkor
