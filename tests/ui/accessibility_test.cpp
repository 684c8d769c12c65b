// What a screen reader finds in the main window through Qt's accessibility:
// the skinned keys as push buttons that can be pressed, the register rows
// and the operator sign as labels that read what is drawn.

#include <QAction>
#include <QAccessible>
#include <QSlider>

#include "tests/ui/main_window_fixture.h"
#include "tests/find_control.h"
#include "ui/main/letter_digit_button.h"
#include "ui/main/main_window_accessible.h"

namespace velkor::testing {
namespace {

// Reaches controls the way a screen reader does: it takes the accessible interface of the form and
// searches its children by role plus name or description. Keys are looked up by their fixed names.
// Display parts are looked up by description, since their name is the text currently drawn. The
// tests press keys through the action interface, type through the fixture or run commands, then
// compare what the labels say, and in places their rectangles, with the form's own geometry and
// pixels.
class AccessibilityTest : public MainWindowTest {
protected:
    QAccessibleInterface* accessibleWindow() { return QAccessible::queryAccessibleInterface(&form()); }

    // The children a reader sees with the given role, by name.
    QAccessibleInterface* find(QAccessible::Role role, const QString& name)
    {
        QAccessibleInterface* window = accessibleWindow();
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            // The first match wins, and invisible or disabled children are not filtered out, so a
            // test that cares about those has to ask state() itself.
            if (child && child->role() == role && child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }
    QAccessibleInterface* keyNamed(const char* name) { return find(QAccessible::Button, QString::fromUtf8(name)); }
    // The label described as the given display part.
    QAccessibleInterface* displayPartLabel(const char* description)
    {
        QAccessibleInterface* window = accessibleWindow();
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            // The name can't serve as the key here: it changes with each calculation, and two rows
            // may well show the same number.
            if (child && child->role() == QAccessible::StaticText &&
                child->text(QAccessible::Description) == QString::fromUtf8(description))
                return child;
        }
        return nullptr;
    }
    QString read(const char* description)
    {
        QAccessibleInterface* label = displayPartLabel(description);
        // The placeholder makes the caller's comparison fail with a readable message instead of
        // dereferencing null. It also keeps a missing label distinct from one that is present but
        // reads as "".
        if (!label)
            return QStringLiteral("<no label>");
        QAccessibleTextInterface* text = label->textInterface();
        const QString name = label->text(QAccessible::Name);
        // A reader may take either the name or the text interface, so both must agree. ASSERT_TRUE
        // can't be used in a function that returns a value, hence the separate check for null
        // below.
        EXPECT_TRUE(text);
        if (text) {
            EXPECT_EQ(text->text(0, text->characterCount()), name);
        }
        return name;
    }
    void pressByReader(const char* name)
    {
        QAccessibleInterface* key = keyNamed(name);
        // A failed ASSERT leaves only this helper, so the calling test still runs on to its next
        // line.
        ASSERT_TRUE(key) << "no key named " << name;
        ASSERT_TRUE(key->actionInterface());
        key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(AccessibilityTest, EveryKeyIsAPushButtonAtItsRectangle)
{
    // The position in this list is the key's number in Keys, so the order matters: "Меню" is 10,
    // "плюс" 12, "CE" 21.
    const char* const names[KeyCount] = {"0",      "1",      "2",     "3",         "4",        "5",
                                         "6",      "7",      "8",     "9",         "Меню",     "Сброс",
                                         "плюс",   "минус",  "умножить", "разделить", "равно",  "точка",
                                         "смена знака", "Функции", "Основание", "CE"};
    for (int k = 0; k < KeyCount; ++k) {
        SCOPED_TRACE(names[k]);
        QAccessibleInterface* key = keyNamed(names[k]);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->parent(), accessibleWindow());
        // A round trip from child to index and back. An index of -1 becomes nullptr, so an
        // unlisted key fails the comparison rather than being passed on to child().
        EXPECT_EQ(accessibleWindow()->indexOfChild(key) >= 0 ? accessibleWindow()->child(accessibleWindow()->indexOfChild(key)) : nullptr, key);
        ASSERT_TRUE(key->actionInterface());
        EXPECT_EQ(key->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        const QPoint centre = form().mapToGlobal(keyCentre(k));
        EXPECT_TRUE(key->rect().contains(centre));
        // Both edges belong to the key, hence the + 1: a key from x 10 to x 40 is 31 pixels wide.
        EXPECT_EQ(key->rect().size(), QSize(Keys[k].xTo - Keys[k].xFrom + 1, Keys[k].yTo - Keys[k].yFrom + 1));
        // childAt() expects screen coordinates, which is why the centre was mapped to global
        // above.
        EXPECT_EQ(accessibleWindow()->childAt(centre.x(), centre.y()), key);
    }
}

TEST_F(AccessibilityTest, PressingKeysCalculatesAndTheRowsReadWhatIsDrawn)
{
    pressByReader("7");
    pressByReader("плюс");
    pressByReader("2");
    // The result follows the entry without "равно" being pressed: 7 + 2 already reads 9.
    EXPECT_EQ(read("результат"), "9");
    EXPECT_EQ(read("вводимое число"), "2");
    EXPECT_EQ(read("предыдущее число"), "7");
    EXPECT_EQ(read("знак действия"), "+");
    // The window drew the same: 9 in the result row, 2 in the entry row.
    EXPECT_TRUE(rowShows({glyphOfCell(9).value()}, rowEndX(), ThirdRowY));
    EXPECT_TRUE(rowShows({glyphOfCell(2).value()}, rowEndX(), SecondRowY));

    // The entry 2 is still open, so these keys extend it to 2.5 and then negate it, giving 7 +
    // (-2.5) = 4.5.
    pressByReader("точка");
    pressByReader("5");
    pressByReader("смена знака");
    EXPECT_EQ(read("вводимое число"), "-2.5");
    EXPECT_EQ(read("результат"), "4.5");
    pressByReader("Сброс");
    EXPECT_EQ(read("результат"), "0");
    // After the reset the sign's label stays among the children, with an empty name and the
    // invisible state.
    EXPECT_EQ(read("знак действия"), "");
    EXPECT_TRUE(displayPartLabel("знак действия")->state().invisible);
}

TEST_F(AccessibilityTest, OneRowShowsOnlyTheEntry)
{
    type("12");
    findControl<QAction>(form(), "oneRowAction")->trigger();  // the popup menu's "1"
    EXPECT_EQ(read("вводимое число"), "12");
    EXPECT_EQ(read("результат"), "");
    EXPECT_TRUE(displayPartLabel("результат")->state().invisible);
    EXPECT_FALSE(displayPartLabel("вводимое число")->state().invisible);
    // With a single row the entry moves up to the first row's place; with three rows it is drawn
    // at SecondRowY.
    EXPECT_EQ(displayPartLabel("вводимое число")->rect().top(), form().mapToGlobal(QPoint(0, FirstRowY)).y());
}

TEST_F(AccessibilityTest, ALongRowReadsWholeAndLiesInsideTheWindowWhereItIsDrawn)
{
    // These 17 characters are too many for full-size glyphs, so the row is drawn shrunk, which the
    // height check at the end confirms.
    type("77019527.49400001");
    EXPECT_EQ(read("вводимое число"), "77019527.49400001");
    QAccessibleInterface* row = displayPartLabel("вводимое число");
    ASSERT_TRUE(row);
    const QRect window(form().mapToGlobal(QPoint(0, 0)), form().size());
    EXPECT_TRUE(window.contains(row->rect())) << "row at " << row->rect().x() << ", width " << row->rect().width();
    // Glyph by glyph, side by side from the window's left edge, each as
    // wide as the row's share.
    QAccessibleTextInterface* text = row->textInterface();
    ASSERT_TRUE(text);
    const int count = text->characterCount();
    EXPECT_EQ(text->characterRect(0).left(), window.left());
    // The last glyph must end exactly where the row does, so no strip is left over from rounding.
    EXPECT_EQ(text->characterRect(count - 1).right(), row->rect().right());
    for (int i = 0; i < count; ++i) {
        const QRect glyph = text->characterRect(i);
        // Glyph edges fall on whole pixels, so widths may differ from the exact share: 17 glyphs
        // in 350 pixels would get about 20.6 each, some 20 and some 21.
        EXPECT_NEAR(glyph.width(), double(row->rect().width()) / count, 1.0) << i;
        // Hit testing has to be the inverse of characterRect(): the middle of glyph i gives back
        // offset i.
        EXPECT_EQ(text->offsetAtPoint(glyph.center()), i);
    }
    EXPECT_LT(row->rect().height(), GlyphHeight);
    // A shrunk row keeps the foot of a full-height one and loses height at the top. The - 1 is
    // there because QRect::bottom() is the last row of pixels inside.
    EXPECT_EQ(row->rect().bottom(), form().mapToGlobal(QPoint(0, SecondRowY + GlyphHeight - 1)).y());
}

TEST_F(AccessibilityTest, TheBaseReadsAsALabelBesideTheRows)
{
    EXPECT_EQ(read("основание"), "10");
    // The loop ends on 30, so the rectangle checks below run with a two-digit mark.
    for (int radix : {16, 2, 30}) {
        form().run(commands::setRadix(radix));
        EXPECT_EQ(read("основание"), QString::number(radix));
    }
    QAccessibleInterface* mark = displayPartLabel("основание");
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->state().invisible);
    // At the foot of the last row, in the window's right margin, touching
    // no row.
    const QRect window(form().mapToGlobal(QPoint(0, 0)), form().size());
    EXPECT_TRUE(window.contains(mark->rect()));
    EXPECT_EQ(mark->rect().bottom(), form().mapToGlobal(QPoint(0, ThirdRowY + GlyphHeight - 1)).y());
    EXPECT_EQ(mark->rect().height(), BaseMarkHeight);
    // Long numbers on both sides of the plus stretch the rows before the check that none of them
    // reaches the mark.
    type("123456789012345678901234567Z+1234567890123456789");
    for (const char* row : {"предыдущее число", "вводимое число", "результат"}) {
        ASSERT_TRUE(displayPartLabel(row));
        EXPECT_FALSE(displayPartLabel(row)->rect().intersects(mark->rect())) << row;
    }
    EXPECT_EQ(accessibleWindow()->childAt(mark->rect().center().x(), mark->rect().center().y()), mark);
}

TEST_F(AccessibilityTest, TheRadixDisablesTheDigitKeysItShutsOff)
{
    form().run(commands::setRadix(2));
    // In base 2 only the digits below 2 stay enabled; operator keys such as "плюс" don't depend on
    // the base.
    const std::vector<std::pair<const char*, bool>> enabled{{"0", true}, {"1", true}, {"2", false},
                                                            {"9", false}, {"плюс", true}};
    for (const auto& [name, on] : enabled)
        EXPECT_EQ(keyNamed(name)->state().disabled, !on) << name;
    // A marker text: an evaluation would write its result over it.
    findControl<QLineEdit>(form(), "resultTrace")->setText(QStringLiteral("untouched"));
    // The disabled key must still be found and still offer its action; only the effect of pressing
    // it is missing.
    pressByReader("2");
    // No command at all: nothing was evaluated.
    EXPECT_EQ(findControl<QLineEdit>(form(), "resultTrace")->text(), "untouched");
    EXPECT_EQ(read("вводимое число"), "0");
    // Going back to base 10 in the same window shows that the disabled state follows the current
    // radix both ways.
    form().run(commands::setRadix(10));
    EXPECT_FALSE(keyNamed("9")->state().disabled);
}

TEST_F(AccessibilityTest, ControlsWithoutAMeaningfulCaptionHaveNames)
{
    // These are real widgets, so each is queried directly instead of through the window's
    // children. A letter key's value is its index plus 10: key 0 is a, 10, and key 19 is t, 29.
    const std::vector<std::pair<QWidget*, const char*>> named{
        {letterDigitKey(form(), 0), "цифра a, 10"}, {letterDigitKey(form(), 19), "цифра t, 29"},
        {findControl<QSlider>(form(), "cellSlider"), "ячейка памяти"}, {findControl<QPushButton>(form(), "reciprocalButton"), "обратное число"},
        {findControl<QPushButton>(form(), "commonLogButton"), "десятичный логарифм"}, {findControl<QLineEdit>(form(), "stepsBackField"), "шагов назад"},
    };
    for (const auto& [control, name] : named) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(name)) << control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace velkor::testing
