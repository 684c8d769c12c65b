/*
 * Builds the main window's ordinary controls from one static table, then gives them the settings
 * that table has no column for. A row pairs a member of the window with an object name, a place, a
 * text, option bits and a group, and for the controls inside angleUnitPanel also a parent.
 * widgets::buildControls works through the rows and hands each control to a callback, which files
 * it under its group, lets the window filter its events and notes the movable ones. The code after
 * that call reads the window's control pointers, so it must run after the build. The focus rules
 * come last, because they go over the finished children.
 */
#include "ui/main/main_controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>

#include <span>
#include <utility>

#include "ui/common/window_support.h"
#include "ui/main/letter_digit_button.h"
#include "ui/main/main_window.h"

namespace velkor {
namespace {

using LetterDigitKeys = widgets::Slots<LetterDigitButton, 20>;
using LetterDigitKey = widgets::Slot<MainWindow, LetterDigitButton, 20>;
using Row = widgets::ControlRow<MainWindow, QPushButton, QLineEdit, QLabel, QPlainTextEdit, QSlider, QFrame,
                                QRadioButton, QCheckBox, QToolButton, LetterDigitKeys>;

// Every control starts hidden, except those inside angleUnitPanel, which
// show with it. Those of the function panels keep their distance from the
// keypad, whose top is their movable origin; the others stay put.
constexpr unsigned MovesWithKeypad = widgets::StartsHidden | widgets::Movable;
// Without the Movable bit the callback in createMainControls leaves a control out of movables_.
// Rows add further options with a bitwise or, as stepsBackLabel does with OwnSize and
// registersTraceButton with DefaultButton.
constexpr unsigned FixedPlace = widgets::StartsHidden;

// chainEditHintField starts with the first hint broken into three lines.
const char* const ChainEditIntroText =
    QT_TRANSLATE_NOOP("MainWindow", "Жмите \"Изменить дейс\nтвие\", чтобы изменить з\nнак в памяти.");

// The trace fields stand one under another below the keypad.
constexpr QRect traceFieldPlace(int row) { return {144, 416 + 24 * row, 200, 21}; }

// The small two-state picture of the OK button: a green tick.
QIcon okPicture()
{
    // A QPixmap needs a running QGuiApplication, so the picture is drawn on call and not kept in a
    // static object that would be built before main.
    QPixmap picture(16, 16);
    // A new QPixmap holds undefined pixels. The fill clears them and leaves the button's face
    // visible around the tick, and it must come before the painter opens the pixmap.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The round pen reaches 1.25 beyond each point. The tick therefore covers x from 1.75 to 14.25
    // and y from 2.75 to 13.25, and nothing is cut at the edge of the 16 x 16 picture. A wider pen
    // needs the points moved inwards.
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    // One pixmap serves both states, as QIcon derives the greyed look of a disabled button from
    // it.
    return QIcon(picture);
}

}  // namespace

// Call this once for a window: the callback appends to groups_ and movables_ and clears neither,
// so a second call would list a second set of controls beside the first. keypadTop() must already
// give the right height, since it is read here for the origin of the movable rows.
void createMainControls(MainWindow& form)
{
    // The table names the window's own controls, so it stands in here, where
    // they may be named.
#define CONTROL(name) &MainWindow::name##_, #name
// Like CONTROL, this expands to the first two initialisers of a Row, the target and the object
// name. The index is the key's slot in letterDigitButtons_, 0 to 19. The rows keep the slots in
// alphabetical order, so a slot's digit value is 10 + index: "a" in slot 0 is 10 and "t" in slot
// 19 is 29, the same values that LetterDigitButton::setLetter reads out.
#define LETTER_KEY(index, name) LetterDigitKey{&MainWindow::letterDigitButtons_, index}, #name
    using enum ControlGroup;

    // In tab order.
    static const Row table[] = {
        // RadixGroup
        {CONTROL(radixButton), {400, 56, 153, 25}, QT_TRANSLATE_NOOP("MainWindow", "Ввести систему счисления"), 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(0, letterDigitA), {16, 200, 31, 31}, "a", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(1, letterDigitB), {48, 200, 31, 31}, "b", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(2, letterDigitC), {80, 200, 31, 31}, "c", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(3, letterDigitD), {112, 200, 31, 31}, "d", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(4, letterDigitE), {144, 200, 31, 31}, "e", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(5, letterDigitF), {176, 200, 31, 31}, "f", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(6, letterDigitG), {208, 200, 31, 31}, "g", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(7, letterDigitH), {240, 200, 31, 31}, "h", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(8, letterDigitI), {272, 200, 31, 31}, "i", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(9, letterDigitJ), {304, 200, 31, 31}, "j", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(10, letterDigitK), {16, 232, 31, 31}, "k", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(11, letterDigitL), {48, 232, 31, 31}, "l", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(12, letterDigitM), {80, 232, 31, 31}, "m", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(13, letterDigitN), {112, 232, 31, 31}, "n", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(14, letterDigitO), {144, 232, 31, 31}, "o", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(15, letterDigitP), {176, 232, 31, 31}, "p", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(16, letterDigitQ), {208, 232, 31, 31}, "q", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(17, letterDigitR), {240, 232, 31, 31}, "r", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(18, letterDigitS), {272, 232, 31, 31}, "s", 0, MovesWithKeypad, RadixGroup},
        {LETTER_KEY(19, letterDigitT), {304, 232, 31, 31}, "t", 0, MovesWithKeypad, RadixGroup},
        {CONTROL(convertButton), {552, 56, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Перевести"), 0, MovesWithKeypad, RadixGroup},
        // ScientificGroup
        {CONTROL(squareRootButton), {400, 80, 81, 25}, QT_TRANSLATE_NOOP("MainWindow", "Корень"), 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(squareButton), {480, 80, 73, 25}, QT_TRANSLATE_NOOP("MainWindow", "Квадрат"), 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(sineButton), {400, 104, 40, 25}, "sin", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(cosineButton), {438, 104, 40, 25}, "cos", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(tangentButton), {476, 104, 40, 25}, "tg", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(cotangentButton), {514, 104, 39, 25}, "ctg", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(angleUnitPanel), {400, 128, 153, 49}, "", 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(remainderButton), {400, 176, 153, 25}, QT_TRANSLATE_NOOP("MainWindow", "Остаток от деления"), 0, MovesWithKeypad, ScientificGroup},
        {CONTROL(memoryPanelButton), {400, 200, 153, 25}, QT_TRANSLATE_NOOP("MainWindow", "Управление памятью"), 0, MovesWithKeypad, ScientificGroup},
        // inside angleUnitPanel, placed relative to it
        {CONTROL(degreesButton), {3, 0, 70, 17}, QT_TRANSLATE_NOOP("MainWindow", "градусы"), 0, widgets::NoOption, Inner, &MainWindow::angleUnitPanel_},
        {CONTROL(radiansButton), {75, 0, 70, 17}, QT_TRANSLATE_NOOP("MainWindow", "радианы"), 0, widgets::NoOption, Inner, &MainWindow::angleUnitPanel_},
        {CONTROL(inverseFunctionBox), {8, 24, 129, 17}, QT_TRANSLATE_NOOP("MainWindow", "Обратная функция"), 0, widgets::NoOption, Inner, &MainWindow::angleUnitPanel_},
        // BitwisePanel
        {CONTROL(bitwiseNotButton), {632, 56, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "НЕ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseOrButton), {632, 80, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "ИЛИ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseXorButton), {632, 104, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "нИЛИ"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(bitwiseAndButton), {632, 128, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "И"), 0, MovesWithKeypad, BitwisePanel},
        {CONTROL(shiftButton), {632, 152, 57, 25}, QT_TRANSLATE_NOOP("MainWindow", "сдвиг"), 0, MovesWithKeypad, BitwisePanel},
        // MemoryPanel
        {CONTROL(cellNumberLabel), {392, 240, 6, 13}, "0", 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(cellSlider), {408, 240, 137, 25}, "", 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(recallButton), {552, 240, 65, 25}, QT_TRANSLATE_NOOP("MainWindow", "Вспомнить"), 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(storeButton), {616, 240, 73, 25}, QT_TRANSLATE_NOOP("MainWindow", "Запомнить"), 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(cellValueField), {416, 264, 121, 21}, "0", 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(clearCellsButton), {552, 264, 65, 25}, QT_TRANSLATE_NOOP("MainWindow", "Очистить"), 0, MovesWithKeypad, MemoryPanel},
        {CONTROL(addToCellButton), {616, 264, 73, 25}, QT_TRANSLATE_NOOP("MainWindow", "Прибавить"), 0, MovesWithKeypad, MemoryPanel},
        // ExtraGroup
        {CONTROL(piButton), {552, 80, 39, 25}, "pi", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(reciprocalButton), {590, 80, 37, 25}, "1/x", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(commonLogButton), {552, 104, 39, 25}, "log", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(naturalLogButton), {590, 104, 37, 25}, "ln", 16, MovesWithKeypad, ExtraGroup},
        {CONTROL(bitwisePanelButton), {552, 128, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Побитовые"), 0, MovesWithKeypad, ExtraGroup},
        {CONTROL(integerPartButton), {552, 152, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Целая часть"), 0, MovesWithKeypad, ExtraGroup},
        {CONTROL(copyButton), {552, 176, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Скопировать в буфер"), 0, MovesWithKeypad, ExtraGroup},
        {CONTROL(pasteButton), {552, 200, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Скопировать из буфера"), 0, MovesWithKeypad, ExtraGroup},
        // ChainEditGroup, at fixed places
        {CONTROL(changeOperationButton), {696, 192, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Изменить действие"), 0, FixedPlace, ChainEditGroup},
        {CONTROL(stepsBackField), {696, 216, 57, 21}, "1", 0, FixedPlace, ChainEditGroup},
        {CONTROL(stepsBackLabel), {760, 224, 0, 0}, QT_TRANSLATE_NOOP("MainWindow", "Шагов назад"), 0, FixedPlace | widgets::OwnSize, ChainEditGroup},
        {CONTROL(chainEditHintField), {696, 240, 137, 49}, ChainEditIntroText, 0, FixedPlace, ChainEditGroup},
        {CONTROL(showChainButton), {696, 288, 137, 25}, QT_TRANSLATE_NOOP("MainWindow", "Показать память"), 0, FixedPlace, ChainEditGroup},
        {CONTROL(chainListing), {696, 312, 137, 57}, "", 16, FixedPlace, ChainEditGroup},
        // the clipboard's go-between, never shown
        {CONTROL(clipboardBuffer), {688, 320, 17, 21}, "", 0, FixedPlace, None},
        // DiagnosticControls, below the keypad
        {CONTROL(entryRegisterTrace), traceFieldPlace(0), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(resultRegisterTrace), traceFieldPlace(1), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(entryValuesTrace), traceFieldPlace(2), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(entryCellsTrace), traceFieldPlace(3), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(resultTrace), traceFieldPlace(4), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(resultCopyTrace), traceFieldPlace(5), "", 0, FixedPlace, DiagnosticControls},
        {CONTROL(cellCodesTraceButton), {56, 448, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Коды ячеек"), 0, FixedPlace, DiagnosticControls},
        {CONTROL(decimalTraceButton), {56, 472, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Округление"), 0, FixedPlace, DiagnosticControls},
        {CONTROL(registersTraceButton), {56, 496, 75, 25}, QT_TRANSLATE_NOOP("MainWindow", "Регистры"), 0, FixedPlace | widgets::DefaultButton, DiagnosticControls},
        {CONTROL(clearTracesButton), {344, 416, 9, 145}, "", 0, FixedPlace | widgets::NoTabStop, DiagnosticControls},
    };
#undef CONTROL
#undef LETTER_KEY
    // The y of a movable row is a distance from this origin. radixButton's 56 thus means 56 pixels
    // below the top of the keypad, while a fixed row such as stepsBackField gives its place in the
    // window.
    widgets::buildControls(&form, std::span<const Row>(table), QPoint(0, form.keypadTop()),
                           [&form](const Row& row, QWidget* control) {
                               // The group's enum value is the index: None is 0, RadixGroup 1, and
                               // so on up to Inner at 8, which is why ControlGroupCount is 9. A
                               // new group needs that count raised, and at() throws when groups_
                               // has no such entry. Within a group the controls keep the order of
                               // the table.
                               form.groups_.at(std::size_t(row.group.value)).push_back(control);
                               // MainWindow::eventFilter relies on this to open the popup menu for
                               // a right click on a disabled control, such as a letter key that
                               // the current radix lacks.
                               control->installEventFilter(&form);
                               // The y kept is the table's and not the control's present one. A
                               // new place can then be worked out from a new keypad top alone, and
                               // repeated moves do not add up: convertButton keeps 56 wherever the
                               // keypad stands.
                               if (row.options & widgets::Movable)
                                   form.movables_.push_back({control, row.place.top()});
                           });

    // What the table cannot say.
    form.angleUnitPanel_->setFrameShape(QFrame::NoFrame);
    // Radio buttons with the same parent exclude one another, but none is checked at first. This
    // makes degrees the starting unit, which MainWindow::viewState also assumes for a panel not
    // yet built.
    form.degreesButton_->setChecked(true);
    // A QSlider is vertical by default, which would not suit its place of 137 x 25.
    form.cellSlider_->setOrientation(Qt::Horizontal);
    // Both ends count, so the slider has 50 positions. QSlider holds any value set later within
    // these bounds.
    form.cellSlider_->setRange(0, 49);
    // Agrees with the "0" that the table gives cellNumberLabel as its first text.
    form.cellSlider_->setValue(0);
    form.cellSlider_->setTickPosition(QSlider::TicksBelow);
    form.cellSlider_->setTickInterval(1);
    // The default page step is 10. With 1, a page key or a click on the track beside the handle
    // goes from cell 7 to 8 and not to 17.
    form.cellSlider_->setPageStep(1);
    // The value field shows the selected cell; the buttons change it.
    form.cellValueField_->setReadOnly(true);
    // The list copies the two pointers as they are now, so it has to stand after buildControls has
    // filled them.
    for (QPlainTextEdit* memo : {form.chainEditHintField_, form.chainListing_}) {
        // Neither memo takes input, yet both read as clearly as any field;
        // they show no scroll bars and never take the keyboard from the
        // calculator.
        memo->setReadOnly(true);
        // MainWindow::keyPressEvent types into the calculator only while the window itself or the
        // cell slider has the focus, so a focused memo would stop the typing. NoFocus also keeps
        // the memos out of the Tab cycle in focusNextPrevChild.
        memo->setFocusPolicy(Qt::NoFocus);
        // The first hint carries its own line breaks, but chainEditHint() is a single long line.
        // With the horizontal scroll bar off, its end would be out of sight without wrapping.
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setUndoRedoEnabled(false);
        // A scroll bar would also take some of the memo's 137 pixels and so change where the lines
        // wrap.
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The hint's lines wrap at the memo's width.
    widgets::fitText(form.chainEditHintField_);
    form.registersTraceButton_->setIcon(okPicture());
    // Until something is written into them, the diagnostic fields say what
    // they show.
    const std::pair<QLineEdit*, const char*> traceFieldNames[] = {
        {form.entryRegisterTrace_, QT_TRANSLATE_NOOP("MainWindow", "Регистр ввода")}, {form.resultRegisterTrace_, QT_TRANSLATE_NOOP("MainWindow", "Регистр результата")},
        {form.entryValuesTrace_, QT_TRANSLATE_NOOP("MainWindow", "Записанные числа")}, {form.entryCellsTrace_, QT_TRANSLATE_NOOP("MainWindow", "Ячейки числа")},
        {form.resultTrace_, QT_TRANSLATE_NOOP("MainWindow", "Результат")}, {form.resultCopyTrace_, QT_TRANSLATE_NOOP("MainWindow", "Копия результата")},
    };
    // The names in the list are only marked for translation, and tr() looks them up here. Their
    // marked context must stay "MainWindow", or the lookup falls back to the Russian source text.
    for (const auto& [field, name] : traceFieldNames) {
        // A placeholder shows only while the field is empty, which is why the trace rows have ""
        // as their text.
        field->setPlaceholderText(MainWindow::tr(name));
        // The tool tip still names the field once a written value covers the placeholder.
        field->setToolTip(MainWindow::tr(name));
    }
    // The buttons say what they write.
    form.cellCodesTraceButton_->setToolTip(MainWindow::tr("Ячейки числа 50 по основанию 16"));
    form.decimalTraceButton_->setToolTip(MainWindow::tr("Округление числа 124.123"));
    form.registersTraceButton_->setToolTip(MainWindow::tr("Ячейки ввода и результата"));
    // A click on a button, box or the track bar leaves the keyboard with the
    // window, so typing goes on reaching the calculator; Tab still reaches
    // them. The edit fields take the focus as usual.
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // findChildren also goes into nested widgets, so the radio buttons and the box inside
        // angleUnitPanel are reached. The QAbstractButton cast takes in push, tool and radio
        // buttons, check boxes and the letter keys.
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QSlider*>(control)) {
            // Only StrongFocus, which is Tab and click together, is reduced to Tab. The letter
            // keys set NoFocus in their constructor, and without this test they would become Tab
            // stops. The slider can be reduced here too, so the line that gives it StrongFocus
            // must stay below the loop.
            if (control->focusPolicy() == Qt::StrongFocus)
                control->setFocusPolicy(Qt::TabFocus);
        }
    }
    // The slider keeps the keyboard it is clicked on, so that the arrow keys
    // move it; the keys it has no use for still reach the calculator.
    form.cellSlider_->setFocusPolicy(Qt::StrongFocus);
}

}  // namespace velkor
