#include <QApplication>

#include "app/error_report.h"
#include "app/window_refs.h"
#include "app/windows.h"
#include "ui/main/main_window.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("velkor-calc"));
    QApplication::setDesktopFileName(QStringLiteral("net.velkor.calc"));
    // The main window refuses to close; the program ends only by the end
    // request of the two exit commands.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        // Only the main window shows at start, and its first frame only the
        // display and the keypad: the rest is built when first needed.
        velkor::CreateWindowsForStart();
        Form1->show();
        QApplication::exec();
    } catch (...) {
        velkor::ReportCurrentException();
    }
    velkor::DestroyWindows();
    return 0;
}
