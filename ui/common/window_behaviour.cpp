#include "ui/common/window_behaviour.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ui/common/error_report.h"
#include "ui/common/window_support.h"
#include "x11_frame_watch.h"

namespace velkor::widgets {

namespace {

class Glue : public QObject, public QAbstractNativeEventFilter {
public:
    Glue(QWidget* follower, QWidget* leader, std::function<void(const QRect&)> place)
        : QObject(follower), follower_(follower), leader_(leader), place_(std::move(place)), frame_(leader), followerFrame_(follower)
    {
        leader->installEventFilter(this);
        follower->installEventFilter(this);
        if (onX11())
            QCoreApplication::instance()->installNativeEventFilter(this);
        // Glued to a leader already on show (the windows made after the main
        // window's first frame): its frame is watched from now on, not from
        // its next move, which comes only at the end of the first drag.
        watchFrame();
    }

    ~Glue() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == follower_ && event->type() == QEvent::Show) {
            // Sent before the native window is mapped.
            guarded([&] {
                leaveOutOfTaskList(follower_);
                awaitingMap_ = onX11();
                if (leader_ && leader_->isVisible())
                    place_(leaderOuter());
            });
        } else if (watched == follower_ && event->type() == QEvent::WindowStateChange &&
                   (follower_->windowState() & Qt::WindowMinimized)) {
            // A window manager that minimises the follower on its own (openbox
            // offers it for every framed window) would leave it where nothing
            // brings it back: it comes back at once, unless the leader went
            // with it.
            QMetaObject::invokeMethod(this, [this] { guarded([this] { unminimiseFollower(); }); },
                                      Qt::QueuedConnection);
        } else if (watched == follower_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
            // Moved or resized by the user (a drag of its own frame, the
            // window manager's keys): back into its place at once. The
            // placing itself moves it too; that is not placed again.
            if (!placing_ && follower_->isVisible() && leader_ && leader_->isVisible())
                takeBackFromElsewhere();
        } else if (watched == leader_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                watchFrame();
                givenWayAt_ = QRect();
                placeFollower(leaderOuter());
                break;
            case QEvent::Hide:
            case QEvent::WinIdChange:
                frame_.forget();
                break;
            default:
                break;
            }
        }
        return false;
    }

    // A step of a drag: the window manager has moved or resized the frame
    // around the leader, and the leader hears of it only at the end.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !leader_)
            return false;
        if (awaitingMap_ && isMapNotifyOf(message, follower_)) {
            // Taken in and placed by the window manager: what it said of its
            // own place until now was no answer to a placing, and a placing
            // asked for while it took the follower in may have been lost.
            // Placed once more when Qt has handled the map.
            awaitingMap_ = false;
            QMetaObject::invokeMethod(this, [this] { guarded([this] { placeAfterMap(); }); },
                                      Qt::QueuedConnection);
        }
        if (mayChangeFrameMargins(message, follower_)) {
            // The follower's frame told, maybe after its last placing: that
            // placing counted the frame it had then. Read once the event is
            // handled: the toolkit's margins come with it.
            QMetaObject::invokeMethod(this, [this] { guarded([this] { placeWithNewFrame(); }); },
                                      Qt::QueuedConnection);
        }
        if (const std::optional<QSize> size = configuredSizeOf(message, follower_))
            heardSize_ = *size;
        QRect followerOuter;
        switch (followerFrame_.read(message, &followerOuter)) {
        case FrameWatch::Change::Framed:
            guarded([&] { followerFrame_.watch(); });
            break;
        case FrameWatch::Change::FrameMoved:
            if (!placing_ && followerOuter.size() != outerSizeAsPlaced())
                QMetaObject::invokeMethod(this, [this] { guarded([this] { resizeAgain(); }); }, Qt::QueuedConnection);
            break;
        case FrameWatch::Change::None:
            break;
        }
        QRect outer;
        switch (frame_.read(message, &outer)) {
        case FrameWatch::Change::Framed:
            // The window manager may place the frame before it is
            // watched: where it stands now places the follower.
            watchFrame();
            placeFollower(leaderOuter());
            break;
        case FrameWatch::Change::FrameMoved:
            placeFollower(outer);
            break;
        case FrameWatch::Change::None:
            break;
        }
        return false;
    }

private:
    void unminimiseFollower()
    {
        if (!leader_ || !(follower_->windowState() & Qt::WindowMinimized) || isIconic(leader_) ||
            !leader_->isVisible())
            return;
        follower_->setWindowState(follower_->windowState() & ~Qt::WindowMinimized);
        if (follower_->isVisible())
            follower_->show();
    }

    // A window manager that keeps the follower somewhere of its own (inside
    // a work area, say) answers each placing by moving it there again. Moved
    // twice in a row to the same place, the follower stays there until the
    // leader moves, rather than trade moves with the window manager for ever.
    //
    // While the window manager takes the follower in (shown, not yet
    // mapped), the places it reports are its own first placing, heard late
    // (the follower may have been shown before its leader, placed after
    // that): they are answered, but never taken for a window manager that
    // keeps the follower there.
    void takeBackFromElsewhere()
    {
        const QRect where = follower_->frameGeometry();
        if (!awaitingMap_) {
            if (where == givenWayAt_)
                return;
            givenWayAt_ = where;
        }
        placeFollower(leaderOuter());
    }

    void placeAfterMap()
    {
        givenWayAt_ = QRect();
        if (follower_->isVisible() && leader_ && leader_->isVisible())
            placeFollower(leaderOuter());
    }

    void placeWithNewFrame()
    {
        if (follower_->isVisible() && leader_ && leader_->isVisible() && frameMargins(follower_) != placedWithFrame_)
            placeFollower(leaderOuter());
    }

    // The follower's outer size as Qt has it: its client area as last asked
    // for, with the frame the window system has told.
    QSize outerSizeAsPlaced() const
    {
        const QMargins frame = frameMargins(follower_);
        return follower_->size().grownBy(frame);
    }

    // The window manager, busy taking the follower in or framing it, may
    // pass over a resize, or give the follower a size of its own, and tell
    // Qt nothing; asked for the size it takes the follower to have, Qt then
    // asks nothing of the window system. So the follower is asked for a
    // size one pixel wider and then for its own. A window manager that
    // keeps its own size is asked once for each size it keeps.
    void resizeAgain()
    {
        const std::optional<QRect> onServer = followerFrame_.outer();
        if (!follower_->isVisible() || !onServer || onServer->size() == outerSizeAsPlaced() ||
            onServer->size() == keptByWindowManager_)
            return;
        // Resized on the server since the program last heard (by the user,
        // by another program, the window manager's frame told first): the
        // program hears of it next, and that size is the follower's, not
        // one to ask away. Only a size the program has heard, other than
        // the one it asked for, is one the window manager passed over.
        const std::optional<QSize> clientOnServer = sizeOnServer(follower_);
        if (clientOnServer && heardSize_.isValid() && *clientOnServer != heardSize_)
            return;
        keptByWindowManager_ = onServer->size();
        const QSize size = follower_->size();
        placing_ = true;
        follower_->resize(size.width() + 1, size.height());
        follower_->resize(size);
        placing_ = false;
    }

    void placeFollower(const QRect& outer)
    {
        keptByWindowManager_ = QSize();
        placedWithFrame_ = frameMargins(follower_);
        placing_ = true;
        guarded([&] { place_(outer); });
        placing_ = false;
    }

    void watchFrame()
    {
        if (leader_)
            guarded([&] { frame_.watch(); });
    }

    // Where the leader stands with its frame: as the X server has the frame
    // once it is watched (the leader itself does not always hear at once
    // that the window manager has framed or placed it), else as Qt knows it.
    QRect leaderOuter() const { return frame_.outer().value_or(leader_->frameGeometry()); }

    QWidget* follower_;
    QPointer<QWidget> leader_;
    std::function<void(const QRect&)> place_;
    FrameWatch frame_;
    FrameWatch followerFrame_;   // watched for sizes the window manager gives it
    QSize keptByWindowManager_;  // a size of the follower's frame asked away once
    QMargins placedWithFrame_;   // the follower's frame as its last placing counted it
    QSize heardSize_;            // the follower's size on the server as last told, in its pixels
    bool placing_ = false;
    bool awaitingMap_ = false;  // shown, and not yet mapped by the window manager
    QRect givenWayAt_;          // where the follower was last moved by someone else
};

class CloseToHide : public QObject {
public:
    CloseToHide(QWidget* window, std::function<void()> afterClose)
        : QObject(window), window_(window), afterClose_(std::move(afterClose))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::Close)
            return false;
        // Refused, the close leaves the native window alone; hiding it keeps
        // its place and size for the next showing.
        event->ignore();
        window_->hide();
        if (afterClose_)
            guarded(afterClose_);
        return true;
    }

private:
    QWidget* window_;
    std::function<void()> afterClose_;
};

// The main window's minimising is followed as Qt reports it and, on X, as
// the window manager has it: Qt reports a window minimised only once both
// WM_STATE and _NET_WM_STATE say so, and it reports a state only when it
// differs from the last one it reported, so a change can reach the window
// late or not at all (a state the program set in between, a property the
// window manager leaves as it was). Every change of either property, and
// every map and unmap of the main window, reads the state again.
class MinimisedTogether : public QObject, public QAbstractNativeEventFilter {
public:
    MinimisedTogether(QWidget* main, std::initializer_list<QWidget*> companions)
        : QObject(main), main_(main)
    {
        for (QWidget* companion : companions)
            companions_.push_back({companion, false});
        main->installEventFilter(this);
        if (onX11())
            QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~MinimisedTogether() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == main_ && event->type() == QEvent::WindowStateChange)
            guarded([&] { follow(); });
        return false;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Read once the event is handled: Qt's own state comes with it.
        if (eventType == "xcb_generic_event_t" && mayChangeIconicState(message, main_))
            QMetaObject::invokeMethod(this, [this] { guarded([this] { follow(); }); }, Qt::QueuedConnection);
        return false;
    }

private:
    // Minimised as Qt has it or, on X, as the window manager has it now.
    bool isMinimised() const
    {
        if (main_->windowState() & Qt::WindowMinimized)
            return true;
        return onX11() && main_->isVisible() && isIconic(main_);
    }

    void follow()
    {
        const bool minimised = isMinimised();
        if (minimised == minimised_)
            return;
        minimised_ = minimised;
        for (Companion& c : companions_) {
            if (!c.window)
                continue;
            if (minimised) {
                c.hidden = c.window->isVisible();
                if (c.hidden)
                    c.window->hide();
            } else if (std::exchange(c.hidden, false)) {
                // The window manager may have minimised it too, before it
                // was hidden: it comes back as a normal window.
                c.window->setWindowState(c.window->windowState() & ~Qt::WindowMinimized);
                c.window->show();
            }
        }
    }

    struct Companion {
        QPointer<QWidget> window;
        bool hidden;  // hidden by the minimising, to come back with the main window
    };
    QWidget* main_;
    std::vector<Companion> companions_;
    bool minimised_ = false;
};

class ModalBox : public QObject {
public:
    // A centred box stands in the middle of the screen whenever it is shown.
    ModalBox(QDialog* box, QWidget* main, bool centred) : QObject(box), box_(box), main_(main), centred_(centred)
    {
        box->installEventFilter(this);
        main->installEventFilter(this);
        connect(box, &QDialog::finished, this, [this] { guarded([this] { giveKeyboardTo(main_); }); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_ && event->type() == QEvent::Show && centred_) {
            // Sent before the window is mapped: the box appears centred.
            guarded([this] { centreOnScreen(); });
        } else if (watched == main_ && event->type() == QEvent::WindowActivate && box_->isVisible()) {
            guarded([this] { bringToFront(); });
        } else if (event->type() == QEvent::WindowStateChange && box_->isVisible() &&
                   (static_cast<QWidget*>(watched)->windowState() & Qt::WindowMinimized)) {
            // Some window managers minimise a box whatever its buttons say,
            // and take the main window with it; with no task bar to bring
            // them back the user would be stuck before a blocked window. So
            // while the box is open, neither stays minimised.
            QMetaObject::invokeMethod(this, [this] { guarded([this] { unminimise(); }); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void bringToFront()
    {
        box_->raise();
        box_->activateWindow();
    }

    void unminimise()
    {
        if (!box_->isVisible())
            return;
        for (QWidget* window : {static_cast<QWidget*>(main_), static_cast<QWidget*>(box_)})
            if (window && (window->windowState() & Qt::WindowMinimized))
                window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        bringToFront();
    }

    void centreOnScreen()
    {
        const QScreen* screen = main_->screen();
        if (!screen)
            return;
        const QMargins frame = frameMargins(box_);
        QRect outer(QPoint(0, 0), box_->size().grownBy(frame));
        outer.moveCenter(screen->availableGeometry().center());
        box_->move(outer.topLeft());
    }

    QDialog* box_;
    QPointer<QWidget> main_;
    bool centred_;
};

// Makes the window manager treat `window` as belonging to `owner` (stacked
// above it, minimised with it) whenever it is shown, without making it a
// child of the owner's widget tree.
class TransientFor : public QObject {
public:
    TransientFor(QWidget* window, QWidget* owner) : QObject(window), window_(window), owner_(owner)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent before the native window is mapped.
        if (watched == window_ && event->type() == QEvent::Show && owner_) {
            guarded([this] {
                owner_->winId();
                if (QWindow* handle = window_->windowHandle())
                    handle->setTransientParent(owner_->windowHandle());
            });
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWidget> owner_;
};

void keepTransientFor(QWidget* window, QWidget* owner)
{
    new TransientFor(window, owner);
}

// The frame that `window` has, or, before the window manager has framed it,
// the frame of another window of the program that has one: the best guess
// of the frame it is about to get.
QMargins expectedFrame(const QWidget* window)
{
    const QMargins own = frameMargins(window);
    if (!own.isNull())
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && !frameMargins(other).isNull() &&
            !(other->windowFlags() & Qt::FramelessWindowHint))
            return frameMargins(other);
    return {};
}

// The window's outer rectangle, with `frame`, made to fit `area`.
void fitInto(QWidget* window, const QRect& area, const QMargins& frame)
{
    const QSize room = area.size().shrunkBy(frame);
    const QSize client = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (client != window->size())
        window->resize(client);
    QRect outer(window->pos(), client.grownBy(frame));
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    if (outer.topLeft() != window->pos())
        window->move(outer.topLeft());
}

class InsideScreen : public QObject {
public:
    explicit InsideScreen(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Sent before the window is mapped, where it was asked to stand.
        // Only then: while the window manager takes the window into its
        // frame, Qt can report passing places (the client's place in the
        // new frame), which must not move it. Later showings find the
        // window where the user left it.
        if (watched == window_ && event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            guarded([this] { fit(); });
        }
        return false;
    }

private:
    void fit()
    {
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const QScreen* screen = screenAround(window_->frameGeometry(), window_);
        if (screen)
            fitInto(window_, screen->availableGeometry(), expectedFrame(window_));
    }

    QWidget* window_;
    bool shown_ = false;
};

// A page that is as large as its scroll area's viewport, but never smaller
// than its least size.
class ScrolledPage : public QScrollArea {
public:
    ScrolledPage(QWidget* window, QSize least) : QScrollArea(window)
    {
        setObjectName(QStringLiteral("contentsScrollArea"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("contentsPage"));
        page->setMinimumSize(least);
        setWidget(page);
    }
};

}  // namespace

QWidget* scrollContents(QWidget* window, QSize least)
{
    auto* area = new ScrolledPage(window, least);
    QWidget* page = area->widget();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == area || child->isWindow())
            continue;
        // A new parent hides a child; it shows again as it was.
        const bool shown = !child->isHidden();
        const QRect place = child->geometry();
        child->setParent(page);
        child->setGeometry(place);
        child->setVisible(shown);
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return page;
}

void keepInsideScreen(QWidget* window)
{
    new InsideScreen(window);
}

void makeModalBoxOf(QDialog* box, QWidget* main)
{
    keepTransientFor(box, main);
    box->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint);
    box->setModal(true);
    new ModalBox(box, main, true);
}

void guardModalBoxOf(QDialog* box, QWidget* owner)
{
    new ModalBox(box, owner, false);
}

bool confirmedByUser(QWidget* owner, const QString& title, const QString& question, const QString& yes,
                     const QString& no, const QString& name)
{
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No, owner);
    box.setObjectName(name);
    box.button(QMessageBox::Yes)->setText(yes);
    box.button(QMessageBox::No)->setText(no);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    guardModalBoxOf(&box, owner);
    return box.exec() == QMessageBox::Yes;
}

void glueTo(QWidget* follower, QWidget* leader, std::function<void(const QRect&)> place)
{
    // A tool window of the leader: transient for it, so that the window
    // manager keeps it above the leader and leaves it out of the task list
    // and of Alt+Tab; it never takes the keyboard.
    const Qt::WindowFlags keep = follower->windowFlags() & ~Qt::WindowType_Mask;
    follower->setWindowFlags(keep | Qt::Tool | Qt::WindowDoesNotAcceptFocus);
    keepTransientFor(follower, leader);
    follower->setAttribute(Qt::WA_ShowWithoutActivating);
    new Glue(follower, leader, std::move(place));
}

void hideWhenClosed(QWidget* window, std::function<void()> afterClose)
{
    new CloseToHide(window, std::move(afterClose));
}

void minimiseTogether(QWidget* main, std::initializer_list<QWidget*> companions)
{
    new MinimisedTogether(main, companions);
}

ReportPresenter errorBoxOf(QWidget* main)
{
    return [main = QPointer<QWidget>(main)](const QString& caption, const QString& text) {
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        // Before the main window exists (a fault while it is made) the box
        // stands on its own.
        if (main)
            makeModalBoxOf(&box, main);
        box.exec();
    };
}

void giveKeyboardTo(QWidget* window)
{
    if (!window || !window->isVisible())
        return;
    window->raise();
    window->activateWindow();
    if (!window->focusWidget())
        window->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace velkor::widgets
