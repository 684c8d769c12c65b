#include "ui/forms/about_box.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Помощь"));
}
