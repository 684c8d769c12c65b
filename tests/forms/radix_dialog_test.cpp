// The radix dialog: its results, its remembered text and its first focus.

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "forms_fixture.h"
#include "ui/forms/radix_dialog.h"

namespace velkor::test {
namespace {

using RadixDialogTest = FormsTest;

TEST_F(RadixDialogTest, HasItsDesignSettings)
{
    EXPECT_EQ(windows().radixDialog()->size(), QSize(384, 132));
    EXPECT_EQ(windows().radixDialog()->minimumSize(), windows().radixDialog()->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = windows().radixDialog()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(windows().radixDialog()->windowTitle(), QString::fromUtf8("Необходимо кое-что ввести!"));

    const struct {
        QWidget* control;
        QRect place;
        const char* text;
    } controls[] = {
        {windows().radixDialog()->promptLabel, {8, 8, 367, 24}, "Введите основание системы счисления:"},
        {windows().radixDialog()->rangeLabel, {136, 44, 27, 13}, "(2-30)"},
        {windows().radixDialog()->radixField, {168, 40, 57, 21}, "10"},
        {windows().radixDialog()->warningLabel, {88, 72, 212, 13}, "Если вы неправильно напишете, будет 10"},
        {windows().radixDialog()->okButton, {164, 94, 75, 25}, "Ввёл!"},
        {windows().radixDialog()->cancelButton, {244, 94, 125, 25}, "Оставить как есть"},
    };
    for (const auto& c : controls) {
        expectPlaced(c.control, c.place);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(c.control))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(c.control))
            text = edit->text();
        else
            text = qobject_cast<QPushButton*>(c.control)->text();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(windows().radixDialog()->promptLabel->font().pixelSize(), 19);
    EXPECT_TRUE(windows().radixDialog()->okButton->isDefault());
}

TEST_F(RadixDialogTest, FirstShowingIsCentredWithTheFocusOnOk)
{
    windows().radixDialog()->setPrompt(QString::fromUtf8("Установка системы счисления"),
                       QString::fromUtf8("Введите основание системы счисления:"), QStringLiteral("(2-30)"),
                       QString::fromUtf8("Если вы неправильно напишете, будет 10"));
    answerModal(
        windows().radixDialog(), [] { windows().radixDialog()->exec(); },
        [] {
            EXPECT_EQ(windows().radixDialog()->windowTitle(), QString::fromUtf8("Установка системы счисления"));
            EXPECT_TRUE(windows().radixDialog()->isModal());
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            EXPECT_LE((windows().radixDialog()->frameGeometry().center() - screenCentre).manhattanLength(), 2);
            ASSERT_TRUE(QTest::qWaitForWindowActive(windows().radixDialog()));
            EXPECT_EQ(QApplication::focusWidget(), windows().radixDialog()->okButton);
            // Tab order: OK, Cancel, the field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), windows().radixDialog()->cancelButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), windows().radixDialog()->radixField);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), windows().radixDialog()->okButton);
            windows().radixDialog()->okButton->click();
        });
}

TEST_F(RadixDialogTest, PromptReplacesCaptionAndLabels)
{
    windows().radixDialog()->setPrompt(QString::fromUtf8("Перевод в и-чную систему счисления"), QStringLiteral("one"),
                       QStringLiteral("two"), QStringLiteral("three"));
    EXPECT_EQ(windows().radixDialog()->windowTitle(), QString::fromUtf8("Перевод в и-чную систему счисления"));
    EXPECT_EQ(windows().radixDialog()->promptLabel->text(), QStringLiteral("one"));
    EXPECT_EQ(windows().radixDialog()->rangeLabel->text(), QStringLiteral("two"));
    EXPECT_EQ(windows().radixDialog()->warningLabel->text(), QStringLiteral("three"));
    EXPECT_EQ(windows().radixDialog()->radixField->text(), QStringLiteral("10"));
}

TEST_F(RadixDialogTest, ButtonsKeysAndCloseBoxGiveTheirResultsAndTheTextStays)
{
    const struct {
        const char* name;
        const char* typed;  // typed into the radix field before answering
        std::function<void()> answer;
        int result;
    } answers[] = {
        {"Enter on OK", "16", [] { QTest::keyClick(windows().radixDialog()->okButton, Qt::Key_Return); }, QDialog::Accepted},
        {"Enter in the field", "8",
         [] {
             windows().radixDialog()->radixField->setFocus();
             QTest::keyClick(windows().radixDialog()->radixField, Qt::Key_Enter);
         },
         QDialog::Accepted},
        {"OK clicked", "2", [] { QTest::mouseClick(windows().radixDialog()->okButton, Qt::LeftButton); }, QDialog::Accepted},
        {"Escape", "30", [] { QTest::keyClick(windows().radixDialog(), Qt::Key_Escape); }, QDialog::Rejected},
        {"Escape in the field", "abc", [] { QTest::keyClick(windows().radixDialog()->radixField, Qt::Key_Escape); }, QDialog::Rejected},
        {"Cancel clicked", "12", [] { QTest::mouseClick(windows().radixDialog()->cancelButton, Qt::LeftButton); }, QDialog::Rejected},
        {"close box", "", [] { windows().radixDialog()->close(); }, QDialog::Rejected},
    };
    QString previous = QStringLiteral("10");
    for (const auto& a : answers) {
        int result = -1;
        answerModal(
            windows().radixDialog(), [&] { result = windows().radixDialog()->exec(); },
            [&] {
                EXPECT_EQ(windows().radixDialog()->radixField->text(), previous) << a.name << ": the last text is offered";
                windows().radixDialog()->radixField->selectAll();
                QTest::keyClicks(windows().radixDialog()->radixField, QString::fromUtf8(a.typed));
                if (!*a.typed)
                    windows().radixDialog()->radixField->clear();
                a.answer();
            });
        EXPECT_EQ(result, a.result) << a.name;
        EXPECT_EQ(windows().radixDialog()->radixField->text(), QString::fromUtf8(a.typed)) << a.name;
        previous = QString::fromUtf8(a.typed);
    }
}

}  // namespace
}  // namespace velkor::test
