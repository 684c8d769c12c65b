#include "ui/forms/menu_window.h"

#include <QCoreApplication>
#include <QScreen>
#include <QRegion>

#include <array>
#include <initializer_list>

#include "ui/common/error_report.h"
#include "ui/forms/form_windows.h"
#include "ui/forms/about_box.h"
#include "ui/common/window_support.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/triangle_window.h"

namespace {

using Row = velkor::widgets::ControlRow<MenuWindow, QPushButton>;

// In tab order.
const std::array<Row, 7> MenuControls{{
    {&MenuWindow::exitButton, "exitButton", {40, 216, 97, 25}, "Выход", 13},
    {&MenuWindow::fractionsButton, "fractionsButton", {40, 24, 97, 25}, "Дроби", 13},
    {&MenuWindow::graphsButton, "graphsButton", {40, 88, 97, 25}, "Графики", 13},
    {&MenuWindow::trianglesButton, "trianglesButton", {40, 56, 99, 25}, "Треугольники", 13},
    {&MenuWindow::helpButton, "helpButton", {40, 120, 97, 25}, "Помощь", 13},
    {&MenuWindow::aboutButton, "aboutButton", {40, 152, 97, 25}, "О программе...", 0},
    {&MenuWindow::cancelButton, "cancelButton", {40, 184, 97, 25}, "Отмена", 13},
}};

void showAndRaise(QWidget* window)
{
    if (!window)
        return;
    // A window minimised through the window manager comes back as it was.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

// The help and about box shows one text at a time: its caption and memo are
// replaced before every showing.
void showInAboutBox(AboutBox* aboutBox, const QString& caption, std::initializer_list<QString> lines)
{
    if (!aboutBox)
        return;
    aboutBox->setWindowTitle(caption);
    aboutBox->textField->clear();
    for (const QString& line : lines)
        aboutBox->textField->appendPlainText(line);
    aboutBox->exec();
}

}  // namespace

MenuWindow::MenuWindow(velkor::FormWindows& windows, QWidget* parent) : QWidget(parent), windows_(windows)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QString::fromUtf8("Меню и настройки"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("Comic Sans MS"), 11));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0, 0, 128));
    colours.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(colours);
    setAutoFillBackground(true);
    setFixedSize(278, 293);
    move(721, 182);

    velkor::widgets::buildControls(this, std::span<const Row>(MenuControls));

    // White is transparent: only the buttons are part of the window.
    QRegion buttons;
    for (const Row& row : MenuControls)
        buttons += row.place;
    setMask(buttons);

    velkor::widgets::connectClicks<MenuWindow>(this, {
        {exitButton, &MenuWindow::exitProgram},
        {fractionsButton, &MenuWindow::showFractionCalculator},
        {graphsButton, &MenuWindow::showGraphWindow},
        {trianglesButton, &MenuWindow::showTriangleSolver},
        {helpButton, &MenuWindow::showHelp},
        {aboutButton, &MenuWindow::showAbout},
        {cancelButton, &MenuWindow::hideMenu},
    });
}

// Flush against the main window's right outer edge, top-aligned; against its
// left edge instead when the screen's free area has no room at the right;
// inside the area's right edge, over the main window, when it has room on
// neither side (a maximised main window).
void MenuWindow::placeBesideMainWindow(const QRect& mainOuter)
{
    const int width = frameGeometry().width();
    int left = mainOuter.left() + mainOuter.width();
    if (const QScreen* screen = velkor::widgets::screenAround(mainOuter, this)) {
        const QRect area = screen->availableGeometry();
        const int areaEnd = area.left() + area.width();
        if (left + width > areaEnd) {
            left = mainOuter.left() - width;
            if (left < area.left())
                left = areaEnd - width;
        }
    }
    move(left, mainOuter.top());
}

// "Выход": the loop stops after this click and the program ends with 0.
// exit() rather than quit(): quit() first asks every window to close, and the
// main window refuses.
void MenuWindow::exitProgram()
{
    QCoreApplication::exit(0);
}

void MenuWindow::showFractionCalculator()
{
    showAndRaise(windows_.fractionCalculator());
}

void MenuWindow::showGraphWindow()
{
    showAndRaise(windows_.graphWindow());
}

void MenuWindow::showTriangleSolver()
{
    showAndRaise(windows_.triangleWindow());
}

void MenuWindow::showHelp()
{
    showInAboutBox(windows_.aboutBox(), QString::fromUtf8("О программе и её замечательном и неповторимом авторе"),
                       {
                           QString::fromUtf8("Красивый velkor-калькулятор.Версия 2.0 и выше."),
                           QString::fromUtf8("Пока помощь не проработана, догадывайтесь до"),
                           QString::fromUtf8("всего сами. Желаю удачи!"),
                           QString(),
                       });
}

void MenuWindow::showAbout()
{
    showInAboutBox(windows_.aboutBox(), QString::fromUtf8("О программе и её замечательном и неповторимом авторе"),
                       {
                           QString::fromUtf8("Автор: команда velkor-calc."),
                           QString::fromUtf8("Написан на C++ с Qt для Linux."),
                           QString::fromUtf8("Красивенький калькулятор с различными функциями"),
                           QString::fromUtf8("    Версия 2.0 или выше"),
                       });
}

void MenuWindow::hideMenu()
{
    hide();
}
