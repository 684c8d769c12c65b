#include "ui/common/window_support.h"

#include <QEvent>
#include <QStringList>
#include <QWindow>

namespace velkor::widgets {

QFont PixelFont(const QString& family, int pixels)
{
    // The Windows families are rarely installed; after them come families of
    // about the same widths, so that the texts fit their places, and only
    // then whatever fontconfig substitutes.
    QStringList families{family};
    if (family == QLatin1String("MS Sans Serif"))
        families << QStringLiteral("Arial") << QStringLiteral("Liberation Sans") << QStringLiteral("Arimo")
                 << QStringLiteral("Nimbus Sans");
    else if (family == QLatin1String("Comic Sans MS"))
        families << QStringLiteral("Comic Neue") << QStringLiteral("Comic Relief");
    QFont font(family);
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

void FitLabel(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
        const int needed = label->sizeHint().width();
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}

void SetInitialText(QWidget* control, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(text);
}

void ApplyOptions(QWidget* control, unsigned options)
{
    if (options & Disabled)
        control->setEnabled(false);
    if (options & DefaultButton) {
        if (auto* button = qobject_cast<QPushButton*>(control))
            button->setDefault(true);
    }
    if (options & FlatButton) {
        if (auto* tool = qobject_cast<QToolButton*>(control))
            tool->setAutoRaise(true);
        else if (auto* button = qobject_cast<QPushButton*>(control))
            button->setFlat(true);
    }
    if (options & NoTabStop)
        control->setFocusPolicy(Qt::NoFocus);
}

void OnClick(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, GuardedSlot(std::move(handler)));
}

QMargins FrameMargins(const QWidget* window)
{
    if (const QWindow* handle = window->windowHandle())
        return handle->frameMargins();
    return {};
}

namespace {

class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outer) : QObject(window), window_(window)
    {
        applied_ = FrameMargins(window);
        SetOuterSize(window, outer);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WinIdChange:
            case QEvent::WindowStateChange:
            case QEvent::PlatformSurface:
                Guarded([&] { Follow(); });
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    // The frame has become known: give its margins to the client area, so
    // that the outer size stays put.
    void Follow()
    {
        // A maximised, full-screen or minimised window has no size of its
        // own: the size to restore is the one from before.
        if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
            return;
        const QMargins now = FrameMargins(window_);
        // While a hidden window is away, and for a moment while the window
        // manager takes it in again, its frame reads as none: the frame has
        // not gone away, and resizing then would also move the window to
        // wherever it stands for that moment.
        if (now == applied_ || now.isNull())
            return;
        // A frame that the window manager changes later (maximising and
        // restoring change it, and the state may be heard only after the
        // new frame) is the window manager's: a request for another size
        // then would become the size it restores.
        const bool firstFrame = applied_.isNull();
        const int dw = (applied_.left() + applied_.right()) - (now.left() + now.right());
        const int dh = (applied_.top() + applied_.bottom()) - (now.top() + now.bottom());
        applied_ = now;
        if (firstFrame)
            window_->resize(window_->width() + dw, window_->height() + dh);
    }

    QWidget* window_;
    QMargins applied_;
};

}  // namespace

void SetOuterSize(QWidget* window, QSize outer)
{
    const QMargins margins = FrameMargins(window);
    window->resize(outer.width() - margins.left() - margins.right(),
                   outer.height() - margins.top() - margins.bottom());
}

void KeepOuterSize(QWidget* window, QSize outer)
{
    new OuterSizeKeeper(window, outer);
}

}  // namespace velkor::widgets
