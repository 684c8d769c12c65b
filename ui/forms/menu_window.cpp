#include "ui/forms/menu_window.h"

TForm2::TForm2(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QString::fromUtf8("Меню и настройки"));
}
