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
    EXPECT_EQ(Windows().radixDialog()->size(), QSize(384, 132));
    EXPECT_EQ(Windows().radixDialog()->minimumSize(), Windows().radixDialog()->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = Windows().radixDialog()->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(Windows().radixDialog()->windowTitle(), QString::fromUtf8("Необходимо кое-что ввести!"));

    const struct {
        QWidget* control;
        QRect place;
        const char* text;
    } controls[] = {
        {Windows().radixDialog()->promptLabel, {8, 8, 367, 24}, "Введите основание системы счисления:"},
        {Windows().radixDialog()->rangeLabel, {136, 44, 27, 13}, "(2-30)"},
        {Windows().radixDialog()->radixField, {168, 40, 57, 21}, "10"},
        {Windows().radixDialog()->warningLabel, {88, 72, 212, 13}, "Если вы неправильно напишете, будет 10"},
        {Windows().radixDialog()->OKBtn, {164, 94, 75, 25}, "Ввёл!"},
        {Windows().radixDialog()->CancelBtn, {244, 94, 125, 25}, "Оставить как есть"},
    };
    for (const auto& c : controls) {
        ExpectPlaced(c.control, c.place);
        QString text;
        if (auto* label = qobject_cast<QLabel*>(c.control))
            text = label->text();
        else if (auto* edit = qobject_cast<QLineEdit*>(c.control))
            text = edit->text();
        else
            text = qobject_cast<QPushButton*>(c.control)->text();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
    EXPECT_EQ(Windows().radixDialog()->promptLabel->font().pixelSize(), 19);
    EXPECT_TRUE(Windows().radixDialog()->OKBtn->isDefault());
}

TEST_F(RadixDialogTest, FirstShowingIsCentredWithTheFocusOnOk)
{
    Windows().radixDialog()->SetPrompt(QString::fromUtf8("Установка системы счисления"),
                       QString::fromUtf8("Введите основание системы счисления:"), QStringLiteral("(2-30)"),
                       QString::fromUtf8("Если вы неправильно напишете, будет 10"));
    AnswerModal(
        Windows().radixDialog(), [] { Windows().radixDialog()->exec(); },
        [] {
            EXPECT_EQ(Windows().radixDialog()->windowTitle(), QString::fromUtf8("Установка системы счисления"));
            EXPECT_TRUE(Windows().radixDialog()->isModal());
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            EXPECT_LE((Windows().radixDialog()->frameGeometry().center() - screenCentre).manhattanLength(), 2);
            ASSERT_TRUE(QTest::qWaitForWindowActive(Windows().radixDialog()));
            EXPECT_EQ(QApplication::focusWidget(), Windows().radixDialog()->OKBtn);
            // Tab order: OK, Cancel, the field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Windows().radixDialog()->CancelBtn);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Windows().radixDialog()->radixField);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), Windows().radixDialog()->OKBtn);
            Windows().radixDialog()->OKBtn->click();
        });
}

TEST_F(RadixDialogTest, PromptReplacesCaptionAndLabels)
{
    Windows().radixDialog()->SetPrompt(QString::fromUtf8("Перевод в и-чную систему счисления"), QStringLiteral("one"),
                       QStringLiteral("two"), QStringLiteral("three"));
    EXPECT_EQ(Windows().radixDialog()->windowTitle(), QString::fromUtf8("Перевод в и-чную систему счисления"));
    EXPECT_EQ(Windows().radixDialog()->promptLabel->text(), QStringLiteral("one"));
    EXPECT_EQ(Windows().radixDialog()->rangeLabel->text(), QStringLiteral("two"));
    EXPECT_EQ(Windows().radixDialog()->warningLabel->text(), QStringLiteral("three"));
    EXPECT_EQ(Windows().radixDialog()->radixField->text(), QStringLiteral("10"));
}

TEST_F(RadixDialogTest, ButtonsKeysAndCloseBoxGiveTheirResultsAndTheTextStays)
{
    const struct {
        const char* name;
        const char* typed;  // typed into the radix field before answering
        std::function<void()> answer;
        int result;
    } answers[] = {
        {"Enter on OK", "16", [] { QTest::keyClick(Windows().radixDialog()->OKBtn, Qt::Key_Return); }, QDialog::Accepted},
        {"Enter in the field", "8",
         [] {
             Windows().radixDialog()->radixField->setFocus();
             QTest::keyClick(Windows().radixDialog()->radixField, Qt::Key_Enter);
         },
         QDialog::Accepted},
        {"OK clicked", "2", [] { QTest::mouseClick(Windows().radixDialog()->OKBtn, Qt::LeftButton); }, QDialog::Accepted},
        {"Escape", "30", [] { QTest::keyClick(Windows().radixDialog(), Qt::Key_Escape); }, QDialog::Rejected},
        {"Escape in the field", "abc", [] { QTest::keyClick(Windows().radixDialog()->radixField, Qt::Key_Escape); }, QDialog::Rejected},
        {"Cancel clicked", "12", [] { QTest::mouseClick(Windows().radixDialog()->CancelBtn, Qt::LeftButton); }, QDialog::Rejected},
        {"close box", "", [] { Windows().radixDialog()->close(); }, QDialog::Rejected},
    };
    QString previous = QStringLiteral("10");
    for (const auto& a : answers) {
        int result = -1;
        AnswerModal(
            Windows().radixDialog(), [&] { result = Windows().radixDialog()->exec(); },
            [&] {
                EXPECT_EQ(Windows().radixDialog()->radixField->text(), previous) << a.name << ": the last text is offered";
                Windows().radixDialog()->radixField->selectAll();
                QTest::keyClicks(Windows().radixDialog()->radixField, QString::fromUtf8(a.typed));
                if (!*a.typed)
                    Windows().radixDialog()->radixField->clear();
                a.answer();
            });
        EXPECT_EQ(result, a.result) << a.name;
        EXPECT_EQ(Windows().radixDialog()->radixField->text(), QString::fromUtf8(a.typed)) << a.name;
        previous = QString::fromUtf8(a.typed);
    }
}

}  // namespace
}  // namespace velkor::test
