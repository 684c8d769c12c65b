#pragma once
// The graph window: the start of a function plotter. It shows and hides the
// field window and keeps it hanging under itself, switches the field's
// border, draws coordinate axes on the field and reads a list of
// coefficients. Nothing is plotted yet.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <array>

namespace velkor {

inline constexpr int GraphCoefficientCount = 20;
// The coefficients typed into the graph window; all 0 at start.
extern std::array<double, GraphCoefficientCount> GraphCoefficients;

}  // namespace velkor

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QLabel* Tocka = nullptr;         // a plot point
    QPushButton* Button1 = nullptr;  // "Поле"
    QPushButton* Button3 = nullptr;  // "Размеры"
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button5 = nullptr;  // "Очистить поле"
    QPushButton* Button6 = nullptr;  // "Ввести коэф."
    QPushButton* Button4 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;      // coefficients, separated by ";"
    QPushButton* Button2 = nullptr;
    QLineEdit* Edit3 = nullptr;      // every list of coefficients read so far

    void Button1Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    // Hides the field; run when the user closes this window.
    void FormClose();
    // Hangs the field window under this window, whose outer rectangle (frame
    // included) is `graphOuter`; run on every move and resize of this window.
    void PlaceFieldUnder(const QRect& graphOuter);

    // Axes across the field window's client area, arrowheads to the right and up.
    static void DrawAxes();
};
