#pragma once
// The menu window: a column of buttons, without border or background, that
// stands against the right edge of the main window and leads to the fraction
// calculator, the triangle solver, the graph window, the help and about box
// and the end of the program.

#include <QPushButton>
#include <QRect>
#include <QWidget>

#include "ui/common/secondary_windows.h"

class MenuWindow : public QWidget {
    Q_OBJECT
public:
    // The windows that the menu opens come from windows.
    explicit MenuWindow(velkor::SecondaryWindows& windows, QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;  // "Выход"
    QPushButton* Button2 = nullptr;  // "Дроби"
    QPushButton* Button3 = nullptr;  // "Графики"
    QPushButton* Button4 = nullptr;  // "Треугольники", shows the triangle solver
    QPushButton* Button5 = nullptr;  // "Помощь"
    QPushButton* Button6 = nullptr;  // "О программе..."
    QPushButton* Button7 = nullptr;  // "Отмена"

    // Puts the window beside the main window, whose outer rectangle (frame
    // included) is `mainOuter`; run on every move and resize of the main
    // window.
    void PlaceBesideMainWindow(const QRect& mainOuter);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();

private:
    velkor::SecondaryWindows& windows_;
};
