/*
 * Keeps the lines of the tape in one list and serves them to Qt views, with two free functions
 * that compose the text of a line. The changing methods announce the change to the views through
 * the begin and end calls and then emit changed once; a call that has nothing to change emits
 * nothing.
 */
#include "ui/forms/tape_model.h"

#include <QCoreApplication>

#include <stdexcept>
#include <utility>

namespace velkor {

QString tapeOperatorSign(char op)
{
    switch (op) {
    case '+': return QStringLiteral("+");
    case '-': return QStringLiteral("-");
    case '*': return QString::fromUtf8("×");
    case '/': return QString::fromUtf8("÷");
    case '|': return QCoreApplication::translate("TapeModel", "ИЛИ");
    case 'X': return QCoreApplication::translate("TapeModel", "нИЛИ");
    case '&': return QCoreApplication::translate("TapeModel", "И");
    case 'S': return QCoreApplication::translate("TapeModel", "сдвиг");
    case 'M': return QStringLiteral("mod");
    // The character is given by its number, since it may not be printable.
    default: throw std::invalid_argument("no operator of the chain: character " + std::to_string(int(op)));
    }
}

QString tapeLineText(const QStringList& operands, const QList<char>& operators, const QString& result, int base)
{
    // This also refuses an empty operand list, for which front() below would be invalid: with no
    // operators one operand is still needed.
    if (operands.size() != operators.size() + 1)
        throw std::invalid_argument("a tape line needs one operand more than operators");
    QString text = operands.front();
    // Operands 12, 5, 3 with operators + and * give "12 + 5 × 3", to which " = 51" is added.
    for (qsizetype i = 0; i < operators.size(); ++i)
        text += QLatin1Char(' ') + tapeOperatorSign(operators[i]) + QLatin1Char(' ') + operands[i + 1];
    text += QStringLiteral(" = ") + result;
    if (base != 10)
        text += QStringLiteral(" (%1)").arg(base);
    return text;
}

}  // namespace velkor

TapeModel::TapeModel(QObject* parent) : QAbstractListModel(parent) {}

int TapeModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a line has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant TapeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= lines_.size())
        return {};
    const velkor::TapeLine& line = lines_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return line.text;
    case ResultRole:
        return line.result;
    case BaseRole:
        return line.base;
    default:
        return {};
    }
}

void TapeModel::setLines(QList<velkor::TapeLine> lines)
{
    // Trimmed from the front, where the oldest lines are, and before the reset begins, so views
    // never see the surplus.
    if (lines.size() > MaxLines)
        lines.remove(0, lines.size() - MaxLines);
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
    emit changed();
}

void TapeModel::append(velkor::TapeLine line)
{
    if (lines_.size() >= MaxLines) {
        // Makes room for the new line: with exactly MaxLines lines the excess is 1, and rows 0 to
        // 0 go.
        const int excess = int(lines_.size()) - MaxLines + 1;
        beginRemoveRows({}, 0, excess - 1);
        lines_.remove(0, excess);
        endRemoveRows();
    }
    // Taken after the removal, which has shifted the rows up.
    const int row = int(lines_.size());
    beginInsertRows({}, row, row);
    lines_.append(std::move(line));
    endInsertRows();
    emit changed();
}

void TapeModel::removeLine(int row)
{
    if (row < 0 || row >= lines_.size())
        return;
    beginRemoveRows({}, row, row);
    lines_.remove(row);
    endRemoveRows();
    emit changed();
}

void TapeModel::clear()
{
    if (lines_.isEmpty())
        return;
    beginResetModel();
    lines_.clear();
    endResetModel();
    emit changed();
}

QString TapeModel::plainText() const
{
    QString text;
    for (const velkor::TapeLine& line : lines_)
        text += line.text + QLatin1Char('\n');
    return text;
}
