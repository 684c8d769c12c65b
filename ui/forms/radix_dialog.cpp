#include "ui/forms/radix_dialog.h"

#include <array>

#include "engine/digit_register.h"
#include "engine/text_forms.h"
#include "ui/common/window_support.h"

namespace {

constexpr std::int32_t DefaultRadix = 10;
const char* const PromptText = "Введите основание системы счисления:";
const char* const RadixRange = "(2-30)";
const char* const RadixWarning = "Если вы неправильно напишете, будет 10";

// The base typed into the dialog: a decimal integer from 2 to 30; any other
// text gives 10.
std::int32_t radixFromText(const QString& text)
{
    const auto n = velkor::parseInteger(text.toStdString());
    return n && *n >= velkor::MinRadix && *n <= velkor::MaxRadix ? *n : DefaultRadix;
}

using Row = velkor::widgets::ControlRow<RadixDialog, QPushButton, QLineEdit, QLabel>;

// In tab order: the focus is on "Ввёл!" when the dialog first appears.
const std::array<Row, 6> RadixControls{{
    {&RadixDialog::okButton, "okButton", {164, 94, 75, 25}, "Ввёл!", 0, velkor::widgets::DefaultButton},
    {&RadixDialog::cancelButton, "cancelButton", {244, 94, 125, 25}, "Оставить как есть"},
    {&RadixDialog::radixField, "radixField", {168, 40, 57, 21}, "10"},
    {&RadixDialog::promptLabel, "promptLabel", {8, 8, 367, 24}, "Введите основание системы счисления:", 19},
    {&RadixDialog::rangeLabel, "rangeLabel", {136, 44, 27, 13}, "(2-30)"},
    {&RadixDialog::warningLabel, "warningLabel", {88, 72, 212, 13}, "Если вы неправильно напишете, будет 10"},
}};

}  // namespace

RadixDialog::RadixDialog(QWidget* parent) : QDialog(parent)
{
    // A fixed single border with the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromUtf8("Необходимо кое-что ввести!"));
    setFont(velkor::widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(384, 132);

    velkor::widgets::buildControls(this, std::span<const Row>(RadixControls));
    okButton->setFocus();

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
    warningLabel->setText(label3);
    for (QLabel* label : {promptLabel, rangeLabel, warningLabel})
        velkor::widgets::fitText(label);
}

std::optional<std::int32_t> RadixDialog::askRadix(const QString& caption)
{
    setPrompt(caption, QString::fromUtf8(PromptText), QString::fromUtf8(RadixRange), QString::fromUtf8(RadixWarning));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return radixFromText(radixField->text());
}
