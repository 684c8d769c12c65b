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

#include <variant>

#include "ui/common/window_support.h"
#include "ui/main/letter_digit_button.h"
#include "ui/main/main_window.h"

namespace velkor {
namespace {

using Member = std::variant<QPushButton* MainWindow::*, QLineEdit* MainWindow::*, QLabel* MainWindow::*,
                            QPlainTextEdit* MainWindow::*, QSlider* MainWindow::*, QFrame* MainWindow::*,
                            QRadioButton* MainWindow::*, QCheckBox* MainWindow::*, QToolButton* MainWindow::*,
                            LetterDigitButton* MainWindow::*>;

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
constexpr auto M = Top::Movable;
constexpr auto F = Top::Fixed;
using enum ControlGroup;

// Memo1 starts with the first hint broken into three lines.
const char* const Memo1Text = "Жмите \"Изменить дейс\nтвие\", чтобы изменить з\nнак в памяти.";

const ControlRow Table[] = {
    // RadixGroup
    {CONTROL(SysBtn), "Ввести систему счисления", 400, 56, M, 153, 25, RadixGroup},
    {CONTROL(SpeedButton2), "a", 16, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton3), "b", 48, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton4), "c", 80, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton5), "d", 112, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton6), "e", 144, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton7), "f", 176, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton8), "g", 208, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton9), "h", 240, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton10), "i", 272, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton11), "j", 304, 200, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton12), "k", 16, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton13), "l", 48, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton14), "m", 80, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton15), "n", 112, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton16), "o", 144, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton17), "p", 176, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton18), "q", 208, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton19), "r", 240, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton20), "s", 272, 232, M, 31, 31, RadixGroup},
    {CONTROL(SpeedButton21), "t", 304, 232, M, 31, 31, RadixGroup},
    {CONTROL(Button9), "Перевести", 552, 56, M, 75, 25, RadixGroup},
    // ScientificGroup
    {CONTROL(Button3), "Корень", 400, 80, M, 81, 25, ScientificGroup},
    {CONTROL(Button4), "Квадрат", 480, 80, M, 73, 25, ScientificGroup},
    {CONTROL(Button5), "sin", 400, 104, M, 40, 25, ScientificGroup},
    {CONTROL(Button6), "cos", 438, 104, M, 40, 25, ScientificGroup},
    {CONTROL(Button7), "tg", 476, 104, M, 40, 25, ScientificGroup},
    {CONTROL(Button8), "ctg", 514, 104, M, 39, 25, ScientificGroup},
    {CONTROL(Panel1), "", 400, 128, M, 153, 49, ScientificGroup},
    {CONTROL(Button19), "Остаток от деления", 400, 176, M, 153, 25, ScientificGroup},
    {CONTROL(Button24), "Управление памятью", 400, 200, M, 153, 25, ScientificGroup},
    // inside Panel1, placed relative to it
    {CONTROL(RadioButton1), "градусы", 3, 0, F, 70, 17, Inner},
    {CONTROL(RadioButton2), "радианы", 75, 0, F, 70, 17, Inner},
    {CONTROL(CheckBox1), "Обратная функция", 8, 24, F, 129, 17, Inner},
    // BitwisePanel
    {CONTROL(Button14), "НЕ", 632, 56, M, 57, 25, BitwisePanel},
    {CONTROL(Button15), "ИЛИ", 632, 80, M, 57, 25, BitwisePanel},
    {CONTROL(Button18), "нИЛИ", 632, 104, M, 57, 25, BitwisePanel},
    {CONTROL(Button16), "И", 632, 128, M, 57, 25, BitwisePanel},
    {CONTROL(Button17), "сдвиг", 632, 152, M, 57, 25, BitwisePanel},
    // MemoryPanel
    {CONTROL(Label1), "0", 392, 240, M, 6, 13, MemoryPanel},
    {CONTROL(TrackBar1), "", 408, 240, M, 137, 25, MemoryPanel},
    {CONTROL(Button25), "Вспомнить", 552, 240, M, 65, 33, MemoryPanel},
    {CONTROL(Button26), "Запомнить", 616, 240, M, 73, 25, MemoryPanel},
    {CONTROL(Edit7), "0", 416, 264, M, 121, 21, MemoryPanel},
    {CONTROL(Button27), "Очистить", 552, 264, M, 65, 25, MemoryPanel},
    {CONTROL(Button28), "Прибавить", 616, 264, M, 73, 25, MemoryPanel},
    // ExtraGroup
    {CONTROL(Button10), "pi", 552, 80, M, 39, 25, ExtraGroup, 16},
    {CONTROL(Button13), "1/x", 590, 80, M, 37, 25, ExtraGroup, 16},
    {CONTROL(Button11), "log", 552, 104, M, 39, 25, ExtraGroup, 16},
    {CONTROL(Button12), "ln", 590, 104, M, 37, 25, ExtraGroup, 16},
    {CONTROL(Button20), "Побитовые", 552, 128, M, 75, 25, ExtraGroup},
    {CONTROL(Button21), "Целая часть", 552, 152, M, 75, 25, ExtraGroup},
    {CONTROL(Button22), "Скопировать в буфер", 552, 176, M, 137, 25, ExtraGroup},
    {CONTROL(Button23), "Скопировать из буфера", 552, 200, M, 137, 25, ExtraGroup},
    // ChainEditGroup, at fixed places
    {CONTROL(Button29), "Изменить действие", 696, 192, F, 137, 25, ChainEditGroup},
    {CONTROL(Edit8), "1", 696, 216, F, 57, 21, ChainEditGroup},
    {CONTROL(Label2), "Шагов назад", 760, 224, F, AutoSize, AutoSize, ChainEditGroup},
    {CONTROL(Memo1), Memo1Text, 696, 240, F, 137, 49, ChainEditGroup},
    {CONTROL(Button30), "Показать память", 696, 288, F, 137, 25, ChainEditGroup},
    {CONTROL(Memo2), "", 696, 312, F, 137, 57, ChainEditGroup, 16},
    // the clipboard's go-between, never shown
    {CONTROL(buffer), "", 688, 320, F, 17, 21, None},
    // DiagnosticControls, below the keypad
    {CONTROL(Edit1), "Edit1", 144, 416, F, 200, 21, DiagnosticControls},
    {CONTROL(Edit2), "Edit2", 144, 440, F, 200, 21, DiagnosticControls},
    {CONTROL(Edit3), "Edit3", 144, 464, F, 200, 21, DiagnosticControls},
    {CONTROL(Edit4), "Edit4", 144, 488, F, 200, 21, DiagnosticControls},
    {CONTROL(Edit5), "Edit5", 144, 512, F, 200, 21, DiagnosticControls},
    {CONTROL(Edit6), "Edit6", 144, 536, F, 200, 21, DiagnosticControls},
    {CONTROL(Button1), "Button1", 56, 448, F, 75, 25, DiagnosticControls},
    {CONTROL(Button2), "Button2", 56, 472, F, 75, 25, DiagnosticControls},
    {CONTROL(BitBtn1), "OK", 56, 496, F, 75, 25, DiagnosticControls},
    {CONTROL(SpeedButton1), "", 344, 416, F, 9, 145, DiagnosticControls},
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
        QWidget* parent = row.group == Inner ? static_cast<QWidget*>(form.Panel1) : &form;
        // A letter-digit key shows its letter as a picture and has no caption.
        const bool letterKey = std::holds_alternative<LetterDigitButton* MainWindow::*>(row.member);
        const QString caption = QString::fromUtf8(row.caption);
        QWidget* control = std::visit(
            [&](auto member) -> QWidget* {
                return widgets::CreateControl(&form, parent, member, row.name, letterKey ? QString() : caption,
                                              row.fontPixels);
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
        if (auto* letter = qobject_cast<LetterDigitButton*>(control))
            form.letterDigits_.push_back(letter);
    }

    // What the table cannot say.
    form.Panel1->setFrameShape(QFrame::NoFrame);
    form.RadioButton1->setChecked(true);
    form.TrackBar1->setOrientation(Qt::Horizontal);
    form.TrackBar1->setRange(0, 49);
    form.TrackBar1->setValue(0);
    form.TrackBar1->setTickPosition(QSlider::TicksBelow);
    form.TrackBar1->setTickInterval(1);
    form.TrackBar1->setPageStep(1);
    for (QPlainTextEdit* memo : {form.Memo1, form.Memo2}) {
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
    widgets::FitText(form.Memo1);
    form.BitBtn1->setIcon(OkPicture());
    form.BitBtn1->setDefault(true);
    form.SpeedButton1->setFocusPolicy(Qt::NoFocus);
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
