#pragma once
// The decimal separator every window shows numbers with and reads them by.

#include <QLocale>
#include <string>

namespace velkor {

// The user's decimal separator (UTF-8).
inline std::string localeDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }

}  // namespace velkor
