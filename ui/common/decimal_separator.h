#pragma once
// The decimal separator every window shows numbers with and reads them by.

#include <QChar>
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
inline QString ungroupedNumber(const QString& text)
{
    const QString group = QLocale().groupSeparator();
    const QString spaces = QStringLiteral(u" \u00a0\u202f");
    const bool spaceGrouping = group.size() == 1 && spaces.contains(group);
    auto groupSeparatorAt = [&](qsizetype i) {
        if (spaceGrouping)
            return i < text.size() && spaces.contains(text[i]);
        return !group.isEmpty() && text.mid(i, group.size()) == group;
    };
    auto digitsFrom = [&](qsizetype i) {
        qsizetype n = 0;
        while (i + n < text.size() && text[i + n] >= u'0' && text[i + n] <= u'9')
            ++n;
        return n;
    };

    QString number = text;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && text[i] == QChar(0x2212))
        number[i] = u'-';
    if (i < text.size() && (number[i] == u'-' || number[i] == u'+'))
        ++i;

    const qsizetype leading = digitsFrom(i);
    if (leading == 0 || leading > 3)
        return number;
    QString digits = text.mid(i, leading);
    qsizetype at = i + leading;
    const qsizetype separatorSize = spaceGrouping ? 1 : group.size();
    while (groupSeparatorAt(at) && digitsFrom(at + separatorSize) == 3) {
        digits += text.mid(at + separatorSize, 3);
        at += separatorSize + 3;
    }
    if (at == i + leading)
        return number;
    return number.left(i) + digits + number.mid(at);
}

}  // namespace velkor
