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

    // Shows `settings` in the controls, with no message.
    void showSettings(const velkor::plot::PlotSettings& settings);
    // The settings last shown or accepted.
    const velkor::plot::PlotSettings& settings() const { return settings_; }

    void accept() override;

private:
    friend struct PlotSettingsDialogControls;

    // The controls (those of the table built through PlotSettingsDialogControls).
    QPushButton* acceptButton_ = nullptr;  // "Ввёл!"
    QPushButton* cancelButton_ = nullptr;  // "Оставить как есть"
    QLabel* titleLabel_ = nullptr;
    QLabel* kindLabel_ = nullptr;
    QRadioButton* linearButton_ = nullptr;
    QRadioButton* quadraticButton_ = nullptr;
    QRadioButton* polynomialButton_ = nullptr;
    QRadioButton* sineButton_ = nullptr;
    QLabel* xFromLabel_ = nullptr;
    QLineEdit* xFromEdit_ = nullptr;
    QLabel* xToLabel_ = nullptr;
    QLineEdit* xToEdit_ = nullptr;
    QLabel* yScaleLabel_ = nullptr;
    QRadioButton* sameScaleButton_ = nullptr;
    QRadioButton* fittedScaleButton_ = nullptr;
    QLabel* messageLabel_ = nullptr;  // why the typed range is refused
    QButtonGroup* kindGroup_ = nullptr;
    QButtonGroup* scaleGroup_ = nullptr;

    QRadioButton* kindButton(velkor::plot::FunctionKind kind) const;

    velkor::plot::PlotSettings settings_;
};
