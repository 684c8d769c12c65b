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

#include <type_traits>
#include <variant>

#include "ui/common/window_support.h"
#include "ui/main/letter_digit_button.h"
#include "ui/main/main_window.h"

namespace velkor {
namespace {

// A letter-digit key: its place in MainWindow::letterDigitButtons.
struct LetterDigitKey {
    int index;
};

using Member = std::variant<QPushButton* MainWindow::*, QLineEdit* MainWindow::*, QLabel* MainWindow::*,
                            QPlainTextEdit* MainWindow::*, QSlider* MainWindow::*, QFrame* MainWindow::*,
                            QRadioButton* MainWindow::*, QCheckBox* MainWindow::*, QToolButton* MainWindow::*,
                            LetterDigitKey>;

// Where a control's top comes from: a fixed top, or KeypadTop plus an offset.
enum class Top { Fixed, Movable };
constexpr int AutoSize = 0;

struct ControlRow {
    Member member;
    const char* name;
    const char* caption;  // caption or initial text, UTF-8
    int left;
    int top;  // the top, or for a movable control its offset from KeypadTop
    Top topKind;
    int width;  // AutoSize: sized to the caption
    int height;
    ControlGroup group;
    int fontPixels = 0;  // 0: the window's font
};

#define CONTROL(name) &MainWindow::name, #name
#define LETTER_KEY(index, name) LetterDigitKey{index}, #name
constexpr auto M = Top::Movable;
constexpr auto F = Top::Fixed;
using enum ControlGroup;

// chainEditHintField starts with the first hint broken into three lines.
const char* const ChainEditIntroText = "Жмите \"Изменить дейс\nтвие\", чтобы изменить з\nнак в памяти.";

const ControlRow Table[] = {
    // RadixGroup
    {CONTROL(SysBtn), "Ввести систему счисления", 400, 56, M, 153, 25, RadixGroup},
    {LETTER_KEY(0, letterDigitA), "a", 16, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(1, letterDigitB), "b", 48, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(2, letterDigitC), "c", 80, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(3, letterDigitD), "d", 112, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(4, letterDigitE), "e", 144, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(5, letterDigitF), "f", 176, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(6, letterDigitG), "g", 208, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(7, letterDigitH), "h", 240, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(8, letterDigitI), "i", 272, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(9, letterDigitJ), "j", 304, 200, M, 31, 31, RadixGroup},
    {LETTER_KEY(10, letterDigitK), "k", 16, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(11, letterDigitL), "l", 48, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(12, letterDigitM), "m", 80, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(13, letterDigitN), "n", 112, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(14, letterDigitO), "o", 144, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(15, letterDigitP), "p", 176, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(16, letterDigitQ), "q", 208, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(17, letterDigitR), "r", 240, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(18, letterDigitS), "s", 272, 232, M, 31, 31, RadixGroup},
    {LETTER_KEY(19, letterDigitT), "t", 304, 232, M, 31, 31, RadixGroup},
    {CONTROL(convertButton), "Перевести", 552, 56, M, 75, 25, RadixGroup},
    // ScientificGroup
    {CONTROL(squareRootButton), "Корень", 400, 80, M, 81, 25, ScientificGroup},
    {CONTROL(squareButton), "Квадрат", 480, 80, M, 73, 25, ScientificGroup},
    {CONTROL(sineButton), "sin", 400, 104, M, 40, 25, ScientificGroup},
    {CONTROL(cosineButton), "cos", 438, 104, M, 40, 25, ScientificGroup},
    {CONTROL(tangentButton), "tg", 476, 104, M, 40, 25, ScientificGroup},
    {CONTROL(cotangentButton), "ctg", 514, 104, M, 39, 25, ScientificGroup},
    {CONTROL(angleUnitPanel), "", 400, 128, M, 153, 49, ScientificGroup},
    {CONTROL(remainderButton), "Остаток от деления", 400, 176, M, 153, 25, ScientificGroup},
    {CONTROL(memoryPanelButton), "Управление памятью", 400, 200, M, 153, 25, ScientificGroup},
    // inside angleUnitPanel, placed relative to it
    {CONTROL(degreesButton), "градусы", 3, 0, F, 70, 17, Inner},
    {CONTROL(radiansButton), "радианы", 75, 0, F, 70, 17, Inner},
    {CONTROL(inverseFunctionBox), "Обратная функция", 8, 24, F, 129, 17, Inner},
    // BitwisePanel
    {CONTROL(bitwiseNotButton), "НЕ", 632, 56, M, 57, 25, BitwisePanel},
    {CONTROL(bitwiseOrButton), "ИЛИ", 632, 80, M, 57, 25, BitwisePanel},
    {CONTROL(bitwiseXorButton), "нИЛИ", 632, 104, M, 57, 25, BitwisePanel},
    {CONTROL(bitwiseAndButton), "И", 632, 128, M, 57, 25, BitwisePanel},
    {CONTROL(shiftButton), "сдвиг", 632, 152, M, 57, 25, BitwisePanel},
    // MemoryPanel
    {CONTROL(cellNumberLabel), "0", 392, 240, M, 6, 13, MemoryPanel},
    {CONTROL(cellSlider), "", 408, 240, M, 137, 25, MemoryPanel},
    {CONTROL(recallButton), "Вспомнить", 552, 240, M, 65, 33, MemoryPanel},
    {CONTROL(storeButton), "Запомнить", 616, 240, M, 73, 25, MemoryPanel},
    {CONTROL(cellValueField), "0", 416, 264, M, 121, 21, MemoryPanel},
    {CONTROL(clearCellsButton), "Очистить", 552, 264, M, 65, 25, MemoryPanel},
    {CONTROL(addToCellButton), "Прибавить", 616, 264, M, 73, 25, MemoryPanel},
    // ExtraGroup
    {CONTROL(piButton), "pi", 552, 80, M, 39, 25, ExtraGroup, 16},
    {CONTROL(reciprocalButton), "1/x", 590, 80, M, 37, 25, ExtraGroup, 16},
    {CONTROL(commonLogButton), "log", 552, 104, M, 39, 25, ExtraGroup, 16},
    {CONTROL(naturalLogButton), "ln", 590, 104, M, 37, 25, ExtraGroup, 16},
    {CONTROL(bitwisePanelButton), "Побитовые", 552, 128, M, 75, 25, ExtraGroup},
    {CONTROL(integerPartButton), "Целая часть", 552, 152, M, 75, 25, ExtraGroup},
    {CONTROL(copyButton), "Скопировать в буфер", 552, 176, M, 137, 25, ExtraGroup},
    {CONTROL(pasteButton), "Скопировать из буфера", 552, 200, M, 137, 25, ExtraGroup},
    // ChainEditGroup, at fixed places
    {CONTROL(changeOperationButton), "Изменить действие", 696, 192, F, 137, 25, ChainEditGroup},
    {CONTROL(stepsBackField), "1", 696, 216, F, 57, 21, ChainEditGroup},
    {CONTROL(stepsBackLabel), "Шагов назад", 760, 224, F, AutoSize, AutoSize, ChainEditGroup},
    {CONTROL(chainEditHintField), ChainEditIntroText, 696, 240, F, 137, 49, ChainEditGroup},
    {CONTROL(showChainButton), "Показать память", 696, 288, F, 137, 25, ChainEditGroup},
    {CONTROL(chainListing), "", 696, 312, F, 137, 57, ChainEditGroup, 16},
    // the clipboard's go-between, never shown
    {CONTROL(buffer), "", 688, 320, F, 17, 21, None},
    // DiagnosticControls, below the keypad
    {CONTROL(entryRegisterTrace), "Edit1", 144, 416, F, 200, 21, DiagnosticControls},
    {CONTROL(resultRegisterTrace), "Edit2", 144, 440, F, 200, 21, DiagnosticControls},
    {CONTROL(entryValuesTrace), "Edit3", 144, 464, F, 200, 21, DiagnosticControls},
    {CONTROL(entryCellsTrace), "Edit4", 144, 488, F, 200, 21, DiagnosticControls},
    {CONTROL(resultTrace), "Edit5", 144, 512, F, 200, 21, DiagnosticControls},
    {CONTROL(resultCopyTrace), "Edit6", 144, 536, F, 200, 21, DiagnosticControls},
    {CONTROL(cellCodesTraceButton), "Button1", 56, 448, F, 75, 25, DiagnosticControls},
    {CONTROL(decimalTraceButton), "Button2", 56, 472, F, 75, 25, DiagnosticControls},
    {CONTROL(registersTraceButton), "OK", 56, 496, F, 75, 25, DiagnosticControls},
    {CONTROL(clearTracesButton), "", 344, 416, F, 9, 145, DiagnosticControls},
};
#undef CONTROL

// The small two-state picture of the OK button: a green tick.
QIcon OkPicture()
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x00, 0x80, 0x00), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    return QIcon(picture);
}

}  // namespace

void CreateMainControls(MainWindow& form)
{
    for (const ControlRow& row : Table) {
        QWidget* parent = row.group == Inner ? static_cast<QWidget*>(form.angleUnitPanel) : &form;
        // A letter-digit key shows its letter as a picture and has no caption.
        const bool letterKey = std::holds_alternative<LetterDigitKey>(row.member);
        const QString caption = QString::fromUtf8(row.caption);
        QWidget* control = std::visit(
            [&](auto member) -> QWidget* {
                if constexpr (std::is_same_v<decltype(member), LetterDigitKey>) {
                    auto* key = new LetterDigitButton(parent);
                    form.letterDigitButtons[std::size_t(member.index)] = key;
                    key->setObjectName(QString::fromLatin1(row.name));
                    widgets::SetInitialText(key, QString());
                    return key;
                } else {
                    return widgets::CreateControl(&form, parent, member, row.name, caption, row.fontPixels);
                }
            },
            row.member);
        if (letterKey)
            static_cast<LetterDigitButton*>(control)->SetLetter(caption.at(0));
        const int top = row.topKind == Top::Movable ? form.KeypadTop + row.top : row.top;
        if (row.width == AutoSize) {
            control->adjustSize();
            widgets::PlaceControl(control, QRect(QPoint(row.left, top), control->size()));
        } else {
            widgets::PlaceControl(control, QRect(row.left, top, row.width, row.height));
        }
        if (row.group != Inner)
            control->hide();
        form.groups_[std::size_t(row.group)].push_back(control);
        if (row.topKind == Top::Movable)
            form.movables_.push_back({control, row.top});
    }

    // What the table cannot say.
    form.angleUnitPanel->setFrameShape(QFrame::NoFrame);
    form.degreesButton->setChecked(true);
    form.cellSlider->setOrientation(Qt::Horizontal);
    form.cellSlider->setRange(0, 49);
    form.cellSlider->setValue(0);
    form.cellSlider->setTickPosition(QSlider::TicksBelow);
    form.cellSlider->setTickInterval(1);
    form.cellSlider->setPageStep(1);
    for (QPlainTextEdit* memo : {form.chainEditHintField, form.chainListing}) {
        // Neither memo takes input, yet both read as clearly as any field;
        // they show no scroll bars and never take the keyboard from the
        // calculator.
        memo->setReadOnly(true);
        memo->setFocusPolicy(Qt::NoFocus);
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        memo->setUndoRedoEnabled(false);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    // The hint's lines wrap at the memo's width.
    widgets::FitText(form.chainEditHintField);
    form.registersTraceButton->setIcon(OkPicture());
    form.registersTraceButton->setDefault(true);
    form.clearTracesButton->setFocusPolicy(Qt::NoFocus);
    // A click on a button, box or the track bar leaves the keyboard with the
    // window, so typing goes on reaching the calculator; Tab still reaches
    // them. The edit fields take the focus as usual.
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QSlider*>(control)) {
            if (control->focusPolicy() == Qt::StrongFocus)
                control->setFocusPolicy(Qt::TabFocus);
        }
    }
}

}  // namespace velkor
