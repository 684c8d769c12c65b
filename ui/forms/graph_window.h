#pragma once
// The graph window: a function plotter. It shows and hides the field window
// and keeps it hanging under itself, switches the field's border, draws
// coordinate axes on the field, reads a list of coefficients and plots the
// selected kind of function with them; its settings dialog chooses the kind,
// the x range and the y scale.

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstddef>

#include "engine/plot.h"
#include "ui/forms/form_windows.h"

class PlotSettingsDialog;
class QShowEvent;

namespace velkor {

inline constexpr int GraphCoefficientCount = 20;
// The coefficients of the graph's function, in the order they are typed.
using GraphCoefficients = std::array<double, GraphCoefficientCount>;

}  // namespace velkor

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    // The field that it draws in comes from windows.
    explicit GraphWindow(velkor::FormWindows& windows, QWidget* parent = nullptr);

    void toggleField();
    void toggleFieldFrame();
    void clearField();
    void enterCoefficients();
    // Hides the field; run when the user closes this window, which brings it
    // back when it is shown again.
    void closeField();
    // Hangs the field window under this window, whose outer rectangle (frame
    // included) is `graphOuter`; run on every move and resize of this window.
    // It keeps the height the user gave it, made shorter where the screen's
    // available area ends sooner (never below its minimum height).
    void placeFieldUnder(const QRect& graphOuter);

    // "Рисовать выбранную функцию:": reads the coefficients and draws the
    // selected function on the field (showing the field when it is hidden).
    void drawSelectedFunction();
    // "Настройки": the settings dialog; accepted settings apply at once.
    void openSettings();
    // The selected kind with the coefficients read last, as many terms as
    // the list gave.
    velkor::plot::Function selectedFunction() const;

    // A fresh field with the axes, arrowheads to the right and up; a hidden
    // field is only cleared.
    void drawAxes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend struct GraphWindowControls;

    void applySettings(const velkor::plot::PlotSettings& settings);

    // The controls (those of the table built through GraphWindowControls).
    QLabel* plotPointLabel_ = nullptr;         // a plot point
    QPushButton* fieldButton_ = nullptr;  // "Поле"
    QPushButton* frameButton_ = nullptr;  // "Размеры"
    QPushButton* clearFieldButton_ = nullptr;  // "Очистить поле"
    QPushButton* enterCoefficientsButton_ = nullptr;  // "Ввести коэф."
    QPushButton* drawButton_ = nullptr;  // "Рисовать выбранную функцию:"
    QLabel* functionKindLabel_ = nullptr;        // the kind of function drawn
    QLabel* coefficientsLabel_ = nullptr;
    QLineEdit* coefficientsField_ = nullptr;      // coefficients, separated by ";"
    QPushButton* settingsButton_ = nullptr;  // "Настройки"
    QLineEdit* coefficientsHistoryField_ = nullptr;      // every list of coefficients read so far
    PlotSettingsDialog* settingsDialog_ = nullptr;

    // Reads the text of coefficientsField_ into coefficients_; false, with the
    // message shown, for a list that is not numbers.
    bool readCoefficients();
    void showCoefficientsText(const QString& text, bool refused);

    // The field under the window, where the curves are drawn.
    GraphField& field() const;

    velkor::FormWindows& windows_;
    velkor::plot::PlotSettings plotSettings_;
    // The coefficients read last; all 0 at start, 0 beyond the list.
    velkor::GraphCoefficients coefficients_{};
    // How many coefficients the last reading converted.
    std::size_t readCount_ = 0;
    QColor coefficientsTextColour_;
    // Whether the field was on show when this window was closed.
    bool fieldShownWhenClosed_ = false;
    // The field's height as the user gave it, and as the last placing set
    // it (-1: not placed yet); a height other than the placed one is the
    // user's.
    int fieldHeight_ = -1;
    int placedFieldHeight_ = -1;
};
