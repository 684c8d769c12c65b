#pragma once
// What every window shares: building a window's controls from one table,
// guarded button connections, pixel-sized fonts and keeping a window's outer
// size while its frame margins come and go.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <variant>

#include "ui/common/error_report.h"

namespace velkor::widgets {

// Options of a control row; they combine with |.
enum ControlOption : unsigned {
    NoOption = 0,
    ReadOnly = 1u << 0,       // shows its text, legibly, but takes no typing
    DefaultButton = 1u << 1,  // the button that Enter presses
    FlatButton = 1u << 2,     // flat, raised only under the pointer
    NoTabStop = 1u << 3,      // never takes the keyboard focus
    StartsHidden = 1u << 4,   // hidden until the window shows it
    OwnSize = 1u << 5,        // as large as its text needs; the place gives only its top-left corner
    Movable = 1u << 6,        // its place is taken from the window's movable origin (see buildControls)
};

// Among the kinds of a control row, Slots<Kind, Count> stands for a control
// held in one slot of a std::array<Kind*, Count> member; the row names the
// array and the slot with a Slot.
template <class Kind, std::size_t Count>
struct Slots {};

template <class Form, class Kind, std::size_t Count>
struct Slot {
    std::array<Kind*, Count> Form::*array;
    std::size_t index;
};

// What holds a control of a kind: a member, or a slot of an array member.
template <class Form, class Kind>
struct HolderOf {
    using Type = Kind* Form::*;
};
template <class Form, class Kind, std::size_t Count>
struct HolderOf<Form, Slots<Kind, Count>> {
    using Type = Slot<Form, Kind, Count>;
};

// The group of controls a row belongs to, as the window names its groups
// (any enumeration); buildControls hands it on to the window. 0, the
// default, is none.
struct ControlGroupNumber {
    int value = 0;
    constexpr ControlGroupNumber() = default;
    template <class Group>
        requires std::is_enum_v<Group>
    constexpr ControlGroupNumber(Group group) : value(static_cast<int>(group))
    {
    }
};

// One control of a window: what holds it (its type is the control's kind),
// its object name, its place in its parent's pixels, its initial text
// (UTF-8, in Russian: marked for the translators with QT_TRANSLATE_NOOP in
// the window's class as context, and shown in the program's language), its
// font size in pixels (0 keeps the window's font), its options,
// its group, and the earlier row whose control holds it (none: the window).
template <class Form, class... Kinds>
struct ControlRow {
    using Holder = std::variant<typename HolderOf<Form, Kinds>::Type...>;
    Holder member;
    const char* name;
    QRect place;
    const char* text = "";
    int fontPixels = 0;
    unsigned options = NoOption;
    ControlGroupNumber group = {};
    std::variant<std::monostate, typename HolderOf<Form, Kinds>::Type...> parent = {};
};

// A font of the given family whose characters are `pixels` high.
QFont pixelFont(const QString& family, int pixels);

// A label is as wide as its text needs, never narrower than its place.
void fitLabel(QWidget* control);

// Gives the control the largest font size, not above the one it was built
// with, at which its whole text shows inside it; a control whose text fits
// keeps its size; a label then widens as its text needs. Call again after the
// text changes: the size may grow back.
void fitText(QWidget* control);

// True when the control's whole text shows inside it with `font`.
bool textFits(const QWidget* control, const QFont& font);

// Shows `text` in `label`, a window's message line (red when `alarming`):
// fitted into the label, read by a screen reader as the label's own text
// (its description says it is a message) and announced when it changes.
void showMessage(QLabel* label, const QString& text, bool alarming);

// Tells a screen reader that a label's text, which is its name, changed from
// `before` to what it shows now; nothing when it did not change or when no
// screen reader listens.
void announceTextChange(QLabel* label, const QString& before);

// Sets a control's place and fits its text into it: the one way every window
// places the controls of its table.
void placeControl(QWidget* control, const QRect& place);

void setInitialText(QWidget* control, const QString& text);
void applyOptions(QWidget* control, unsigned options);

// The place in `form` that holds a control.
template <class Form, class Kind>
Kind*& heldControl(Form& form, Kind* Form::*member)
{
    return form.*member;
}
template <class Form, class Kind, std::size_t Count>
Kind*& heldControl(Form& form, Slot<Form, Kind, Count> slot)
{
    return (form.*slot.array).at(slot.index);
}

// Creates the control that `holder` holds (the holder's type gives the
// control's kind) as a child of `parent`, stores it in `form`, and gives it
// its object name, its initial text and, when fontPixels > 0, its font size.
// A kind with a setInitialText(const QString&) of its own takes the text
// its own way (a key that draws its letter as a picture, say).
template <class Form, class Holder>
QWidget* createControl(Form* form, QWidget* parent, Holder holder, const char* name, const QString& text,
                       int fontPixels)
{
    auto*& held = heldControl(*form, holder);
    using Kind = std::remove_pointer_t<std::remove_reference_t<decltype(held)>>;
    auto* control = new Kind(parent);
    held = control;
    control->setObjectName(QString::fromLatin1(name));
    if (fontPixels > 0) {
        QFont font = control->font();
        font.setPixelSize(fontPixels);
        control->setFont(font);
    }
    if constexpr (requires { control->setInitialText(text); })
        control->setInitialText(text);
    else
        setInitialText(control, text);
    return control;
}

// The control a row's holder holds in `form` (null before it is built).
template <class Form, class... Holders>
QWidget* controlOf(Form& form, const std::variant<Holders...>& holder)
{
    return std::visit(
        [&](auto alternative) -> QWidget* {
            if constexpr (std::is_same_v<decltype(alternative), std::monostate>)
                return nullptr;
            else
                return heldControl(form, alternative);
        },
        holder);
}

// A text of a window's table in the program's language: the translators
// find it in the context of the window's class.
// A table's texts are found in the context of its class, or in the one the
// class names as its TranslationContext (a part of a window whose texts are
// the window's).
template <class Form>
const char* translationContext()
{
    if constexpr (requires { Form::TranslationContext; })
        return Form::TranslationContext;
    else
        return Form::staticMetaObject.className();
}

template <class Form>
QString tableText(const char* text)
{
    if (!text || !*text)
        return QString();
    return QCoreApplication::translate(translationContext<Form>(), text);
}

// Creates the controls of `rows` in table order (which is also their tab
// order) as children of `host`, or of the control of the row each names as
// its parent, and stores each one in what holds it in `form`. A Movable
// row's place is an offset from `movableOrigin`. Each text is fitted into
// its control. `built`, when given, is told of every control with its row
// once it stands at its place.
template <class Form, class Row>
void buildControlsInto(QWidget* host, Form* form, std::span<const Row> rows, QPoint movableOrigin = {},
                       const std::type_identity_t<std::function<void(const Row&, QWidget*)>>& built = {})
{
    for (const Row& row : rows) {
        QWidget* parent = controlOf(*form, row.parent);
        if (!parent)
            parent = host;
        QWidget* control = std::visit(
            [&](auto holder) {
                return createControl(form, parent, holder, row.name, tableText<Form>(row.text), row.fontPixels);
            },
            row.member);
        applyOptions(control, row.options);
        QRect place = row.place;
        if (row.options & Movable)
            place.translate(movableOrigin);
        if (row.options & OwnSize) {
            control->adjustSize();
            place.setSize(control->size());
        }
        placeControl(control, place);
        if (built)
            built(row, control);
    }
}

// The same, the controls children of `form` itself.
template <class Form, class Row>
void buildControls(Form* form, std::span<const Row> rows, QPoint movableOrigin = {},
                   const std::type_identity_t<std::function<void(const Row&, QWidget*)>>& built = {})
{
    buildControlsInto(form, form, rows, movableOrigin, built);
}

// Runs `handler` on every click of `button`, through the error report; the
// connection under connectClicks.
void onClick(QAbstractButton* button, std::function<void()> handler);

// A button of a window and the window's handler that its click runs.
template <class Form>
struct ClickHandler {
    QAbstractButton* button;
    void (Form::*handler)();
};

// Connects every button of `clicks` to its handler, through the error report:
// the one table of what each button of a window does.
template <class Form>
void connectClicks(Form* form, std::initializer_list<ClickHandler<Form>> clicks)
{
    for (const ClickHandler<Form>& click : clicks)
        onClick(click.button, [form, handler = click.handler] { (form->*handler)(); });
}

// Keeps the outer size (client plus frame) of a top-level window at `outer`
// from the start: the frame margins are known only once the window is shown
// and managed, and when they become known the client size is corrected so
// that the outer size stays what it was. Later changes of the frame (the
// window manager's maximise and restore) leave the size to the window
// manager. The user may still resize the window.
void keepOuterSize(QWidget* window, QSize outer);

// Sets the outer size (client plus the frame margins known now) of a window.
void setOuterSize(QWidget* window, QSize outer);

// The window's frame margins as the window system reports them now (0 before
// the window has been shown).
QMargins frameMargins(const QWidget* window);

// The screen under the middle of `outer` (an outer rectangle of `window`,
// where it stands or is about to), or the window's own screen when no screen
// is there; null when neither is known.
const QScreen* screenAround(const QRect& outer, const QWidget* window);

}  // namespace velkor::widgets
