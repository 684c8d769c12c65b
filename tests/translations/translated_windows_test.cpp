// Every window in the language the locale chose: run once under an English
// locale and once under a Russian one (VELKOR_EXPECTED_LANGUAGE says which
// the test expects). Under English no window, menu, message or accessible
// name shows a Cyrillic letter; under Russian the windows keep their own
// words.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/translations.h"
#include "tests/translations/translated_test_main.h"
#include "tests/windows_under_test.h"
#include "ui/common/engine_texts.h"
#include "ui/common/error_report.h"
#include "ui/common/window_behaviour.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/tape_model.h"
#include "ui/forms/tape_window.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_window.h"
#include "ui/skin/skin_layout.h"
#include "tests/find_control.h"

using velkor::findControl;

namespace velkor::test {
namespace {

// Reads the variable on each call. Every value other than "en", an unset variable included, counts
// as Russian.
bool englishExpected() { return qgetenv("VELKOR_EXPECTED_LANGUAGE") == "en"; }

QString u(const char* text) { return QString::fromUtf8(text); }

// The text in the expected language of a pair.
QString expected(const char* russian, const char* english)
{
    return englishExpected() ? u(english) : u(russian);
}

// True as soon as one character lies in U+0400 to U+04FF, so a mixed text such as
// "Velkor-калькулятор" counts too; an empty text does not.
bool hasCyrillic(const QString& text)
{
    // Static, so the pattern is built once and not for each of the hundreds of texts scanned.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(text).hasMatch();
}

// A text a user reads, and where it stands.
struct ShownText {
    // Names the window, widget and kind of text in a failure message; it plays no part in the
    // comparison.
    std::string where;
    QString text;
};

// Collects the accessible name and description of `face`, then goes down into its children. Each
// level adds the child's index to `where`, so ".../0/2" is the third child of the first one.
void collectAccessible(QAccessibleInterface* face, const std::string& where, std::vector<ShownText>& texts,
                       int depth = 0)
{
    // A null or invalid interface ends the walk, so callers may pass on a query's result
    // unchecked. The depth limit makes the recursion end even if a hierarchy leads back to itself:
    // levels 0 to 12 are read, level 13 is not.
    if (!face || !face->isValid() || depth > 12)
        return;
    texts.push_back({where + " (accessible name)", face->text(QAccessible::Name)});
    texts.push_back({where + " (accessible description)", face->text(QAccessible::Description)});
    // The children that are no widgets of their own (the main window's
    // display parts, its drawn keys); a widget child is walked as a widget.
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        // A child without a QObject behind it is followed, and the order of the tests keeps
        // isWidgetType() from being called on a null object. Widgets are left out because textsOf
        // starts a walk of its own for each.
        if (child && child->isValid() && !(child->object() && child->object()->isWidgetType()))
            collectAccessible(child, where + "/" + std::to_string(i), texts, depth + 1);
    }
}

// Collects the texts of the actions and, through each submenu, of the actions below it. It has no
// depth limit, so it relies on no menu containing itself.
void collectActions(const QList<QAction*>& actions, const std::string& where, std::vector<ShownText>& texts)
{
    for (QAction* action : actions) {
        const std::string at = where + "/" + action->objectName().toStdString() + " (action)";
        texts.push_back({at, action->text()});
        // QAction derives the tooltip from the action's text when none was set, so one wrong word
        // may be reported twice.
        texts.push_back({at, action->toolTip()});
        texts.push_back({at, action->statusTip()});
        texts.push_back({at, action->whatsThis()});
        if (QMenu* menu = action->menu()) {
            texts.push_back({at + " (menu title)", menu->title()});
            collectActions(menu->actions(), at, texts);
        }
    }
}

// Every text of `window` and of all its widgets, menus and actions.
std::vector<ShownText> textsOf(QWidget* window)
{
    std::vector<ShownText> texts;
    // The search covers all levels below the window but not the window itself, which is therefore
    // put in front. Dialogs owned by the window are found too, even while hidden.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // A widget without an object name is listed under its class name, so that its failures can
        // still be placed.
        const std::string where = window->metaObject()->className() + std::string("/") +
                                  (widget->objectName().isEmpty() ? widget->metaObject()->className()
                                                                  : widget->objectName().toStdString());
        texts.push_back({where + " (window title)", widget->windowTitle()});
        texts.push_back({where + " (tooltip)", widget->toolTip()});
        texts.push_back({where + " (status tip)", widget->statusTip()});
        texts.push_back({where + " (what's this)", widget->whatsThis()});
        texts.push_back({where + " (accessible name)", widget->accessibleName()});
        texts.push_back({where + " (accessible description)", widget->accessibleDescription()});
        // These casts add texts that only some classes have. A new widget class that keeps its
        // text elsewhere needs a branch here, or the language checks may not see that text.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.push_back({where, button->text()});
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts.push_back({where, label->text()});
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            texts.push_back({where, field->text()});
            texts.push_back({where + " (placeholder)", field->placeholderText()});
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            texts.push_back({where, memo->toPlainText()});
        if (auto* menu = qobject_cast<QMenu*>(widget))
            texts.push_back({where + " (menu title)", menu->title()});
        // A menu's entries may be collected both from the menu as a widget and through the action
        // that opens it. Repeats do no harm, since the texts are only scanned and counted against
        // lower bounds.
        collectActions(widget->actions(), where, texts);
        collectAccessible(QAccessible::queryAccessibleInterface(widget), where, texts);
    }
    return texts;
}

// Gives each test new windows and records every error report raised while they exist. A test that
// expects no report need not say so, because TearDown fails on any that was recorded.
class TranslatedWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the windows are made, so a report during their construction is recorded
        // as well. The lambda holds `this`, so it must be replaced before the fixture goes away;
        // the report's caption is dropped.
        previous_ = setReportPresenter([this](const QString&, const QString& text) { reports_ << text; });
        createTestWindows();
    }

    void TearDown() override
    {
        // The windows go while the recorder is still in place, so a report raised by their
        // destruction also reaches the check below.
        destroyTestWindows();
        setReportPresenter(previous_);
        EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
    }

    // Runs `whileOpen` once `dialog` is up inside the modal loop that
    // `open` starts, then closes it.
    static void whileOpen(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& whileUp)
    {
        bool ran = false;
        // Queued before open() is called, because open() returns only after the dialog closes. The
        // timer fires once the modal loop handles events, and with the dialog as context it does
        // not fire if the dialog is destroyed first.
        QTimer::singleShot(0, dialog, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            whileUp();
            ran = true;
            // The qualified name calls QDialog's own done() and passes by any override in the
            // dialog's class, so closing here does not depend on what that class does on closing.
            dialog->QDialog::done(QDialog::Rejected);
        });
        open();
        // Without this, a button that opened nothing would go unnoticed, since the checks inside
        // whileUp would simply not run.
        EXPECT_TRUE(ran);
    }

    // Every window with every text it can show at rest: the main window
    // with all its groups and its fields, the help and the about text, the
    // dialogs while they are open.
    std::vector<ShownText> everyWindowsTexts()
    {
        std::vector<ShownText> texts;
        // Appends one window's texts to the common list; the lambdas for the open dialogs below
        // use it too.
        const auto add = [&texts](QWidget* window) {
            const std::vector<ShownText> more = textsOf(window);
            texts.insert(texts.end(), more.begin(), more.end());
        };
        MainWindow* main = windows().mainWindow();
        main->resize(840, 600);
        main->show();
        // Lets the pending show and layout events take effect before the texts are read.
        QApplication::processEvents();
        add(main);
        // These windows are not shown here: textsOf reads properties of the widgets, which exist
        // without a visible window.
        for (QWidget* window : std::initializer_list<QWidget*>{windows().menuWindow(), windows().graphWindow(),
                                                               windows().graphField(),
                                                               windows().fractionCalculator(),
                                                               windows().triangleWindow()})
            add(window);
        // The dialog is run directly here, while the settings, help and about texts below are
        // reached through the buttons that open them.
        whileOpen(windows().radixDialog(), [] { windows().radixDialog()->exec(); },
                  [&] { add(windows().radixDialog()); });
        PlotSettingsDialog* settings = findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog");
        whileOpen(settings, [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); }, [&] { add(settings); });
        // Both buttons open the same box but fill it with different texts, so it is collected once
        // for each.
        for (QPushButton* opener : {findControl<QPushButton>(*windows().menuWindow(), "helpButton"), findControl<QPushButton>(*windows().menuWindow(), "aboutButton")})
            whileOpen(windows().aboutBox(), [opener] { opener->click(); }, [&] { add(windows().aboutBox()); });
        // The tape window with a line of each operator that has a word.
        TapeModel tape;
        // The result is a fixed "1" for every operator and not what 6 and 3 would give. What
        // matters is the word written between the numbers, as in "6 XOR 3".
        for (const char op : {'|', 'X', '&', 'S'})
            tape.append({tapeLineText({QStringLiteral("6"), QStringLiteral("3")}, {op}, QStringLiteral("1"), 10), 1.0,
                         10});
        // Declared after the tape and so destroyed before it; the model outlives the window built
        // on it.
        TapeWindow tapeWindow(tape);
        tapeWindow.show();
        add(&tapeWindow);
        // textsOf has no branch for item views, so the lines are read from the model itself.
        for (int row = 0; row < tape.rowCount(); ++row)
            texts.push_back({"tape line " + std::to_string(row), tape.data(tape.index(row)).toString()});
        return texts;
    }

    // Filled by the presenter that SetUp installs. A test that provokes a report on purpose must
    // clear this list or install another presenter, or TearDown fails.
    QStringList reports_;

private:
    // The presenter that was in place before SetUp, put back by TearDown.
    ReportPresenter previous_;
};

TEST_F(TranslatedWindowsTest, TheLocaleChoseTheLanguage)
{
    // An ASSERT, because the next line dereferences the pointer. It starts as null, and main()
    // points it at its own translations object, which lives until all tests have run.
    ASSERT_NE(startTranslations, nullptr);
    EXPECT_EQ(startTranslations->language(), englishExpected() ? Language::English : Language::Russian);
}

// Each window's title and a text of each, in the language expected.
TEST_F(TranslatedWindowsTest, EveryWindowSpeaksTheLanguage)
{
    // `shown` is a function, so building the table touches no window: each text is fetched in the
    // loop below, from the windows SetUp made. Temporary objects, such as the tape window, live
    // only for the length of one call.
    struct Case {
        const char* what;
        std::function<QString()> shown;
        const char* russian;
        const char* english;
    };
    const Case cases[] = {
        {"main window title", [] { return windows().mainWindow()->windowTitle(); },
         "Velkor-калькулятор. Версия 2.0 и выше.", "Velkor calculator. Version 2.0 and later."},
        {"menu window title", [] { return windows().menuWindow()->windowTitle(); }, "Меню и настройки",
         "Menu and settings"},
        {"menu window, exit", [] { return findControl<QPushButton>(*windows().menuWindow(), "exitButton")->text(); }, "Выход", "Exit"},
        {"menu window, triangles", [] { return findControl<QPushButton>(*windows().menuWindow(), "trianglesButton")->text(); }, "Треугольники",
         "Triangles"},
        {"graph window title", [] { return windows().graphWindow()->windowTitle(); }, "Графики функций",
         "Function graphs"},
        {"graph window, draw", [] { return findControl<QPushButton>(*windows().graphWindow(), "drawButton")->text(); },
         "Рисовать выбранную функцию:", "Draw the chosen function:"},
        {"graph window, the function's kind", [] { return findControl<QLabel>(*windows().graphWindow(), "functionKindLabel")->text(); },
         "Линейная", "Linear"},
        {"graph field title", [] { return windows().graphField()->windowTitle(); }, "Поле графика", "Graph field"},
        {"graph field, its menu", [] { return findControl<QAction>(*windows().graphField(), "copyPictureAction")->text(); },
         "Скопировать рисунок", "Copy picture"},
        {"graph settings title", [] { return findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog")->windowTitle(); },
         "Настройки графика", "Graph settings"},
        {"graph settings, sine", [] { return findControl<QRadioButton>(*findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog"), "sineButton")->text(); },
         "Синусоида", "Sine wave"},
        {"radix dialog title", [] { return windows().radixDialog()->windowTitle(); }, "Необходимо кое-что ввести!",
         "Something needs entering!"},
        {"radix dialog, its field", [] { return findControl<QLineEdit>(*windows().radixDialog(), "radixField")->accessibleName(); },
         "основание системы счисления", "number base"},
        {"radix dialog, cancel", [] { return findControl<QPushButton>(*windows().radixDialog(), "cancelButton")->text(); }, "Оставить как есть",
         "Leave as it is"},
        {"fraction calculator title", [] { return windows().fractionCalculator()->windowTitle(); },
         "Дробный калькулятор. Приложение к velkor-калькулятор.",
         "Fraction calculator. A companion to the velkor calculator."},
        {"fraction calculator, calculate", [] { return findControl<QPushButton>(*windows().fractionCalculator(), "calculateButton")->text(); },
         "Считать!", "Calculate!"},
        {"fraction calculator, copy tooltip",
         [] { return findControl<QToolButton>(*windows().fractionCalculator(), "resultToFirstButton")->toolTip(); }, "Результат в первую дробь",
         "Result to the first fraction"},
        {"triangle solver title", [] { return windows().triangleWindow()->windowTitle(); },
         "Решение треугольников. Приложение к velkor-калькулятор.",
         "Solving triangles. A companion to the velkor calculator."},
        {"triangle solver, solve", [] { return findControl<QPushButton>(*windows().triangleWindow(), "solveButton")->text(); }, "Решить", "Solve"},
        {"triangle solver, its hint", [] { return findControl<QLabel>(*windows().triangleWindow(), "messageLabel")->text(); },
         "Введите три величины, среди них хотя бы одну сторону, и нажмите «Решить».",
         "Enter three values, at least one of them a side, and press “Solve”."},
        {"about box title", [] { return windows().aboutBox()->windowTitle(); }, "Помощь", "Help"},
        {"menu window, tape", [] { return findControl<QPushButton>(*windows().menuWindow(), "tapeButton")->text(); }, "Лента", "Tape"},
        {"tape window title", [] { TapeModel tape; return TapeWindow(tape).windowTitle(); }, "Лента вычислений",
         "Calculation tape"},
        {"a tape line's operator", [] { return tapeLineText({QStringLiteral("6"), QStringLiteral("3")}, {'X'},
                                                             QStringLiteral("5"), 10); },
         "6 нИЛИ 3 = 5", "6 XOR 3 = 5"},
    };
    // Both sides are turned into UTF-8 std::string, which GoogleTest can print when they differ. A
    // mismatch does not stop the loop, so one run lists every wrong text.
    for (const Case& c : cases)
        EXPECT_EQ(c.shown().toStdString(), expected(c.russian, c.english).toStdString()) << c.what;
}

// What the help and the about text say, and what closes them.
TEST_F(TranslatedWindowsTest, TheHelpAndTheAboutTextSpeakTheLanguage)
{
    AboutBox* box = windows().aboutBox();
    // The checks have to run while the box is up, because the button decides what it shows: the
    // table above finds the title "Help" on the box before it is opened, and here the title is a
    // longer one.
    TranslatedWindowsTest::whileOpen(box, [] { findControl<QPushButton>(*windows().menuWindow(), "helpButton")->click(); }, [&] {
        EXPECT_EQ(box->windowTitle(), expected("О программе и её замечательном и неповторимом авторе",
                                               "About the program and its wonderful, inimitable author"));
        EXPECT_TRUE(findControl<QPlainTextEdit>(*box, "textField")->toPlainText().startsWith(
            expected("Красивый velkor-калькулятор.", "The beautiful velkor calculator.")));
        EXPECT_TRUE(findControl<QPlainTextEdit>(*box, "textField")->toPlainText().contains(expected("КЛАВИАТУРА", "KEYBOARD")));
        EXPECT_EQ(findControl<QPushButton>(*box, "okButton")->text(), expected("Закрыть", "Close"));
        EXPECT_EQ(findControl<QPlainTextEdit>(*box, "textField")->accessibleName(), expected("помощь", "help"));
    });
    // Opens the same box a second time, now for the other text. The accessible name must change
    // from "help" to "about the program" with it, so nothing may be left over from the first
    // opening.
    TranslatedWindowsTest::whileOpen(box, [] { findControl<QPushButton>(*windows().menuWindow(), "aboutButton")->click(); }, [&] {
        EXPECT_TRUE(findControl<QPlainTextEdit>(*box, "textField")->toPlainText().startsWith(
            expected("Автор: команда velkor-calc.", "Author: the velkor-calc team.")));
        EXPECT_EQ(findControl<QPlainTextEdit>(*box, "textField")->accessibleName(), expected("о программе", "about the program"));
    });
}

// Under English not one Cyrillic letter in any window, menu, field, tooltip
// or accessible name; under Russian every window still shows its Russian
// words.
TEST_F(TranslatedWindowsTest, NoWindowShowsAWordOfTheOtherLanguage)
{
    const std::vector<ShownText> texts = everyWindowsTexts();
    // Guards against an empty success: had the collection found nothing, the English run would
    // meet no Cyrillic letter and pass.
    ASSERT_GT(texts.size(), 200u);
    int cyrillic = 0;
    for (const ShownText& shown : texts) {
        if (!hasCyrillic(shown.text))
            continue;
        ++cyrillic;
        // Adds a failure for each text and goes on, so a single run names every place that is
        // still untranslated.
        if (englishExpected())
            ADD_FAILURE() << shown.where << ": " << shown.text.toStdString();
    }
    if (!englishExpected()) {
        // Under Russian the count must reach at least 151. This also shows that the scan does
        // recognise Cyrillic in the collected texts, on which the English run relies.
        EXPECT_GT(cyrillic, 150) << "the Russian windows show their Russian texts";
    }
}

// The messages a window shows when it refuses what was typed, the engine's
// among them, in the language expected.
TEST_F(TranslatedWindowsTest, RefusalsSpeakTheLanguage)
{
    FractionCalculator* fractions = windows().fractionCalculator();
    // Only the first denominator is changed; the other fields keep what they start with. click()
    // works on an enabled button even when its window is not shown.
    findControl<QLineEdit>(*fractions, "firstDenominatorField")->setText(QStringLiteral("0"));
    findControl<QPushButton>(*fractions, "calculateButton")->click();
    // The refusal is expected in the result field itself. If it went out as an error report
    // instead, TearDown would fail as well.
    EXPECT_EQ(findControl<QLineEdit>(*fractions, "decimalResultField")->text(),
              expected("неверный формат дроби (деление на нуль?)", "invalid fraction format (division by zero?)"));
    // Now the input is no number at all, and the message must name the field. That name is
    // translated too: "знаменатель 1" becomes "denominator 1" inside the sentence.
    findControl<QLineEdit>(*fractions, "firstDenominatorField")->setText(QStringLiteral("x"));
    findControl<QPushButton>(*fractions, "calculateButton")->click();
    EXPECT_EQ(findControl<QLineEdit>(*fractions, "decimalResultField")->text(),
              expected("В поле «знаменатель 1» не целое число.", "The field “denominator 1” does not hold an integer."));

    TriangleWindow* triangles = windows().triangleWindow();
    findControl<QLineEdit>(*triangles, "sideAField")->setText(QStringLiteral("1"));
    findControl<QLineEdit>(*triangles, "sideBField")->setText(QStringLiteral("1"));
    // Sides 1, 1 and 5 cannot close, since 5 is not less than 1 + 1 = 2.
    findControl<QLineEdit>(*triangles, "sideCField")->setText(QStringLiteral("5"));
    findControl<QPushButton>(*triangles, "solveButton")->click();
    EXPECT_EQ(findControl<QLabel>(*triangles, "messageLabel")->text(),
              expected("Таких сторон у треугольника не бывает: каждая сторона должна быть меньше суммы двух других.",
                       "A triangle cannot have such sides: every side must be shorter than the sum of the other two."));
    // Sides a and b stay 1. With c = -1 the sum rule is broken as well, as a = 1 is not less than
    // b + c = 0, so this also fixes the order: the sign of a side is reported before the sum.
    findControl<QLineEdit>(*triangles, "sideCField")->setText(QStringLiteral("-1"));
    findControl<QPushButton>(*triangles, "solveButton")->click();
    EXPECT_EQ(findControl<QLabel>(*triangles, "messageLabel")->text(),
              expected("Сторона c должна быть больше 0.", "Side c must be greater than 0."));
    findControl<QPushButton>(*triangles, "clearButton")->click();
    for (QLineEdit* field : {findControl<QLineEdit>(*triangles, "sideAField"), findControl<QLineEdit>(*triangles, "sideBField"), findControl<QLineEdit>(*triangles, "sideCField")})
        field->setText(QStringLiteral("3"));
    // Three sides of 3 give three angles of 60°, hence "acute" and "equilateral".
    findControl<QPushButton>(*triangles, "solveButton")->click();
    EXPECT_EQ(findControl<QLineEdit>(*triangles, "angleKindField")->text(), expected("остроугольный", "acute"));
    EXPECT_EQ(findControl<QLineEdit>(*triangles, "sideKindField")->text(), expected("равносторонний", "equilateral"));

    GraphWindow* graphs = windows().graphWindow();
    // The first coefficient is a valid number and the second is not; the message must quote only
    // the "z".
    findControl<QLineEdit>(*graphs, "coefficientsField")->setText(QStringLiteral("1;z"));
    findControl<QPushButton>(*graphs, "enterCoefficientsButton")->click();
    EXPECT_EQ(findControl<QLineEdit>(*graphs, "coefficientsHistoryField")->text(),
              expected("Коэффициент «z» не число: введите числа через «;».",
                       "The coefficient “z” is not a number: enter numbers separated by “;”."));
}

// The engine's texts, composed ones with their values, as a user reads them.
TEST_F(TranslatedWindowsTest, TheEnginesTextsSpeakTheLanguage)
{
    // `engine` is the input and also the text expected under Russian, so in that language
    // engineText must return its argument unchanged.
    struct Case {
        const char* engine;
        const char* english;
    };
    // Composed sentences must carry their values over: -180.5 and 31 reappear as they were, while
    // a field name inside a sentence, "угол B", has to be translated along with it.
    const Case cases[] = {
        {"Целочисленное деление на ноль", "Integer division by zero"},
        {"Тангенс 90° не определён.", "The tangent of 90° is not defined."},
        {"Котангенс -180.5° не определён.", "The cotangent of -180.5° is not defined."},
        {"В поле «угол B» не число.", "The field “angle B” does not hold a number."},
        {"Угол A должен быть больше 0° и меньше 180°.", "Angle A must be greater than 0° and less than 180°."},
        {"Сумма углов A и C должна быть меньше 180°.", "The sum of the angles A and C must be less than 180°."},
        {"Такого треугольника нет: сторона b слишком коротка, чтобы замкнуть треугольник.",
         "There is no such triangle: side b is too short to close the triangle."},
        {"Синусоида", "Sine wave"},
        {"Сохранённое вычисление не восстановлено: основание 31 вне пределов от 2 до 30.",
         "The kept calculation was not restored: base 31 is outside 2 to 30."},
        {"Сохранённое вычисление не восстановлено: ячейки 50 нет.",
         "The kept calculation was not restored: there is no cell 50."},
        // A text the engine does not write stays as it is.
        {"Нечто неизвестное", "Нечто неизвестное"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engineText(c.engine).toStdString(), expected(c.engine, c.english).toStdString()) << c.engine;
}

// The worded keys are pictures: in English each is drawn from its English
// twin (but/en/), in Russian from the skin's own file, pixel for pixel.
TEST_F(TranslatedWindowsTest, TheWordedKeysShowTheLanguagesWords)
{
    MainWindow* main = windows().mainWindow();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    // The pointer away from the keys: every key in its normal look.
    QTest::mouseMove(main, QPoint(main->width() - 2, main->height() - 2));
    // The move of the pointer may cause a repaint, which has to be done before the window is
    // grabbed.
    QApplication::processEvents();
    // The window and the key pictures are converted to the same format, since images of different
    // formats do not compare equal. The places below are widget coordinates used as pixels of the
    // grab, which holds at a device pixel ratio of 1.
    const QImage window = main->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (const KeyLayout& key : KeyLayouts) {
        // Keys without an English label are passed over in both languages.
        if (key.englishLabel.empty())
            continue;
        // The file of the key's normal look; a key drawn as hovered or pressed would not match it,
        // which is why the pointer was moved away. The English file name is derived from this one.
        const std::string own = keySkinFile(key.skinId, LookNormal);
        const std::string file = englishExpected() ? englishKeySkinFile(own) : own;
        const QImage drawn = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
        // An unreadable file gives a null image, whose size would make the comparison below
        // meaningless; the message names the file.
        ASSERT_FALSE(drawn.isNull()) << file;
        // Without its lowest row, which the key below may cover ("Сброс"
        // ends on the top row of "Функции").
        const QRect place(key.xFrom, main->keypadTop() + key.yFrom, drawn.width(), drawn.height() - 1);
        // The key's vertical place is counted from the top of the keypad, so keypadTop() is added
        // to it. A picture of 40 by 30 pixels would be compared over its upper 40 by 29.
        EXPECT_EQ(window.copy(place), drawn.copy(0, 0, place.width(), place.height()))
            << file << " at " << place.x() << "," << place.y();
    }
}

// The error report is a message box of the main window, its text and its
// button in the language expected.
TEST_F(TranslatedWindowsTest, TheErrorBoxSpeaksTheLanguage)
{
    // Puts the real message box in place of the fixture's recorder, which is kept so that it can
    // be put back below.
    const ReportPresenter recorder = setReportPresenter(widgets::errorBoxOf(windows().mainWindow()));
    windows().mainWindow()->show();
    QString text, caption, button;
    // Queued before the fault is raised, because the box blocks in its own event loop until it is
    // closed from here. The wait of up to 5 seconds ends once a message box is the active modal
    // widget.
    QTimer::singleShot(0, windows().mainWindow(), [&] {
        (void)QTest::qWaitFor(
            [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, 5000);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test. The three strings then stay empty
        // and the comparisons at the end fail too.
        ASSERT_NE(box, nullptr);
        // The texts are copied out while the box is open and compared only after guarded() has
        // returned.
        text = box->text();
        caption = box->windowTitle();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            button = ok->text();
        // Closing the box ends its event loop, and only then can guarded() return.
        box->done(QMessageBox::Ok);
    });
    // A fault the engine reports in its own words, through the one guarded
    // path every handler takes.
    guarded([] { throw std::domain_error("Тангенс 90° не определён."); });
    // The recorder is back before TearDown, so a report raised while the windows are destroyed is
    // recorded and opens no box that nobody would close.
    setReportPresenter(recorder);
    EXPECT_EQ(caption, QStringLiteral("velkor-calc"));
    // The exception carries the Russian sentence in either language, so under English the
    // translation must happen between the throw and the box.
    EXPECT_EQ(text, expected("Тангенс 90° не определён.", "The tangent of 90° is not defined."));
    // A button's text may carry "&" to mark its shortcut letter, so "&OK" and "OK" both pass; the
    // word is the same in both languages.
    EXPECT_EQ(button.remove(QLatin1Char('&')), QStringLiteral("OK"));
}

}  // namespace
}  // namespace velkor::test
