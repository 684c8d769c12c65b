#include "ui/forms/radix_dialog.h"

TDlgVvod::TDlgVvod(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8("Необходимо кое-что ввести!"));
}
