#include <QApplication>

#include "app/window_refs.h"
#include "app/windows.h"
#include "ui/main/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    velkor::CreateWindows();
    Form1->show();
    QApplication::exec();
    velkor::DestroyWindows();
    return 0;
}
