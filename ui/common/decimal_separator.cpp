#include "ui/common/decimal_separator.h"

#include <QChar>

namespace velkor {

QString ungroupedNumber(const QString& text)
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
