#include "ui/forms/radix_dialog.h"

#include <QShowEvent>

#include <array>

#include "engine/digit_register.h"
#include "engine/text_forms.h"
#include "ui/common/error_report.h"
#include "ui/common/window_support.h"

namespace {

const char* const PromptText = QT_TRANSLATE_NOOP("RadixDialog", "Введите основание системы счисления:");
const char* const RadixRange = "(2-30)";

using Row = velkor::widgets::ControlRow<RadixDialog, QPushButton, QLineEdit, QLabel>;

const char* const Hint = QT_TRANSLATE_NOOP("RadixDialog", "Enter — ввести, Escape — оставить как есть");
const char* const NotARadix = QT_TRANSLATE_NOOP("RadixDialog", "Это не основание: введите целое число от 2 до 30.");

// In tab order: the field, where the keyboard is when the dialog appears,
// then the two buttons.
const std::array<Row, 6> RadixControls{{
    {&RadixDialog::radixField, "radixField", {168, 40, 57, 21}, "10"},
    {&RadixDialog::okButton, "okButton", {164, 94, 75, 25}, QT_TRANSLATE_NOOP("RadixDialog", "Ввёл!"), 0, velkor::widgets::DefaultButton},
    {&RadixDialog::cancelButton, "cancelButton", {244, 94, 125, 25}, QT_TRANSLATE_NOOP("RadixDialog", "Оставить как есть")},
    {&RadixDialog::promptLabel, "promptLabel", {8, 8, 367, 24}, QT_TRANSLATE_NOOP("RadixDialog", "Введите основание системы счисления:"), 19},
    {&RadixDialog::rangeLabel, "rangeLabel", {136, 44, 27, 13}, "(2-30)"},
    {&RadixDialog::warningLabel, "warningLabel", {88, 72, 212, 13}, Hint},
}};

}  // namespace

RadixDialog::RadixDialog(QWidget* parent) : QDialog(parent), hint_(tr(Hint))
{
    // A fixed single border with the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Необходимо кое-что ввести!"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(384, 132);

    velkor::widgets::buildControls(this, std::span<const Row>(RadixControls));
    radixField->setAccessibleName(tr("основание системы счисления"));
    velkor::widgets::showMessage(warningLabel, hint_, false);

    velkor::widgets::connectClicks<RadixDialog>(this, {
        {okButton, &RadixDialog::accept},
        {cancelButton, &RadixDialog::reject},
    });
}

void RadixDialog::setPrompt(const QString& caption, const QString& label1, const QString& label2,
                         const QString& label3)
{
    setWindowTitle(caption);
    promptLabel->setText(label1);
    rangeLabel->setText(label2);
    hint_ = label3;
    velkor::widgets::showMessage(warningLabel, hint_, false);
    for (QLabel* label : {promptLabel, rangeLabel, warningLabel})
        velkor::widgets::fitText(label);
}

std::optional<std::int32_t> RadixDialog::askRadix(const QString& caption)
{
    setPrompt(caption, tr(PromptText), QString::fromUtf8(RadixRange), tr(Hint));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return typedRadix();
}

std::optional<std::int32_t> RadixDialog::typedRadix() const
{
    const auto n = velkor::parseInteger(radixField->text().toStdString());
    if (n && *n >= velkor::MinRadix && *n <= velkor::MaxRadix)
        return n;
    return std::nullopt;
}

void RadixDialog::accept()
{
    velkor::guarded([&] {
        if (!typedRadix()) {
            velkor::widgets::showMessage(warningLabel, tr(NotARadix), true);
            radixField->setFocus();
            radixField->selectAll();
            return;
        }
        QDialog::accept();
    });
}

void RadixDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    velkor::guarded([&] {
        velkor::widgets::showMessage(warningLabel, hint_, false);
        // Typing goes into the field at once and replaces the base offered.
        radixField->setFocus(Qt::OtherFocusReason);
        radixField->selectAll();
    });
}
