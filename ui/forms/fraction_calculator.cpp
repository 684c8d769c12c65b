#include "ui/forms/fraction_calculator.h"

TForm5::TForm5(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QString::fromUtf8("Дробный калькулятор. Приложение к velkor-калькулятор."));
}
