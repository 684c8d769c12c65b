#pragma once
// The controls of a window, found as a user's tools find them: by their
// object names. A control that is not there fails the test.

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "ui/main/letter_digit_button.h"

namespace velkor {

template <class Control = QWidget>
Control* findControl(const QWidget& window, const char* name)
{
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        ADD_FAILURE() << window.objectName().toStdString() << " has no " << name;
    return control;
}

// The letter-digit key of the digit value 10 + index (a to t).
inline LetterDigitButton* letterDigitKey(const QWidget& window, int index)
{
    const QString name = QStringLiteral("letterDigit") + QChar(u'A' + index);
    auto* key = window.findChild<LetterDigitButton*>(name);
    if (!key)
        ADD_FAILURE() << "no letter-digit key " << name.toStdString();
    return key;
}

}  // namespace velkor
