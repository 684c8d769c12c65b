// The tape window, driven through its list, keys, context menu and buttons,
// with the clipboard, the file it writes and the boxes it opens read back.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>

#include "ui/common/error_report.h"
#include "ui/common/window_support.h"
#include "ui/forms/tape_model.h"
#include "ui/forms/tape_window.h"

// Failures show the texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace velkor::test {
namespace {

// Turns UTF-8 literals into QString, since the expected texts hold Cyrillic letters and the signs
// × and ÷.
QString utf8(const char* text) { return QString::fromUtf8(text); }

// Text and result are given separately and nothing compares them, so a test must keep them in step
// itself: "ff + 1 = 100 (16)" goes with 256, the value of 100 in base 16.
TapeLine line(const char* text, double result, int base = 10) { return {utf8(text), result, base}; }

// Lines "1 + 1 = 2", "2 + 1 = 3", ... with their results.
QList<TapeLine> countingLines(int count, int first = 1)
{
    // Each line begins with its own number, so the text at either end of the tape tells which
    // lines were dropped.
    QList<TapeLine> lines;
    for (int n = first; n < first + count; ++n)
        lines.append({QStringLiteral("%1 + 1 = %2").arg(n).arg(n + 1), double(n + 1), 10});
    return lines;
}

// Opening for writing empties a file that exists. Empty bytes count as success too, since 0
// written equals a size of 0; one test makes its empty file that way.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Holds a tape and a window that shows it. Tests change the tape through tape_ and look at the
// outcome through list_ and the buttons, or work the window and look at tape_. While a test runs,
// error reports are collected instead of presented, and one left over at the end fails the test.
class TapeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The presenter is set for the whole program and this one captures the fixture, so the
        // former one is kept here and put back in TearDown.
        previous_ = setReportPresenter([this](const QString&, const QString& text) { reports_ << text; });
        window_ = std::make_unique<TapeWindow>(tape_);
        list_ = window_->findChild<QListView*>(QStringLiteral("lineList"));
        saveButton_ = window_->findChild<QPushButton*>(QStringLiteral("saveButton"));
        clearButton_ = window_->findChild<QPushButton*>(QStringLiteral("clearButton"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use these three
        // pointers without checking them.
        ASSERT_TRUE(list_ && saveButton_ && clearButton_);
    }

    void TearDown() override
    {
        // The window goes first, while the collecting presenter is still in place, so a report
        // made as it closes down is caught as well. The check comes last for the same reason.
        window_.reset();
        setReportPresenter(previous_);
        EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
    }

    void showWindow()
    {
        window_->show();
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on with
        // the failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }

    // Shows the window with the keyboard in its list.
    void focusList()
    {
        showWindow();
        // A widget has the focus only in the active window, so the window is activated before the
        // list is asked to take the keyboard, and the wait covers both.
        window_->activateWindow();
        list_->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return list_->hasFocus(); }, 5000));
    }

    // The index comes straight from tape_, which works because the list shows that very model.
    // With a proxy model between them it would have to be mapped first.
    void selectRow(int row) { list_->setCurrentIndex(tape_.index(row)); }

    // Reads through the list's own model, as the view does, so comparing it with tape_.lines()
    // checks two separate paths.
    QStringList shownLines() const
    {
        QStringList lines;
        for (int row = 0; row < list_->model()->rowCount(); ++row)
            lines << list_->model()->index(row, 0).data().toString();
        return lines;
    }

    // Runs `answer` with the message box that `open` opens, once it is up;
    // a box left open is closed so that the test cannot hang.
    static void answerBox(const std::function<void()>& open, const std::function<void(QMessageBox*)>& answer)
    {
        bool answered = false;
        // Queued before open() because open() does not return while the box is up; the timer then
        // fires inside the box's event loop.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            // The box may not be up when the timer fires, so this looks again for up to 5 seconds.
            // The condition also stores the box it finds.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr; },
                5000));
            if (!box)
                return;
            answer(box);
            answered = true;
            if (box->isVisible()) {
                ADD_FAILURE() << "the box is still open after the answer";
                box->done(QMessageBox::Cancel);
            }
        });
        open();
        // Fails when no box came up, so a question that is silently skipped does not pass.
        EXPECT_TRUE(answered);
    }

    // Declared before window_, which is built on it, so the tape is made first and destroyed last.
    TapeModel tape_;
    std::unique_ptr<TapeWindow> window_;
    // This and the two buttons belong to window_ and are gone once TearDown resets it.
    QListView* list_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QStringList reports_;

private:
    ReportPresenter previous_;
};

// ---- the lines

TEST(TapeLineText, ReadsAsFoldedWithTheDisplaysSignsAndNamesAnotherBase)
{
    // A line takes one operand more than it has operators. Its result is passed in as text,
    // already worked out; the function only puts the line together.
    struct Case {
        QStringList operands;
        QList<char> operators;
        const char* result;
        int base;
        const char* line;
    };
    // Operations read strictly from left to right, without precedence: 12 + 5 × 3 is 17 × 3 = 51,
    // not 27. In base 30 the digit t is 29, so t + 1 × 2 is 30 × 2 = 60, written 20. Base 10 goes
    // unnamed, while other bases follow in brackets.
    const Case cases[] = {
        {{"12", "5", "3"}, {'+', '*'}, "51", 10, "12 + 5 × 3 = 51"},
        {{"ff", "1"}, {'+'}, "100", 16, "ff + 1 = 100 (16)"},
        {{"9", "4"}, {'-'}, "5", 10, "9 - 4 = 5"},
        {{"1", "3"}, {'/'}, "0.33333333", 10, "1 ÷ 3 = 0.33333333"},
        {{"-2.5", "-4"}, {'*'}, "10", 10, "-2.5 × -4 = 10"},
        {{"6", "3"}, {'&'}, "2", 10, "6 И 3 = 2"},
        {{"101", "10"}, {'|'}, "111", 2, "101 ИЛИ 10 = 111 (2)"},
        {{"6", "3"}, {'X'}, "5", 10, "6 нИЛИ 3 = 5"},
        {{"1", "4"}, {'S'}, "16", 10, "1 сдвиг 4 = 16"},
        {{"17", "5"}, {'M'}, "2", 10, "17 mod 5 = 2"},
        {{"t", "1", "2"}, {'+', '*'}, "20", 30, "t + 1 × 2 = 20 (30)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tapeLineText(c.operands, c.operators, utf8(c.result), c.base), utf8(c.line));
    // Two operands leave room for one operator, so a second is refused.
    EXPECT_THROW(tapeLineText({"1", "2"}, {'+', '-'}, "3", 10), std::invalid_argument);
    // Here the counts agree and the operator is the one thing wrong: '?' has no sign to show.
    EXPECT_THROW(tapeLineText({"1", "2"}, {'?'}, "3", 10), std::invalid_argument);
}

TEST_F(TapeWindowTest, ShowsTheLinesOldestFirstAndKeepsThemForTheSavedState)
{
    const QList<TapeLine> saved{line("12 + 5 × 3 = 51", 51), line("ff + 1 = 100 (16)", 256, 16)};
    tape_.setLines(saved);
    tape_.append(line("1 ÷ 4 = 0.25", 0.25));
    EXPECT_EQ(shownLines(), (QStringList{utf8("12 + 5 × 3 = 51"), utf8("ff + 1 = 100 (16)"), utf8("1 ÷ 4 = 0.25")}));
    QList<TapeLine> expected = saved;
    expected.append(line("1 ÷ 4 = 0.25", 0.25));
    EXPECT_EQ(tape_.lines(), expected);
    // The result is kept as a number beside the text: 256, although the line reads 100, with its
    // base under a role of its own.
    EXPECT_EQ(list_->model()->index(1, 0).data(TapeModel::ResultRole).toDouble(), 256.0);
    EXPECT_EQ(list_->model()->index(1, 0).data(TapeModel::BaseRole).toInt(), 16);
}

TEST_F(TapeWindowTest, KeepsTheNewestThousandLines)
{
    tape_.setLines(countingLines(1200));
    ASSERT_EQ(tape_.rowCount(), 1000);
    EXPECT_EQ(tape_.lines().front().text, QStringLiteral("201 + 1 = 202"));
    EXPECT_EQ(tape_.lines().back().text, QStringLiteral("1200 + 1 = 1201"));

    tape_.setLines(countingLines(1000));
    tape_.append(line("a", 1));
    tape_.append(line("b", 2));
    EXPECT_EQ(list_->model()->rowCount(), 1000);
    EXPECT_EQ(tape_.lines().front().text, QStringLiteral("3 + 1 = 4"));
    // From row 997 on, the last three of the 1000 rows: the two new lines follow the old last one
    // in order.
    EXPECT_EQ(shownLines().mid(997), (QStringList{QStringLiteral("1000 + 1 = 1001"), "a", "b"}));
    // The current line is still the newest, though rows were taken away above it.
    EXPECT_EQ(list_->currentIndex().row(), 999);
}

TEST_F(TapeWindowTest, TheNewestLineIsCurrentAndScrolledTo)
{
    tape_.setLines(countingLines(300));
    showWindow();
    QScrollBar* bar = list_->verticalScrollBar();
    // Without this the waits below would prove nothing: in a list that needs no scrolling, value
    // and maximum are both 0.
    ASSERT_GT(bar->maximum(), 0) << "the lines fill more than the list";
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 5000));
    // Moves away from the end, so only the append can bring the list back there.
    bar->setValue(0);
    tape_.append(line("7 × 6 = 42", 42));
    // The 301st line, counted from 0.
    EXPECT_EQ(list_->currentIndex().row(), 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }, 5000));
    const QRect newest = list_->visualRect(tape_.index(300));
    // The scroll bar at its end does not by itself show that the last row is whole, so its
    // rectangle is checked against the visible area.
    EXPECT_TRUE(list_->viewport()->rect().contains(newest)) << "the newest line shows whole";
    EXPECT_FALSE(list_->viewport()->rect().intersects(list_->visualRect(tape_.index(0))));
}

// ---- the result into the entry

TEST_F(TapeWindowTest, EnterAndADoubleClickAskForTheLinesResult)
{
    tape_.setLines({line("12 + 5 × 3 = 51", 51), line("ff + 1 = 100 (16)", 256, 16), line("1 ÷ 4 = 0.25", 0.25)});
    focusList();
    QSignalSpy chosen(window_.get(), &TapeWindow::resultChosen);

    // The rows are taken out of order, so a result picked by position in the sequence would not
    // match.
    selectRow(1);
    QTest::keyClick(list_, Qt::Key_Return);
    selectRow(0);
    QTest::keyClick(list_, Qt::Key_Enter);
    // A double click: its first press and release, then the second press.
    const QRect third = list_->visualRect(tape_.index(2));
    // The list's rows are drawn in its viewport, and visualRect gives positions there, so the
    // mouse events go to the viewport and not to the list.
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QTest::mouseDClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, third.center());

    // Two keys and one double click make three. The plain click that begins the double click must
    // add none.
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen[0], (QVariantList{256.0, 16}));
    EXPECT_EQ(chosen[1], (QVariantList{51.0, 10}));
    EXPECT_EQ(chosen[2], (QVariantList{0.25, 10}));
    EXPECT_EQ(tape_.rowCount(), 3) << "taking a result keeps its line";
}

// ---- copying

TEST_F(TapeWindowTest, CtrlCCopiesTheLineAndCtrlShiftCItsResultAsDecimalText)
{
    tape_.setLines({line("ff + 1 = 100 (16)", 256, 16), line("1 ÷ 4 = 0.25", 0.25)});
    focusList();
    QClipboard* clipboard = QGuiApplication::clipboard();
    selectRow(0);
    // Emptied first, so text left by an earlier copy cannot pass for this one.
    clipboard->clear();
    QTest::keyClick(list_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), utf8("ff + 1 = 100 (16)"));
    QTest::keyClick(list_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // The decimal value, not the 100 that the line shows in base 16.
    EXPECT_EQ(clipboard->text(), QStringLiteral("256"));
    selectRow(1);
    QTest::keyClick(list_, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("0.25"));
}

TEST_F(TapeWindowTest, TheContextMenuOfALineCopiesItOrItsResult)
{
    tape_.setLines({line("12 + 5 × 3 = 51", 51), line("ff + 1 = 100 (16)", 256, 16), line("2 + 2 = 4", 4)});
    showWindow();
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        const char* choice;
        const char* copied;
    };
    for (const Case c : {Case{"Копировать строку", "ff + 1 = 100 (16)"}, Case{"Копировать результат", "256"}}) {
        clipboard->clear();
        // Makes another line current than the one the menu is opened on, so the copied text shows
        // that the menu works on the line under the mouse.
        selectRow(2);
        const QPoint at = list_->visualRect(tape_.index(1)).center();
        QTest::mouseClick(list_->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QStringList offered;
        bool chosen = false;
        // Queued before the event that opens the menu, since the results are read as soon as
        // sendEvent returns.
        QTimer::singleShot(0, [&] {
            QMenu* menu = nullptr;
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 5000));
            if (!menu)
                return;
            // The loop goes on after the choice is made, so that offered ends up with the whole
            // menu in its order.
            for (QAction* action : menu->actions()) {
                offered << action->text();
                if (action->text() == utf8(c.choice) && action->isEnabled()) {
                    // Return triggers the highlighted entry, so the wanted one is highlighted
                    // first.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    chosen = true;
                }
            }
            // Reached with the menu still up when no enabled entry matched; closing it lets the
            // test go on and fail on chosen.
            if (menu->isVisible())
                menu->close();
        });
        // The event carries the place twice, in the viewport's coordinates and in the screen's.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list_->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list_->viewport(), &event);
        EXPECT_TRUE(chosen) << c.choice;
        EXPECT_EQ(offered, (QStringList{utf8("Результат в калькулятор"), utf8("Копировать строку"),
                                        utf8("Копировать результат"), utf8("Удалить строку")}));
        EXPECT_EQ(clipboard->text(), utf8(c.copied)) << c.choice;
    }
}

// ---- removing and clearing

TEST_F(TapeWindowTest, DeleteRemovesTheCurrentLineAndTheNextBecomesCurrent)
{
    tape_.setLines({line("1 + 1 = 2", 2), line("2 + 2 = 4", 4), line("3 + 3 = 6", 6)});
    focusList();
    QSignalSpy changed(&tape_, &TapeModel::changed);
    selectRow(1);
    QTest::keyClick(list_, Qt::Key_Delete);
    EXPECT_EQ(shownLines(), (QStringList{"1 + 1 = 2", "3 + 3 = 6"}));
    // The line that was third has moved up into the freed row, so the row number stays at 1.
    EXPECT_EQ(list_->currentIndex().row(), 1);
    QTest::keyClick(list_, Qt::Key_Delete);
    EXPECT_EQ(shownLines(), (QStringList{"1 + 1 = 2"}));
    EXPECT_EQ(list_->currentIndex().row(), 0) << "the one before it, at the bottom";
    QTest::keyClick(list_, Qt::Key_Delete);
    EXPECT_TRUE(shownLines().isEmpty());
    // On an empty tape the key has nothing to remove: four presses, but three signals counted
    // below.
    QTest::keyClick(list_, Qt::Key_Delete);
    EXPECT_EQ(changed.size(), 3);
    // An empty tape leaves nothing to save or clear, so both buttons go grey without a further
    // step.
    EXPECT_FALSE(clearButton_->isEnabled());
    EXPECT_FALSE(saveButton_->isEnabled());
}

TEST_F(TapeWindowTest, ClearingAsksFirstAndEmptiesTheTapeOnlyOnYes)
{
    const QList<TapeLine> lines{line("1 + 1 = 2", 2), line("2 + 2 = 4", 4)};
    tape_.setLines(lines);
    showWindow();
    ASSERT_TRUE(clearButton_->isEnabled());
    EXPECT_EQ(clearButton_->text(), utf8("Очистить ленту"));

    QString asked;
    answerBox([this] { QTest::mouseClick(clearButton_, Qt::LeftButton); },
              [&](QMessageBox* box) {
                  asked = box->text();
                  // No is the default, so an Enter pressed without reading keeps the tape.
                  EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
                  EXPECT_EQ(box->button(QMessageBox::No)->text(), utf8("Отмена"));
                  box->button(QMessageBox::No)->click();
              });
    // The number in brackets is the count of lines about to go.
    EXPECT_EQ(asked, utf8("Очистить ленту? Все её строки (2) будут удалены."));
    EXPECT_EQ(tape_.lines(), lines);

    answerBox([this] { QTest::mouseClick(clearButton_, Qt::LeftButton); },
              [&](QMessageBox* box) {
                  EXPECT_EQ(box->button(QMessageBox::Yes)->text(), utf8("Очистить"));
                  box->button(QMessageBox::Yes)->click();
              });
    EXPECT_TRUE(tape_.lines().isEmpty());
    EXPECT_TRUE(shownLines().isEmpty());
    EXPECT_FALSE(clearButton_->isEnabled());
}

// ---- saving

TEST_F(TapeWindowTest, SavingWritesTheTapeAsUtf8TextIntoTheChosenFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tape.txt"));
    // This text has 53 bytes and the tape written over it 49, so a save that did not empty the
    // file first would leave 4 old bytes at the end.
    ASSERT_TRUE(writeFile(path, "an older text, longer than the tape that replaces it\n"));
    tape_.setLines({line("12 + 5 × 3 = 51", 51), line("ff + 1 = 100 (16)", 256, 16), line("1 ÷ 4 = 0.25", 0.25)});
    showWindow();
    QString suggested;
    // Takes the place of the question for a file name: it is given the window and a suggested
    // path, and returns the path to write.
    window_->setSavePathQuestion([&](QWidget* parent, const QString& offered) {
        EXPECT_EQ(parent, window_.get());
        suggested = offered;
        return path;
    });
    QTest::mouseClick(saveButton_, Qt::LeftButton);
    // Only the name is fixed here; the folder suggested depends on the machine.
    EXPECT_TRUE(suggested.endsWith(utf8("/Лента вычислений.txt"))) << suggested.toStdString();

    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Compared as bytes to pin the encoding: × is C3 97 and ÷ is C3 B7, with a line feed after
    // each line, the last included. The space after each escape matters, as a hex digit there
    // would be read as part of it.
    EXPECT_EQ(saved.readAll(), QByteArray("12 + 5 \xC3\x97 3 = 51\nff + 1 = 100 (16)\n1 \xC3\xB7 4 = 0.25\n"));
    EXPECT_EQ(saveButton_->text(), utf8("Сохранить…"));
}

TEST_F(TapeWindowTest, ACancelledDialogWritesNothing)
{
    tape_.setLines({line("1 + 1 = 2", 2)});
    bool asked = false;
    window_->setSavePathQuestion([&](QWidget*, const QString&) {
        asked = true;
        // An empty path is the answer of a dialog that was cancelled.
        return QString();
    });
    QTest::mouseClick(saveButton_, Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(tape_.rowCount(), 1);
}

TEST_F(TapeWindowTest, APlaceThatCannotBeWrittenGetsAMessageAndTheTapeStays)
{
    QTemporaryDir folder;
    // A plain file where the folder should be: no rights let a file be made
    // there, not even root's.
    const QString notAFolder = folder.filePath(QStringLiteral("plain"));
    ASSERT_TRUE(writeFile(notAFolder, {}));
    const QString path = notAFolder + QStringLiteral("/tape.txt");
    const QList<TapeLine> lines{line("1 + 1 = 2", 2), line("ff + 1 = 100 (16)", 256, 16)};
    tape_.setLines(lines);
    showWindow();
    window_->setSavePathQuestion([&](QWidget*, const QString&) { return path; });
    QString message;
    // The failure is told in a box of the window's own. It must not also go through the report
    // presenter, or TearDown would find it and fail.
    answerBox([this] { QTest::mouseClick(saveButton_, Qt::LeftButton); },
              [&](QMessageBox* box) {
                  message = box->text();
                  EXPECT_EQ(box->icon(), QMessageBox::Warning);
                  box->button(QMessageBox::Ok)->click();
              });
    EXPECT_EQ(message, utf8("Ленту не удалось сохранить в файл «%1»: файл не открывается для записи. "
                            "Лента осталась как была.").arg(path));
    // Both the tape and the list are checked, so a failed save costs no line in either.
    EXPECT_EQ(tape_.lines(), lines);
    EXPECT_EQ(shownLines().size(), 2);
    EXPECT_FALSE(QFile::exists(path));
}

// ---- keyboard and screen reader

TEST_F(TapeWindowTest, EveryLineReadsAsItsTextToAScreenReader)
{
    tape_.setLines({line("12 + 5 × 3 = 51", 51), line("ff + 1 = 100 (16)", 256, 16), line("1 ÷ 4 = 0.25", 0.25)});
    showWindow();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(list_);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), utf8("строки ленты"));
    // One child for each line, so nothing but lines is announced in the list.
    ASSERT_EQ(list->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* item = list->child(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), tape_.lines()[row].text);
    }
    for (QPushButton* button : {saveButton_, clearButton_}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        // Trimmed because a name made of blanks would tell a listener as little as none.
        EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty()) << button->objectName().toStdString();
    }
    EXPECT_EQ(window_->windowTitle(), utf8("Лента вычислений"));
}

TEST_F(TapeWindowTest, TheKeyboardReachesEveryLineAndEveryButton)
{
    tape_.setLines(countingLines(40));
    focusList();
    // The newest line, row 39, is current at first, so the walk down needs a known start.
    QTest::keyClick(list_, Qt::Key_Home);
    EXPECT_EQ(list_->currentIndex().row(), 0);
    for (int row = 1; row < 40; ++row) {
        QTest::keyClick(list_, Qt::Key_Down);
        // Stops at the first missed row; going on would repeat the same failure for those after
        // it.
        ASSERT_EQ(list_->currentIndex().row(), row);
        EXPECT_TRUE(list_->viewport()->rect().contains(list_->visualRect(tape_.index(row)))) << row;
    }
    QTest::keyClick(list_, Qt::Key_Home);
    EXPECT_EQ(list_->currentIndex().row(), 0);
    QTest::keyClick(list_, Qt::Key_End);
    EXPECT_EQ(list_->currentIndex().row(), 39);

    // The list stands at both ends because Tab comes round to it again. The first entry is the
    // starting point, so the loop compares from 1.
    QWidget* order[] = {list_, saveButton_, clearButton_, list_};
    for (int n = 1; n < 4; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == order[n]; }, 5000))
            << "tab " << n << " reaches " << order[n]->objectName().toStdString();
    }
}

TEST_F(TapeWindowTest, TheButtonsShowTheirWholeCaptionsAtTheWindowsFontSize)
{
    tape_.setLines({line("1 + 1 = 2", 2)});
    showWindow();
    for (QPushButton* button : {saveButton_, clearButton_}) {
        EXPECT_EQ(button->font().pixelSize(), 11) << button->objectName().toStdString();
        EXPECT_TRUE(widgets::textFits(button, button->font())) << button->objectName().toStdString();
        // geometry() is relative to a widget's parent, so this comparison holds for buttons placed
        // directly in the window. The same goes for the places checked after resizing.
        EXPECT_TRUE(window_->rect().contains(button->geometry())) << button->objectName().toStdString();
    }
    EXPECT_FALSE(saveButton_->geometry().intersects(clearButton_->geometry()));
}

// ---- a secondary window

TEST_F(TapeWindowTest, ClosingOnlyHidesTheWindowAndItComesBackWhereItWas)
{
    tape_.setLines({line("1 + 1 = 2", 2)});
    showWindow();
    window_->move(120, 90);
    window_->resize(320, 260);
    // A window system may carry out a move later than the call, so the place to compare with is
    // read once it has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->pos() == QPoint(120, 90); }, 5000));
    const QRect place = window_->geometry();
    QSignalSpy closed(window_.get(), &TapeWindow::closedByUser);
    // close() returns false when the window turns the close event down. It hides instead and
    // signals once, and window, tape and place all outlive it.
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isHidden());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(tape_.rowCount(), 1);
    showWindow();
    EXPECT_EQ(window_->geometry(), place);
    // At 320 x 260 this is a list of 304 x 210, ending at y 217.
    EXPECT_EQ(list_->geometry(), QRect(8, 8, 320 - 16, 260 - 8 - 26 - 16)) << "the list follows the window";
    // bottomRight() is the last pixel inside the rectangle, here (311, 251), which leaves 8 pixels
    // to the right edge and 8 to the bottom.
    EXPECT_EQ(clearButton_->geometry().bottomRight(), QPoint(320 - 9, 260 - 9));
}

TEST(TapeWindowPlace, StandsOutOfTheWayOfTheMainWindow)
{
    const QRect screen(0, 0, 1024, 768);
    const QSize outer(300, 343);
    struct Case {
        QRect mainOuter;
        QPoint place;
        const char* where;
    };
    // Places are tried in turn: left, under, above, then the screen's left edge. The first fits
    // since 308 - 300 = 8. In the second the left would be -200, but 40 + 343 = 383 and the tape
    // ends at 726, inside 768. In the third it would end at 1086 below, so it goes above, at 400 -
    // 343 = 57. In the fourth, below ends at 886 and above starts at -143, so x is held at 0.
    const Case cases[] = {
        {{308, 212, 407, 343}, {8, 212}, "at its left, top-aligned"},
        {{100, 40, 407, 343}, {100, 383}, "under it when the left has no room"},
        {{100, 400, 407, 343}, {100, 57}, "above it when neither has"},
        {{100, 200, 407, 343}, {0, 200}, "inside the left edge when none has"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TapeWindow::placeBeside(c.mainOuter, outer, screen), c.place) << c.where;
    // The left edge here is 1024, not 0, and 1324 - 300 meets it exactly, which still counts as
    // room.
    EXPECT_EQ(TapeWindow::placeBeside({1324, 212, 407, 343}, outer, {1024, 0, 1280, 1024}), QPoint(1024, 212))
        << "on a second screen";
}

}  // namespace
}  // namespace velkor::test
