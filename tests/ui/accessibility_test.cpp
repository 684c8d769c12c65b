// What a screen reader finds in the main window through Qt's accessibility:
// the skinned keys as push buttons that can be pressed, the register rows
// and the operator sign as labels that read what is drawn.

#include <QAccessible>
#include <QSlider>

#include "tests/ui/main_window_fixture.h"
#include "ui/main/letter_digit_button.h"
#include "ui/main/main_window_accessible.h"
#include "calculator_test_access.h"

namespace velkor::testing {
namespace {

class AccessibilityTest : public MainWindowTest {
protected:
    QAccessibleInterface* Window() { return QAccessible::queryAccessibleInterface(&form()); }

    // The children a reader sees with the given role, by name.
    QAccessibleInterface* Find(QAccessible::Role role, const QString& name)
    {
        QAccessibleInterface* window = Window();
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            if (child && child->role() == role && child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }
    QAccessibleInterface* Key(const char* name) { return Find(QAccessible::Button, QString::fromUtf8(name)); }
    // The label described as the given display part.
    QAccessibleInterface* Label(const char* description)
    {
        QAccessibleInterface* window = Window();
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface* child = window->child(i);
            if (child && child->role() == QAccessible::StaticText &&
                child->text(QAccessible::Description) == QString::fromUtf8(description))
                return child;
        }
        return nullptr;
    }
    QString Read(const char* description)
    {
        QAccessibleInterface* label = Label(description);
        if (!label)
            return QStringLiteral("<no label>");
        QAccessibleTextInterface* text = label->textInterface();
        const QString name = label->text(QAccessible::Name);
        EXPECT_TRUE(text);
        if (text) {
            EXPECT_EQ(text->text(0, text->characterCount()), name);
        }
        return name;
    }
    void PressByReader(const char* name)
    {
        QAccessibleInterface* key = Key(name);
        ASSERT_TRUE(key) << "no key named " << name;
        ASSERT_TRUE(key->actionInterface());
        key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

TEST_F(AccessibilityTest, EveryKeyIsAPushButtonAtItsRectangle)
{
    const char* const names[KeyCount] = {"0",      "1",      "2",     "3",         "4",        "5",
                                         "6",      "7",      "8",     "9",         "Меню",     "Сброс",
                                         "плюс",   "минус",  "умножить", "разделить", "равно",  "точка",
                                         "смена знака", "Функции", "Основание", "CE"};
    for (int k = 0; k < KeyCount; ++k) {
        SCOPED_TRACE(names[k]);
        QAccessibleInterface* key = Key(names[k]);
        ASSERT_TRUE(key);
        EXPECT_EQ(key->parent(), Window());
        EXPECT_EQ(Window()->indexOfChild(key) >= 0 ? Window()->child(Window()->indexOfChild(key)) : nullptr, key);
        ASSERT_TRUE(key->actionInterface());
        EXPECT_EQ(key->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        const QPoint centre = form().mapToGlobal(KeyCentre(k));
        EXPECT_TRUE(key->rect().contains(centre));
        EXPECT_EQ(key->rect().size(), QSize(Keys[k].xTo - Keys[k].xFrom + 1, Keys[k].yTo - Keys[k].yFrom + 1));
        EXPECT_EQ(Window()->childAt(centre.x(), centre.y()), key);
    }
}

TEST_F(AccessibilityTest, PressingKeysCalculatesAndTheRowsReadWhatIsDrawn)
{
    PressByReader("7");
    PressByReader("плюс");
    PressByReader("2");
    EXPECT_EQ(Read("результат"), "9");
    EXPECT_EQ(Read("вводимое число"), "2");
    EXPECT_EQ(Read("предыдущее число"), "7");
    EXPECT_EQ(Read("знак действия"), "+");
    // The window drew the same: 9 in the result row, 2 in the entry row.
    EXPECT_TRUE(RowShows({GlyphSlotOfCell(9).value()}, RowEndX(), ThirdRowY));
    EXPECT_TRUE(RowShows({GlyphSlotOfCell(2).value()}, RowEndX(), SecondRowY));

    PressByReader("точка");
    PressByReader("5");
    PressByReader("смена знака");
    EXPECT_EQ(Read("вводимое число"), "-2.5");
    EXPECT_EQ(Read("результат"), "4.5");
    PressByReader("Сброс");
    EXPECT_EQ(Read("результат"), "0");
    EXPECT_EQ(Read("знак действия"), "");
    EXPECT_TRUE(Label("знак действия")->state().invisible);
}

TEST_F(AccessibilityTest, OneRowShowsOnlyTheEntry)
{
    Type("12");
    form().showOneRow();
    EXPECT_EQ(Read("вводимое число"), "12");
    EXPECT_EQ(Read("результат"), "");
    EXPECT_TRUE(Label("результат")->state().invisible);
    EXPECT_FALSE(Label("вводимое число")->state().invisible);
    EXPECT_EQ(Label("вводимое число")->rect().top(), form().mapToGlobal(QPoint(0, FirstRowY)).y());
}

TEST_F(AccessibilityTest, TheRadixDisablesTheDigitKeysItShutsOff)
{
    velkor::writableState(engine()).radix = 2;
    const std::vector<std::pair<const char*, bool>> enabled{{"0", true}, {"1", true}, {"2", false},
                                                            {"9", false}, {"плюс", true}};
    for (const auto& [name, on] : enabled)
        EXPECT_EQ(Key(name)->state().disabled, !on) << name;
    form().resultTrace->setText(QStringLiteral("untouched"));
    PressByReader("2");
    // No command at all: nothing was evaluated.
    EXPECT_EQ(form().resultTrace->text(), "untouched");
    EXPECT_EQ(Read("вводимое число"), "0");
    velkor::writableState(engine()).radix = 10;
    EXPECT_FALSE(Key("9")->state().disabled);
}

TEST_F(AccessibilityTest, ControlsWithoutAMeaningfulCaptionHaveNames)
{
    const std::vector<std::pair<QWidget*, const char*>> named{
        {form().letterDigitButtons[0], "цифра a, 10"}, {form().letterDigitButtons[19], "цифра t, 29"},
        {form().cellSlider, "ячейка памяти"}, {form().reciprocalButton, "обратное число"},
        {form().commonLogButton, "десятичный логарифм"}, {form().stepsBackField, "шагов назад"},
    };
    for (const auto& [control, name] : named) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(name)) << control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace velkor::testing
