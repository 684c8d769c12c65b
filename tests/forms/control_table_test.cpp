// The table every window builds its controls from: parents, slots of an
// array, groups, movable places, own sizes, hidden controls and tab order,
// seen on a small window of its own.

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/common/window_support.h"
#include "ui/main/letter_digit_button.h"

namespace velkor::test {
namespace {

// Ungrouped stands first and so is 0, the value that rows naming no group are expected to carry
// through the table.
enum class SampleGroup { Ungrouped, Keys, Panel };

// Starts with null pointers, which buildControls fills in through the member pointers of the rows.
// The controls become children of the window or of panel, so Qt deletes them with it and the
// pointers own nothing.
struct SampleWindow : QWidget {
    QFrame* panel = nullptr;
    QPushButton* panelButton = nullptr;
    QLineEdit* panelField = nullptr;
    std::array<LetterDigitButton*, 3> keys{};
    QLabel* ownSizeLabel = nullptr;
    QPushButton* movingButton = nullptr;
    QLineEdit* hiddenField = nullptr;
};

using Row = widgets::ControlRow<SampleWindow, QFrame, QPushButton, QLineEdit, QLabel,
                                widgets::Slots<LetterDigitButton, 3>>;
using Key = widgets::Slot<SampleWindow, LetterDigitButton, 3>;
using enum SampleGroup;

// Only y is shifted, so movingButton, at (10, 5) in the table, must end up at (10, 55), while a
// row without Movable keeps its numbers.
constexpr QPoint MovableOrigin(0, 50);

// The order of the rows is tested: it is the order of the reports to the window and of the Tab
// key. The panel stands before the two rows placed in it, and the keys are listed as slots 1, 0, 2
// so that row order and slot order differ.
const Row SampleRows[] = {
    {&SampleWindow::movingButton, "movingButton", {10, 5, 80, 25}, "Сдвиг", 0, widgets::Movable},
    {&SampleWindow::panel, "panel", {100, 10, 150, 60}, "", 0, widgets::NoOption, Panel},
    {&SampleWindow::panelButton, "panelButton", {4, 6, 70, 20}, "внутри", 0, widgets::NoOption, Panel,
     &SampleWindow::panel},
    {&SampleWindow::panelField, "panelField", {4, 30, 70, 21}, "7", 0, widgets::NoOption, Panel,
     &SampleWindow::panel},
    {Key{&SampleWindow::keys, 1}, "keyB", {40, 100, 31, 31}, "b", 0, widgets::NoOption, Keys},
    {Key{&SampleWindow::keys, 0}, "keyA", {8, 100, 31, 31}, "a", 0, widgets::NoOption, Keys},
    {Key{&SampleWindow::keys, 2}, "keyC", {72, 100, 31, 31}, "c", 0, widgets::NoOption, Keys},
    {&SampleWindow::ownSizeLabel, "ownSizeLabel", {10, 150, 0, 0}, "Шагов назад", 0, widgets::OwnSize},
    {&SampleWindow::hiddenField, "hiddenField", {10, 180, 90, 21}, "скрыто", 0, widgets::StartsHidden},
};

class ControlTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the controls are built, because ownSizeLabel gets its size from its text,
        // which this font measures.
        window_.setFont(widgets::pixelFont(QStringLiteral("MS Sans Serif"), 11));
        window_.resize(300, 220);
        widgets::buildControls(&window_, std::span<const Row>(SampleRows), MovableOrigin,
                               [this](const Row& row, QWidget* control) {
                                   // The group travels as a bare value, so it is cast back to the
                                   // window's own enumeration here.
                                   built_.emplace_back(control, SampleGroup(row.group.value));
                               });
        window_.show();
        // isVisible() is true for a child only once its window is shown, so the tests start from a
        // window on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    SampleWindow window_;
    // Filled by the callback in call order, which the test of the groups compares with the table.
    std::vector<std::pair<QWidget*, SampleGroup>> built_;
};

TEST_F(ControlTableTest, EveryControlStandsInItsParentAtItsPlaceWithItsText)
{
    struct Case {
        QWidget* control;
        QWidget* parent;
        QRect place;
        const char* text;
        bool shown;
    };
    // ownSizeLabel is left out because its size depends on the font; it has a test of its own.
    const Case cases[] = {
        // A movable place is an offset from the movable origin.
        {window_.movingButton, &window_, {10, 55, 80, 25}, "Сдвиг", true},
        {window_.panel, &window_, {100, 10, 150, 60}, "", true},
        // A row that names a parent stands inside it, at a place in its pixels.
        {window_.panelButton, window_.panel, {4, 6, 70, 20}, "внутри", true},
        {window_.panelField, window_.panel, {4, 30, 70, 21}, "7", true},
        // The keys draw their letters and have no caption.
        {window_.keys[0], &window_, {8, 100, 31, 31}, "", true},
        {window_.keys[1], &window_, {40, 100, 31, 31}, "", true},
        {window_.keys[2], &window_, {72, 100, 31, 31}, "", true},
        {window_.hiddenField, &window_, {10, 180, 90, 21}, "скрыто", false},
    };
    for (const Case& c : cases) {
        // Stops here on a control that was not built, since the next line reads its name.
        ASSERT_NE(c.control, nullptr);
        const std::string name = c.control->objectName().toStdString();
        EXPECT_EQ(c.control->parentWidget(), c.parent) << name;
        EXPECT_EQ(c.control->geometry(), c.place) << name;
        // Buttons, fields and labels show their text property; a frame has none.
        EXPECT_EQ(c.control->property("text").toString(), QString::fromUtf8(c.text)) << name;
        EXPECT_EQ(c.control->isVisible(), c.shown) << name;
    }
}

TEST_F(ControlTableTest, SlotsOfAnArrayHoldTheirKeysWhateverTheRowOrder)
{
    const char* const names[] = {"keyA", "keyB", "keyC"};
    const QChar letters[] = {u'a', u'b', u'c'};
    for (std::size_t i = 0; i < window_.keys.size(); ++i) {
        ASSERT_NE(window_.keys[i], nullptr) << i;
        EXPECT_EQ(window_.keys[i]->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(window_.keys[i]->letter(), letters[i]);
        // The letters count on from the digit 9: slot 2 holds c, which is read out as digit 12.
        EXPECT_EQ(window_.keys[i]->accessibleName(),
                  QString::fromUtf8("цифра %1, %2").arg(letters[i]).arg(10 + int(i)));
    }
}

TEST_F(ControlTableTest, AnOwnSizeLabelIsAsLargeAsItsTextFromItsCorner)
{
    EXPECT_EQ(window_.ownSizeLabel->pos(), QPoint(10, 150));
    // The table gives 0 x 0 for this row, so the size can only come from the text.
    EXPECT_EQ(window_.ownSizeLabel->size(), window_.ownSizeLabel->sizeHint());
    EXPECT_GE(window_.ownSizeLabel->width(),
              window_.ownSizeLabel->fontMetrics().horizontalAdvance(window_.ownSizeLabel->text()));
}

TEST_F(ControlTableTest, TheWindowIsToldOfEveryControlWithItsGroupInTableOrder)
{
    // keys[1] comes before keys[0] here because its row does.
    const std::vector<std::pair<QWidget*, SampleGroup>> expected = {
        {window_.movingButton, Ungrouped}, {window_.panel, Panel},   {window_.panelButton, Panel},
        {window_.panelField, Panel},       {window_.keys[1], Keys},  {window_.keys[0], Keys},
        {window_.keys[2], Keys},           {window_.ownSizeLabel, Ungrouped}, {window_.hiddenField, Ungrouped},
    };
    EXPECT_EQ(built_, expected);
}

TEST_F(ControlTableTest, TabFollowsTheTableIntoAndOutOfTheParentRow)
{
    window_.activateWindow();
    window_.movingButton->setFocus();
    QApplication::processEvents();
    QStringList reached;
    // Each round notes the focus and then presses Tab, so the fourth name shows that Tab wraps
    // round to the first control.
    for (int i = 0; i < 4; ++i) {
        reached << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The keys take no focus and the hidden field is passed by.
    EXPECT_EQ(reached, QStringList({"movingButton", "panelButton", "panelField", "movingButton"}));
}

}  // namespace
}  // namespace velkor::test
