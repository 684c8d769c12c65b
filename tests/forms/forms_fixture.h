#pragma once
// The seven windows of the program, created as the program creates them, with
// error reports recorded instead of shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

#include "ui/common/error_report.h"
#include "tests/windows_under_test.h"
#include "app/windows.h"
#include "engine/plot.h"
#include "tests/find_control.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/plot_settings_dialog.h"

namespace velkor::test {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        previous_ = setReportPresenter([this](const QString&, const QString& text) { reports_ << text; });
        createTestWindows();
    }

    void TearDown() override
    {
        destroyTestWindows();
        setReportPresenter(previous_);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_TRUE(reports_.isEmpty()) << reports_.join(QStringLiteral(" | ")).toStdString();
    }

    // Shows a window and waits until the window system has it on screen.
    static void showAndExpose(QWidget* window)
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    // Delivers what is pending now, without waiting for any clock.
    static void settleEvents()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Waits (at most a few seconds) for the timers to bring about `condition`.
    static bool eventually(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(condition, 5000);
    }

    // Runs `answer` once `dialog` is up inside its modal loop, started by
    // `open`. Should the answer leave the dialog open, it is ended anyway so
    // that the test cannot hang; the test then fails.
    static void answerModal(QDialog* dialog, const std::function<void()>& open,
                            const std::function<void()>& answer)
    {
        bool answered = false;
        QTimer::singleShot(0, dialog, [&] {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            answer();
            answered = true;
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog is still open after the answer";
                dialog->QDialog::done(QDialog::Rejected);
            }
        });
        open();
        EXPECT_TRUE(answered);
        EXPECT_FALSE(dialog->isVisible());
    }

    // Chooses the kind of function and the y scale in the graph settings as
    // a user does: "Настройки", the kind's and the scale's radio buttons, the
    // x range when one is given, and "Ввёл!". Without a range, the range
    // stays as the dialog shows it.
    static void chooseGraphSettings(plot::FunctionKind kind, plot::YScale scale = plot::YScale::SameAsX,
                                    const char* xFrom = nullptr, const char* xTo = nullptr)
    {
        auto* dialog = findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog");
        const char* kindButton = "linearButton";
        switch (kind) {
        case plot::FunctionKind::Linear: kindButton = "linearButton"; break;
        case plot::FunctionKind::Quadratic: kindButton = "quadraticButton"; break;
        case plot::FunctionKind::Polynomial: kindButton = "polynomialButton"; break;
        case plot::FunctionKind::Sine: kindButton = "sineButton"; break;
        }
        answerModal(
            dialog, [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); },
            [&] {
                findControl<QRadioButton>(*dialog, kindButton)->click();
                findControl<QRadioButton>(*dialog, scale == plot::YScale::SameAsX ? "sameScaleButton"
                                                                                  : "fittedScaleButton")
                    ->click();
                if (xFrom && xTo) {
                    findControl<QLineEdit>(*dialog, "xFromEdit")->setText(QString::fromUtf8(xFrom));
                    findControl<QLineEdit>(*dialog, "xToEdit")->setText(QString::fromUtf8(xTo));
                }
                QTest::mouseClick(findControl<QPushButton>(*dialog, "acceptButton"), Qt::LeftButton);
            });
    }

    // The graph settings as the settings dialog shows them when opened: the
    // checked kind's and scale's buttons (by object name) and the x range.
    struct ShownGraphSettings {
        QString kind;
        QString scale;
        QString xFrom;
        QString xTo;
    };
    static ShownGraphSettings shownGraphSettings()
    {
        auto* dialog = findControl<PlotSettingsDialog>(*windows().graphWindow(), "settingsDialog");
        ShownGraphSettings shown;
        answerModal(
            dialog, [] { findControl<QPushButton>(*windows().graphWindow(), "settingsButton")->click(); },
            [&] {
                for (const char* name : {"linearButton", "quadraticButton", "polynomialButton", "sineButton"})
                    if (findControl<QRadioButton>(*dialog, name)->isChecked())
                        shown.kind = QString::fromLatin1(name);
                for (const char* name : {"sameScaleButton", "fittedScaleButton"})
                    if (findControl<QRadioButton>(*dialog, name)->isChecked())
                        shown.scale = QString::fromLatin1(name);
                shown.xFrom = findControl<QLineEdit>(*dialog, "xFromEdit")->text();
                shown.xTo = findControl<QLineEdit>(*dialog, "xToEdit")->text();
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        return shown;
    }

    // A control at its place. A label may be wider than its place when its
    // text needs it, and its text is never cut.
    static void expectPlaced(const QWidget* control, const QRect& place)
    {
        const std::string name = control->objectName().toStdString();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            EXPECT_EQ(label->pos(), place.topLeft()) << name;
            EXPECT_EQ(label->height(), place.height()) << name;
            EXPECT_GE(label->width(), place.width()) << name;
            EXPECT_GE(label->width(), label->sizeHint().width()) << name << " cuts its text";
        } else {
            EXPECT_EQ(control->geometry(), place) << name;
        }
    }

    QStringList reports_;

private:
    ReportPresenter previous_;
};

}  // namespace velkor::test
