#pragma once
// A main window on the offscreen platform, started in a working directory
// that holds the test skin, with every error report recorded instead of
// shown.

#include <QAbstractButton>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tests/find_control.h"
#include "tests/ui/test_skin.h"
#include "ui/common/error_report.h"
#include "ui/common/radix_prompt.h"
#include "ui/forms/radix_dialog.h"
#include "ui/main/main_window.h"
#include "ui/main/register_display.h"
#include "ui/skin/skin_store.h"

namespace velkor::testing {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests write and read numbers with a point whatever the
        // desktop's locale (a Russian desktop writes a comma); a test of
        // another locale sets it itself.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ASSERT_TRUE(dir_.isValid());
        writeTestSkin(dir_.path());
        oldCwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        skins().clear();
        // Every load looks at its file, so that a file taken away fails at once.
        skins().setRecheckInterval(0);
        oldPresenter_ = setReportPresenter([this](const QString& caption, const QString& text) {
            captions_.push_back(caption);
            reports_.push_back(text);
        });
        dialog_ = std::make_unique<RadixDialog>();
        form_ = makeForm(&windows_);
        // The pointer waits outside the window, wherever an earlier test
        // left it, so that the window does not open under it.
        QCursor::setPos(0, 0);
        QApplication::processEvents();
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        form_.reset();
        dialog_.reset();
        setReportPresenter(oldPresenter_);
        QDir::setCurrent(oldCwd_);
        skins().clear();
        skins().setRecheckInterval(SkinStore::DefaultRecheckInterval);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    virtual std::unique_ptr<MainWindow> makeForm(RadixPrompt* radixPrompt)
    {
        return std::make_unique<MainWindow>(radixPrompt, MainWindowBuild::Complete);
    }
    // The radix dialog that the window asks for.
    RadixDialog* radixDialog() const { return dialog_.get(); }

    MainWindow& form() { return *form_; }
    // The calculator as the window's last command left it.
    const Snapshot& state() const { return form_->snapshot(); }
    QString skinDir() const { return dir_.path(); }

    // The centre of key k, in client pixels.
    QPoint keyCentre(int k) const
    {
        const KeyInfo& key = Keys[k];
        return {(key.xFrom + key.xTo) / 2, form_->keypadTop() + (key.yFrom + key.yTo) / 2};
    }
    void clickKey(int k)
    {
        QTest::mouseMove(form_.get(), keyCentre(k));
        QTest::mouseClick(form_.get(), Qt::LeftButton, Qt::NoModifier, keyCentre(k));
    }
    void type(const char* text)
    {
        // After a dialog the window gets the keyboard back when the
        // activation arrives.
        if (QApplication::activeWindow() != form_.get()) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get())) << "the main window is not active";
        }
        form_->setFocus();
        QTest::keyClicks(form_.get(), QString::fromLatin1(text));
    }
    // A click on an ordinary control, which must be on screen.
    void press(QAbstractButton* button)
    {
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString() << " is hidden";
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Replaces the text of an edit field as a user does: select all, type.
    void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // What the radix dialog showed when it was answered.
    struct DialogSeen {
        QString caption, label1, label2, label3, offered;
        bool modal = false;
        // What the dialog said when "Ввёл!" left it open (a text that is no
        // base); it was then closed with "Оставить как есть".
        QString refusal;
    };
    std::vector<DialogSeen> dialogsSeen_;
    // Answers the next showing of the radix dialog from inside its modal
    // loop: types text into its field (when given) and closes it with
    // "Ввёл!" or "Оставить как есть" (after "Ввёл!", when the dialog refuses
    // the text, with "Оставить как есть").
    void answerRadixDialog(std::optional<QString> text, bool accept)
    {
        auto answer = std::make_shared<std::function<void()>>();
        *answer = [this, text, accept, answer] {
            RadixDialog* dialog = radixDialog();
            if (!dialog->isVisible()) {  // not shown yet: look again soon
                QTimer::singleShot(0, dialog, *answer);
                return;
            }
            QLineEdit* field = findControl<QLineEdit>(*dialog, "radixField");
            QLabel* warning = findControl<QLabel>(*dialog, "warningLabel");
            dialogsSeen_.push_back({dialog->windowTitle(), findControl<QLabel>(*dialog, "promptLabel")->text(),
                                    findControl<QLabel>(*dialog, "rangeLabel")->text(), warning->text(), field->text(),
                                    QApplication::activeModalWidget() == dialog, QString()});
            if (text)
                typeInto(field, *text);
            QTest::mouseClick(findControl<QPushButton>(*dialog, accept ? "okButton" : "cancelButton"), Qt::LeftButton);
            if (dialog->isVisible()) {
                dialogsSeen_.back().refusal = warning->text();
                QTest::mouseClick(findControl<QPushButton>(*dialog, "cancelButton"), Qt::LeftButton);
            }
            *answer = nullptr;  // ends the self-reference
        };
        QTimer::singleShot(0, radixDialog(), *answer);
    }
    // Where the last glyph of a row of plain digits lies.
    int rowEndX() const { return form_->displayWidth() - 3 * GlyphAdvance; }

    // The keypad pass as the timer runs it.
    void tick() { guarded([this] { form_->redrawKeypad(); }); }

    QImage glyph(int symbol) const { return skinFile(dir_.path(), QString::fromStdString(glyphFile(symbol))); }
    QImage keySkin(int key, int look) const
    {
        return skinFile(dir_.path(), QString::fromStdString(keySkinFile(key, look)));
    }

    // Whether the glyph files of the given slots lie at their pixels, the
    // first at (firstX, y) and each next one 25 pixels further right.
    ::testing::AssertionResult rowShows(const std::vector<int>& glyphSlots, int firstX, int y)
    {
        const QImage& image = form_->backingImage();
        for (std::size_t i = 0; i < glyphSlots.size(); ++i) {
            QString difference;
            if (!drawnAt(image, glyph(glyphSlots[i]), firstX + GlyphAdvance * int(i), y, &difference))
                return ::testing::AssertionFailure()
                       << "glyph " << i << " (slot " << glyphSlots[i] << ") at x " << firstX + GlyphAdvance * int(i)
                       << ", y " << y << ": " << difference.toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    // A row of glyphs read back from its pixels, at whatever scale it is
    // drawn (see readTestGlyphRow): the band of the row whose top is given,
    // up to the operator sign in the first row and up to the base mark in
    // the others.
    GlyphRowReading readRow(int top, std::size_t glyphs) const
    {
        const int width = form_->displayWidth();
        const int right = top == FirstRowY ? width - OperatorGlyphRightOffset : width - GlyphAdvance;
        return readTestGlyphRow(form_->backingImage(), QRect(0, top, right, GlyphHeight), qRgb(0xF0, 0xF0, 0xF0),
                                int(glyphs));
    }

    // Whether every key shows its skin in the look that look(k) gives, at
    // keypadTop. Key 19 is drawn after key 11 and covers its last row.
    template <class Look>
    ::testing::AssertionResult keypadShows(Look look)
    {
        for (int k = 0; k < KeyCount; ++k) {
            QImage skin = keySkin(k, look(k));
            if (k == 11)
                skin = skin.copy(0, 0, skin.width(), skin.height() - 1);
            QString difference;
            if (!drawnAt(form_->backingImage(), skin, Keys[k].xFrom, form_->keypadTop() + Keys[k].yFrom, &difference))
                return ::testing::AssertionFailure() << "key " << k << ": " << difference.toStdString();
        }
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult keypadShowsNormalLooks()
    {
        return keypadShows([](int) { return LookNormal; });
    }

    // Whether nothing but background lies in the rectangle.
    bool blank(const QRect& rect) const
    {
        const QImage& image = form_->backingImage();
        const QRect r = rect.intersected(image.rect());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixel(x, y) != qRgb(0xF0, 0xF0, 0xF0))
                    return false;
        return true;
    }

    std::vector<QString> reports_;
    std::vector<QString> captions_;

private:
    QTemporaryDir dir_;
    std::unique_ptr<RadixDialog> dialog_;
    // The window asks the test's radix dialog for a base.
    struct RadixDialogOnly final : RadixPrompt {
        explicit RadixDialogOnly(MainWindowTest& test) : test(test) {}
        std::optional<std::int32_t> askRadix(const QString& caption) override
        {
            return test.radixDialog()->askRadix(caption);
        }
        MainWindowTest& test;
    } windows_{*this};
    QString oldCwd_;
    ReportPresenter oldPresenter_;
    std::unique_ptr<MainWindow> form_;
};

}  // namespace velkor::testing
