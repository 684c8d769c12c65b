#pragma once
// How the windows behave on a desktop with a window manager: helpers that
// stay glued to the window they follow, secondary windows that are only
// hidden when the user closes them, and a main window whose minimising
// takes the other windows with it.

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>
#include <initializer_list>

#include "ui/common/error_report.h"

namespace velkor::widgets {

// Runs `place` with the outer rectangle (frame included, in screen
// coordinates) of `leader` on every move and resize of the leader, also while
// the follower is hidden or a modal box is open. Under a window manager that
// moves the leader's frame during a drag and tells the program only at its
// end, the frame itself is watched, so that `place` runs on every step of
// the drag. No timer is involved. The follower becomes a tool window of the
// leader: it is kept above it, it is no task of its own, and showing it does
// not take the keyboard.
void glueTo(QWidget* follower, QWidget* leader, std::function<void(const QRect& leaderOuter)> place);

// A secondary window that the user closes (title-bar button, Alt+F4, the
// window menu, close()) is only hidden: its native window stays, and with it
// its place and size, and it comes back as the user left it. `afterClose`
// runs once it is hidden.
void hideWhenClosed(QWidget* window, std::function<void()> afterClose = {});

// Minimising `main` hides those of `companions` that are visible; restoring
// it shows them again, in their places. `companions` must outlive `main`'s
// use of them (they are the program's own windows).
void minimiseTogether(QWidget* main, std::initializer_list<QWidget*> companions);

// Makes `box` a modal box of `main`: a dialog transient for it, with a title
// bar, a window menu and a close button but no minimise or maximise button,
// centred on the screen when it is shown, and brought to the front whenever
// `main` is activated while the box is open. When it closes, `main` takes
// the keyboard back.
void makeModalBoxOf(QDialog* box, QWidget* main);

// For `box`, a modal dialog that `owner` opens over itself and that keeps
// its own place: brought to the front whenever `owner` is activated while
// the box is open, and neither the box nor `owner` left minimised by a
// window manager that minimises the box anyway. When it closes, `owner`
// takes the keyboard back.
void guardModalBoxOf(QDialog* box, QWidget* owner);

// A question in a modal box of `owner`, guarded as above, with the buttons
// `yes` and `no` (the default, and Escape's answer): true when the user
// chose `yes`. The box is found by its object name `name`.
bool confirmedByUser(QWidget* owner, const QString& title, const QString& question, const QString& yes,
                     const QString& no, const QString& name);

// Moves every child of `window` onto a page in a scroll area that fills the
// window. The page is as large as the window, but never smaller than
// `least`: a window made smaller than its contents scrolls them. Returns the
// page.
QWidget* scrollContents(QWidget* window, QSize least);

// When `window` is first shown, it fits the available area of its screen
// with its frame: made smaller where it must (not below its minimum size)
// and moved inside the area. Later showings leave it where the user put it.
void keepInsideScreen(QWidget* window);

// Gives the keyboard to `window`: activates it and focuses it.
void giveKeyboardTo(QWidget* window);

// How the program shows its error reports: a message box that is a modal
// box of `main`, as the help box and the radix dialog are.
ReportPresenter errorBoxOf(QWidget* main);

}  // namespace velkor::widgets
