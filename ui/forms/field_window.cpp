#include "ui/forms/field_window.h"

TForm4::TForm4(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QString::fromUtf8("Form4"));
}
