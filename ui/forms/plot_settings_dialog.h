#pragma once
// The plot settings dialog of the graph window: the kind of function, the
// x range and the y scale. "Ввёл!" (also Enter) takes the settings when the
// range is two numbers with the end above the start, and otherwise says what
// is wrong and stays open; "Оставить как есть" (also Escape and the close
// box) keeps the settings as they were.

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/plot.h"

class PlotSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PlotSettingsDialog(QWidget* parent = nullptr);

    QPushButton* acceptButton = nullptr;  // "Ввёл!"
    QPushButton* cancelButton = nullptr;  // "Оставить как есть"
    QLabel* titleLabel = nullptr;
    QLabel* kindLabel = nullptr;
    QRadioButton* linearButton = nullptr;
    QRadioButton* quadraticButton = nullptr;
    QRadioButton* polynomialButton = nullptr;
    QRadioButton* sineButton = nullptr;
    QLabel* xFromLabel = nullptr;
    QLineEdit* xFromEdit = nullptr;
    QLabel* xToLabel = nullptr;
    QLineEdit* xToEdit = nullptr;
    QLabel* yScaleLabel = nullptr;
    QRadioButton* sameScaleButton = nullptr;
    QRadioButton* fittedScaleButton = nullptr;
    QLabel* messageLabel = nullptr;  // why the typed range is refused

    // Shows `settings` in the controls, with no message.
    void showSettings(const velkor::plot::PlotSettings& settings);
    // The settings last shown or accepted.
    const velkor::plot::PlotSettings& settings() const { return settings_; }

    void accept() override;

private:
    QRadioButton* kindButton(velkor::plot::FunctionKind kind) const;

    velkor::plot::PlotSettings settings_;
    QButtonGroup* kindGroup_ = nullptr;
    QButtonGroup* scaleGroup_ = nullptr;
};
