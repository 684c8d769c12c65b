/*
 * Lets the user pick a function kind, an x range and a y scale, and hands them over as one
 * PlotSettings value. PlotSettingsDialogControls holds the table from which the constructor builds
 * the controls; showSettings writes a value into them and accept reads them back. settings_
 * changes in those two methods alone, so closing by reject leaves it as it was. Text typed before
 * a reject stays in the fields, so showSettings has to run before the next opening if they are to
 * match settings().
 */
#include "ui/forms/plot_settings_dialog.h"

#include <QLocale>

#include <array>
#include <string>

#include "engine/text_forms.h"
#include "ui/common/engine_texts.h"
#include "ui/common/window_support.h"
#include "ui/common/decimal_separator.h"

namespace {

using Row = velkor::widgets::ControlRow<PlotSettingsDialog, QPushButton, QLineEdit, QLabel, QRadioButton>;

// In tab order: the focus is on "Ввёл!" when the dialog first appears.
}  // namespace

// The dialog names this struct as a friend, which lets the table point at its private members.
struct PlotSettingsDialogControls {
    static std::span<const Row> rows()
    {
        // Static, because the span returned below only points at the array. The count has to match
        // the rows: with fewer rows the rest would be empty entries handed to buildControls.
        static const std::array<Row, 16> controls{{
            {&PlotSettingsDialog::acceptButton_, "acceptButton", {164, 170, 75, 25}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Ввёл!"), 0,
             velkor::widgets::DefaultButton},
            {&PlotSettingsDialog::cancelButton_, "cancelButton", {244, 170, 125, 25}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Оставить как есть")},
            {&PlotSettingsDialog::linearButton_, "linearButton", {16, 60, 150, 17}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Линейная")},
            {&PlotSettingsDialog::quadraticButton_, "quadraticButton", {16, 80, 150, 17}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Квадратичная")},
            {&PlotSettingsDialog::polynomialButton_, "polynomialButton", {16, 100, 150, 17}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Многочлен")},
            {&PlotSettingsDialog::sineButton_, "sineButton", {16, 120, 150, 17}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Синусоида")},
            {&PlotSettingsDialog::xFromEdit_, "xFromEdit", {216, 40, 57, 21}, "-10"},
            {&PlotSettingsDialog::xToEdit_, "xToEdit", {312, 40, 57, 21}, "10"},
            {&PlotSettingsDialog::sameScaleButton_, "sameScaleButton", {200, 92, 176, 17}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "как по x")},
            {&PlotSettingsDialog::fittedScaleButton_, "fittedScaleButton", {200, 112, 176, 17}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "по графику на отрезке x")},
            {&PlotSettingsDialog::titleLabel_, "titleLabel", {8, 8, 367, 24}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Что и как рисовать:"), 19},
            {&PlotSettingsDialog::kindLabel_, "kindLabel", {8, 44, 120, 13}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Вид функции:")},
            {&PlotSettingsDialog::xFromLabel_, "xFromLabel", {184, 44, 28, 13}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "x от")},
            {&PlotSettingsDialog::xToLabel_, "xToLabel", {288, 44, 20, 13}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "до")},
            {&PlotSettingsDialog::yScaleLabel_, "yScaleLabel", {184, 74, 120, 13}, QT_TRANSLATE_NOOP("PlotSettingsDialog", "Масштаб по y:")},
            {&PlotSettingsDialog::messageLabel_, "messageLabel", {8, 146, 367, 13}, ""},
        }};
        return controls;
    }
};

PlotSettingsDialog::PlotSettingsDialog(QWidget* parent) : QDialog(parent)
{
    // A fixed single border with the close box only, like the radix dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Настройки графика"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    // The rectangles of the table are written for this size: they reach 376 across and 195 down,
    // so a control placed further out needs a larger window.
    setFixedSize(384, 204);
    setModal(true);

    velkor::widgets::buildControls(this, PlotSettingsDialogControls::rows());
    // Its name, not the caption beside it (which may be shorter).
    xFromEdit_->setAccessibleName(tr("x от", "the name of the field"));
    xToEdit_->setAccessibleName(tr("x до"));

    // Sibling radio buttons exclude one another by default. Two groups make the kind and the y
    // scale separate choices, so checking a scale leaves the kind checked.
    kindGroup_ = new QButtonGroup(this);
    for (QRadioButton* button : {linearButton_, quadraticButton_, polynomialButton_, sineButton_})
        kindGroup_->addButton(button);
    scaleGroup_ = new QButtonGroup(this);
    scaleGroup_->addButton(sameScaleButton_);
    scaleGroup_->addButton(fittedScaleButton_);

    velkor::widgets::connectClicks<PlotSettingsDialog>(this, {
        {acceptButton_, &PlotSettingsDialog::accept},
        {cancelButton_, &PlotSettingsDialog::reject},
    });
    // Replaces the starting texts of the table with the default settings, so that the controls and
    // settings_ agree before the first showing.
    showSettings(settings_);
    acceptButton_->setFocus();
}

// The one mapping from a kind to its button: showSettings uses it to check a button, accept to
// find the checked one.
QRadioButton* PlotSettingsDialog::kindButton(velkor::plot::FunctionKind kind) const
{
    switch (kind) {
    case velkor::plot::FunctionKind::Linear: return linearButton_;
    case velkor::plot::FunctionKind::Quadratic: return quadraticButton_;
    case velkor::plot::FunctionKind::Polynomial: return polynomialButton_;
    case velkor::plot::FunctionKind::Sine: return sineButton_;
    }
    // Reached only by a value outside the four cases. A new kind without a case would share
    // linearButton_, and accept would then take whichever of the two comes later in AllKinds.
    return linearButton_;
}

void PlotSettingsDialog::showSettings(const velkor::plot::PlotSettings& settings)
{
    settings_ = settings;
    const std::string separator = velkor::localeDecimalSeparator();
    // Checking one button of an exclusive group unchecks the others, so the earlier choice needs
    // no clearing.
    kindButton(settings.kind)->setChecked(true);
    xFromEdit_->setText(QString::fromStdString(velkor::decimalText(settings.view.xFrom, separator)));
    xToEdit_->setText(QString::fromStdString(velkor::decimalText(settings.view.xTo, separator)));
    (settings.view.yScale == velkor::plot::YScale::SameAsX ? sameScaleButton_ : fittedScaleButton_)->setChecked(true);
    // An empty text removes a refusal left from an earlier showing.
    velkor::widgets::showMessage(messageLabel_, QString(), true);
}

void PlotSettingsDialog::accept()
{
    velkor::guarded([&] {
        const std::string separator = velkor::localeDecimalSeparator();
        const velkor::plot::RangeReading range =
            velkor::plot::readRange(xFromEdit_->text().toStdString(), xToEdit_->text().toStdString(), separator);
        // On a refusal settings_ is not touched. The focus goes to the end field for ToNotNumber
        // and to the start field for the other errors.
        if (range.error != velkor::plot::RangeError::None) {
            velkor::widgets::showMessage(messageLabel_, velkor::engineText(velkor::plot::rangeErrorText(range.error)),
                                         true);
            (range.error == velkor::plot::RangeError::ToNotNumber ? xToEdit_ : xFromEdit_)->setFocus();
            // This leaves only the lambda, but nothing follows it in the method, so
            // QDialog::accept() is not reached and the dialog stays open.
            return;
        }
        velkor::plot::PlotSettings chosen;
        for (const velkor::plot::FunctionKind kind : velkor::plot::AllKinds)
            if (kindButton(kind)->isChecked())
                chosen.kind = kind;
        chosen.view.xFrom = range.from;
        chosen.view.xTo = range.to;
        chosen.view.yScale =
            fittedScaleButton_->isChecked() ? velkor::plot::YScale::Fitted : velkor::plot::YScale::SameAsX;
        // Stored before QDialog::accept(), so that code reacting to the accepted signal already
        // reads the new values from settings().
        settings_ = chosen;
        velkor::widgets::showMessage(messageLabel_, QString(), true);
        QDialog::accept();
    });
}
