#pragma once
// The tape: the finished calculations, one line each, oldest first and the
// newest at the bottom. A line reads as the calculation was folded, in the
// base it was computed in and with the signs the display uses
// ("12 + 5 × 3 = 51"; "ff + 1 = 100 (16)" for a base other than 10), and
// keeps its result and base, so that the result can go back into the entry.
// The tape keeps its newest lines, at most MaxLines of them.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>

#include "ui/common/saved_state.h"

namespace velkor {

// The sign of an operator of the chain (the engine's operator character) as
// a tape line shows it: "+", "-", "×", "÷", "ИЛИ", "нИЛИ", "И", "сдвиг",
// "mod". Throws std::invalid_argument for a character that is no operator.
QString tapeOperatorSign(char op);

// The line of a finished calculation: the operands as the display showed
// them (digits in `base`), each followed by its operator, then "=" and the
// result; a base other than 10 is named at the end in brackets. There is one
// operand more than there are operators (throws std::invalid_argument
// otherwise).
QString tapeLineText(const QStringList& operands, const QList<char>& operators, const QString& result, int base);

}  // namespace velkor

class TapeModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int MaxLines = velkor::SavedTapeLines;
    // What a line holds beside its text (Qt::DisplayRole, also read by a
    // screen reader).
    enum Role { ResultRole = Qt::UserRole, BaseRole };

    explicit TapeModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Oldest first, as the saved state keeps them.
    const QList<velkor::TapeLine>& lines() const { return lines_; }
    // Replaces the lines (the saved tape at start); only the newest MaxLines
    // are kept.
    void setLines(QList<velkor::TapeLine> lines);
    // A finished calculation at the bottom; the oldest line goes when the
    // tape is full.
    void append(velkor::TapeLine line);
    void removeLine(int row);
    void clear();

    // The whole tape as text: every line followed by a line feed.
    QString plainText() const;

signals:
    // After every change of the lines.
    void changed();

private:
    QList<velkor::TapeLine> lines_;
};
