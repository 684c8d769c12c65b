// The text form of the saved state: what a user finds in the file, that it
// reads back exactly, and that anything but a whole file of this version is
// refused with the reason.

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/command.h"
#include "full_saved_state.h"

namespace velkor {
namespace {

// Comparing doubles with == would accept 0.0 where -0.0 was saved. Their bit patterns differ in
// the sign bit, so the tests compare these integers instead.
std::uint64_t bitsOf(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

TEST(SavedStateFormat, FullStateReadsBackBitForBit)
{
    const SavedState state = testing::fullSavedState();
    const StateReading reading = readStateText(stateText(state));
    // Stops here if the text was refused, with the reader's own reason in the output, instead of
    // reporting every field below as different.
    ASSERT_TRUE(reading.ok) << reading.fault.toStdString();
    for (int cell = 0; cell < SavedMemoryCells; ++cell)
        EXPECT_EQ(bitsOf(reading.state.memoryCells[std::size_t(cell)]), bitsOf(state.memoryCells[std::size_t(cell)]))
            << "cell " << cell;
    // Must be fatal: the loop below indexes the tape that was read up to SavedTapeLines, and a
    // shorter one would be read past its end.
    ASSERT_EQ(reading.state.tape.size(), SavedTapeLines);
    for (int i = 0; i < SavedTapeLines; ++i) {
        EXPECT_EQ(reading.state.tape[i].text, state.tape[i].text) << "line " << i;
        EXPECT_EQ(bitsOf(reading.state.tape[i].result), bitsOf(state.tape[i].result)) << "line " << i;
        EXPECT_EQ(reading.state.tape[i].base, state.tape[i].base) << "line " << i;
    }
    EXPECT_EQ(reading.state.windows, state.windows);
    EXPECT_EQ(reading.state.chain, state.chain);
    EXPECT_EQ(reading.state.openPanels, state.openPanels);
    EXPECT_EQ(reading.state.skin, state.skin);
    EXPECT_EQ(reading.state.entryText, state.entryText);
    // Covers the fields that have no check of their own above, such as the base, angle unit and
    // word size. The separate checks come first because they say which field differs.
    EXPECT_TRUE(reading.state == state);
    // The fresh state reads back as itself too.
    EXPECT_TRUE(readStateText(stateText(SavedState{})).state == SavedState{});
}

// Every awkward number, as a cell, a tape result, a chain value and the
// entry: each reads back with the same bits.
TEST(SavedStateFormat, AwkwardNumbersKeepTheirBits)
{
    for (const double value : testing::awkwardDoubles()) {
        // A fresh state for each number, with the number in four places. The text sets it
        // differently in each: alone after a cell or the entry, before an operator in the chain,
        // and between base and quoted text on the tape.
        SavedState state;
        state.memoryCells[7] = value;
        state.entryValue = value;
        state.chain = {{value, '/'}};
        state.tape = {{QStringLiteral("x"), value, 10}};
        const StateReading reading = readStateText(stateText(state));
        ASSERT_TRUE(reading.ok) << value;
        EXPECT_EQ(bitsOf(reading.state.memoryCells[7]), bitsOf(value)) << value;
        EXPECT_EQ(bitsOf(reading.state.entryValue), bitsOf(value)) << value;
        EXPECT_EQ(bitsOf(reading.state.chain[0].value), bitsOf(value)) << value;
        EXPECT_EQ(bitsOf(reading.state.tape[0].result), bitsOf(value)) << value;
    }
    SavedState state;
    // NaN is tested apart from the list because it is unequal even to itself. Only its being NaN
    // is required to survive, not its exact bits.
    state.entryValue = std::nan("");
    EXPECT_TRUE(std::isnan(readStateText(stateText(state)).state.entryValue));
}

// What a user reads in the file: the version first, one field a line,
// numbers as decimals, texts in UTF-8, "end" last.
TEST(SavedStateFormat, TextIsReadable)
{
    // Only some fields are set. The others stay at their fresh values and are expected in the text
    // all the same, such as "display-mode = 3" and "cell.49 = 0".
    SavedState state;
    state.memoryCells[0] = 0.1;
    state.memoryCells[1] = -0.0;
    state.memoryCells[2] = 1e308;
    state.memoryCells[3] = std::numeric_limits<double>::denorm_min();
    state.base = 16;
    state.openPanels = {QStringLiteral("MemoryPanel"), QStringLiteral("ScientificGroup")};
    state.windows = {{QStringLiteral("main"), QRect(120, 80, 407, 343), true},
                     {QStringLiteral("tape"), QRect(10, 20, 300, 200), false}};
    state.entryText = QStringLiteral("1f");
    state.entryValue = 31;
    state.chain = {{12, '+'}, {5, '*'}};
    state.tape = {{QString::fromUtf8("12 + 5 × 3 = 51"), 51, 10}, {QStringLiteral("say \"hi\"\n"), 0.5, 16}};
    const QString text = QString::fromUtf8(stateText(state));
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.front(), QStringLiteral("velkor-calc-state 1"));
    // The text ends with a newline, so splitting it gives one empty string after the last line,
    // and "end" is the last but one.
    EXPECT_EQ(lines.back(), QString());
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("end"));
    // Whole lines, compared exactly. They fix the shortest decimal form (5e-324 for the smallest
    // denormal), the kept sign of -0, and the escapes: a quote in a text becomes \" and a line
    // feed becomes \n, so a tape entry stays on one line.
    const QStringList expected = {
        QStringLiteral("base = 16"),
        QStringLiteral("angle-unit = degrees"),
        QStringLiteral("inverse = no"),
        QStringLiteral("display-mode = 3"),
        QStringLiteral("panels = MemoryPanel ScientificGroup"),
        QStringLiteral("skin = \"\""),
        QStringLiteral("integer-mode = no"),
        QStringLiteral("word-size = 64"),
        QStringLiteral("signed = yes"),
        QStringLiteral("window.main = 120 80 407 343 open"),
        QStringLiteral("window.tape = 10 20 300 200 closed"),
        QStringLiteral("selected-cell = 0"),
        QStringLiteral("cell.0 = 0.1"),
        QStringLiteral("cell.1 = -0"),
        QStringLiteral("cell.2 = 1e+308"),
        QStringLiteral("cell.3 = 5e-324"),
        QStringLiteral("cell.49 = 0"),
        QStringLiteral("entry.text = \"1f\""),
        QStringLiteral("entry.value = 31"),
        QStringLiteral("entry.finished = no"),
        QStringLiteral("chain = 12 +"),
        QStringLiteral("chain = 5 *"),
        QString::fromUtf8("tape = 10 51 \"12 + 5 × 3 = 51\""),
        QStringLiteral("tape = 16 0.5 \"say \\\"hi\\\"\\n\""),
    };
    for (const QString& line : expected)
        EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\nin:\n" << text.toStdString();
    // The fields in the order a reader expects them: the chain after the
    // entry, the tape last, oldest line first.
    EXPECT_LT(lines.indexOf(QStringLiteral("entry.value = 31")), lines.indexOf(QStringLiteral("chain = 12 +")));
    // indexOf gives -1 for a line that is absent, which would pass as the smaller side here. The
    // loop above has already checked that these lines exist.
    EXPECT_LT(lines.indexOf(QStringLiteral("chain = 5 *")), lines.indexOf(QString::fromUtf8("tape = 10 51 \"12 + 5 × 3 = 51\"")));
}

// A pending operation of every operator the calculator's chain holds is
// written and read back, the shifts and rotations beside the left shift
// included.
TEST(SavedStateFormat, EveryChainOperatorIsKept)
{
    using namespace velkor::chainOperator;
    // An array of single characters, not a string, so it has no closing zero and the loop visits
    // just the operators listed.
    const char operators[] = {Add,        Subtract,   Multiply,   Divide,     BitwiseOr,         BitwiseXor, BitwiseAnd,
                              ShiftLeft,  Remainder,  ShiftRight, LogicalShiftRight, RotateLeft, RotateRight};
    for (const char op : operators) {
        SavedState state;
        // The ordinary addition after the tested operator shows that the next operation is still
        // read, and in its place.
        state.chain = {{12, op}, {5, Add}};
        const StateReading reading = readStateText(stateText(state));
        ASSERT_TRUE(reading.ok) << "'" << op << "': " << reading.fault.toStdString();
        EXPECT_EQ(reading.state.chain, state.chain) << "'" << op << "'";
    }
}

// A hand-edited file: comments, empty lines, another order of the fields and
// CR LF line ends are read.
TEST(SavedStateFormat, CommentsEmptyLinesAndOrderDoNotMatter)
{
    QByteArray text = stateText(testing::fullSavedState());
    QList<QByteArray> lines = text.split('\n');
    // Reverses indices 1 to 9, the second to the tenth line. The version line at index 0 has to
    // stay first, and the two inserts below also go after it.
    std::reverse(lines.begin() + 1, lines.begin() + 10);
    lines.insert(1, "# my calculator");
    lines.insert(2, "");
    const StateReading reading = readStateText(lines.join('\n'));
    ASSERT_TRUE(reading.ok) << reading.fault.toStdString();
    EXPECT_TRUE(reading.state == testing::fullSavedState());
    // Lines that end in CR LF, as an editor elsewhere may leave them.
    const StateReading crlf = readStateText(text.replace("\n", "\r\n"));
    // The replacement changed the original text in place, so this reading has the normal field
    // order and differs from the written form only in its line ends.
    ASSERT_TRUE(crlf.ok) << crlf.fault.toStdString();
    EXPECT_TRUE(crlf.state == testing::fullSavedState());
}

TEST(SavedStateFormat, TapeKeepsItsNewestLines)
{
    SavedState state;
    // Five lines more than the file keeps. With a limit of 1,000 the texts run from "0" to "1004";
    // "0" to "4" are dropped, so "5" is the oldest line left.
    for (int i = 0; i < SavedTapeLines + 5; ++i)
        state.tape.append({QString::number(i), double(i), 10});
    const StateReading reading = readStateText(stateText(state));
    ASSERT_TRUE(reading.ok);
    ASSERT_EQ(reading.state.tape.size(), SavedTapeLines);
    EXPECT_EQ(reading.state.tape.front().text, QStringLiteral("5"));
    EXPECT_EQ(reading.state.tape.back().text, QString::number(SavedTapeLines + 4));
}

// Names that the format cannot hold are left out rather than written into a
// file that would not read back.
TEST(SavedStateFormat, UnwritableNamesAreLeftOut)
{
    SavedState state;
    // Panel names share one line with spaces between them, so "Memory Panel" would read back as
    // two panels. The Cyrillic name is expected to be dropped as well.
    state.openPanels = {QStringLiteral("Memory Panel"), QStringLiteral("RadixGroup"), QString::fromUtf8("Лента")};
    state.windows = {{QStringLiteral("two words"), QRect(1, 2, 3, 4), true}, {QStringLiteral("main"), QRect(1, 2, 3, 4), true}};
    state.chain = {{1, '?'}, {2, '+'}};
    const StateReading reading = readStateText(stateText(state));
    // Leaving out a bad name must not cost the rest: the text still has to be accepted, with the
    // good panel, window and operation in it.
    ASSERT_TRUE(reading.ok) << reading.fault.toStdString();
    EXPECT_EQ(reading.state.openPanels, QStringList{QStringLiteral("RadixGroup")});
    ASSERT_EQ(reading.state.windows.size(), 1);
    EXPECT_EQ(reading.state.windows[0].name, QStringLiteral("main"));
    EXPECT_EQ(reading.state.chain, (QList<PendingOperation>{{2, '+'}}));
}

// A whole small file, to damage.
QByteArray smallStateText()
{
    SavedState state;
    // The one cell that is not 0, so "cell.4 = 0.1" occurs once and can be found and damaged by
    // its text.
    state.memoryCells[4] = 0.1;
    state.windows = {{QStringLiteral("main"), QRect(1, 2, 3, 4), true}};
    state.chain = {{12, '+'}};
    // Two tape entries, which become the last two lines before "end". The line numbers expected
    // for the damaged texts count back from there.
    state.tape = {{QString::fromUtf8("12 + 5 × 3 = 51"), 51, 10}, {QStringLiteral("ff + 1 = 100 (16)"), 256, 16}};
    return stateText(state);
}

// Replaces every occurrence in its own copy, so the caller's text stays whole. A pattern that is
// not found fails the test, since the "damaged" text would otherwise be an intact one. The check
// is EXPECT because ASSERT returns without a value and cannot be used in a function that returns
// one.
QByteArray replaced(QByteArray text, const char* what, const char* with)
{
    EXPECT_TRUE(text.contains(what)) << what;
    return text.replace(what, with);
}

// One way to spoil the file: a name for the failure output, the spoiled bytes, and the exact
// reason the reader has to give.
struct DamagedText {
    const char* name;
    QByteArray text;
    QString fault;
};

QList<DamagedText> damagedTexts()
{
    const QByteArray whole = smallStateText();
    QByteArray junk(4096, '\0');
    // A fixed seed gives the same junk in every run, so a failure can be repeated.
    QRandomGenerator generator(25);
    for (char& c : junk)
        c = char(generator.bounded(256));
    // Takes the line number counted from 1, as an editor shows it. Positions found in a split text
    // count from 0, hence the "+ 1" in the entries below.
    const auto line = [](int n) { return QStringLiteral("строка %1 не разобрана").arg(n); };
    const int baseLine = 2;
    // The closing "end" and its newline are 4 bytes, which is what the second cut removes. If the
    // whole text has n newlines, "end" is line n and anything added starts line n + 1. Splitting
    // yields one empty piece after "end", so the last tape entry is line size - 2 and the first is
    // size - 3. The NUL goes in at byte 30, after a version line of 20 bytes and a base line of
    // 10.
    return {
        {"empty", QByteArray(), QStringLiteral("файл пуст")},
        {"cut in half", whole.first(whole.size() / 2), QStringLiteral("файл оборван: нет строки «end»")},
        {"cut before its end", whole.first(whole.size() - 4), QStringLiteral("файл оборван: нет строки «end»")},
        {"padded with garbage", whole + "garbage\n", QStringLiteral("после строки «end» ещё строка %1").arg(whole.count('\n') + 1)},
        {"padded with a second copy", whole + whole, QStringLiteral("после строки «end» ещё строка %1").arg(whole.count('\n') + 1)},
        {"another version", replaced(whole, "velkor-calc-state 1", "velkor-calc-state 2"),
         QStringLiteral("версия «2» этой программе неизвестна")},
        {"no version", replaced(whole, "velkor-calc-state 1\n", "base = 10\n"),
         QStringLiteral("это не файл сохранённого состояния")},
        {"binary junk", junk, QStringLiteral("это не текст в кодировке UTF-8")},
        {"a NUL byte", QByteArray(whole).insert(30, '\0'), QStringLiteral("это не текст в кодировке UTF-8")},
        {"invalid UTF-8 in a text", replaced(whole, "×", "\xc3\x28"), QStringLiteral("это не текст в кодировке UTF-8")},
        {"a base out of range", replaced(whole, "base = 10", "base = 31"), line(baseLine)},
        {"a number with junk", replaced(whole, "cell.4 = 0.1", "cell.4 = 0.1x"), line(whole.split('\n').indexOf("cell.4 = 0.1") + 1)},
        {"a hexadecimal number", replaced(whole, "cell.4 = 0.1", "cell.4 = 0x1p-3"), line(whole.split('\n').indexOf("cell.4 = 0.1") + 1)},
        {"a cell out of range", replaced(whole, "cell.4 = 0.1", "cell.50 = 0.1"), line(whole.split('\n').indexOf("cell.4 = 0.1") + 1)},
        {"an unknown field", replaced(whole, "inverse = no", "inverse = no\ncolour = red"), line(5)},
        {"a field twice", replaced(whole, "inverse = no", "inverse = no\ninverse = yes"),
         QStringLiteral("в строке 5 поле «inverse» дано второй раз")},
        {"a window twice", replaced(whole, "window.main = 1 2 3 4 open", "window.main = 1 2 3 4 open\nwindow.main = 1 2 3 4 open"),
         QStringLiteral("в строке %1 поле «window.main» дано второй раз").arg(whole.split('\n').indexOf("window.main = 1 2 3 4 open") + 2)},
        {"a field missing", replaced(whole, "selected-cell = 0\n", ""), QStringLiteral("нет поля «selected-cell»")},
        {"a cell missing", replaced(whole, "cell.4 = 0.1\n", ""), QStringLiteral("нет поля «cell.4»")},
        {"a text unclosed", replaced(whole, "100 (16)\"", "100 (16)"), line(whole.split('\n').size() - 2)},
        {"a text with a raw tab", replaced(whole, "12 + 5", "12\t+ 5"), line(whole.split('\n').size() - 3)},
        {"an unknown operator", replaced(whole, "chain = 12 +", "chain = 12 ^"), line(whole.split('\n').indexOf("chain = 12 +") + 1)},
        {"two spaces", replaced(whole, "base = 10", "base =  10"), line(baseLine)},
        {"no spaces", replaced(whole, "base = 10", "base=10"), line(baseLine)},
    };
}

TEST(SavedStateFormat, DamagedTextsAreRefusedWithTheirReason)
{
    // The undamaged text must be accepted first; otherwise the refusals below could come from
    // something other than the damage.
    ASSERT_TRUE(readStateText(smallStateText()).ok);
    for (const DamagedText& damaged : damagedTexts()) {
        const StateReading reading = readStateText(damaged.text);
        EXPECT_FALSE(reading.ok) << damaged.name;
        EXPECT_EQ(reading.fault, damaged.fault) << damaged.name;
        // A refusal hands back a fresh state, with nothing from the lines that were read before
        // the fault.
        EXPECT_TRUE(reading.state == SavedState{}) << damaged.name;
    }
}

// However the file is cut, what is left is refused; only the final newline
// may be missing.
TEST(SavedStateFormat, EveryCutIsRefused)
{
    const QByteArray whole = smallStateText();
    // The longest cut tried here drops two bytes and leaves "en" as the last line. Dropping one
    // byte removes just the newline, and that is accepted below.
    for (qsizetype size = 0; size < whole.size() - 1; ++size)
        EXPECT_FALSE(readStateText(whole.first(size)).ok) << "cut at " << size;
    EXPECT_TRUE(readStateText(whole.first(whole.size() - 1)).ok);
}

}  // namespace
}  // namespace velkor
