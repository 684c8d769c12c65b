// A bare Qt 6 window of the calculator's size: what start-up, memory and
// idle CPU cost without the calculator, for comparison.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare-qt-window"));
    window.resize(407, 343);
    window.show();
    return QApplication::exec();
}
