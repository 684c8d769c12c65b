// A long, seeded stream of random user input against the whole program on
// the offscreen platform: the seven windows as the program creates them,
// the main window driven with mouse moves, presses, releases and double
// clicks on its keys and anywhere else, typed bytes, Enter, wheel notches,
// popup menu items, clicks on every visible button (any modal dialog that
// opens is answered with random input), window sizes across the widths at
// which the control groups appear, clipboard garbage and bitmap files of the
// skin that go missing or turn corrupt and come back.
//
// After every step the program must still answer (the step returns and a
// zero-time timer fires within it), the registers must be well formed, no
// more than 49 operations may be pending, and an error report may not open
// twice for one cause at a time, nor more than once while the same bitmap
// stays broken.
//
//   VELKOR_SOAK_SEED   the seed (default 20261222)
//   VELKOR_SOAK_STEPS  the number of steps (default 8000)
//   VELKOR_SOAK_LOG=1  prints every step as it runs

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <execinfo.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ui/common/error_report.h"
#include "tests/windows_under_test.h"
#include "app/windows.h"
#include "engine/calculator.h"
#include "engine/digit_register.h"
#include "tests/ui/test_skin.h"
#include "ui/forms/about_box.h"
#include "ui/forms/field_window.h"
#include "ui/forms/fraction_calculator.h"
#include "ui/forms/graph_window.h"
#include "ui/forms/menu_window.h"
#include "ui/forms/radix_dialog.h"
#include "ui/forms/triangle_window.h"
#include "ui/main/keypad.h"
#include "ui/main/main_window.h"
#include "ui/main/skin_assets.h"

namespace velkor::testing {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const std::uint64_t n = value.toULongLong(&ok);
    return ok ? n : fallback;
}

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // 0 to n - 1.
    int Below(int n) { return n <= 1 ? 0 : int(engine_() % std::uint64_t(n)); }
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // True with probability percent / 100.
    bool Percent(int percent) { return Below(100) < percent; }
    template <class C>
    auto& Pick(C& items)
    {
        return items[std::size_t(Below(int(std::size(items))))];
    }

    // Text a user, a program or a broken clipboard might hand over: numbers
    // good and bad, letters, bytes, other scripts, long and multi-line.
    QString Text()
    {
        static const char* const samples[] = {
            "", "0", "1", "-1", "12.5", "12,5", "-2.5", "1E3", "1e-5", "1E400", "-1E400", "255", "ff", "abc",
            "12a", " 7 ", "\t42\n", "3\n4", "1.2.3", "--5", "+5", "0x10", "9999999999999999999999", "nan", "inf",
            "2147483648", "-2147483649", "0.00000001", "16", "30", "31", "2", "1", "10", "-0", ".", ",", "1 000",
        };
        switch (Below(5)) {
        case 0:
        case 1: return QString::fromUtf8(Pick(samples));
        case 2: {  // Latin-1 bytes
            QString s;
            for (int i = Below(12); i > 0; --i)
                s += QChar(Between(1, 255));
            return s;
        }
        case 3: {  // digits, signs and separators
            static const char alphabet[] = "0123456789.,-+eE ";
            QString s;
            for (int i = Between(1, 40); i > 0; --i)
                s += QLatin1Char(alphabet[Below(int(sizeof alphabet) - 1)]);
            return s;
        }
        default: {  // other scripts, long
            static const char* const words[] = {"Ж", "калькулятор", "٣", "五", "😀", "ß", "\u00a0", "\u2212", "⅓"};
            QString s;
            for (int i = Between(1, 60); i > 0; --i)
                s += QString::fromUtf8(Pick(words));
            return s;
        }
        }
    }

private:
    std::mt19937_64 engine_;
};

// The skin, copied into a working directory of its own, where files can be
// broken and mended.
class SkinSandbox {
public:
    enum class Harm { Deleted, Truncated, Garbled, BadSignature, HugeSize, Directory, Repainted };

    bool Create(const QString& source)
    {
        if (!dir_.isValid())
            return false;
        for (const char* sub : {"but", "cif"}) {
            QDir from(source + QLatin1Char('/') + QLatin1String(sub));
            if (!QDir(dir_.path()).mkpath(QLatin1String(sub)))
                return false;
            for (const QString& name : from.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name)) {
                QFile file(from.filePath(name));
                if (!file.open(QIODevice::ReadOnly))
                    return false;
                const QString relative = QLatin1String(sub) + QLatin1Char('/') + name;
                originals_[relative] = file.readAll();
                files_.push_back(relative);
                if (!Write(relative, originals_[relative]))
                    return false;
            }
        }
        return !files_.empty();
    }

    QString Path() const { return dir_.path(); }
    const std::vector<QString>& Files() const { return files_; }
    QByteArray Original(const QString& name) const { return originals_.at(name); }

    // Whether a file holds a picture the program takes: one that decodes,
    // and, for a bitmap, one whose pixel data is all there, at a size a skin
    // can have.
    static bool Loadable(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray data = file.readAll();
        const QImage picture = QImage::fromData(data);
        return WholeBitmap(data) && !picture.isNull() && PlausibleSkinSize(picture.size());
    }

    // Whether the program cannot load the file right now: its folder is
    // away, or the file itself is no whole bitmap any more. (A repainted
    // file loads.)
    bool Harmed(const QString& name) const { return unloadable_.contains(name) || away_.contains(Folder(name)); }
    bool HarmedOnItsOwn(const QString& name) const { return harmed_.contains(name); }
    bool Away(const QString& folder) const { return away_.contains(folder); }
    int HarmedCount() const { return int(harmed_.size()); }
    std::vector<QString> HarmedFiles() const { return {harmed_.begin(), harmed_.end()}; }

    QString Break(const QString& name, Harm harm, Random& random)
    {
        const QString how = Damage(name, harm, random);
        harmed_.insert(name);
        const QString path = FilePath(name);
        if (!QFileInfo(path).isFile() || !Loadable(path))
            unloadable_.insert(name);
        return how;
    }

    QString Damage(const QString& name, Harm harm, Random& random)
    {
        QByteArray bytes = originals_.at(name);
        const QString path = FilePath(name);
        switch (harm) {
        case Harm::Deleted:
            QFile::remove(path);
            return QStringLiteral("deleted");
        case Harm::Truncated: {
            const int size = random.Below(int(bytes.size()));
            Write(name, bytes.left(size));
            return QStringLiteral("truncated to %1 bytes").arg(size);
        }
        case Harm::Garbled:
            for (char& c : bytes)
                c = char(random.Below(256));
            Write(name, bytes);
            return QStringLiteral("garbled");
        case Harm::BadSignature:
            bytes[0] = 'X';
            Write(name, bytes);
            return QStringLiteral("without its BM signature");
        case Harm::HugeSize:
            // A header that claims 100000 x 100000 pixels over the old data.
            if (bytes.size() >= 26) {
                const char huge[4] = {char(0xa0), char(0x86), char(0x01), 0};
                bytes.replace(18, 4, huge, 4);
                bytes.replace(22, 4, huge, 4);
            }
            Write(name, bytes);
            return QStringLiteral("claiming 100000 x 100000 pixels");
        case Harm::Directory:
            QFile::remove(path);
            QDir().mkpath(path);
            return QStringLiteral("replaced by a directory");
        case Harm::Repainted: {
            // Still a good bitmap, with other pixels.
            const int offset = bytes.size() > 54 ? 54 : 0;
            for (int i = offset; i < bytes.size(); ++i)
                bytes[i] = char(random.Below(256));
            Write(name, bytes);
            return QStringLiteral("repainted");
        }
        }
        return {};
    }

    bool Restore(const QString& name)
    {
        const QString path = FilePath(name);
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        harmed_.erase(name);
        unloadable_.erase(name);
        return Write(name, originals_.at(name));
    }

    bool TakeAway(const QString& folder)
    {
        away_.insert(folder);
        return QDir(Path()).rename(folder, folder + QStringLiteral(".away"));
    }
    bool BringBack(const QString& folder)
    {
        away_.erase(folder);
        return QDir(Path()).rename(folder + QStringLiteral(".away"), folder);
    }

    bool RestoreAll()
    {
        bool ok = true;
        for (const QString& folder : std::set<QString>(away_))
            ok = BringBack(folder) && ok;
        for (const QString& name : std::set<QString>(harmed_))
            ok = Restore(name) && ok;
        return ok;
    }

    static QString Folder(const QString& name) { return name.section(QLatin1Char('/'), 0, 0); }

private:
    // Where the file lies now: in its folder, or in the folder taken away.
    QString FilePath(const QString& name) const
    {
        if (away_.contains(Folder(name)))
            return Path() + QLatin1Char('/') + Folder(name) + QStringLiteral(".away/") +
                   name.section(QLatin1Char('/'), 1);
        return Path() + QLatin1Char('/') + name;
    }

    bool Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(FilePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir_;
    std::vector<QString> files_;
    std::map<QString, QByteArray> originals_;
    std::set<QString> harmed_;
    std::set<QString> unloadable_;
    std::set<QString> away_;
};

class Soak : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_ = EnvNumber("VELKOR_SOAK_SEED", 20261222);
        steps_ = int(EnvNumber("VELKOR_SOAK_STEPS", 8000));
        log_ = EnvNumber("VELKOR_SOAK_LOG", 0) != 0;
        random_ = std::make_unique<Random>(seed_);
        sideRandom_ = std::make_unique<Random>(seed_ ^ 0x9e3779b97f4a7c15ULL);

        const QString shippedSkin = qEnvironmentVariable(SkinDirectoryVariable);
        ASSERT_FALSE(shippedSkin.isEmpty()) << SkinDirectoryVariable << " names no skin to copy";
        ASSERT_TRUE(skin_.Create(shippedSkin)) << "cannot copy the skin of " << shippedSkin.toStdString();
        ASSERT_FALSE(skin_.Files().empty()) << shippedSkin.toStdString() << " holds no bitmaps";
        oldCwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(skin_.Path()));
        Skins().Clear();
        // Every load looks at its file, so that a broken file fails at once
        // and the run does not depend on the clock.
        Skins().SetRecheckInterval(0);
        for (const QString& name : skin_.Files())
            fileByReport_[ReportText(QString::fromStdString(LoadFailureMessage(name.toStdString())))] = name;

        oldPresenter_ = SetReportPresenter([this](const QString& caption, const QString& text) { OnReport(caption, text); });

        answerer_ = new QTimer;
        answerer_->setInterval(5);
        QObject::connect(answerer_, &QTimer::timeout, [this] { AnswerModal(); });
        answerer_->start();

        CreateTestWindows();
        Windows().mainWindow()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Windows().mainWindow()));
        Windows().mainWindow()->activateWindow();
        QCoreApplication::processEvents();

        mainThread_ = pthread_self();
        signal(SIGUSR2, [](int) {
            void* frames[64];
            const int n = backtrace(frames, 64);
            static const char title[] = "soak: the main thread is here:\n";
            [[maybe_unused]] const auto written = ::write(2, title, sizeof title - 1);
            backtrace_symbols_fd(frames, n, 2);
            std::abort();
        });
        watchdog_ = std::thread([this] { Watch(); });
    }

    void TearDown() override
    {
        finished_ = true;
        if (watchdog_.joinable())
            watchdog_.join();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        DestroyTestWindows();
        delete answerer_;
        SetReportPresenter(oldPresenter_);
        QDir::setCurrent(oldCwd_);
        Skins().Clear();
        Skins().SetRecheckInterval(SkinStore::DefaultRecheckInterval);
    }

    // ------------------------------------------------------------ record

    void Note(const std::string& what)
    {
        std::lock_guard lock(logMutex_);
        recent_.push_back("step " + std::to_string(step_) + ": " + what);
        if (log_)
            std::printf("%s\n", recent_.back().c_str());
        if (recent_.size() > 25)
            recent_.pop_front();
    }
    std::string Recent()
    {
        std::lock_guard lock(logMutex_);
        std::string all;
        for (const std::string& line : recent_)
            all += "    " + line + "\n";
        return all;
    }
    void Violation(const std::string& what)
    {
        if (++violations_ <= 10)
            ADD_FAILURE() << "step " << step_ << " (VELKOR_SOAK_SEED=" << seed_ << "): " << what
                          << "\n  the last steps:\n"
                          << Recent();
    }

    // A step that does not return in time ends the run with what led to it.
    void Watch()
    {
        const auto limit = std::chrono::seconds(EnvNumber("VELKOR_SOAK_STEP_SECONDS", 60));
        while (!finished_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // One load: between two steps the value is 0.
            const std::chrono::steady_clock::rep value = stepStarted_.load();
            const auto started = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(value));
            if (!finished_ && value != 0 && std::chrono::steady_clock::now() - started > limit) {
                std::fprintf(stderr, "soak: step %d did not return within %lld s (VELKOR_SOAK_SEED=%llu)\n%s",
                             step_.load(), static_cast<long long>(limit.count()),
                             static_cast<unsigned long long>(seed_), Recent().c_str());
                std::fflush(stderr);
                // Where the main thread hangs, printed by its own signal handler.
                pthread_kill(mainThread_, SIGUSR2);
                std::this_thread::sleep_for(std::chrono::seconds(5));
                std::abort();
            }
        }
    }

    // The recording report. Like the message box it stands for, it runs a
    // nested loop for a moment, in which the timers keep ticking.
    void OnReport(const QString& caption, const QString& text)
    {
        ++reportsByText_[text];
        Note("report: " + text.toStdString());
        if (caption != QLatin1String(ApplicationTitle))
            Violation("a report captioned " + caption.toStdString());
        if (showing_[text]++ > 0)
            Violation("a second report of \"" + text.toStdString() + "\" while the first is on screen");
        if (const auto it = fileByReport_.find(text); it != fileByReport_.end()) {
            const QString& name = it->second;
            if (!skin_.Harmed(name))
                Violation("a report for " + name.toStdString() + ", which is in order");
            else if (++reportsThisBreakage_[name] > 1)
                Violation("report " + std::to_string(reportsThisBreakage_[name]) + " for " + name.toStdString() +
                          " while it stays broken");
        }
        QEventLoop loop;
        QTimer::singleShot(sideRandom_->Below(30), &loop, &QEventLoop::quit);
        loop.exec();
        --showing_[text];
    }

    // Answers whatever modal window is open, after it has been up for a few
    // ticks.
    void AnswerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != modal_) {
            modal_ = modal;
            modalTicks_ = 0;
        }
        if (!modal)
            return;
        ++modalTicks_;
        Random& r = *sideRandom_;
        if (modalTicks_ > 400) {
            Violation("the modal window \"" + modal->windowTitle().toStdString() + "\" could not be answered");
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->hide();
            return;
        }
        if (modalTicks_ < 2)
            return;
        if (modal == Windows().radixDialog()) {
            Windows().radixDialog()->radixField->setText(r.Text());
            Note("radix dialog: \"" + Windows().radixDialog()->radixField->text().toStdString() + "\"");
            switch (r.Below(5)) {
            case 0:
            case 1: Windows().radixDialog()->OKBtn->click(); break;
            case 2: Windows().radixDialog()->CancelBtn->click(); break;
            case 3: QTest::keyClick(Windows().radixDialog(), Qt::Key_Escape); break;
            default: QTest::keyClick(Windows().radixDialog()->radixField, Qt::Key_Return); break;
            }
        } else if (modal == Windows().aboutBox()) {
            // The box refuses Escape and its close box; only its button ends it.
            if (modalTicks_ < 6 && r.Percent(50)) {
                Note("help and about box: Escape or close");
                r.Percent(50) ? Windows().aboutBox()->reject() : void(Windows().aboutBox()->close());
            } else {
                Note("help and about box: its button");
                Windows().aboutBox()->okButton->click();
            }
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            Violation("a message box of its own: \"" + box->text().toStdString() + "\"");
            box->done(0);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    // ------------------------------------------------------------ input

    QWindow* MainWindowHandle() const { return Windows().mainWindow()->windowHandle(); }

    QPoint KeyCentre(int k) const
    {
        const KeyInfo& key = Keys[std::size_t(k)];
        return {(key.xFrom + key.xTo) / 2, Windows().mainWindow()->KeypadTop + (key.yFrom + key.yTo) / 2};
    }

    QPoint SomePoint()
    {
        Random& r = *random_;
        if (r.Percent(60))
            return KeyCentre(r.Below(KeyCount)) + QPoint(r.Between(-12, 12), r.Between(-12, 12));
        if (r.Percent(85))
            return {r.Below(std::max(1, Windows().mainWindow()->width())), r.Below(std::max(1, Windows().mainWindow()->height()))};
        return {r.Between(-50, Windows().mainWindow()->width() + 50), r.Between(-50, Windows().mainWindow()->height() + 50)};
    }

    static std::string Where(QPoint p) { return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; }

    void Move(QPoint p) { QTest::mouseMove(MainWindowHandle(), p); }

    Qt::MouseButton SomeButton()
    {
        const int n = random_->Below(10);
        return n < 7 ? Qt::LeftButton : n < 9 ? Qt::RightButton : Qt::MiddleButton;
    }

    // Focus on the main window, as a click on its client area gives it.
    void FocusMain()
    {
        Windows().mainWindow()->raise();
        Windows().mainWindow()->activateWindow();
        Windows().mainWindow()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }

    void SendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        // A key on the menu window's "Выход", when it has the focus, would end
        // the program; the keyboard goes back to the main window first.
        if (QApplication::focusWidget() == Windows().menuWindow()->exitButton)
            FocusMain();
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Windows().mainWindow();
        QPointer<QWidget> guard(target);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        if (guard) {
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
            QApplication::sendEvent(guard, &release);
        }
    }

    void TypeByte(int byte)
    {
        int key = Qt::Key_unknown;
        Qt::KeyboardModifiers modifiers;
        switch (byte) {
        case 8: key = Qt::Key_Backspace; break;
        case 9: key = Qt::Key_Tab; break;
        case 13: key = Qt::Key_Return; break;
        case 27: key = Qt::Key_Escape; break;
        case 127: key = Qt::Key_Delete; break;
        default:
            if (byte >= 'a' && byte <= 'z')
                key = Qt::Key_A + (byte - 'a');
            else if (byte >= 'A' && byte <= 'Z') {
                key = Qt::Key_A + (byte - 'A');
                modifiers = Qt::ShiftModifier;
            } else if (byte >= 0x20)
                key = byte;  // Qt's key codes of Latin-1 characters are their codes
        }
        SendKey(key, modifiers, QString(QChar(byte)));
    }

    std::vector<QAbstractButton*> VisibleButtons()
    {
        std::vector<QAbstractButton*> buttons;
        for (QWidget* window : std::initializer_list<QWidget*>{Windows().mainWindow(), Windows().menuWindow(), Windows().graphWindow(), Windows().graphField(), Windows().fractionCalculator(), Windows().triangleWindow()}) {
            if (!window || !window->isVisible())
                continue;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || !button->isEnabled())
                    continue;
                // The menu window's "Выход" ends the program.
                if (window == Windows().menuWindow() && button == Windows().menuWindow()->exitButton)
                    continue;
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    void ClickButton(QAbstractButton* button)
    {
        QWidget* window = button->window();
        const QPoint p = button->mapTo(window, button->rect().center());
        Note("click \"" + button->text().toStdString() + "\" (" + button->objectName().toStdString() + " of " +
             window->metaObject()->className() + ")");
        if (window->windowHandle() && random_->Percent(80)) {
            QTest::mouseMove(window->windowHandle(), p);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        } else {
            button->click();
        }
    }

    std::vector<QAction*> PopupActions()
    {
        std::vector<QAction*> actions;
        std::function<void(QMenu*)> collect = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                if (action->menu())
                    collect(action->menu());
                else if (action != Windows().mainWindow()->exitAction && action->text() != QString::fromUtf8("Выход"))
                    actions.push_back(action);
            }
        };
        collect(Windows().mainWindow()->popupMenu);
        return actions;
    }

    void HarmSkin()
    {
        Random& r = *random_;
        const std::vector<QString>& files = skin_.Files();
        auto becameHarmed = [&](const QString& name, bool before) {
            if (!before && skin_.Harmed(name))
                reportsThisBreakage_[name] = 0;
        };
        if (r.Percent(8)) {
            const QString folder = r.Percent(50) ? QStringLiteral("but") : QStringLiteral("cif");
            if (skin_.Away(folder)) {
                if (!skin_.BringBack(folder))
                    Violation("test: cannot bring " + folder.toStdString() + "/ back");
                Note("skin: " + folder.toStdString() + "/ is back");
            } else {
                std::map<QString, bool> before;
                for (const QString& name : files)
                    before[name] = skin_.Harmed(name);
                if (!skin_.TakeAway(folder))
                    Violation("test: cannot take " + folder.toStdString() + "/ away");
                for (const QString& name : files)
                    becameHarmed(name, before[name]);
                Note("skin: " + folder.toStdString() + "/ taken away");
            }
            return;
        }
        if (skin_.HarmedCount() > 0 && (skin_.HarmedCount() >= 4 || r.Percent(45))) {
            std::vector<QString> harmed = skin_.HarmedFiles();
            const QString name = r.Pick(harmed);
            if (!skin_.Restore(name))
                Violation("test: cannot restore " + name.toStdString());
            Note("skin: " + name.toStdString() + " restored");
            return;
        }
        QString name = files[std::size_t(r.Below(int(files.size())))];
        if (skin_.HarmedOnItsOwn(name))
            return;
        const bool before = skin_.Harmed(name);
        const auto harm = SkinSandbox::Harm(r.Below(7));
        const QString how = skin_.Break(name, harm, r);
        becameHarmed(name, before);
        Note("skin: " + name.toStdString() + " " + how.toStdString());
    }

    void EditGarbage()
    {
        std::vector<QWidget*> fields;
        for (QWidget* window : std::initializer_list<QWidget*>{Windows().mainWindow(), Windows().graphWindow(), Windows().fractionCalculator(), Windows().triangleWindow()}) {
            if (!window || !window->isVisible())
                continue;
            for (QLineEdit* edit : window->findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->isEnabled())
                    fields.push_back(edit);
            for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
                if (memo->isVisible() && memo->isEnabled() && !memo->isReadOnly())
                    fields.push_back(memo);
            for (QSlider* slider : window->findChildren<QSlider*>())
                if (slider->isVisible() && slider->isEnabled())
                    fields.push_back(slider);
        }
        if (fields.empty())
            return;
        QWidget* field = random_->Pick(fields);
        if (auto* slider = qobject_cast<QSlider*>(field)) {
            const int value = random_->Between(slider->minimum() - 3, slider->maximum() + 3);
            Note("slider " + slider->objectName().toStdString() + " to " + std::to_string(value));
            slider->setValue(value);
            return;
        }
        const QString text = random_->Text();
        Note("text of " + field->objectName().toStdString() + ": \"" + text.toStdString() + "\"");
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(text);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->setPlainText(text);
    }

    void Resize()
    {
        static const int widths[] = {407, 400, 559, 560, 561, 639, 640, 641, 709, 710, 711, 800, 900};
        static const int heights[] = {343, 360, 410, 460, 300, 600};
        Random& r = *random_;
        const int w = r.Percent(80) ? r.Pick(widths) : r.Between(120, 1400);
        const int h = r.Percent(80) ? r.Pick(heights) : r.Between(80, 1000);
        if (r.Percent(5)) {
            Note("maximise and back");
            Windows().mainWindow()->showMaximized();
            QCoreApplication::processEvents();
            Windows().mainWindow()->showNormal();
            return;
        }
        Note("resize to " + std::to_string(w) + " x " + std::to_string(h));
        Windows().mainWindow()->resize(w, h);
    }

    // One random action.
    void Act()
    {
        Random& r = *random_;
        const int dice = r.Below(1000);
        if (dice < 200) {
            const QPoint p = SomePoint();
            Note("move to " + Where(p));
            Move(p);
        } else if (dice < 350) {
            const int k = r.Below(KeyCount);
            const QPoint p = KeyCentre(k);
            Note("click key " + std::to_string(k));
            Move(p + QPoint(1, 0));
            Move(p);
            QTest::mouseClick(MainWindowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        } else if (dice < 420) {
            const QPoint p = SomePoint();
            const Qt::MouseButton button = SomeButton();
            Note("press button " + std::to_string(int(button)) + " at " + Where(p) + ", release elsewhere or there");
            Move(p);
            QTest::mousePress(MainWindowHandle(), button, Qt::NoModifier, p);
            const QPoint q = r.Percent(50) ? p : SomePoint();
            if (q != p)
                Move(q);
            QTest::mouseRelease(MainWindowHandle(), button, Qt::NoModifier, q);
        } else if (dice < 460) {
            const QPoint p = SomePoint();
            Note("double click at " + Where(p));
            Move(p);
            QTest::mouseDClick(MainWindowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        } else if (dice < 600) {
            const bool focus = r.Percent(70);
            const int byte = r.Percent(60) ? int("0123456789abcdeft+-*/=.,CBZMPFXR"[r.Below(32)]) : r.Between(0, 255);
            Note(std::string(focus ? "focus on the main window, " : "") + "type byte " + std::to_string(byte));
            if (focus)
                FocusMain();
            TypeByte(byte);
        } else if (dice < 640) {
            const bool focus = r.Percent(70);
            Note(std::string(focus ? "focus on the main window, " : "") + "Enter");
            if (focus)
                FocusMain();
            SendKey(r.Percent(70) ? Qt::Key_Return : Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\r"));
        } else if (dice < 680) {
            const QPoint p = SomePoint();
            const int notch = r.Percent(50) ? 120 : -120;
            Note(std::string("wheel ") + (notch > 0 ? "up" : "down") + " at " + Where(p));
            QWidget* target = Windows().mainWindow()->childAt(p) ? Windows().mainWindow()->childAt(p) : Windows().mainWindow();
            const QPointF local = target->mapFrom(Windows().mainWindow(), p);
            QWheelEvent wheel(local, Windows().mainWindow()->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, notch), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        } else if (dice < 740) {
            std::vector<QAction*> actions = PopupActions();
            QAction* action = r.Pick(actions);
            Note("popup item \"" + action->text().toStdString() + "\"");
            action->trigger();
        } else if (dice < 760) {
            const QPoint p = SomePoint();
            Note("right click at " + Where(p) + ", then keys in the popup");
            Move(p);
            QTest::mouseClick(MainWindowHandle(), Qt::RightButton, Qt::NoModifier, p);
            QCoreApplication::processEvents();
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // Down a few times, then Return or Escape; never Return on "Выход".
                for (int i = r.Between(1, 7); i > 0; --i)
                    QTest::keyClick(popup, Qt::Key_Down);
                const bool onExit = popup->activeAction() && (popup->activeAction() == Windows().mainWindow()->exitAction ||
                                                              popup->activeAction()->text() == QString::fromUtf8("Выход"));
                QTest::keyClick(popup, r.Percent(50) && !onExit ? Qt::Key_Return : Qt::Key_Escape);
            }
        } else if (dice < 870) {
            std::vector<QAbstractButton*> buttons = VisibleButtons();
            if (!buttons.empty())
                ClickButton(r.Pick(buttons));
        } else if (dice < 900) {
            Resize();
        } else if (dice < 920) {
            const QString text = r.Text();
            Note("clipboard: \"" + text.toStdString() + "\"");
            QGuiApplication::clipboard()->setText(text);
        } else if (dice < 950) {
            EditGarbage();
        } else if (dice < 975) {
            HarmSkin();
        } else {
            const int ms = r.Between(5, 60);
            Note("wait " + std::to_string(ms) + " ms");
            QTest::qWait(ms);
        }
    }

    // ------------------------------------------------------------ checks

    void CheckEngine()
    {
        const Calculator& engine = Windows().mainWindow()->Engine();
        const struct {
            const char* name;
            const DigitRegister& reg;
        } registers[] = {{"EntryRegister", engine.entryRegister()},
                         {"OperandRegister", engine.operandRegister()},
                         {"ResultRegister", engine.resultRegister()}};
        for (const auto& [name, reg] : registers) {
            if (!isWellFormed(reg)) {
                std::string cells;
                for (std::int32_t c : reg)
                    cells += " " + std::to_string(c);
                Violation(std::string(name) + " is not well formed:" + cells);
            }
        }
        if (engine.chainLength() < 0 || engine.chainLength() > MaxPendingOperations)
            Violation("ChainLength is " + std::to_string(engine.chainLength()));
        if (engine.radix() < MinRadix || engine.radix() > MaxRadix)
            Violation("Radix is " + std::to_string(engine.radix()));
    }

    static std::string Cells(const DigitRegister& reg)
    {
        std::string cells;
        for (int i = 0; i < registerLength(reg); ++i)
            cells += (i ? " " : "") + std::to_string(reg[std::size_t(i)]);
        return cells;
    }

    void LogState()
    {
        const Calculator& e = Windows().mainWindow()->Engine();
        std::printf("    radix %d, %d pending, entry [%s] = %.17g, result [%s] = %.17g\n", e.radix(), e.chainLength(),
                    Cells(e.entryRegister()).c_str(), e.entryValue(), Cells(e.resultRegister()).c_str(), e.resultValue());
    }

    // Whether the end request has been made: from then on every event loop
    // (a modal dialog's included) returns at once.
    static bool EndRequested()
    {
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
        return probe.exec() != 0;
    }

    void RunStep()
    {
        const auto started = std::chrono::steady_clock::now();
        stepStarted_ = started.time_since_epoch().count();
        bool fired = false;
        QObject context;
        QTimer::singleShot(0, &context, [&] { fired = true; });
        Act();
        Note("(the events of the step)");
        QCoreApplication::processEvents();
        // What a step left open: a popup menu is closed as a click elsewhere would.
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
            QApplication::activePopupWidget()->close();
            QCoreApplication::processEvents();
        }
        if (!fired)
            Violation("the program did not answer: a zero-time timer did not fire within the step");
        if (EndRequested())
            Violation("the program was asked to end");
        if (!Windows().mainWindow()->isVisible())
            Violation("the main window is no longer visible");
        CheckEngine();
        if (log_)
            LogState();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (ms > slowestMs_) {
            slowestMs_ = ms;
            slowestStep_ = step_;
        }
        if (ms > 1000)
            std::printf("soak: step %d took %.0f ms\n%s", step_.load(), ms, Recent().c_str());
        stepStarted_ = 0;
    }

    std::uint64_t seed_ = 0;
    int steps_ = 0;
    bool log_ = false;
    std::unique_ptr<Random> random_;      // the actions
    std::unique_ptr<Random> sideRandom_;  // dialog answers and report times
    SkinSandbox skin_;
    QString oldCwd_;
    ReportPresenter oldPresenter_;
    QTimer* answerer_ = nullptr;
    QPointer<QWidget> modal_;
    int modalTicks_ = 0;

    std::map<QString, QString> fileByReport_;
    std::map<QString, int> reportsByText_;
    std::map<QString, int> showing_;
    std::map<QString, int> reportsThisBreakage_;
    int violations_ = 0;
    double slowestMs_ = 0;
    int slowestStep_ = 0;

    std::atomic<int> step_{0};
    std::atomic<std::chrono::steady_clock::rep> stepStarted_{0};
    std::atomic<bool> finished_{false};
    std::thread watchdog_;
    pthread_t mainThread_{};
    std::mutex logMutex_;
    std::deque<std::string> recent_;
};

TEST_F(Soak, KeepsAnsweringAndReportsEachFaultOnce)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < steps_ && violations_ < 10; ++i) {
        step_ = i;
        RunStep();
    }

    // All mended: the program draws its whole skin again, without a report.
    step_ = steps_;
    ASSERT_TRUE(skin_.RestoreAll()) << "the test could not mend the skin";
    Windows().mainWindow()->showNormal();
    Windows().mainWindow()->resize(407, 343);
    FocusMain();
    Move({200, 3});
    const int reportsBefore = [&] {
        int n = 0;
        for (const auto& [text, count] : reportsByText_)
            n += count;
        return n;
    }();
    Guarded([] { Windows().mainWindow()->refreshDisplay(); });
    Guarded([] { Windows().mainWindow()->redrawKeypad(); });
    QTest::qWait(120);
    int reportsAfter = 0;
    for (const auto& [text, count] : reportsByText_)
        reportsAfter += count;
    EXPECT_EQ(reportsAfter, reportsBefore) << "a report after the skin was mended:\n" << Recent();
    for (int k = 0; k < KeyCount; ++k) {
        QImage skin = SkinFile(skin_.Path(), QString::fromStdString(KeySkinNames[std::size_t(KeySkinSlot(k, LookNormal))]));
        if (k == 11)  // key 19 is drawn after key 11 and covers its last row
            skin = skin.copy(0, 0, skin.width(), skin.height() - 1);
        QString difference;
        EXPECT_TRUE(DrawnAt(Windows().mainWindow()->BackingImage(), skin, Keys[std::size_t(k)].xFrom,
                            Windows().mainWindow()->KeypadTop + Keys[std::size_t(k)].yFrom, &difference))
            << "key " << k << " after the skin was mended: " << difference.toStdString();
    }
    CheckEngine();

    std::printf("soak: %d steps with VELKOR_SOAK_SEED=%llu in %.1f s (the slowest, step %d, %.0f ms); reports:\n",
                steps_, static_cast<unsigned long long>(seed_), double(clock.elapsed()) / 1000.0, slowestStep_,
                slowestMs_);
    for (const auto& [text, count] : reportsByText_)
        std::printf("  %4d x %s\n", count, text.toStdString().c_str());
}

}  // namespace
}  // namespace velkor::testing

namespace {
QtMessageHandler standardHandler = nullptr;

// The offscreen platform's complaints about what it cannot do (raise a
// window, grab the keyboard) and the test library's about points outside a
// window say nothing about the program.
void QuietPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.contains(QLatin1String("occurs outside target window")))
        return;
    if (standardHandler)
        standardHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    standardHandler = qInstallMessageHandler(QuietPlatformNoise);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
