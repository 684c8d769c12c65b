#include "ui/forms/graph_window.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QString::fromUtf8("Это будущая форма для построения графиков. пока не реализовано."));
}
