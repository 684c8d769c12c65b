// Every text of every window shows whole, whatever sans font the system
// has: run once with the installed fonts and once with the DejaVu fonts
// alone. Each text is measured with the font its control ends up with.

#include <QAction>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextCursor>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

#include "forms_fixture.h"
#include "tests/find_control.h"
#include "ui/forms/about_box.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/plot_settings_dialog.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/main_controls.h"
#include "ui/main/main_window.h"

using velkor::findControl;

namespace velkor::test {
namespace {

// Where a button's caption puts ink on the screen, in the button's own
// coordinates: the pixels of a grab of the button that change when the
// caption is taken away. Empty when the caption draws nothing.
QRect inkOf(const QAbstractButton* control)
{
    auto* button = const_cast<QAbstractButton*>(control);
    const QString text = button->text();
    const QImage drawn = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    button->setText(QString());
    const QImage blank = button->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    button->setText(text);
    if (drawn.size() != blank.size())
        return {};
    int left = drawn.width(), top = drawn.height(), right = -1, bottom = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) == blank.pixel(x, y))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    // Back from the grab's device pixels to the control's.
    const qreal ratio = drawn.devicePixelRatio();
    return QRect(QPoint(int(std::floor(left / ratio)), int(std::floor(top / ratio))),
                 QPoint(int(std::ceil((right + 1) / ratio)) - 1, int(std::ceil((bottom + 1) / ratio)) - 1));
}

// What of a control's text does not show: empty when all of it does.
QString clippedText(const QWidget* control)
{
    const QFontMetrics metrics = control->fontMetrics();
    const QStyle* style = control->style();
    auto tooSmall = [](QSize needed, QSize room) {
        if (needed.width() <= room.width() && needed.height() <= room.height())
            return QString();
        return QStringLiteral("needs %1x%2, has %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    };
    const QSize oneLine(0, metrics.ascent() + metrics.descent());
    if (auto* box = qobject_cast<const QCheckBox*>(control))
        return tooSmall(QSize(box->sizeHint().width(), oneLine.height()), box->size());
    if (auto* radio = qobject_cast<const QRadioButton*>(control))
        return tooSmall(QSize(radio->sizeHint().width(), oneLine.height()), radio->size());
    if (auto* button = qobject_cast<const QPushButton*>(control)) {
        if (button->text().isEmpty() || !button->icon().isNull())
            return {};
        // The caption's ink, as the style draws it, keeps 3 pixels inside the
        // style's contents rectangle: no glyph touches or crosses the frame.
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->autoDefault() || button->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QRect ink = inkOf(button);
        constexpr int padding = 3;
        if (ink.isEmpty())
            return QStringLiteral("no ink of its caption on the screen");
        if (!contents.adjusted(padding, padding, -padding, -padding).contains(ink))
            return QStringLiteral("ink at %1,%2 %3x%4 comes within %5 px of the contents %6,%7 %8x%9")
                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height()).arg(padding)
                .arg(contents.x()).arg(contents.y()).arg(contents.width()).arg(contents.height());
        return {};
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) {
        const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
        // QLineEdit keeps 2 pixels of room either side of its text.
        const QSize room = edit->size() - QSize(2 * frame + 4, 2 * frame);
        return tooSmall(QSize(metrics.horizontalAdvance(edit->text()), oneLine.height()), room);
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->wordWrap())
            return tooSmall(QSize(label->width(), label->heightForWidth(label->width())), label->size());
        const QString text = label->text();
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const QSize needed(widest, (lines - 1) * metrics.lineSpacing() + oneLine.height());
        return tooSmall(needed, label->contentsRect().size());
    }
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
        // A long text that scrolls shows whole as the user scrolls it: its
        // lines wrap, and the scroll bar reaches its end.
        if (memo->property("scrollsItsText").toBool()) {
            if (memo->lineWrapMode() == QPlainTextEdit::NoWrap)
                return QStringLiteral("its lines do not wrap");
            if (memo->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
                return QStringLiteral("it cannot scroll");
            return {};
        }
        // The text as the memo lays it out: its end lies inside the viewport,
        // with nothing scrolled away above.
        if (memo->verticalScrollBar()->value() != 0)
            return QStringLiteral("scrolled by %1").arg(memo->verticalScrollBar()->value());
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        const QRect last = memo->cursorRect(end);
        if (last.bottom() >= memo->viewport()->height())
            return QStringLiteral("text ends at y %1, the memo shows %2")
                .arg(last.bottom())
                .arg(memo->viewport()->height());
        return {};
    }
    return {};
}

bool hasText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return !edit->text().isEmpty();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return !label->text().isEmpty();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return !button->text().isEmpty();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return !memo->toPlainText().isEmpty();
    return false;
}

class CaptionFitTest : public FormsTest {
protected:
    // Every named control of `window` with a text shows all of it; a label
    // also stays inside its window and off the controls beside it.
    void expectEveryTextWhole(QWidget* window, const char* when)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QApplication::processEvents();
        int seen = 0;
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || !hasText(control))
                continue;
            ++seen;
            const std::string where = window->objectName().toStdString() + "/" +
                                      control->objectName().toStdString() + " " + when + ", " +
                                      QFontInfo(control->font()).family().toStdString() + " " +
                                      std::to_string(QFontInfo(control->font()).pixelSize()) + " px";
            EXPECT_EQ(clippedText(control).toStdString(), std::string()) << where;
            if (qobject_cast<QLabel*>(control) && window != windows().mainWindow()) {
                const QRect place = control->geometry();
                EXPECT_TRUE(control->parentWidget()->rect().contains(place)) << where;
                for (QWidget* other : control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (other != control && !other->isWindow() && other->isVisibleTo(window)) {
                        EXPECT_FALSE(other->geometry().intersects(place))
                            << where << " overlaps " << other->objectName().toStdString();
                    }
                }
            }
        }
        EXPECT_GT(seen, 0) << window->objectName().toStdString();
    }

    // Runs `check` while `dialog` is up, opened by `open`.
    void whileOpen(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& check)
    {
        answerModal(dialog, open, [&] {
            check();
            dialog->reject();
            if (dialog->isVisible())
                dialog->done(0);
        });
    }
};

TEST_F(CaptionFitTest, EveryTextOfEveryWindowShowsWhole)
{
    // The main window with every group shown: wide enough for them all.
    windows().mainWindow()->setObjectName(QStringLiteral("mainWindow"));
    windows().mainWindow()->resize(840, windows().mainWindow()->height());
    windows().mainWindow()->show();
    for (int code : {1, 3, 5, 7, 9})
        windows().mainWindow()->applyLayout(static_cast<velkor::LayoutChange>(code));
    // The popup menu's "Показать".
    findControl<QAction>(*windows().mainWindow(), "showDiagnosticsAction")->trigger();
    windows().mainWindow()->resize(840, 600);
    QApplication::processEvents();
    expectEveryTextWhole(windows().mainWindow(), "");
    // The chain editor's hints, once the hint timer has put them in.
    ASSERT_TRUE(eventually([] { return findControl<QPlainTextEdit>(*windows().mainWindow(), "chainEditHintField")->toPlainText() == chainEditHint(); }));
    expectEveryTextWhole(windows().mainWindow(), "(hint)");
    findControl<QPushButton>(*windows().mainWindow(), "changeOperationButton")->click();  // "Изменить действие" asks for an operation key
    ASSERT_TRUE(eventually([] { return findControl<QPlainTextEdit>(*windows().mainWindow(), "chainEditHintField")->toPlainText() == chainEditPendingHint(); }));
    expectEveryTextWhole(windows().mainWindow(), "(pending hint)");

    windows().menuWindow()->setObjectName(QStringLiteral("menuWindow"));
    expectEveryTextWhole(windows().menuWindow(), "");
    windows().graphWindow()->setObjectName(QStringLiteral("graphWindow"));
    expectEveryTextWhole(windows().graphWindow(), "");
    for (const plot::FunctionKind kind : plot::AllKinds) {
        chooseGraphSettings(kind);
        expectEveryTextWhole(windows().graphWindow(), plot::kindName(kind));
    }
    whileOpen(findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog"), [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); },
              [&] { expectEveryTextWhole(findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog"), ""); });
    windows().triangleWindow()->setObjectName(QStringLiteral("triangleWindow"));
    expectEveryTextWhole(windows().triangleWindow(), "");
    windows().fractionCalculator()->setObjectName(QStringLiteral("fractionCalculator"));
    expectEveryTextWhole(windows().fractionCalculator(), "");
    for (QAbstractButton* op : {findControl<QPushButton>(*windows().fractionCalculator(), "minusButton"), findControl<QPushButton>(*windows().fractionCalculator(), "timesButton"), findControl<QPushButton>(*windows().fractionCalculator(), "divideButton")}) {
        op->click();
        expectEveryTextWhole(windows().fractionCalculator(), "after an operator");
    }

    windows().radixDialog()->setObjectName(QStringLiteral("radixDialog"));
    whileOpen(windows().radixDialog(), [] { findControl<QPushButton>(*windows().mainWindow(), "radixButton")->click(); }, [&] { expectEveryTextWhole(windows().radixDialog(), "setting the base"); });
    whileOpen(windows().radixDialog(), [] { findControl<QPushButton>(*windows().mainWindow(), "convertButton")->click(); }, [&] { expectEveryTextWhole(windows().radixDialog(), "converting"); });

    windows().aboutBox()->setObjectName(QStringLiteral("aboutBox"));
    for (QPushButton* opener : {findControl<QPushButton>(*windows().menuWindow(), "helpButton"), findControl<QPushButton>(*windows().menuWindow(), "aboutButton")})
        answerModal(windows().aboutBox(), [&] { opener->click(); },
                    [&] {
                        // The help is long: it scrolls.
                        findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->setProperty(
                            "scrollsItsText", opener->objectName() == QStringLiteral("helpButton"));
                        expectEveryTextWhole(windows().aboutBox(), opener->text().toStdString().c_str());
                        findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
                    });
}

// Where the fonts of the usual look are installed, the windows keep their
// design sizes: the fitting only steps in for other fonts.
TEST_F(CaptionFitTest, MetricCompatibleFontsKeepTheDesignSizes)
{
    if (qEnvironmentVariableIsSet("VELKOR_DEJAVU_ONLY"))
        GTEST_SKIP() << "DejaVu alone has no metric-compatible family";
    EXPECT_EQ(QFontInfo(windows().mainWindow()->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(windows().menuWindow()->font()).family(), QStringLiteral("Comic Neue"));
    EXPECT_EQ(findControl<QPushButton>(*windows().mainWindow(), "radixButton")->font().pixelSize(), 11);
    EXPECT_EQ(findControl<QPushButton>(*windows().mainWindow(), "pasteButton")->font().pixelSize(), 11);
    EXPECT_EQ(findControl<QPushButton>(*windows().mainWindow(), "recallButton")->font().pixelSize(), 11);
    EXPECT_EQ(findControl<QPushButton>(*windows().mainWindow(), "piButton")->font().pixelSize(), 16);
    EXPECT_EQ(findControl<QPlainTextEdit>(*windows().aboutBox(), "textField")->font().pixelSize(), 16);
}

}  // namespace
}  // namespace velkor::test
