// The integer mode's widgets on their own, each showing what a calculator
// answers and handing it what the user asks: the mode's panel, the bit view
// and the base strip.
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/calculator.h"
#include "tests/find_control.h"
#include "ui/main/base_strip.h"
#include "ui/main/bit_view.h"
#include "ui/main/integer_mode_panel.h"

namespace velkor {
namespace {

// A widget wired to a calculator as the window wires it: what it asks goes
// to the calculator, what the calculator answers comes back to it.
template <class Widget>
class WiredWidget : public ::testing::Test {
protected:
    // The state is shown before the widget is, and the connection is made before both, so a
    // command emitted at any later point is recorded and answered.
    WiredWidget()
    {
        // The command is recorded before it runs. Only what the widget emits reaches asked_,
        // because a test that calls run() itself goes past this handler.
        QObject::connect(&widget_, &Widget::commandRequested, &widget_, [this](const Command& command) {
            asked_.push_back(command);
            run(command);
        });
        show(calculator_.snapshot());
        widget_.show();
    }

    // Executing returns the new snapshot, which goes straight back to the widget. Tests use this
    // path to change the calculator without touching a control.
    void run(const Command& command) { show(calculator_.execute(command)); }
    void show(const Snapshot& snapshot)
    {
        // The branch not taken is discarded at compile time, so a widget needs only one of the two
        // methods. The panel gets just the integer part of the snapshot, the other widgets get all
        // of it.
        if constexpr (std::is_same_v<Widget, IntegerModePanel>)
            widget_.showState(snapshot.integer);
        else
            widget_.showEntry(snapshot);
    }
    void type(const char* digits)
    {
        // Each character is a command of its own and the widget is refreshed after each one, so
        // "127+1" passes through five states. No "=" is added at the end.
        for (const char* c = digits; *c; ++c)
            run(commandOfCharacter(*c));
    }
    template <class Control>
    Control* control(const char* name)
    {
        return findControl<Control>(widget_, name);
    }

    // Declared before widget_ and so destroyed after it, since the widget's handler runs commands
    // on this calculator.
    Calculator calculator_;
    Widget widget_;
    // The commands the widget asked for, oldest first. It grows through a test, so it is cleared
    // before a step whose commands are counted.
    std::vector<Command> asked_;
};

using IntegerModePanelTest = WiredWidget<IntegerModePanel>;
using BitViewTest = WiredWidget<BitView>;
using BaseStripTest = WiredWidget<BaseStrip>;

TEST_F(IntegerModePanelTest, ShowsTheModeTheWordAndTheOperatorsWithTheirSpokenNames)
{
    EXPECT_EQ(control<QCheckBox>("integerModeBox")->text(), QString::fromUtf8("Целые числа"));
    // A fresh calculator starts outside the mode, with a signed 64-bit word; this and the checks
    // of word64Button and unsignedBox below fix those defaults.
    EXPECT_FALSE(control<QCheckBox>("integerModeBox")->isChecked());
    EXPECT_EQ(control<QLabel>("wordSizeCaption")->text(), QString::fromUtf8("Размер слова"));
    const std::pair<const char*, const char*> sizes[] = {
        {"word8Button", "8 бит"}, {"word16Button", "16 бит"}, {"word32Button", "32 бит"}, {"word64Button", "64 бит"}};
    for (const auto& [name, text] : sizes) {
        EXPECT_EQ(control<QRadioButton>(name)->text(), QString::fromUtf8(text));
        // isVisibleTo() asks whether the control would show if the panel did, so the answer does
        // not hang on the state of the panel's own window.
        EXPECT_TRUE(control<QRadioButton>(name)->isVisibleTo(&widget_)) << name;
    }
    EXPECT_TRUE(control<QRadioButton>("word64Button")->isChecked());
    EXPECT_EQ(control<QCheckBox>("unsignedBox")->text(), QString::fromUtf8("Без знака"));
    EXPECT_FALSE(control<QCheckBox>("unsignedBox")->isChecked());
    EXPECT_EQ(control<QPushButton>("byteSwapButton")->text(), QString::fromUtf8("Переставить байты"));
    const std::pair<const char*, const char*> operators[] = {
        {"shiftRightButton", "сдвиг вправо"},
        {"logicalShiftRightButton", "логический сдвиг вправо"},
        {"rotateLeftButton", "циклический сдвиг влево"},
        {"rotateRightButton", "циклический сдвиг вправо"},
    };
    for (const auto& [name, spoken] : operators) {
        QPushButton* button = control<QPushButton>(name);
        // Qt keeps ownership of the interface it returns, so it must not be deleted here.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8(spoken)) << name;
        // The face only has to hold something; the exact wording is required of the spoken name
        // alone.
        EXPECT_FALSE(button->text().isEmpty()) << name;
    }
    // Every control lies wholly inside the panel, none over another.
    const QList<QWidget*> controls = widget_.findChildren<QWidget*>();
    // findChildren() goes down through all levels and takes hidden widgets too, while geometry()
    // is relative to the direct parent. The comparisons are therefore meaningful only while the
    // controls are direct children of the panel.
    for (QWidget* a : controls) {
        EXPECT_TRUE(widget_.rect().contains(a->geometry())) << a->objectName().toStdString();
        for (QWidget* b : controls) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " " << b->objectName().toStdString();
            }
        }
    }
}

TEST_F(IntegerModePanelTest, EachControlAsksForItsCommandAndTheControlsFollowTheCalculator)
{
    // The click, the command, its execution and the panel's refresh all happen within this call,
    // so the results can be checked without running the event loop.
    QTest::mouseClick(control<QCheckBox>("integerModeBox"), Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_.back().action, Action::SetIntegerMode);
    // A switch carries its new state in number: 1 for on, 0 for off.
    EXPECT_EQ(asked_.back().number, 1);
    EXPECT_TRUE(calculator_.snapshot().integer.enabled);
    EXPECT_TRUE(control<QCheckBox>("integerModeBox")->isChecked());

    struct Case {
        const char* name;
        Action action;
        int number;
    };
    // The order matters. The word starts at 64 bits, so each size click is a real change, and the
    // box is clicked twice in a row: the first click asks for 1, the second for 0 because the box
    // has followed the calculator.
    const Case cases[] = {
        {"word8Button", Action::SetWordSize, 8},     {"word16Button", Action::SetWordSize, 16},
        {"word32Button", Action::SetWordSize, 32},   {"word64Button", Action::SetWordSize, 64},
        {"unsignedBox", Action::SetUnsigned, 1},     {"unsignedBox", Action::SetUnsigned, 0},
        {"shiftRightButton", Action::ShiftRight, 0}, {"logicalShiftRightButton", Action::LogicalShiftRight, 0},
        {"rotateLeftButton", Action::RotateLeft, 0}, {"rotateRightButton", Action::RotateRight, 0},
        {"byteSwapButton", Action::ByteSwap, 0},
    };
    for (const Case& c : cases) {
        asked_.clear();
        // QAbstractButton is the common base of the radio buttons, check boxes and push buttons in
        // the table, so one loop can click them all.
        QTest::mouseClick(control<QAbstractButton>(c.name), Qt::LeftButton);
        ASSERT_EQ(asked_.size(), 1u) << c.name;
        EXPECT_EQ(asked_.back().action, c.action) << c.name;
        EXPECT_EQ(asked_.back().number, c.number) << c.name;
    }
    // The last size and signedness chosen are the calculator's and the
    // panel's.
    run(commands::setWordSize(WordSize::Bits16));
    // These commands come from the test and not from a click, so the checks after them cover only
    // the way from the calculator to the panel.
    run(commands::setUnsigned(true));
    EXPECT_TRUE(control<QRadioButton>("word16Button")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("word64Button")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("unsignedBox")->isChecked());
    // The calculator's state shown asks for nothing.
    asked_.clear();
    // Both commands move controls that the user could also click. If setting a control from the
    // state emitted a command, it would be run again and would turn up in asked_.
    run(commands::setIntegerMode(false));
    run(commands::setWordSize(WordSize::Bits32));
    EXPECT_FALSE(control<QCheckBox>("integerModeBox")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("word32Button")->isChecked());
    EXPECT_TRUE(asked_.empty());
    // F5 asks for the mode the box does not show.
    widget_.toggleIntegerMode();
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_.back().number, 1);
    EXPECT_TRUE(control<QCheckBox>("integerModeBox")->isChecked());
    // The second toggle starts from the box as the first one left it, so it asks for the mode to
    // be switched off again.
    widget_.toggleIntegerMode();
    EXPECT_FALSE(calculator_.snapshot().integer.enabled);
}

// The label with the description "переполнение" says so while the last
// result did not fit; its text is what a screen reader reads.
TEST_F(IntegerModePanelTest, TheOverflowLabelShowsAWrapUntilTheNextResultThatFits)
{
    QLabel* overflow = control<QLabel>("overflowLabel");
    // The description stays in place while the text is empty; it is the text that tells whether
    // there was an overflow.
    EXPECT_EQ(overflow->accessibleDescription(), QString::fromUtf8("переполнение"));
    EXPECT_TRUE(overflow->text().isEmpty());

    run(commands::setWordSize(WordSize::Bits8));
    run(commands::setIntegerMode(true));
    // A signed 8-bit word ends at 127, so 128 does not fit. The overflow is reported as soon as
    // the second operand is typed, before any "=".
    type("127+1");
    EXPECT_TRUE(calculator_.snapshot().integer.overflow);
    EXPECT_EQ(overflow->text(), QString::fromUtf8("переполнение"));
    EXPECT_TRUE(overflow->isVisibleTo(&widget_));
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(overflow);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), QString::fromUtf8("переполнение"));
    EXPECT_EQ(read->text(QAccessible::Description), QString::fromUtf8("переполнение"));
    // Clearing everything drops the pending 127+1, so the next sum starts afresh and its result,
    // 2, fits the word.
    run(commands::plain(Action::ClearAll));
    type("1+1");
    EXPECT_FALSE(calculator_.snapshot().integer.overflow);
    EXPECT_TRUE(overflow->text().isEmpty());
    // A narrower word that changes a number says so the same way.
    type("=");
    run(commands::setUnsigned(true));
    // The number has to be typed outside the mode, where the 8-bit word does not limit it.
    run(commands::setIntegerMode(false));
    run(commands::plain(Action::ClearAll));
    type("300");
    // Here the switch itself causes the overflow, with no arithmetic: an unsigned 8-bit word holds
    // 0 to 255, so 300 loses its ninth bit.
    run(commands::setIntegerMode(true));
    EXPECT_EQ(overflow->text(), QString::fromUtf8("переполнение"));
}

// The entry's bits, most significant first, in rows of 32 grouped by four.
TEST_F(BitViewTest, ShowsTheWordsBitsInRowsOfThirtyTwoGroupedByFourWithEveryFourthNumber)
{
    EXPECT_EQ(widget_.title(), QString::fromUtf8("Биты"));
    run(commands::setIntegerMode(true));
    type("5");
    for (int index = 0; index < BitView::BitCount; ++index) {
        // The temporary string lives until the end of this statement, so the pointer from c_str()
        // is good for the lookup but must not be kept.
        auto* bit = control<QToolButton>(("bit" + std::to_string(index)).c_str());
        ASSERT_NE(bit, nullptr);
        EXPECT_TRUE(bit->isVisibleTo(&widget_)) << index;
        // 5 is 101 in binary, which sets bits 0 and 2 and leaves the other 62 clear.
        EXPECT_EQ(bit->isChecked(), index == 0 || index == 2) << index;
        EXPECT_EQ(bit->text(), bit->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(bit->accessibleName(), QString::fromUtf8("бит %1").arg(index));
        EXPECT_TRUE(bit->isEnabled());
    }
    // Bit 63 first, bit 32 last in the first row; bit 31 under bit 63.
    const auto at = [&](int index) { return control<QToolButton>(("bit" + std::to_string(index)).c_str())->geometry(); };
    // The upper row runs from bit 63 to bit 32 and the lower from bit 31 to bit 0, so bits 32
    // apart share a column.
    EXPECT_EQ(at(63).top(), at(32).top());
    EXPECT_LT(at(63).left(), at(62).left());
    EXPECT_EQ(at(31).left(), at(63).left());
    EXPECT_GT(at(31).top(), at(63).bottom());
    EXPECT_EQ(at(0).top(), at(31).top());
    // Within a group the bits touch; between groups there is a gap.
    EXPECT_EQ(at(62).left(), at(63).right() + 1);
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 for a neighbour that
    // touches. Bit 60 ends the group 63 to 60 and bit 59 opens the next.
    EXPECT_EQ(at(59).left(), at(60).right() + 1 + BitView::GroupGap);
    // The number of every fourth bit stands under it.
    for (int index = 0; index < 64; index += 4) {
        auto* number = control<QLabel>(("bitNumber" + std::to_string(index)).c_str());
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->text(), QString::number(index));
        EXPECT_TRUE(number->isVisibleTo(&widget_));
        EXPECT_EQ(number->geometry().center().x(), at(index).center().x()) << index;
        EXPECT_GT(number->geometry().top(), at(index).bottom() - 1) << index;
        // For a bit BitHeight tall, bottom() + RowStep - BitHeight equals top() + RowStep - 1, the
        // last pixel line before a row placed RowStep lower. The number has to end above that
        // line.
        EXPECT_LT(number->geometry().bottom(), at(index).bottom() + BitView::RowStep - BitView::BitHeight);
    }
    // Bits 63 and 0 are the top left and bottom right corners of the block, so if both lie inside
    // the widget the bits between them do too.
    EXPECT_TRUE(widget_.rect().contains(at(0)) && widget_.rect().contains(at(63)));
}

TEST_F(BitViewTest, ShowsOnlyTheBitsOfTheWord)
{
    run(commands::setIntegerMode(true));
    // The first size hides most of the default 64 bits and the following ones grow, so both hiding
    // bits and bringing them back are covered.
    for (auto [size, bits] : {std::pair{WordSize::Bits8, 8}, std::pair{WordSize::Bits16, 16},
                              std::pair{WordSize::Bits32, 32}, std::pair{WordSize::Bits64, 64}}) {
        run(commands::setWordSize(size));
        for (int index = 0; index < BitView::BitCount; ++index)
            EXPECT_EQ(control<QWidget>(("bit" + std::to_string(index)).c_str())->isVisibleTo(&widget_), index < bits)
                << bits << " " << index;
        // A number shows exactly when its own bit does: an 8-bit word keeps only 0 and 4, a 16-bit
        // word adds 8 and 12.
        for (int index = 0; index < 64; index += 4)
            EXPECT_EQ(control<QWidget>(("bitNumber" + std::to_string(index)).c_str())->isVisibleTo(&widget_),
                      index < bits)
                << bits << " " << index;
    }
    // In one row of eight the top bit comes first.
    run(commands::setWordSize(WordSize::Bits8));
    EXPECT_LT(control<QWidget>("bit7")->x(), control<QWidget>("bit0")->x());
    EXPECT_EQ(control<QWidget>("bit7")->y(), control<QWidget>("bit0")->y());
}

// A click or Space on a bit flips it in the entry at once, and an entry
// typed shows in the bits.
TEST_F(BitViewTest, AFlipChangesTheEntryAndTheEntryChangesTheBits)
{
    run(commands::setIntegerMode(true));
    // The radix has to be set before typing, so that "f" is taken as a digit. The entry f0 sets
    // bits 4 to 7.
    run(commands::setRadix(16));
    type("f0");
    auto* bit0 = control<QToolButton>("bit0");
    auto* bit4 = control<QToolButton>("bit4");
    auto* bit63 = control<QToolButton>("bit63");
    EXPECT_FALSE(bit0->isChecked());
    EXPECT_TRUE(bit4->isChecked());
    QTest::mouseClick(bit0, Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_.back().action, Action::FlipBit);
    // For FlipBit the number is the index of the bit, not its new value.
    EXPECT_EQ(asked_.back().number, 0);
    EXPECT_EQ(calculator_.snapshot().integer.entry.bits(), 0xf1u);
    EXPECT_TRUE(bit0->isChecked());
    EXPECT_EQ(bit0->text(), QStringLiteral("1"));
    // Space activates a focused button, so the keyboard takes the same way as the mouse. In the
    // signed word this is the sign bit, but bits() gives the raw pattern, so the entry is compared
    // as an unsigned number.
    bit63->setFocus();
    QTest::keyClick(bit63, Qt::Key_Space);
    EXPECT_EQ(calculator_.snapshot().integer.entry.bits(), 0x80000000000000f1u);
    EXPECT_TRUE(bit63->isChecked());
    // Flipping a set bit clears it: f1 without bit 4 is e1, and bit 63 set before stays.
    QTest::mouseClick(bit4, Qt::LeftButton);
    EXPECT_EQ(calculator_.snapshot().integer.entry.bits(), 0x80000000000000e1u);
    EXPECT_FALSE(bit4->isChecked());
    // The entry typed anew changes the bits.
    run(commands::plain(Action::ClearEntry));
    // The new entry replaces the whole pattern, so bits 4 and 63 left from the flips must go out
    // as well.
    type("3");
    EXPECT_TRUE(bit0->isChecked());
    EXPECT_TRUE(control<QToolButton>("bit1")->isChecked());
    EXPECT_FALSE(bit63->isChecked());
    EXPECT_FALSE(bit4->isChecked());
}

// Outside the mode: the double's 64 bits, read-only, the parts marked and
// the exponent's value written beside them.
TEST_F(BitViewTest, OutsideTheModeShowsTheDoublesBitsReadOnlyWithTheirParts)
{
    // -2.5 = -1.01b x 2^1: sign set, exponent field 1024, fraction 01000...
    type("2.5");
    // Given after a complete number, this command turns the entry into -2.5, which sets bit 63.
    run(commands::plain(Action::Minus));
    std::string shown;
    // Counting down puts the most significant bit first, so the string reads as the bits do on
    // screen.
    for (int index = 63; index >= 0; --index) {
        auto* bit = control<QToolButton>(("bit" + std::to_string(index)).c_str());
        EXPECT_TRUE(bit->isVisibleTo(&widget_)) << index;
        EXPECT_FALSE(bit->isEnabled()) << index;
        shown += bit->isChecked() ? '1' : '0';
        // Bit 63 is the sign, bits 62 to 52 are the 11 of the exponent and bits 51 to 0 the 52 of
        // the fraction.
        const char* part = index == 63 ? "знак" : index >= 52 ? "порядок" : "мантисса";
        EXPECT_EQ(bit->accessibleDescription(), QString::fromUtf8(part)) << index;
    }
    EXPECT_EQ(shown, "1" "10000000000" "0100" + std::string(48, '0'));
    // The label gives the exponent with the bias taken off: the field holds 1024, and 1024 - 1023
    // = 1.
    EXPECT_EQ(control<QLabel>("exponentValueLabel")->text(), QStringLiteral("1"));
    // Each part's caption stands over its bits, the exponent's value beside
    // its caption.
    const auto at = [&](int index) { return control<QToolButton>(("bit" + std::to_string(index)).c_str())->geometry(); };
    QLabel* sign = control<QLabel>("signCaption");
    QLabel* exponent = control<QLabel>("exponentCaption");
    QLabel* value = control<QLabel>("exponentValueLabel");
    QLabel* fraction = control<QLabel>("fractionCaption");
    for (QLabel* caption : {sign, exponent, value, fraction}) {
        EXPECT_TRUE(caption->isVisibleTo(&widget_));
        EXPECT_TRUE(widget_.rect().contains(caption->geometry()));
        // The sign's caption is left out because it stands to the left of bit 63, level with it,
        // while the other three stand above the row.
        if (caption != sign) {
            EXPECT_LT(caption->geometry().bottom(), at(63).top());
        }
    }
    EXPECT_EQ(sign->text(), QString::fromUtf8("знак"));
    EXPECT_LT(sign->geometry().right(), at(63).left());
    EXPECT_EQ(sign->geometry().center().y(), at(63).center().y());
    // Caption and value share the width of bits 62 to 52: the caption starts no further left than
    // bit 62, the value follows it and ends no further right than bit 52.
    EXPECT_GE(exponent->geometry().left(), at(62).left());
    EXPECT_LE(value->geometry().right(), at(52).right());
    EXPECT_GT(value->geometry().left(), exponent->geometry().right());
    EXPECT_EQ(fraction->geometry().left(), at(51).left());
    // A click changes nothing.
    asked_.clear();
    // Qt does not pass mouse clicks on to a disabled button, so no command comes out.
    QTest::mouseClick(control<QToolButton>("bit0"), Qt::LeftButton);
    EXPECT_TRUE(asked_.empty());
    // The integer mode takes the captions away and frees the bits.
    run(commands::setIntegerMode(true));
    EXPECT_FALSE(sign->isVisibleTo(&widget_));
    EXPECT_TRUE(control<QToolButton>("bit63")->isEnabled());
    // The bits keep no trace of the double's parts, so a screen reader does not call bit 63 the
    // sign in the integer mode.
    EXPECT_TRUE(control<QToolButton>("bit63")->accessibleDescription().isEmpty());
}

TEST_F(BaseStripTest, ShowsTheEntryInFourRadixesAndAClickSwitchesToOne)
{
    run(commands::setIntegerMode(true));
    run(commands::setWordSize(WordSize::Bits8));
    struct Line {
        const char* name;
        const char* digits;
        const char* description;
        int radix;
    };
    // 200 in 8-bit signed is -56: its bits in every radix but ten.
    const Line lines[] = {
        {"hexadecimalLabel", "c8", "шестнадцатеричное", 16},
        {"decimalLabel", "-56", "десятичное", 10},
        {"octalLabel", "310", "восьмеричное", 8},
        {"binaryLabel", "11001000", "двоичное", 2},
    };
    // Typing in base 16 enters the pattern itself: c8 is 200, or 3 x 64 + 8 in octal and 128 + 64
    // + 8 in binary. As a signed byte it reads 200 - 256 = -56.
    run(commands::setRadix(16));
    type("c8");
    EXPECT_TRUE(widget_.isVisible());
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        QLabel* label = control<QLabel>(lines[i].name);
        EXPECT_EQ(label->text(), QString::fromLatin1(lines[i].digits)) << lines[i].name;
        EXPECT_EQ(label->accessibleDescription(), QString::fromUtf8(lines[i].description));
        EXPECT_TRUE(label->isVisibleTo(&widget_));
        EXPECT_TRUE(widget_.rect().contains(label->geometry()));
    }
    // 64 binary digits fit the line.
    run(commands::setWordSize(WordSize::Bits64));
    // The order prepares the next entry: c8 is cleared, the word is made unsigned because 2^64 - 1
    // is beyond the signed range, and base 10 replaces the 16 set earlier so that the digits are
    // read as decimal.
    run(commands::plain(Action::ClearAll));
    run(commands::setUnsigned(true));
    run(commands::setRadix(10));
    type("18446744073709551615");
    QLabel* binary = control<QLabel>("binaryLabel");
    EXPECT_EQ(binary->text(), QString(64, u'1'));
    // The text's width in the label's own font is compared with the label's width, so a larger
    // font or a narrower strip that would cut off digits fails here.
    EXPECT_LE(binary->fontMetrics().horizontalAdvance(binary->text()), binary->width());
    // The base is 10 at the start and the first click asks for 16, so each click in this order
    // changes the base.
    for (const Line& line : lines) {
        asked_.clear();
        QTest::mouseClick(control<QLabel>(line.name), Qt::LeftButton);
        ASSERT_EQ(asked_.size(), 1u) << line.name;
        EXPECT_EQ(asked_.back().action, Action::SetRadix);
        EXPECT_EQ(asked_.back().radix, line.radix);
        EXPECT_EQ(calculator_.snapshot().radix, line.radix);
    }
    // The value has passed through all four bases and is unchanged, although the current base is
    // now 2.
    EXPECT_EQ(control<QLabel>("hexadecimalLabel")->text(), QStringLiteral("ffffffffffffffff"));
}

TEST_F(BaseStripTest, OutsideTheModeShowsOnlyForAnIntegerEntry)
{
    type("255");
    EXPECT_TRUE(widget_.showsEntry());
    EXPECT_EQ(control<QLabel>("hexadecimalLabel")->text(), QStringLiteral("ff"));
    EXPECT_EQ(control<QLabel>("binaryLabel")->text(), QStringLiteral("11111111"));
    // A click converts the entry, which keeps its value.
    QTest::mouseClick(control<QLabel>("hexadecimalLabel"), Qt::LeftButton);
    ASSERT_EQ(asked_.size(), 1u);
    // The same click asks for SetRadix inside the mode and for ConvertEntry outside it.
    EXPECT_EQ(asked_.back().action, Action::ConvertEntry);
    EXPECT_EQ(calculator_.snapshot().radix, 16);
    EXPECT_EQ(calculator_.snapshot().entryValue, 255.0);
    // Back to base 10 before more is typed, so that the ".5" continues a decimal entry.
    QTest::mouseClick(control<QLabel>("decimalLabel"), Qt::LeftButton);
    EXPECT_EQ(calculator_.snapshot().radix, 10);
    type(".5");
    // With a fraction the entry is no longer an integer, so the strip has nothing to show in the
    // other bases and hides its captions along with its values.
    EXPECT_FALSE(widget_.showsEntry());
    for (const char* name : {"hexadecimalLabel", "decimalCaption", "binaryLabel"})
        EXPECT_FALSE(control<QLabel>(name)->isVisibleTo(&widget_)) << name;
    // A cleared entry counts as the integer 0, which is enough to bring the strip back.
    run(commands::plain(Action::ClearEntry));
    EXPECT_TRUE(widget_.showsEntry());
    EXPECT_TRUE(control<QLabel>("decimalCaption")->isVisibleTo(&widget_));
    EXPECT_EQ(control<QLabel>("decimalLabel")->text(), QStringLiteral("0"));
}

}  // namespace
}  // namespace velkor
