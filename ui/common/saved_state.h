#pragma once
// What the calculator keeps from one run to the next, and the text form it
// is kept in. The form is UTF-8 text, one "key = value" line each:
//
//   velkor-calc-state 1
//   base = 10
//   angle-unit = degrees
//   ...
//   cell.0 = 0.1
//   window.main = 120 80 407 343 open
//   chain = 12 +
//   tape = 10 51 "12 + 5 × 3 = 51"
//   end
//
// The first line names the form and its version; "end" closes the file, so
// that a file cut short is known. Numbers are written in the shortest
// decimal form that reads back as the same double, bit for bit. Texts stand
// in double quotes, with \" \\ \n \r \t and \uXXXX for the characters a line
// cannot hold. Lines that start with "#" and empty lines are passed over;
// a line may end in CR LF.

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

namespace velkor {

// The first word of a state file and the version this program writes and
// reads.
inline constexpr const char* StateFormatName = "velkor-calc-state";
inline constexpr int StateFormatVersion = 1;

inline constexpr int SavedMemoryCells = 50;
// The tape keeps its newest lines, this many at the most.
inline constexpr int SavedTapeLines = 1000;
// The pending operations of the calculation in progress, at the most.
inline constexpr int SavedPendingOperations = 49;

enum class AngleUnit { Degrees, Radians };

// One finished calculation as the tape shows it: its line, and its result
// with the base it was computed in.
struct TapeLine {
    QString text;
    double result = 0.0;
    int base = 10;

    friend bool operator==(const TapeLine&, const TapeLine&);
};

// A value of the chain with the operator that follows it (the engine's
// operator character: '+', '-', '*', '/', '|', 'X', '&', 'S', 'M').
struct PendingOperation {
    double value = 0.0;
    char op = '+';

    friend bool operator==(const PendingOperation&, const PendingOperation&);
};

// A window by its name ("main", "menu", "tape", ...): its place and client
// size, and whether it was open.
struct SavedWindow {
    QString name;
    QRect geometry;
    bool open = false;

    friend bool operator==(const SavedWindow&, const SavedWindow&) = default;
};

// The states compare their numbers bit for bit, as the file keeps them: -0
// is not 0, and a NaN equals a NaN of the same bits.
struct SavedState {
    std::array<double, SavedMemoryCells> memoryCells{};
    int selectedCell = 0;
    // Oldest first.
    QList<TapeLine> tape;

    int base = 10;
    AngleUnit angleUnit = AngleUnit::Degrees;
    bool inverse = false;
    // How many register rows the display shows: 1, 2 or 3.
    int displayMode = 3;
    // The control groups that were shown, by name.
    QStringList openPanels;
    QList<SavedWindow> windows;
    // Empty for the skin the program starts with.
    QString skin;

    // The calculation in progress: the entry as typed (its digits in the
    // base, as the display shows them) and its value, the pending chain,
    // and whether the entry is a finished result that the next digit
    // replaces.
    QString entryText = QStringLiteral("0");
    double entryValue = 0.0;
    bool entryFinished = false;
    QList<PendingOperation> chain;

    // Integer arithmetic: whether it is on, the word size in bits (8, 16,
    // 32 or 64) and whether words are signed.
    bool integerMode = false;
    int wordSize = 64;
    bool signedWords = true;

    friend bool operator==(const SavedState&, const SavedState&);
};

// The text form of state, whole: the first line, every field, "end". A tape
// longer than SavedTapeLines is written with its newest lines only; a window
// or panel whose name is not made of ASCII letters, digits, "_" and "-", and
// a pending operation whose operator is none of the chain's, are left out.
// The other fields are written as they are and read back only within their
// ranges (base 2 to 30, selected cell 0 to 49, display mode 1 to 3, word size
// 8, 16, 32 or 64, window sizes not negative, at most 49 pending
// operations).
QByteArray stateText(const SavedState& state);

// The result of reading a state file's text: the state, or why the text is
// not one (a Russian phrase for the report, such as "строка 12 не
// разобрана").
struct StateReading {
    bool ok = false;
    SavedState state;
    QString fault;
};

// Reads a state file's text. Anything short of a whole file of this version
// (no first line or another version, a line that does not parse, a value out
// of its range, a field missing or given twice, no "end", lines after it)
// gives no state and the fault.
StateReading readStateText(const QByteArray& text);

}  // namespace velkor
