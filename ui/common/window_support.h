#pragma once
// What every window shares: building a window's controls from one table,
// guarded button connections, pixel-sized fonts and keeping a window's outer
// size while its frame margins come and go.

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>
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
};

// One control of a window: the member that holds it (its type is the
// control's kind), its object name, its place in client pixels, its initial
// text (UTF-8) and its font size in pixels (0 keeps the window's font).
template <class Form, class... Kinds>
struct ControlRow {
    std::variant<Kinds* Form::*...> member;
    const char* name;
    QRect place;
    const char* text = "";
    int fontPixels = 0;
    unsigned options = NoOption;
};

// A font of the given family whose characters are `pixels` high.
QFont PixelFont(const QString& family, int pixels);

// A label is as wide as its text needs, never narrower than its place.
void FitLabel(QWidget* control);

// Gives the control the largest font size, not above the one it was built
// with, at which its whole text shows inside it; a control whose text fits
// keeps its size; a label then widens as its text needs. Call again after the
// text changes: the size may grow back.
void FitText(QWidget* control);

// True when the control's whole text shows inside it with `font`.
bool TextFits(const QWidget* control, const QFont& font);

// Sets a control's place and fits its text into it: the one way every window
// places the controls of its table.
void PlaceControl(QWidget* control, const QRect& place);

void SetInitialText(QWidget* control, const QString& text);
void ApplyOptions(QWidget* control, unsigned options);

// Creates the control that `member` holds (the member's type is the
// control's kind) as a child of `parent`, stores it in `form`, and gives it
// its object name, its initial text and, when fontPixels > 0, its font size.
template <class Form, class Kind>
Kind* CreateControl(Form* form, QWidget* parent, Kind* Form::*member, const char* name, const QString& text,
                    int fontPixels)
{
    auto* control = new Kind(parent);
    form->*member = control;
    control->setObjectName(QString::fromLatin1(name));
    if (fontPixels > 0) {
        QFont font = control->font();
        font.setPixelSize(fontPixels);
        control->setFont(font);
    }
    SetInitialText(control, text);
    return control;
}

// Creates the controls of `rows` as children of `form`, in table order (which
// is also their tab order), and stores each one in its member. Each text is
// fitted into its control.
template <class Form, class Row>
void BuildControls(Form* form, std::span<const Row> rows)
{
    for (const Row& row : rows) {
        std::visit(
            [&](auto member) {
                QWidget* control =
                    CreateControl(form, form, member, row.name, QString::fromUtf8(row.text), row.fontPixels);
                ApplyOptions(control, row.options);
                PlaceControl(control, row.place);
            },
            row.member);
    }
}

// Runs `handler` on every click of `button`, through the error report.
void OnClick(QAbstractButton* button, std::function<void()> handler);

// Keeps the outer size (client plus frame) of a top-level window at `outer`
// from the start: the frame margins are known only once the window is shown
// and managed, and when they become known the client size is corrected so
// that the outer size stays what it was. Later changes of the frame (the
// window manager's maximise and restore) leave the size to the window
// manager. The user may still resize the window.
void KeepOuterSize(QWidget* window, QSize outer);

// Sets the outer size (client plus the frame margins known now) of a window.
void SetOuterSize(QWidget* window, QSize outer);

// The window's frame margins as the window system reports them now (0 before
// the window has been shown).
QMargins FrameMargins(const QWidget* window);

}  // namespace velkor::widgets
