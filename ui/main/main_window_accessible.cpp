/*
 * Gives screen readers a view of the calculator window, whose keys and register rows are painted
 * and so have no widgets of their own. A factory given to Qt builds one interface for the window,
 * which lists the real child controls first, then an object for each key, then one for each
 * display part. Those objects keep no copy of what they describe: text, state and place are worked
 * out from the window's snapshot, key looks and display mode at each question. After a repaint the
 * announcer compares the display texts with those it last sent and raises events for the
 * differences. It finds keys and parts by their child position, so the factory must be installed
 * before the window's interface is first asked for, and the child order must stay as it is.
 */
#include "ui/main/main_window_accessible.h"

#include <QCoreApplication>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "ui/common/error_report.h"
#include "ui/main/function_panel.h"
#include "ui/main/keypad.h"
#include "ui/main/main_window.h"
#include "ui/main/register_display.h"

namespace velkor {
namespace {

// What each display part is, for the reader's description.
const std::array<const char*, DisplayPartCount> DisplayPartRoles{
    QT_TRANSLATE_NOOP("MainWindow", "предыдущее число"), QT_TRANSLATE_NOOP("MainWindow", "знак действия"),
    QT_TRANSLATE_NOOP("MainWindow", "вводимое число"), QT_TRANSLATE_NOOP("MainWindow", "результат"),
    QT_TRANSLATE_NOOP("MainWindow", "основание")};

// The keys' spoken names as the skin's table writes them (ui/skin is free of
// Qt), listed here for the translators.
[[maybe_unused]] const char* const KeySpokenNames[] = {
    QT_TRANSLATE_NOOP("MainWindow", "Меню"),      QT_TRANSLATE_NOOP("MainWindow", "Сброс"),
    QT_TRANSLATE_NOOP("MainWindow", "плюс"),      QT_TRANSLATE_NOOP("MainWindow", "минус"),
    QT_TRANSLATE_NOOP("MainWindow", "умножить"),  QT_TRANSLATE_NOOP("MainWindow", "разделить"),
    QT_TRANSLATE_NOOP("MainWindow", "равно"),     QT_TRANSLATE_NOOP("MainWindow", "точка"),
    QT_TRANSLATE_NOOP("MainWindow", "смена знака"), QT_TRANSLATE_NOOP("MainWindow", "Функции"),
    QT_TRANSLATE_NOOP("MainWindow", "Основание"),
};

// The spoken names of the controls whose caption does not say what they do.
struct SpokenName {
    // The control's Qt object name, the key nameMainControls searches by; it must match the name
    // set where the control is built, or the control silently keeps its default name.
    const char* control;
    // The untranslated source text; it is translated only when it is applied to the control.
    const char* name;
};
const SpokenName ControlNames[] = {
    {"sineButton", QT_TRANSLATE_NOOP("MainWindow", "синус")},
    {"cosineButton", QT_TRANSLATE_NOOP("MainWindow", "косинус")},
    {"tangentButton", QT_TRANSLATE_NOOP("MainWindow", "тангенс")},
    {"cotangentButton", QT_TRANSLATE_NOOP("MainWindow", "котангенс")},
    {"piButton", QT_TRANSLATE_NOOP("MainWindow", "число пи")},
    {"commonLogButton", QT_TRANSLATE_NOOP("MainWindow", "десятичный логарифм")},
    {"naturalLogButton", QT_TRANSLATE_NOOP("MainWindow", "натуральный логарифм")},
    {"reciprocalButton", QT_TRANSLATE_NOOP("MainWindow", "обратное число")},
    {"bitwiseNotButton", QT_TRANSLATE_NOOP("MainWindow", "побитовое НЕ")},
    {"bitwiseOrButton", QT_TRANSLATE_NOOP("MainWindow", "побитовое ИЛИ")},
    {"bitwiseAndButton", QT_TRANSLATE_NOOP("MainWindow", "побитовое И")},
    {"shiftButton", QT_TRANSLATE_NOOP("MainWindow", "сдвиг влево")},
    {"bitwiseXorButton", QT_TRANSLATE_NOOP("MainWindow", "исключающее ИЛИ")},
    {"cellNumberLabel", QT_TRANSLATE_NOOP("MainWindow", "номер ячейки памяти")},
    {"cellSlider", QT_TRANSLATE_NOOP("MainWindow", "ячейка памяти")},
    {"cellValueField", QT_TRANSLATE_NOOP("MainWindow", "значение ячейки памяти")},
    {"stepsBackField", QT_TRANSLATE_NOOP("MainWindow", "шагов назад")},
    {"chainEditHintField", QT_TRANSLATE_NOOP("MainWindow", "подсказка")},
    {"chainListing", QT_TRANSLATE_NOOP("MainWindow", "список действий")},
    {"entryRegisterTrace", QT_TRANSLATE_NOOP("MainWindow", "отладка, регистр ввода")},
    {"resultRegisterTrace", QT_TRANSLATE_NOOP("MainWindow", "отладка, регистр результата")},
    {"entryValuesTrace", QT_TRANSLATE_NOOP("MainWindow", "отладка, записанные числа")},
    {"entryCellsTrace", QT_TRANSLATE_NOOP("MainWindow", "отладка, ячейки числа")},
    {"resultTrace", QT_TRANSLATE_NOOP("MainWindow", "отладка, результат")},
    {"resultCopyTrace", QT_TRANSLATE_NOOP("MainWindow", "отладка, результат, копия")},
    {"cellCodesTraceButton", QT_TRANSLATE_NOOP("MainWindow", "отладка, ячейки числа 50 по основанию 16")},
    {"decimalTraceButton", QT_TRANSLATE_NOOP("MainWindow", "отладка, округление 124.123")},
    {"registersTraceButton", QT_TRANSLATE_NOOP("MainWindow", "отладка, ячейки ввода и результата")},
    {"clearTracesButton", QT_TRANSLATE_NOOP("MainWindow", "отладка, очистить поля")},
};

// Turns register cells into plain text. Codes 1 to 9 are the digits themselves and 10 to 29 run
// from 'a' to 't', so 15 becomes 'f'; zero has a code of its own. A code that no branch takes adds
// nothing, so the text can be shorter than the span.
QString registerText(std::span<const std::int32_t> cells)
{
    QString text;
    for (std::int32_t code : cells) {
        if (code >= 1 && code <= 9)
            text += QChar(u'0' + code);
        else if (code >= 10 && code <= 29)
            text += QChar(u'a' + (code - 10));
        else if (code == CellZeroDigit)
            text += u'0';
        else if (code == CellPoint)
            text += u'.';
        else if (code == CellMinus)
            text += u'-';
    }
    return text;
}

// Arithmetic gives a sign, the other operators a translated phrase. An unknown operator gives an
// empty text, which DisplayPartAccessible then reports as an invisible part without a place.
QString operatorText(char op)
{
    switch (op) {
    case '+': return QStringLiteral("+");
    case '-': return QStringLiteral("-");
    case '*': return QString::fromUtf8("×");
    case '/': return QString::fromUtf8("÷");
    case '|': return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "ИЛИ"));
    case '&': return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "И"));
    case 'X': return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "нИЛИ"));
    case 'S': return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "сдвиг влево"));
    case 'M': return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "остаток от деления"));
    case chainOperator::ShiftRight: return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "сдвиг вправо"));
    case chainOperator::LogicalShiftRight:
        return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "логический сдвиг вправо"));
    case chainOperator::RotateLeft: return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "циклический сдвиг влево"));
    case chainOperator::RotateRight: return mainWindowText(QT_TRANSLATE_NOOP("MainWindow", "циклический сдвиг вправо"));
    default: return {};
    }
}

// A child the window draws, not a widget: a key or a display part.
class DrawnPartAccessible : public QAccessibleInterface {
public:
    DrawnPartAccessible(MainWindow& form) : form_(form) {}
    bool isValid() const override { return true; }
    // No QObject stands behind a drawn part, so Qt cannot find its interface through an object.
    // That is why each part is registered by hand in addDrawnPart, and why events about it are
    // built from the interface.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_.windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&form_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    // Moves the part's rectangle from client to screen coordinates, the ones accessibility works
    // in. An empty rectangle stays empty instead of becoming a point on the screen, so a part that
    // shows nothing is never hit.
    QRect rect() const override
    {
        const QRect local = localRect();
        if (local.isEmpty())
            return {};
        return QRect(form_.mapToGlobal(local.topLeft()), local.size());
    }
    // The part's place in the window's client coordinates, empty when it shows nothing.
    virtual QRect localRect() const = 0;

protected:
    // Not owned: the window must outlive the part.
    MainWindow& form_;
};

// One key offered as a button: its state follows the snapshot and the key looks, and its single
// action goes through the window's pressKey, as a click does.
class KeyAccessible : public DrawnPartAccessible, public QAccessibleActionInterface {
public:
    KeyAccessible(MainWindow& form, int key) : DrawnPartAccessible(form), key_(key) {}

    QAccessible::Role role() const override { return QAccessible::Button; }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return keySpokenName(key_);
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Worked out at each call, so a change of radix or of integer mode shows here without any
        // update of this object.
        s.disabled = !keyWorks(key_, form_.snapshot());
        s.invisible = !form_.isVisible();
        s.pressed = form_.keyLooks()[std::size_t(key_)] == LookPressed;
        s.hotTracked = form_.keyLooks()[std::size_t(key_)] == LookHover;
        return s;
    }
    QRect localRect() const override
    {
        const KeyInfo& k = Keys[key_];
        // The table holds the first and last pixel of the key, and QRect built from two points
        // includes both: x from 10 to 39 is 30 pixels wide. The y values count from the keypad's
        // top, so a key starting at 5 lies at 75 when the keypad is at 70.
        return QRect(QPoint(k.xFrom, form_.keypadTop() + k.yFrom), QPoint(k.xTo, form_.keypadTop() + k.yTo));
    }
    // The cast to the action interface must come before the conversion to void*: with two base
    // classes that base lies at another address than the object itself, and Qt casts the pointer
    // straight back to the action interface.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& actionName) override
    {
        // Other action names are ignored. A command can throw the calculator's fault, and this
        // call comes from the accessibility side rather than from a window event, so it runs
        // inside guarded.
        if (actionName == pressAction())
            guarded([this] { form_.pressKey(key_); });
    }

private:
    // Index into Keys and into the key looks, and also the key's position among the drawn
    // children.
    int key_;
};

// One part of the display offered as read-only text. Text, visibility, rectangle and character
// positions all start from the same snapshot, display mode and width, so they agree with each
// other.
class DisplayPartAccessible : public DrawnPartAccessible, public QAccessibleTextInterface {
public:
    DisplayPartAccessible(MainWindow& form, DisplayPart part) : DrawnPartAccessible(form), part_(part) {}

    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override
    {
        // Name and value are both the shown text, so a reader speaks the number itself; which row
        // it is comes from the description.
        if (t == QAccessible::Name || t == QAccessible::Value)
            return shownText();
        if (t == QAccessible::Description)
            return mainWindowText(DisplayPartRoles[int(part_)]);
        return {};
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // A part without text counts as invisible even in a visible window, which also makes the
        // window's childAt pass over it.
        s.invisible = !form_.isVisible() || shownText().isEmpty();
        return s;
    }
    QRect localRect() const override
    {
        const QString shown = shownText();
        if (shown.isEmpty())
            return {};
        const int width = form_.displayWidth();
        // The operator sign is placed by its distance from the right edge in a fixed 24 by 24 box,
        // unlike the other parts, whose place comes from the drawn row.
        if (part_ == DisplayPart::OperatorSign)
            return {width - OperatorGlyphRightOffset, OperatorGlyphY, 24, 24};
        // Where the painting puts the row's glyphs, shrunk or not.
        const std::optional<DrawnRow> row = drawnPart(form_.snapshot(), form_.displayMode, part_, width);
        if (!row)
            return {};
        return {row->left, row->top, row->width, row->height};
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return nullptr;
    }

    // Read-only text: no selection, the cursor at the end.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return int(shownText().size()); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = shownText();
        // A negative or too large end means the end of the text, and the start is then held
        // between 0 and that end, so the length is never negative. With "125", (1, -1) gives "25"
        // and (5, 2) gives an empty text.
        if (endOffset < 0 || endOffset > shown.size())
            endOffset = int(shown.size());
        startOffset = qBound(0, startOffset, endOffset);
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(shownText().size()); }
    // The characters are the glyphs, one each, side by side.
    QRect characterRect(int offset) const override
    {
        const QRect all = rect();
        const double advance = glyphAdvance();
        // Without a glyph advance, as for the operator sign, every character gets the whole part's
        // rectangle.
        if (all.isEmpty() || advance <= 0)
            return all;
        // Both edges are rounded from the exact advance rather than adding up a rounded width, so
        // neighbours meet without gaps and no error builds up. With an advance of 10.4 the first
        // three characters cover 0 to 10, 10 to 21 and 21 to 31.
        const int left = int(std::lround(advance * offset));
        const int right = int(std::lround(advance * (offset + 1)));
        return {all.x() + left, all.y(), right - left, all.height()};
    }
    // The reverse of characterRect for a screen point: 25 pixels into a row with an advance of
    // 10.4 is character 2. The result is capped at the last character, as the division can reach
    // one past it at the right edge; a point outside the part, or a part without an advance, gives
    // -1.
    int offsetAtPoint(const QPoint& point) const override
    {
        const QRect all = rect();
        const double advance = glyphAdvance();
        if (!all.contains(point) || advance <= 0)
            return -1;
        return std::min(int((point.x() - all.x()) / advance), characterCount() - 1);
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        // An empty range and an empty string: the text has no attributes to report.
        return {};
    }

private:
    QString shownText() const { return displayPartText(form_, part_); }
    // How far one glyph of the part advances; 0 for the operator sign.
    double glyphAdvance() const
    {
        // The same drawnPart call as in localRect, so the characters divide exactly the rectangle
        // that is reported.
        const auto row = drawnPart(form_.snapshot(), form_.displayMode, part_, form_.displayWidth());
        return row ? row->advance() : 0.0;
    }
    DisplayPart part_;
};

// The main window: its controls as Qt lists its widget children (but the
// keypad view, whose keys and rows the window lists itself), then the keys
// in key order, then the display parts.
class MainWindowAccessible : public QAccessibleWidget {
public:
    // Keys go in before display parts, each in index order. DisplayAnnouncer::announce computes
    // child indexes from this order, so the two must change together.
    explicit MainWindowAccessible(MainWindow* form) : QAccessibleWidget(form, QAccessible::Window)
    {
        for (int k = 0; k < KeyCount; ++k)
            addDrawnPart(new KeyAccessible(*form, k));
        for (int p = 0; p < DisplayPartCount; ++p)
            addDrawnPart(new DisplayPartAccessible(*form, DisplayPart(p)));
    }
    ~MainWindowAccessible() override
    {
        // Deleting by id takes the interface out of Qt's cache and destroys it, so the pointers in
        // drawn_ must not be deleted as well.
        for (QAccessible::Id id : drawnIds_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The controls are counted afresh each time because panels are built while the window runs;
    // only the drawn children are fixed in number.
    int childCount() const override { return int(controls().size() + drawn_.size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> shown = controls();
        if (index >= 0 && index < int(shown.size()))
            return shown[std::size_t(index)];
        // What is left counts into the drawn children: with 5 controls, index 5 is the first key.
        // An index out of range, negative ones included, ends as null.
        index -= int(shown.size());
        return index >= 0 && index < int(drawn_.size()) ? drawn_[index] : nullptr;
    }
    // The inverse of child: a drawn child's index is its position in drawn_ plus the number of
    // controls at this moment, so it shifts when a panel is built.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<QAccessibleInterface*> shown = controls();
        for (int i = 0; i < int(drawn_.size()); ++i)
            if (drawn_[i] == child)
                return int(shown.size()) + i;
        const auto found = std::find(shown.begin(), shown.end(), child);
        return found == shown.end() ? -1 : int(found - shown.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The keypad view lies under the whole client area, so Qt's own search finds it wherever
        // no other control is. That answer is dropped and the drawn parts are searched instead; a
        // real control lying over a key wins.
        if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y); control && !isKeypadView(control))
            return control;
        for (QAccessibleInterface* part : drawn_)
            if (!part->state().invisible && part->rect().contains(x, y))
                return part;
        return nullptr;
    }

private:
    static bool isKeypadView(const QAccessibleInterface* child) { return qobject_cast<const KeypadView*>(child->object()); }
    // The window's widget children but the keypad view.
    std::vector<QAccessibleInterface*> controls() const
    {
        std::vector<QAccessibleInterface*> shown;
        // The base class is named explicitly because this class's own childCount and child call
        // controls(), and an unqualified call would recurse without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i)
            if (QAccessibleInterface* control = QAccessibleWidget::child(i); control && !isKeypadView(control))
                shown.push_back(control);
        return shown;
    }
    void addDrawnPart(QAccessibleInterface* part)
    {
        // Registering hands the interface to Qt's cache, which owns it from then on; the id is
        // kept for the destructor.
        drawnIds_.push_back(QAccessible::registerAccessibleInterface(part));
        drawn_.push_back(part);
    }
    // Keys first, then display parts; not owned here, and in step with drawnIds_.
    std::vector<QAccessibleInterface*> drawn_;
    std::vector<QAccessible::Id> drawnIds_;
};

// Qt asks with the object's class name and then with those of its base classes, so a class derived
// from MainWindow gets this interface too. The string must be the name in the meta-object, which
// would gain a prefix if the class moved into a namespace. Null leaves the object to Qt's other
// factories.
QAccessibleInterface* mainWindowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("MainWindow"))
        if (auto* form = qobject_cast<MainWindow*>(object))
            return new MainWindowAccessible(form);
    return nullptr;
}

}  // namespace

void installMainWindowAccessibility()
{
    // The static's initializer runs once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(mainWindowFactory);
        return true;
    }();
    (void)installed;
}

QString keySpokenName(int key)
{
    // An index outside the table throws from at(). The name is copied into a std::string so that
    // mainWindowText gets a zero-terminated text.
    const std::string name(Keys.at(std::size_t(key)).accessibleName);
    return mainWindowText(name.c_str());
}

// The one source of a part's text, used both by its accessible object and by the announcer, so
// what is announced matches what a reader finds on asking. Empty means the part is not shown in
// this display mode.
QString displayPartText(const MainWindow& form, DisplayPart part)
{
    if (part == DisplayPart::OperatorSign) {
        const auto op = shownOperator(form.snapshot(), form.displayMode);
        return op ? operatorText(*op) : QString();
    }
    // The base is written in decimal whatever the radix, so hexadecimal reads "16"; it does not
    // depend on the display mode.
    if (part == DisplayPart::BaseMark)
        return QString::number(form.snapshot().radix);
    const ShownRow row = shownRow(form.snapshot(), form.displayMode, part);
    return row.cells ? registerText(*row.cells) : QString();
}

// Sends only what differs from the last announcement: first the changed texts, then the keys that
// may have been switched on or off.
void DisplayAnnouncer::announce(MainWindow& form)
{
    // Leaves the remembered texts and modes as they were, so once a reader becomes active the next
    // call reports everything that has changed since.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    if (!window)
        return;
    // Counted back from the end because the number of controls in front varies while the drawn
    // children are fixed: with 12 controls the first key is child 12 and the first display part is
    // child 12 + KeyCount.
    const int firstDrawn = window->childCount() - KeyCount - DisplayPartCount;
    for (int p = 0; p < DisplayPartCount; ++p) {
        const QString now = displayPartText(form, DisplayPart(p));
        if (now == spoken_[p])
            continue;
        QAccessibleInterface* part = window->child(firstDrawn + KeyCount + p);
        // The new text is remembered before the child is checked, and the old one is kept for the
        // text event, which has to carry both.
        const QString before = std::exchange(spoken_[p], now);
        if (!part)
            continue;
        // Name, text content and value all return this same string, so a change is reported for
        // each of the three.
        QAccessibleEvent nameChanged(part, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChanged);
        QAccessibleTextUpdateEvent textChanged(part, 0, before, now);
        QAccessible::updateAccessibility(&textChanged);
        QAccessibleValueChangeEvent valueChanged(part, now);
        QAccessible::updateAccessibility(&valueChanged);
    }
    const int radix = form.snapshot().radix;
    const bool integerMode = form.snapshot().integer.enabled;
    // Both exchanges stand in their own statements: written inside the condition below, a changed
    // radix would short-circuit the second one and leave integerMode_ stale.
    const bool radixChanged = std::exchange(radix_, radix) != radix;
    const bool modeChanged = std::exchange(integerMode_, integerMode) != integerMode;
    if (radixChanged || modeChanged) {
        for (int k = 0; k < KeyCount; ++k) {
            // The digits 2 to 9 come and go with the radix, the keys without
            // an integer meaning with the integer mode.
            const bool byRadix = radixChanged && Keys[k].digit >= MinRadix;
            // Compares the key with integer mode off and on in the new radix; only a key for which
            // the two differ is touched by the switch. The radix test is broader: going from 10 to
            // 8 reports all digits from 2 up, though only 8 and 9 stop working.
            const bool byMode = modeChanged && keyWorks(k, radix, false) != keyWorks(k, radix, true);
            if (!byRadix && !byMode)
                continue;
            QAccessible::State changed;
            // Marks which state bit changed, not its new value; the reader gets that from
            // KeyAccessible::state().
            changed.disabled = true;
            QAccessibleStateChangeEvent stateChanged(window->child(firstDrawn + k), changed);
            QAccessible::updateAccessibility(&stateChanged);
        }
    }
}

// Controls that are not built yet are simply not found and skipped, so a panel built later needs
// another call. Repeating it is harmless, since it sets the same names again.
void nameMainControls(MainWindow& form)
{
    for (const SpokenName& row : ControlNames)
        if (QWidget* control = form.findChild<QWidget*>(QString::fromLatin1(row.control)))
            control->setAccessibleName(mainWindowText(row.name));
}

}  // namespace velkor
