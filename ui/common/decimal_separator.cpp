#include "ui/common/decimal_separator.h"

#include <QChar>
#include <QStringView>

namespace velkor {
namespace {

constexpr QStringView Spaces = u" \u00a0\u202f";
constexpr QChar MinusSign(0x2212);

// How many decimal digits stand in text from i on.
qsizetype digitsFrom(const QString& text, qsizetype i)
{
    qsizetype n = 0;
    while (i + n < text.size() && text[i + n] >= u'0' && text[i + n] <= u'9')
        ++n;
    return n;
}

// The length of the group separator that stands in text at i, or 0: the
// locale's own, or any space when the locale groups with a kind of space.
qsizetype groupSeparatorAt(const QString& text, qsizetype i, const QString& group)
{
    if (group.size() == 1 && Spaces.contains(group[0]))
        return i < text.size() && Spaces.contains(text[i]) ? 1 : 0;
    return !group.isEmpty() && QStringView(text).mid(i).startsWith(group) ? group.size() : 0;
}

}  // namespace

QString ungroupedNumber(const QString& text)
{
    QString number = text;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && text[i] == MinusSign)
        number[i] = u'-';
    if (i < text.size() && (number[i] == u'-' || number[i] == u'+'))
        ++i;

    const qsizetype leading = digitsFrom(text, i);
    if (leading == 0 || leading > 3)
        return number;
    const QString group = QLocale().groupSeparator();
    QString digits = text.mid(i, leading);
    qsizetype at = i + leading;
    for (;;) {
        const qsizetype separator = groupSeparatorAt(text, at, group);
        if (separator == 0 || digitsFrom(text, at + separator) != 3)
            break;
        digits += text.mid(at + separator, 3);
        at += separator + 3;
    }
    if (at == i + leading)
        return number;
    return number.left(i) + digits + number.mid(at);
}

}  // namespace velkor
