#pragma once
// The radix dialog: asks for a number base. It opens with the keyboard in
// its field, the text selected. "Ввёл!" (also Enter) closes it with Accepted
// when the text is a base from 2 to 30, and otherwise says so in the dialog
// and keeps it open; "Оставить как есть" (also Escape and the close box)
// closes it with Rejected. The text of radixField stays from one showing to
// the next.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>
#include <optional>

#include "ui/common/radix_prompt.h"

class QShowEvent;

class RadixDialog : public QDialog, public velkor::RadixPrompt {
    Q_OBJECT
public:
    explicit RadixDialog(QWidget* parent = nullptr);

    // Shows the dialog with the caption and the program's prompt; the base
    // typed when it closed with "Ввёл!", none when it closed otherwise.
    std::optional<std::int32_t> askRadix(const QString& caption) override;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend struct RadixDialogControls;

    // The caption and the three labels.
    void setPrompt(const QString& caption, const QString& label1, const QString& label2,
                   const QString& label3);
    // The base the text of radixField_ gives, when it is one (2 to 30).
    std::optional<std::int32_t> typedRadix() const;

    // The controls (those of the table built through RadixDialogControls).
    QLabel* promptLabel_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QLineEdit* radixField_ = nullptr;  // the base typed
    QLabel* warningLabel_ = nullptr;   // a hint, or why the text is not a base
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;

    QString hint_;  // what warningLabel_ says while the text is not refused
};
