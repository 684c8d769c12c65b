#pragma once
// The decimal separator every window shows numbers with and reads them by.

#include <QLocale>
#include <QString>
#include <string>

namespace velkor {

// The user's decimal separator (UTF-8).
inline std::string localeDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

// A number copied from elsewhere as the calculator reads it: "1 234,5" (a
// no-break space between the groups) as "1234,5", "−5" (U+2212) as "-5".
// Before the digits, a minus sign U+2212 becomes a hyphen-minus; integer
// digits grouped by the user's locale (one to three digits, then groups of
// exactly three, each after the locale's group separator, or after any
// space when the locale groups with a kind of space) lose the separators.
// Other text is left as it is; what follows the groups (the fraction, the
// exponent, trailing spaces, or a group cut short) is the parser's to judge.
QString ungroupedNumber(const QString& text);

}  // namespace velkor
