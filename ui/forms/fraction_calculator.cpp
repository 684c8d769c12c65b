#include "ui/forms/fraction_calculator.h"

#include <QLocale>
#include <QPalette>

#include <cmath>

#include "app/error_report.h"
#include "engine/arithmetic_faults.h"
#include "engine/text_forms.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace velkor {

char FractionOperator = '+';

double FractionalPart(double x)
{
    // Taking away one unit at a time is exact for every double below 2^53,
    // so the remainder is x - floor(x); computed at once, it does not take
    // billions of steps for a large numerator.
    if (x < 1.0)
        return x;
    return x - std::floor(x);
}

void ReduceFraction(std::int32_t& numerator, std::int32_t& denominator)
{
    // Every divisor divides 0 over 0 for ever.
    if (numerator == 0 && denominator == 0)
        return;
    for (const std::int32_t t : ReductionDivisors) {
        while (FractionalPart(static_cast<double>(numerator) / t) == 0.0 &&
               FractionalPart(static_cast<double>(denominator) / t) == 0.0) {
            numerator /= t;
            denominator /= t;
        }
    }
}

}  // namespace velkor

namespace {

using Row = velkor::widgets::ControlRow<TForm5, QLineEdit, QFrame, QLabel, QPushButton, QToolButton>;
using velkor::widgets::ReadOnly;
using velkor::widgets::FlatButton;
using velkor::widgets::NoTabStop;

// In tab order.
const std::array<Row, 20> FractionControls{{
    {&TForm5::Edit1, "Edit1", {8, 16, 73, 24}, "1", 13},
    {&TForm5::Edit2, "Edit2", {8, 62, 73, 24}, "1", 13},
    {&TForm5::Edit3, "Edit3", {112, 16, 73, 24}, "1", 13},
    {&TForm5::Edit4, "Edit4", {112, 62, 73, 24}, "1", 13},
    {&TForm5::Edit5, "Edit5", {216, 16, 73, 24}, "1", 13, ReadOnly},
    {&TForm5::Edit6, "Edit6", {216, 62, 73, 24}, "1", 13, ReadOnly},
    {&TForm5::Button1, "Button1", {72, 88, 25, 25}, "+", 21},
    {&TForm5::Button2, "Button2", {72, 112, 25, 25}, "-", 21},
    {&TForm5::Button3, "Button3", {96, 88, 25, 25}, "*", 21},
    {&TForm5::Button4, "Button4", {96, 112, 25, 25}, "/", 21},
    {&TForm5::Button5, "Button5", {176, 96, 75, 25}, "Считать!"},
    {&TForm5::Edit7, "Edit7", {8, 160, 281, 21}, "0"},
    {&TForm5::Shape1, "Shape1", {11, 48, 65, 3}},
    {&TForm5::Shape2, "Shape2", {117, 48, 65, 3}},
    {&TForm5::Shape3, "Shape3", {216, 48, 65, 3}},
    {&TForm5::Label1, "Label1", {88, 32, 14, 32}, "+", 27},
    {&TForm5::Label2, "Label2", {192, 32, 14, 32}, "=", 27},
    {&TForm5::Label3, "Label3", {152, 136, 128, 13}, "Десятичный эквивалент:"},
    {&TForm5::SpeedButton1, "SpeedButton1", {296, 40, 23, 22}, "", 0, FlatButton | NoTabStop},
    {&TForm5::SpeedButton2, "SpeedButton2", {336, 40, 23, 22}, "", 0, FlatButton | NoTabStop},
}};

// The four fields of the two fractions read as integers; what the parser
// rejects counts as 0.
std::int32_t FieldValue(const QLineEdit* field)
{
    return velkor::parseInteger(field->text().toStdString()).value_or(0);
}

// 32-bit products and sums wrap around in two's complement.
std::int32_t WrapMul(std::int32_t a, std::int32_t b)
{
    return velkor::checked::wrap32(static_cast<std::int64_t>(a) * b);
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return velkor::checked::wrap32(static_cast<std::int64_t>(a) + b);
}

std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return velkor::checked::wrap32(static_cast<std::int64_t>(a) - b);
}

}  // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window);
    setWindowTitle(QString::fromUtf8("Дробный калькулятор. Приложение к velkor-калькулятор."));
    setFont(velkor::widgets::PixelFont(QStringLiteral("MS Sans Serif"), 11));
    move(192, 114);
    velkor::widgets::KeepOuterSize(this, QSize(503, 238));

    velkor::widgets::BuildControls(this, std::span<const Row>(FractionControls));
    for (QFrame* bar : {Shape1, Shape2, Shape3}) {
        QPalette black = bar->palette();
        black.setColor(QPalette::Window, Qt::black);
        bar->setPalette(black);
        bar->setAutoFillBackground(true);
    }

    velkor::widgets::OnClick(Button1, [this] { Button1Click(); });
    velkor::widgets::OnClick(Button2, [this] { Button2Click(); });
    velkor::widgets::OnClick(Button3, [this] { Button3Click(); });
    velkor::widgets::OnClick(Button4, [this] { Button4Click(); });
    velkor::widgets::OnClick(Button5, [this] { Button5Click(); });
    velkor::widgets::OnClick(SpeedButton1, [this] { SpeedButton1Click(); });
    velkor::widgets::OnClick(SpeedButton2, [this] { SpeedButton2Click(); });
}

void TForm5::SelectOperator(char op)
{
    velkor::FractionOperator = op;
    Label1->setText(QString(QLatin1Char(op)));
    velkor::widgets::FitText(Label1);
}

void TForm5::Button1Click() { SelectOperator('+'); }
void TForm5::Button2Click() { SelectOperator('-'); }
void TForm5::Button3Click() { SelectOperator('*'); }
void TForm5::Button4Click() { SelectOperator('/'); }

void TForm5::Button5Click()
{
    const std::int32_t a = FieldValue(Edit1);
    const std::int32_t b = FieldValue(Edit2);
    const std::int32_t c = FieldValue(Edit3);
    const std::int32_t d = FieldValue(Edit4);

    std::int32_t p = 0;
    std::int32_t q = 0;
    switch (velkor::FractionOperator) {
    case '+':
        p = WrapAdd(WrapMul(a, d), WrapMul(c, b));
        q = WrapMul(b, d);
        break;
    case '-':
        p = WrapSub(WrapMul(a, d), WrapMul(c, b));
        q = WrapMul(b, d);
        break;
    case '*':
        p = WrapMul(a, c);
        q = WrapMul(b, d);
        break;
    case '/':
        p = WrapMul(a, d);
        q = WrapMul(b, c);
        break;
    }

    velkor::ReduceFraction(p, q);
    Edit5->setText(QString::fromStdString(velkor::integerText(p)));
    Edit6->setText(QString::fromStdString(velkor::integerText(q)));
    if (q == 0) {
        Edit7->setText(QString::fromUtf8("неверный формат дроби(деление на нуль?)"));
        return;
    }
    const double value = static_cast<double>(p) / static_cast<double>(q);
    Edit7->setText(QString::fromStdString(velkor::decimalText(value, velkor::localeDecimalSeparator())));
}

void TForm5::SpeedButton1Click()
{
    Edit1->setText(Edit5->text());
    Edit2->setText(Edit6->text());
}

void TForm5::SpeedButton2Click()
{
    Edit3->setText(Edit5->text());
    Edit4->setText(Edit6->text());
}
