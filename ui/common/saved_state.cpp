/*
 * Turns a SavedState into lines of text and reads such text back, refusing it as a whole at the
 * first fault. stateText() writes a header, "key = value" lines and a closing "end";
 * readStateText() gives the text to a StateParser, which checks encoding, header and ending before
 * it takes the lines in turn. A ValueReader splits each value into words, and the parser hands out
 * the state it has filled only if no line failed and no required field is absent. A change to the
 * format has to be made in both the writer and the reader.
 */
#include "ui/common/saved_state.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>

namespace velkor {

namespace {

// Compares the bit patterns, so that a NaN equals the same NaN, which == denies, and 0.0 differs
// from -0.0, which == takes as equal.
bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The operators a chain may hold: the four arithmetic ones, or, exclusive
// or, and, the left shift and the remainder, then the arithmetic and the
// logical shift right and the rotations left and right.
constexpr std::string_view ChainOperators = "+-*/|X&SMRL[]";

// Index 0 stands for Degrees and 1 for Radians, in both stateText() and readLine().
constexpr const char* AngleUnitWords[] = {"degrees", "radians"};

constexpr char HexDigits[] = "0123456789abcdef";

// A name of a window or a panel: letters, digits, "_" and "-".
bool isName(QByteArrayView word)
{
    return !word.isEmpty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// --- writing

void appendNumber(QByteArray& out, double value)
{
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // whatever the locale: 0.1 gives "0.1". The longest such text has 24 characters, so the buffer
    // holds it and ec needs no check.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end - buffer);
}

void appendInteger(QByteArray& out, int value)
{
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end - buffer);
}

// Where char is signed, the bytes of a non-ASCII UTF-8 character are negative, and c >= 0 keeps
// them from passing as control characters.
bool needsEscape(char c)
{
    return c == '"' || c == '\\' || (c >= 0 && c < 0x20) || c == 0x7f;
}

// Writes the text in quotes, copying stretches that need no escape in one go; run marks where the
// stretch not yet copied begins. For a"b the loop appends a and the escaped quote, and the append
// after the loop adds b. Line feeds are escaped, so a text stays on one line of the file.
void appendText(QByteArray& out, const QString& text)
{
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    const char* run = utf8.constData();
    const char* const end = run + utf8.size();
    for (const char* c = run; c != end; ++c) {
        if (!needsEscape(*c))
            continue;
        out.append(run, c - run);
        run = c + 1;
        switch (*c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default: out.append("\\u00").append(HexDigits[(*c >> 4) & 0xf]).append(HexDigits[*c & 0xf]);
        }
    }
    out.append(run, end - run);
    out.append('"');
}

const char* yesNo(bool value) { return value ? "yes" : "no"; }

// --- reading

// The words of one value: numbers, names and quoted texts, one space
// between them.
class ValueReader {
public:
    explicit ValueReader(QByteArrayView value) : rest_(value) {}

    bool atEnd() const { return rest_.isEmpty(); }

    // Takes the text up to the next space but leaves the space itself, which startWord() passes on
    // the next call. Two spaces in a row give an empty word and are refused, as is a quoted text.
    std::optional<QByteArrayView> word()
    {
        if (!startWord() || rest_.front() == '"')
            return std::nullopt;
        const qsizetype space = rest_.indexOf(' ');
        const QByteArrayView w = rest_.first(space < 0 ? rest_.size() : space);
        if (w.isEmpty())
            return std::nullopt;
        rest_ = rest_.sliced(w.size());
        return w;
    }

    std::optional<double> number()
    {
        const auto w = word();
        if (!w)
            return std::nullopt;
        double value = 0.0;
        const auto [end, ec] = std::from_chars(w->data(), w->data() + w->size(), value);
        // The whole word has to be a number: "1,5" stops at the comma and is refused.
        if (ec != std::errc() || end != w->data() + w->size())
            return std::nullopt;
        return value;
    }

    std::optional<int> integer(int low, int high)
    {
        const auto w = word();
        if (!w)
            return std::nullopt;
        int value = 0;
        const auto [end, ec] = std::from_chars(w->data(), w->data() + w->size(), value);
        if (ec != std::errc() || end != w->data() + w->size() || value < low || value > high)
            return std::nullopt;
        return value;
    }

    std::optional<bool> yesOrNo()
    {
        const auto w = word();
        if (w == "yes")
            return true;
        if (w == "no")
            return false;
        return std::nullopt;
    }

    // Undoes appendText(), starting behind the opening quote. A raw control character, an unknown
    // escape or a missing closing quote makes it fail. A quote within the text must be escaped,
    // since a bare one ends it.
    std::optional<QString> text()
    {
        if (!startWord() || rest_.front() != '"')
            return std::nullopt;
        QByteArray bytes;
        qsizetype i = 1;
        for (;; ++i) {
            if (i >= rest_.size())
                return std::nullopt;
            const char c = rest_[i];
            if (c == '"')
                break;
            if (c != '\\' && needsEscape(c))
                return std::nullopt;
            if (c != '\\') {
                bytes.append(c);
                continue;
            }
            if (++i >= rest_.size())
                return std::nullopt;
            switch (rest_[i]) {
            case '"': bytes.append('"'); break;
            case '\\': bytes.append('\\'); break;
            case 'n': bytes.append('\n'); break;
            case 'r': bytes.append('\r'); break;
            case 't': bytes.append('\t'); break;
            case 'u': {
                unsigned code = 0;
                const char* digits = rest_.data() + i + 1;
                // from_chars is given four characters, so four must be left after the u, or it
                // would read past the value.
                if (rest_.size() - i - 1 < 4)
                    return std::nullopt;
                const auto [end, ec] = std::from_chars(digits, digits + 4, code, 16);
                if (ec != std::errc() || end != digits + 4)
                    return std::nullopt;
                bytes.append(QString(QChar(char16_t(code))).toUtf8());
                // i now stands on the last digit, and the loop's ++i goes on to the next
                // character.
                i += 4;
                break;
            }
            default: return std::nullopt;
            }
        }
        rest_ = rest_.sliced(i + 1);
        return QString::fromUtf8(bytes);
    }

private:
    // Passes the space before every word but the first.
    bool startWord()
    {
        if (rest_.isEmpty())
            return false;
        if (!first_) {
            // A space at the very end stands before no word, so it is refused.
            if (rest_.front() != ' ' || rest_.size() < 2)
                return false;
            rest_ = rest_.sliced(1);
        }
        first_ = false;
        return true;
    }

    QByteArrayView rest_;
    bool first_ = true;
};

// Reads the fields of a state file, line by line.
class StateParser {
public:
    // Works once for each parser: state_ is moved out at the end, and seen_ keeps the fields of
    // this text.
    StateReading read(const QByteArray& text)
    {
        if (text.isEmpty())
            return fault(QCoreApplication::translate("velkor::SavedState", "файл пуст"));
        // Stateless makes a character cut off at the end of the text count as an error. The
        // decoder converts when its result becomes a QString, so hasError() can be asked only
        // after that; the string itself is not needed.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        (void)QString(utf8.decode(text));
        if (utf8.hasError() || text.contains('\0'))
            return fault(QCoreApplication::translate("velkor::SavedState", "это не текст в кодировке UTF-8"));

        // A carriage return before the line feed is dropped from each piece, so files with either
        // kind of line ending read alike.
        QList<QByteArray> lines = text.split('\n');
        for (QByteArray& line : lines)
            if (line.endsWith('\r'))
                line.chop(1);
        const QByteArray head = QByteArray(StateFormatName) + ' ';
        if (!lines.front().startsWith(head))
            return fault(QCoreApplication::translate("velkor::SavedState", "это не файл сохранённого состояния"));
        const QByteArray version = lines.front().sliced(head.size());
        if (version != QByteArray::number(StateFormatVersion))
            return fault(QCoreApplication::translate("velkor::SavedState", "версия «%1» этой программе неизвестна").arg(QString::fromUtf8(version)));

        // A file cut short, wherever the cut fell, lacks its last line.
        if (!lines.contains("end"))
            return fault(QCoreApplication::translate("velkor::SavedState", "файл оборван: нет строки «end»"));
        bool ended = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& line = lines[i];
            const int number = int(i + 1);
            // The newline that closes the last line leaves an empty piece.
            if (i == lines.size() - 1 && line.isEmpty())
                break;
            // Stands before the check for blank lines and comments, so after "end" these are
            // faults too.
            if (ended)
                return fault(QCoreApplication::translate("velkor::SavedState", "после строки «end» ещё строка %1").arg(number));
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            if (line == "end") {
                ended = true;
                continue;
            }
            if (!readLine(line))
                return fault(QCoreApplication::translate("velkor::SavedState", "строка %1 не разобрана").arg(number));
            // readLine() returns true for a repeated field, so that it gets this message and not
            // the one for a line that did not parse.
            if (!repeated_.isEmpty())
                return fault(QCoreApplication::translate("velkor::SavedState", "в строке %1 поле «%2» дано второй раз").arg(number).arg(repeated_));
        }
        for (const QString& key : requiredKeys())
            if (!seen_.contains(key))
                return fault(QCoreApplication::translate("velkor::SavedState", "нет поля «%1»").arg(key));

        // Extra tape lines are no fault: the oldest, at the front, are dropped. Too many chain
        // lines, in contrast, fail in readLine().
        if (state_.tape.size() > SavedTapeLines)
            state_.tape.remove(0, state_.tape.size() - SavedTapeLines);
        StateReading reading;
        reading.ok = true;
        reading.state = std::move(state_);
        return reading;
    }

private:
    static StateReading fault(const QString& why)
    {
        StateReading reading;
        reading.fault = why;
        return reading;
    }

    // The fields that must be there. Windows, the chain and the tape may have no line at all, so
    // they are not listed. A key added here must be one that readLine() passes to once(), or every
    // text would be refused.
    static QStringList requiredKeys()
    {
        QStringList keys = {"base", "angle-unit", "inverse", "display-mode", "panels", "skin", "integer-mode",
                            "word-size", "signed", "selected-cell", "entry.text", "entry.value", "entry.finished"};
        for (int cell = 0; cell < SavedMemoryCells; ++cell)
            keys.append(QStringLiteral("cell.%1").arg(cell));
        return keys;
    }

    // Notes a field that may stand once; one that stood already is kept in
    // repeated_ for the fault. Always true, to end a line that parsed.
    bool once(QByteArrayView key)
    {
        const QString name = QString::fromLatin1(key);
        if (seen_.contains(name))
            repeated_ = name;
        seen_.insert(name);
        return true;
    }

    // Stores a parsed value and checks that nothing follows it. The word is read while the call's
    // arguments are evaluated, so atEnd() sees what is left behind it. into is written even when
    // extra words make the result false; read() then gives a fault without the state.
    template <class T>
    static bool take(std::optional<T> value, ValueReader& reader, T& into)
    {
        if (!value)
            return false;
        into = *value;
        return reader.atEnd();
    }

    // Splits a line at its first space and hands the value to the branch for its key: "base = 10"
    // gives the key "base" and the value "10". An empty value is written as "key =" with nothing
    // behind it; a space after that "=" with no value is refused. False means that the line did
    // not parse.
    bool readLine(QByteArrayView line)
    {
        const qsizetype space = line.indexOf(' ');
        if (space <= 0)
            return false;
        const QByteArrayView key = line.first(space);
        QByteArrayView value = line.sliced(space);
        if (value == " =")
            value = {};
        else if (value.startsWith(" = ") && value.size() > 3)
            value = value.sliced(3);
        else
            return false;
        ValueReader reader(value);

        // One line for each operation, such as "chain = 2 +", in the order of the chain; the key
        // may repeat, so once() is not called. The limit is checked before the append, so the
        // chain holds at most SavedPendingOperations.
        if (key == "chain") {
            const auto operand = reader.number();
            const auto op = reader.word();
            if (!operand || !op || op->size() != 1 || ChainOperators.find(op->front()) == std::string_view::npos ||
                !reader.atEnd() || state_.chain.size() >= SavedPendingOperations)
                return false;
            state_.chain.append(PendingOperation{*operand, op->front()});
            return true;
        }
        // Base, result and text, as in tape = 10 7 "3+4". Each is read in a statement of its own,
        // because the order of the reads must be their order in the line.
        if (key == "tape") {
            TapeLine tapeLine;
            const auto base = reader.integer(2, 30);
            const auto result = reader.number();
            const auto text = reader.text();
            if (!base || !result || !text || !reader.atEnd())
                return false;
            tapeLine.base = *base;
            tapeLine.result = *result;
            tapeLine.text = *text;
            state_.tape.append(std::move(tapeLine));
            return true;
        }
        // For example window.main = 10 20 640 480 open. If the last word is missing, open is empty
        // and differs from both words, so the line fails. once() gets the whole key, so each
        // window name may have one line.
        if (key.startsWith("window.")) {
            SavedWindow window;
            window.name = QString::fromLatin1(key.sliced(7));
            const auto x = reader.integer(-1000000, 1000000);
            const auto y = reader.integer(-1000000, 1000000);
            const auto width = reader.integer(0, 1000000);
            const auto height = reader.integer(0, 1000000);
            const auto open = reader.word();
            if (!isName(key.sliced(7)) || !x || !y || !width || !height || !reader.atEnd() ||
                (open != "open" && open != "closed"))
                return false;
            window.geometry = QRect(*x, *y, *width, *height);
            window.open = open == "open";
            state_.windows.append(std::move(window));
            return once(key);
        }
        // The index has to be a whole number below SavedMemoryCells. Without the check for a
        // leading zero, "cell.01" and "cell.1" would name one cell and pass once() as two fields.
        if (key.startsWith("cell.")) {
            int cell = 0;
            const QByteArrayView index = key.sliced(5);
            const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), cell);
            if (ec != std::errc() || end != index.data() + index.size() || cell < 0 || cell >= SavedMemoryCells ||
                (index.size() > 1 && index.front() == '0'))
                return false;
            return take(reader.number(), reader, state_.memoryCells[std::size_t(cell)]) && once(key);
        }
        // With "panels =" the value is empty, so the loop does not run and the list stays empty.
        if (key == "panels") {
            QStringList panels;
            while (!reader.atEnd()) {
                const auto w = reader.word();
                if (!w || !isName(*w))
                    return false;
                panels.append(QString::fromLatin1(*w));
            }
            state_.openPanels = panels;
            return once(key);
        }
        if (key == "angle-unit") {
            const auto w = reader.word();
            if (w == AngleUnitWords[0])
                state_.angleUnit = AngleUnit::Degrees;
            else if (w == AngleUnitWords[1])
                state_.angleUnit = AngleUnit::Radians;
            else
                return false;
            return reader.atEnd() && once(key);
        }
        // The fields of one word; an unknown field does not parse.
        const bool ok = [&] {
            if (key == "base")
                return take(reader.integer(2, 30), reader, state_.base);
            if (key == "inverse")
                return take(reader.yesOrNo(), reader, state_.inverse);
            if (key == "display-mode")
                return take(reader.integer(1, 3), reader, state_.displayMode);
            if (key == "skin")
                return take(reader.text(), reader, state_.skin);
            if (key == "selected-cell")
                return take(reader.integer(0, SavedMemoryCells - 1), reader, state_.selectedCell);
            if (key == "entry.text")
                return take(reader.text(), reader, state_.entryText);
            if (key == "entry.value")
                return take(reader.number(), reader, state_.entryValue);
            if (key == "entry.finished")
                return take(reader.yesOrNo(), reader, state_.entryFinished);
            if (key == "integer-mode")
                return take(reader.yesOrNo(), reader, state_.integerMode);
            if (key == "signed")
                return take(reader.yesOrNo(), reader, state_.signedWords);
            // integer() limits the range and the comparisons pick the sizes within it: 24 passes
            // the first check but not the second.
            if (key == "word-size") {
                const auto size = reader.integer(8, 64);
                return size && (*size == 8 || *size == 16 || *size == 32 || *size == 64) &&
                       take(size, reader, state_.wordSize);
            }
            return false;
        }();
        return ok && once(key);
    }

    SavedState state_;
    QSet<QString> seen_;
    QString repeated_;
};

}  // namespace

bool operator==(const TapeLine& a, const TapeLine& b)
{
    return a.text == b.text && sameBits(a.result, b.result) && a.base == b.base;
}

bool operator==(const PendingOperation& a, const PendingOperation& b)
{
    return sameBits(a.value, b.value) && a.op == b.op;
}

// Numbers are compared bit for bit and lists in their order. A field added to SavedState has to be
// added here as well, or two states that differ in it compare equal.
bool operator==(const SavedState& a, const SavedState& b)
{
    return std::equal(a.memoryCells.begin(), a.memoryCells.end(), b.memoryCells.begin(), sameBits) &&
           a.selectedCell == b.selectedCell && a.tape == b.tape && a.base == b.base && a.angleUnit == b.angleUnit &&
           a.inverse == b.inverse && a.displayMode == b.displayMode && a.openPanels == b.openPanels &&
           a.windows == b.windows && a.skin == b.skin && a.entryText == b.entryText &&
           sameBits(a.entryValue, b.entryValue) && a.entryFinished == b.entryFinished && a.chain == b.chain &&
           a.integerMode == b.integerMode && a.wordSize == b.wordSize && a.signedWords == b.signedWords;
}

// Leaves out panel names, window names and operators that readLine() would refuse, since one
// refused line makes the whole text unreadable.
QByteArray stateText(const SavedState& state)
{
    QByteArray out;
    out.reserve(4096 + 64 * std::min<qsizetype>(state.tape.size(), SavedTapeLines));
    out.append(StateFormatName).append(' ');
    appendInteger(out, StateFormatVersion);
    out.append('\n');
    const auto field = [&out](const char* key) -> QByteArray& { return out.append(key).append(" = "); };
    const auto integerField = [&](const char* key, int value) {
        appendInteger(field(key), value);
        out.append('\n');
    };
    const auto wordField = [&](const char* key, const char* word) { field(key).append(word).append('\n'); };
    const auto textField = [&](const char* key, const QString& text) {
        appendText(field(key), text);
        out.append('\n');
    };

    integerField("base", state.base);
    wordField("angle-unit", AngleUnitWords[state.angleUnit == AngleUnit::Degrees ? 0 : 1]);
    wordField("inverse", yesNo(state.inverse));
    integerField("display-mode", state.displayMode);
    // Written without field(), which would leave a space after "=" that the reader refuses when no
    // panel follows; here each panel brings its own space.
    out.append("panels =");
    for (const QString& panel : state.openPanels)
        if (isName(panel.toLatin1()))
            out.append(' ').append(panel.toLatin1());
    out.append('\n');
    textField("skin", state.skin);
    wordField("integer-mode", yesNo(state.integerMode));
    integerField("word-size", state.wordSize);
    wordField("signed", yesNo(state.signedWords));

    // toLatin1() turns a character outside Latin-1 into "?", which isName() refuses, so such a
    // window is left out and not written under a changed name.
    for (const SavedWindow& window : state.windows) {
        const QRect& g = window.geometry;
        if (!isName(window.name.toLatin1()))
            continue;
        out.append("window.").append(window.name.toLatin1()).append(" = ");
        for (const int value : {g.x(), g.y(), g.width(), g.height()}) {
            appendInteger(out, value);
            out.append(' ');
        }
        out.append(window.open ? "open\n" : "closed\n");
    }

    integerField("selected-cell", state.selectedCell);
    for (int cell = 0; cell < SavedMemoryCells; ++cell) {
        out.append("cell.");
        appendInteger(out, cell);
        out.append(" = ");
        appendNumber(out, state.memoryCells[std::size_t(cell)]);
        out.append('\n');
    }

    textField("entry.text", state.entryText);
    appendNumber(field("entry.value"), state.entryValue);
    out.append('\n');
    wordField("entry.finished", yesNo(state.entryFinished));
    for (const PendingOperation& operation : state.chain) {
        if (ChainOperators.find(operation.op) == std::string_view::npos)
            continue;
        appendNumber(field("chain"), operation.value);
        out.append(' ').append(operation.op).append('\n');
    }

    // The newest lines are at the end, so the start moves up: with 5 lines over the limit
    // firstKept is 5. A tape within the limit gives 0 or less, which max() makes 0.
    const qsizetype firstKept = std::max<qsizetype>(0, state.tape.size() - SavedTapeLines);
    for (qsizetype i = firstKept; i < state.tape.size(); ++i) {
        const TapeLine& line = state.tape[i];
        appendInteger(field("tape"), line.base);
        out.append(' ');
        appendNumber(out, line.result);
        out.append(' ');
        appendText(out, line.text);
        out.append('\n');
    }
    // Must stay last: read() refuses a text that lacks this line or has another one after it.
    out.append("end\n");
    return out;
}

StateReading readStateText(const QByteArray& text)
{
    return StateParser().read(text);
}

}  // namespace velkor
