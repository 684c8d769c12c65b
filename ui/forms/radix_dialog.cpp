/*
 * Asks for a number base in a modal dialog and returns it, or nothing when the user declines.
 * askRadix sets the texts, runs the dialog and reads the field once it has closed; accept lets it
 * close only when typedRadix finds a base in the field. warningLabel_ serves both the hint and the
 * refusal: hint_ keeps the hint, so that showEvent can put it back at the next showing.
 */
#include "ui/forms/radix_dialog.h"

#include <QShowEvent>

#include <array>

#include "engine/digit_register.h"
#include "engine/text_forms.h"
#include "ui/common/error_report.h"
#include "ui/common/window_support.h"

namespace {

// Only marked for translation here; tr() looks the text up when it is used, by which time a
// translator can be installed.
const char* const PromptText = QT_TRANSLATE_NOOP("RadixDialog", "Введите основание системы счисления:");
// The limits are spelled out here and in NotARadix, while typedRadix checks against MinRadix and
// MaxRadix, so a change of the limits has to reach all of these.
const char* const RadixRange = "(2-30)";

using Row = velkor::widgets::ControlRow<RadixDialog, QPushButton, QLineEdit, QLabel>;

const char* const Hint = QT_TRANSLATE_NOOP("RadixDialog", "Enter — ввести, Escape — оставить как есть");
const char* const NotARadix = QT_TRANSLATE_NOOP("RadixDialog", "Это не основание: введите целое число от 2 до 30.");

// In tab order: the field, where the keyboard is when the dialog appears,
// then the two buttons.
}  // namespace

struct RadixDialogControls {
    static std::span<const Row> rows()
    {
        static const std::array<Row, 6> controls{{
            {&RadixDialog::radixField_, "radixField", {168, 40, 57, 21}, "10"},
            {&RadixDialog::okButton_, "okButton", {164, 94, 75, 25}, QT_TRANSLATE_NOOP("RadixDialog", "Ввёл!"), 0, velkor::widgets::DefaultButton},
            {&RadixDialog::cancelButton_, "cancelButton", {244, 94, 125, 25}, QT_TRANSLATE_NOOP("RadixDialog", "Оставить как есть")},
            {&RadixDialog::promptLabel_, "promptLabel", {8, 8, 367, 24}, QT_TRANSLATE_NOOP("RadixDialog", "Введите основание системы счисления:"), 19},
            {&RadixDialog::rangeLabel_, "rangeLabel", {136, 44, 27, 13}, "(2-30)"},
            {&RadixDialog::warningLabel_, "warningLabel", {88, 72, 212, 13}, Hint},
        }};
        return controls;
    }
};

RadixDialog::RadixDialog(QWidget* parent) : QDialog(parent), hint_(tr(Hint))
{
    // A fixed single border with the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Необходимо кое-что ввести!"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(384, 132);

    velkor::widgets::buildControls(this, RadixDialogControls::rows());
    radixField_->setAccessibleName(tr("основание системы счисления"));
    velkor::widgets::showMessage(warningLabel_, hint_, false);

    velkor::widgets::connectClicks<RadixDialog>(this, {
        {okButton_, &RadixDialog::accept},
        {cancelButton_, &RadixDialog::reject},
    });
}

// Keeps label3 in hint_ as well as showing it, because showEvent writes the label again from
// hint_.
void RadixDialog::setPrompt(const QString& caption, const QString& label1, const QString& label2,
                         const QString& label3)
{
    setWindowTitle(caption);
    promptLabel_->setText(label1);
    rangeLabel_->setText(label2);
    hint_ = label3;
    velkor::widgets::showMessage(warningLabel_, hint_, false);
    // Fitted last, since the fitting has to see the new texts.
    for (QLabel* label : {promptLabel_, rangeLabel_, warningLabel_})
        velkor::widgets::fitText(label);
}

std::optional<std::int32_t> RadixDialog::askRadix(const QString& caption)
{
    // Has to come before exec(), whose showEvent already shows hint_.
    setPrompt(caption, tr(PromptText), QString::fromUtf8(RadixRange), tr(Hint));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The field keeps its text after closing, and accept has already checked it, so this gives a
    // base.
    return typedRadix();
}

std::optional<std::int32_t> RadixDialog::typedRadix() const
{
    const auto n = velkor::parseInteger(radixField_->text().toStdString());
    // Both limits are included: "2" and "30" pass, "1" and "31" give nothing.
    if (n && *n >= velkor::MinRadix && *n <= velkor::MaxRadix)
        return n;
    return std::nullopt;
}

void RadixDialog::accept()
{
    velkor::guarded([&] {
        if (!typedRadix()) {
            velkor::widgets::showMessage(warningLabel_, tr(NotARadix), true);
            radixField_->setFocus();
            // With the refused text selected, the next key typed replaces it.
            radixField_->selectAll();
            return;
        }
        QDialog::accept();
    });
}

void RadixDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    velkor::guarded([&] {
        // A refusal may still stand here from a showing that ended with "Оставить как есть".
        velkor::widgets::showMessage(warningLabel_, hint_, false);
        // Typing goes into the field at once and replaces the base offered.
        radixField_->setFocus(Qt::OtherFocusReason);
        radixField_->selectAll();
    });
}
