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
    EXPECT_EQ(DlgVvod->size(), QSize(384, 132));
    EXPECT_EQ(DlgVvod->minimumSize(), DlgVvod->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = DlgVvod->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_EQ(DlgVvod->windowTitle(), QString::fromUtf8("Необходимо кое-что ввести!"));

    const struct {
        QWidget* control;
        QRect place;
        const char* text;
    } controls[] = {
        {DlgVvod->Label1, {8, 8, 367, 24}, "Введите основание системы счисления:"},
        {DlgVvod->Label2, {136, 44, 27, 13}, "(2-30)"},
        {DlgVvod->Edit1, {168, 40, 57, 21}, "10"},
        {DlgVvod->Label3, {88, 72, 212, 13}, "Если вы неправильно напишете, будет 10"},
        {DlgVvod->OKBtn, {164, 94, 75, 25}, "Ввёл!"},
        {DlgVvod->CancelBtn, {244, 94, 125, 25}, "Оставить как есть"},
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
    EXPECT_EQ(DlgVvod->Label1->font().pixelSize(), 19);
    EXPECT_TRUE(DlgVvod->OKBtn->isDefault());
}

TEST_F(RadixDialogTest, FirstShowingIsCentredWithTheFocusOnOk)
{
    DlgVvod->SetPrompt(QString::fromUtf8("Установка системы счисления"),
                       QString::fromUtf8("Введите основание системы счисления:"), QStringLiteral("(2-30)"),
                       QString::fromUtf8("Если вы неправильно напишете, будет 10"));
    AnswerModal(
        DlgVvod, [] { DlgVvod->exec(); },
        [] {
            EXPECT_EQ(DlgVvod->windowTitle(), QString::fromUtf8("Установка системы счисления"));
            EXPECT_TRUE(DlgVvod->isModal());
            const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
            EXPECT_LE((DlgVvod->frameGeometry().center() - screenCentre).manhattanLength(), 2);
            ASSERT_TRUE(QTest::qWaitForWindowActive(DlgVvod));
            EXPECT_EQ(QApplication::focusWidget(), DlgVvod->OKBtn);
            // Tab order: OK, Cancel, the field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), DlgVvod->CancelBtn);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), DlgVvod->Edit1);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), DlgVvod->OKBtn);
            DlgVvod->OKBtn->click();
        });
}

TEST_F(RadixDialogTest, PromptReplacesCaptionAndLabels)
{
    DlgVvod->SetPrompt(QString::fromUtf8("Перевод в и-чную систему счисления"), QStringLiteral("one"),
                       QStringLiteral("two"), QStringLiteral("three"));
    EXPECT_EQ(DlgVvod->windowTitle(), QString::fromUtf8("Перевод в и-чную систему счисления"));
    EXPECT_EQ(DlgVvod->Label1->text(), QStringLiteral("one"));
    EXPECT_EQ(DlgVvod->Label2->text(), QStringLiteral("two"));
    EXPECT_EQ(DlgVvod->Label3->text(), QStringLiteral("three"));
    EXPECT_EQ(DlgVvod->Edit1->text(), QStringLiteral("10"));
}

TEST_F(RadixDialogTest, ButtonsKeysAndCloseBoxGiveTheirResultsAndTheTextStays)
{
    const struct {
        const char* name;
        const char* typed;  // typed into Edit1 before answering
        std::function<void()> answer;
        int result;
    } answers[] = {
        {"Enter on OK", "16", [] { QTest::keyClick(DlgVvod->OKBtn, Qt::Key_Return); }, QDialog::Accepted},
        {"Enter in the field", "8",
         [] {
             DlgVvod->Edit1->setFocus();
             QTest::keyClick(DlgVvod->Edit1, Qt::Key_Enter);
         },
         QDialog::Accepted},
        {"OK clicked", "2", [] { QTest::mouseClick(DlgVvod->OKBtn, Qt::LeftButton); }, QDialog::Accepted},
        {"Escape", "30", [] { QTest::keyClick(DlgVvod, Qt::Key_Escape); }, QDialog::Rejected},
        {"Escape in the field", "abc", [] { QTest::keyClick(DlgVvod->Edit1, Qt::Key_Escape); }, QDialog::Rejected},
        {"Cancel clicked", "12", [] { QTest::mouseClick(DlgVvod->CancelBtn, Qt::LeftButton); }, QDialog::Rejected},
        {"close box", "", [] { DlgVvod->close(); }, QDialog::Rejected},
    };
    QString previous = QStringLiteral("10");
    for (const auto& a : answers) {
        int result = -1;
        AnswerModal(
            DlgVvod, [&] { result = DlgVvod->exec(); },
            [&] {
                EXPECT_EQ(DlgVvod->Edit1->text(), previous) << a.name << ": the last text is offered";
                DlgVvod->Edit1->selectAll();
                QTest::keyClicks(DlgVvod->Edit1, QString::fromUtf8(a.typed));
                if (!*a.typed)
                    DlgVvod->Edit1->clear();
                a.answer();
            });
        EXPECT_EQ(result, a.result) << a.name;
        EXPECT_EQ(DlgVvod->Edit1->text(), QString::fromUtf8(a.typed)) << a.name;
        previous = QString::fromUtf8(a.typed);
    }
}

}  // namespace
}  // namespace velkor::test
