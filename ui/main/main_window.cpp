#include "ui/main/main_window.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QString::fromUtf8("Velkor-калькулятор. Версия 2.0 и выше."));
}
