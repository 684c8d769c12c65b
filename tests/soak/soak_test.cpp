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
#include "tests/find_control.h"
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
#include "ui/skin/skin_store.h"
#include "tests/private_xdg.h"

using velkor::findControl;

namespace velkor::testing {
namespace {

// Reads a decimal number from the environment. An unset or empty variable, text that is no number
// and a value beyond 64 bits leave ok false, and the fallback is returned.
std::uint64_t envNumber(const char* name, std::uint64_t fallback)
{
    const QByteArray value = qgetenv(name);
    bool ok = false;
    const std::uint64_t n = value.toULongLong(&ok);
    return ok ? n : fallback;
}

// Source of the random choices, repeatable from its seed. The C++ standard fixes the output of
// mt19937_64, and below() reduces it by a plain modulo. The library's own distributions may differ
// between implementations, and a seed would then no longer replay the same choices everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // 0 to n - 1.
    int below(int n) { return n <= 1 ? 0 : int(engine_() % std::uint64_t(n)); }
    // Both ends are included: between(-12, 12) calls below(25), which gives 0 to 24, and adds -12.
    // With high at or below low the result is low, and the engine is not advanced.
    int between(int low, int high) { return low + below(high - low + 1); }
    // True with probability percent / 100.
    bool percent(int percent) { return below(100) < percent; }
    // Needs at least one element: for an empty container below(0) yields 0, and that index would
    // already be out of range. The button step of act() and editGarbage() therefore test their
    // lists first.
    template <class C>
    auto& pick(C& items)
    {
        return items[std::size_t(below(int(std::size(items))))];
    }

    // Text a user, a program or a broken clipboard might hand over: numbers
    // good and bad, letters, bytes, other scripts, long and multi-line.
    QString text()
    {
        // Among the samples are a comma as the decimal point, exponents beyond the range of a
        // double (1E400), and 2147483648 and -2147483649, each one step outside the 32-bit
        // integers.
        static const char* const samples[] = {
            "", "0", "1", "-1", "12.5", "12,5", "-2.5", "1E3", "1e-5", "1E400", "-1E400", "255", "ff", "abc",
            "12a", " 7 ", "\t42\n", "3\n4", "1.2.3", "--5", "+5", "0x10", "9999999999999999999999", "nan", "inf",
            "2147483648", "-2147483649", "0.00000001", "16", "30", "31", "2", "1", "10", "-0", ".", ",", "1 000",
        };
        // Five equal shares, two of them for the samples: 40 % a sample, and 20 % each for Latin-1
        // characters, number-like strings and text in other scripts.
        switch (below(5)) {
        case 0:
        case 1: return QString::fromUtf8(pick(samples));
        case 2: {  // Latin-1 bytes
            QString s;
            // below(12) gives 0 to 11 characters, so the string may be empty. The codes start at
            // 1, which keeps the null character out.
            for (int i = below(12); i > 0; --i)
                s += QChar(between(1, 255));
            return s;
        }
        case 3: {  // digits, signs and separators
            static const char alphabet[] = "0123456789.,-+eE ";
            QString s;
            // sizeof counts the closing zero byte as well, so one is taken off: 18 bytes leave 17
            // characters, index 0 to 16.
            for (int i = between(1, 40); i > 0; --i)
                s += QLatin1Char(alphabet[below(int(sizeof alphabet) - 1)]);
            return s;
        }
        default: {  // other scripts, long
            static const char* const words[] = {"Ж", "калькулятор", "٣", "五", "😀", "ß", "\u00a0", "\u2212", "⅓"};
            QString s;
            // The count is of words, not characters: 60 times the eleven letters of the longest
            // entry makes up to 660 characters.
            for (int i = between(1, 60); i > 0; --i)
                s += QString::fromUtf8(pick(words));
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
    // harmSkin() chooses a kind by casting below(7), that is 0 to 6. A kind added here is drawn
    // only if that 7 grows with it.
    enum class Harm { Deleted, Truncated, Garbled, BadSignature, HugeSize, Directory, Repainted };

    // Copies the bitmaps of both folders and keeps their bytes in memory, from which each harm
    // starts and each repair is made. Sorting by name gives files_ the same order on each run,
    // which matters because harmSkin() picks files by index. Returns false if something cannot be
    // read or written, or if neither folder holds a bitmap.
    bool create(const QString& source)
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
                if (!write(relative, originals_[relative]))
                    return false;
            }
        }
        return !files_.empty();
    }

    QString path() const { return dir_.path(); }
    const std::vector<QString>& files() const { return files_; }
    QByteArray original(const QString& name) const { return originals_.at(name); }

    // Whether a file holds a picture the program takes: one that decodes,
    // and, for a bitmap, one whose pixel data is all there, at a size a skin
    // can have.
    static bool loadable(const QString& path)
    {
        return !readBitmap(QFile::encodeName(path).toStdString()).isNull();
    }

    // Whether the program cannot load the file right now: its folder is
    // away, or the file itself is no whole bitmap any more. (A repainted
    // file loads.)
    bool harmed(const QString& name) const { return unloadable_.contains(name) || away_.contains(folder(name)); }
    // True for a file that breakFile() has altered, a repainted one included, whether or not it
    // still loads. Its folder being away does not count here.
    bool harmedOnItsOwn(const QString& name) const { return harmed_.contains(name); }
    bool away(const QString& folder) const { return away_.contains(folder); }
    int harmedCount() const { return int(harmed_.size()); }
    std::vector<QString> harmedFiles() const { return {harmed_.begin(), harmed_.end()}; }

    // Damages the file and then tries to load it, instead of deducing from the kind of harm
    // whether it is still usable: a repainted file loads and stays out of unloadable_. Since
    // filePath() follows a folder that was taken away, the file itself is judged even there.
    // Returns the words for the step log.
    QString breakFile(const QString& name, Harm harm, Random& random)
    {
        const QString how = damage(name, harm, random);
        harmed_.insert(name);
        const QString path = filePath(name);
        if (!QFileInfo(path).isFile() || !loadable(path))
            unloadable_.insert(name);
        return how;
    }

    // Starts from the bytes in originals_, not from what is on disk, so that harms do not add up.
    // The name must be one of files(), as at() throws for any other.
    QString damage(const QString& name, Harm harm, Random& random)
    {
        QByteArray bytes = originals_.at(name);
        const QString path = filePath(name);
        switch (harm) {
        case Harm::Deleted:
            QFile::remove(path);
            return QStringLiteral("deleted");
        case Harm::Truncated: {
            // Gives 0 to one less than the full size, so at least one byte is lost: a bitmap of
            // 1000 bytes keeps between 0 and 999.
            const int size = random.below(int(bytes.size()));
            write(name, bytes.left(size));
            return QStringLiteral("truncated to %1 bytes").arg(size);
        }
        case Harm::Garbled:
            for (char& c : bytes)
                c = char(random.below(256));
            write(name, bytes);
            return QStringLiteral("garbled");
        case Harm::BadSignature:
            bytes[0] = 'X';
            write(name, bytes);
            return QStringLiteral("without its BM signature");
        case Harm::HugeSize:
            // A header that claims 100000 x 100000 pixels over the old data.
            if (bytes.size() >= 26) {
                // 100000 is 0x000186A0, stored with the lowest byte first: 160 + 134 × 256 + 1 ×
                // 65536. A BMP header holds the width at offset 18 and the height at offset 22,
                // four bytes each, so replacing them in place moves nothing else.
                const char huge[4] = {char(0xa0), char(0x86), char(0x01), 0};
                bytes.replace(18, 4, huge, 4);
                bytes.replace(22, 4, huge, 4);
            }
            write(name, bytes);
            return QStringLiteral("claiming 100000 x 100000 pixels");
        case Harm::Directory:
            // The file has to go first, because a directory cannot be made under a name that a
            // file still holds.
            QFile::remove(path);
            QDir().mkpath(path);
            return QStringLiteral("replaced by a directory");
        case Harm::Repainted: {
            // Still a good bitmap, with other pixels.
            const int offset = bytes.size() > 54 ? 54 : 0;
            for (int i = offset; i < bytes.size(); ++i)
                bytes[i] = char(random.below(256));
            write(name, bytes);
            return QStringLiteral("repainted");
        }
        }
        return {};
    }

    // Undoes any kind of harm by writing the kept bytes back. A directory standing in for the file
    // is removed first, since it could not be opened for writing. If the folder is away, the file
    // is mended inside it, and harmed() stays true until the folder returns.
    bool restore(const QString& name)
    {
        const QString path = filePath(name);
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        harmed_.erase(name);
        unloadable_.erase(name);
        return write(name, originals_.at(name));
    }

    // Renames the folder, for example "but" to "but.away", so that paths into it stop working. The
    // damage of single files stays recorded in harmed_ and unloadable_, and still holds when the
    // folder comes back.
    bool takeAway(const QString& folder)
    {
        away_.insert(folder);
        return QDir(path()).rename(folder, folder + QStringLiteral(".away"));
    }
    // The reverse of takeAway(). Files that were broken on their own remain broken after it.
    bool bringBack(const QString& folder)
    {
        away_.erase(folder);
        return QDir(path()).rename(folder + QStringLiteral(".away"), folder);
    }

    bool restoreAll()
    {
        bool ok = true;
        // Both loops run over copies, because bringBack() and restore() erase from the very sets.
        // The call stands before "&& ok" so that one failure does not keep the remaining folders
        // and files from being mended.
        for (const QString& folder : std::set<QString>(away_))
            ok = bringBack(folder) && ok;
        for (const QString& name : std::set<QString>(harmed_))
            ok = restore(name) && ok;
        return ok;
    }

    // The part before the first slash: "but" for "but/x.bmp". This is the form in which away_
    // keeps its entries.
    static QString folder(const QString& name) { return name.section(QLatin1Char('/'), 0, 0); }

private:
    // Where the file lies now: in its folder, or in the folder taken away.
    QString filePath(const QString& name) const
    {
        // With the folder "but" away, "but/x.bmp" leads to "but.away/x.bmp" in the sandbox. Damage
        // and repair therefore work on the same file whether or not its folder is in place.
        if (away_.contains(folder(name)))
            return path() + QLatin1Char('/') + folder(name) + QStringLiteral(".away/") +
                   name.section(QLatin1Char('/'), 1);
        return path() + QLatin1Char('/') + name;
    }

    // Replaces the whole content. A short write counts as a failure, just like a file that cannot
    // be opened.
    bool write(const QString& name, const QByteArray& bytes)
    {
        QFile file(filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return file.write(bytes) == bytes.size();
    }

    QTemporaryDir dir_;
    // The names are relative, folder and file joined by a slash, and are the same ones that serve
    // as keys of originals_.
    std::vector<QString> files_;
    std::map<QString, QByteArray> originals_;
    // Files altered one by one. unloadable_ is the part of them that no longer loads, so a
    // repainted file is in the first set only. away_ holds folder names and is independent of
    // both.
    std::set<QString> harmed_;
    std::set<QString> unloadable_;
    std::set<QString> away_;
};

// The main thread runs the steps. The answerer_ timer fires on that same thread, also inside the
// nested event loops of dialogs, and closes what a step has opened. A watchdog thread looks on
// from outside: it reads step_, stepStarted_ and finished_, which are atomic, and the recent log
// lines under logMutex_.
class Soak : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed_ = envNumber("VELKOR_SOAK_SEED", 20261222);
        steps_ = int(envNumber("VELKOR_SOAK_STEPS", 8000));
        log_ = envNumber("VELKOR_SOAK_LOG", 0) != 0;
        // Two streams, because the answerer and the reports draw numbers at moments that depend on
        // timers. If they shared random_, a dialog that stays open one tick longer would shift the
        // actions that follow. The XOR gives the second stream a seed different from the first.
        random_ = std::make_unique<Random>(seed_);
        sideRandom_ = std::make_unique<Random>(seed_ ^ 0x9e3779b97f4a7c15ULL);

        ASSERT_FALSE(qEnvironmentVariableIsEmpty(SkinDirectoryVariable)) << SkinDirectoryVariable << " names no skins";
        const QString shippedSkin =
            qEnvironmentVariable(SkinDirectoryVariable) + QLatin1Char('/') + QLatin1String(DefaultSkinId);
        ASSERT_TRUE(skin_.create(shippedSkin)) << "cannot copy the skin of " << shippedSkin.toStdString();
        ASSERT_FALSE(skin_.files().empty()) << shippedSkin.toStdString() << " holds no bitmaps";
        oldCwd_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(skin_.path()));
        skins().clear();
        // Every load looks at its file, so that a broken file fails at once
        // and the run does not depend on the clock.
        skins().setRecheckInterval(0);
        // Works out beforehand the text that a failed load of each file would be reported with.
        // onReport() receives only a text, and this table leads it back to the file.
        for (const QString& name : skin_.files())
            fileByReport_[reportText(QString::fromStdString(loadFailureMessage(name.toStdString())))] = name;

        // Set before the windows are created, so that a report raised during their creation is
        // recorded too. The previous presenter is kept for TearDown().
        oldPresenter_ = setReportPresenter([this](const QString& caption, const QString& text) { onReport(caption, text); });

        // A modal dialog keeps the step that opened it inside its own event loop. The timer ticks
        // there as well, every 5 ms, which lets the dialog be answered and the step return.
        answerer_ = new QTimer;
        answerer_->setInterval(5);
        QObject::connect(answerer_, &QTimer::timeout, [this] { answerModal(); });
        answerer_->start();

        createTestWindows();
        windows().mainWindow()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(windows().mainWindow()));
        windows().mainWindow()->activateWindow();
        QCoreApplication::processEvents();

        // The thread id and the signal handler must be in place before the watchdog starts, since
        // watch() uses both.
        mainThread_ = pthread_self();
        // Runs on the main thread, interrupting it wherever it hangs, possibly while it holds the
        // lock of the heap or of stdio. It therefore writes straight to descriptor 2:
        // backtrace_symbols_fd(), unlike backtrace_symbols(), allocates no memory for its result.
        // At most 64 frames are shown.
        signal(SIGUSR2, [](int) {
            void* frames[64];
            const int n = backtrace(frames, 64);
            static const char title[] = "soak: the main thread is here:\n";
            [[maybe_unused]] const auto written = ::write(2, title, sizeof title - 1);
            backtrace_symbols_fd(frames, n, 2);
            std::abort();
        });
        watchdog_ = std::thread([this] { watch(); });
    }

    // The watchdog is stopped and joined first, because it uses members of this object. The old
    // presenter returns only after the windows are gone, so a report made while they are destroyed
    // still comes here. Clearing the skin store drops what was loaded from the sandbox.
    void TearDown() override
    {
        // watch() sleeps 200 ms at a time, so the join waits about that long at most. The thread
        // may not exist if an assertion ended SetUp() early, hence the joinable() test.
        finished_ = true;
        if (watchdog_.joinable())
            watchdog_.join();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        destroyTestWindows();
        delete answerer_;
        setReportPresenter(oldPresenter_);
        QDir::setCurrent(oldCwd_);
        skins().clear();
        skins().setRecheckInterval(SkinStore::DefaultRecheckInterval);
    }

    // ------------------------------------------------------------ record

    void note(const std::string& what)
    {
        std::lock_guard lock(logMutex_);
        recent_.push_back("step " + std::to_string(step_) + ": " + what);
        if (log_)
            std::printf("%s\n", recent_.back().c_str());
        if (recent_.size() > 25)
            recent_.pop_front();
    }
    // Joins the kept lines, oldest first. It takes logMutex_ itself, and a std::mutex cannot be
    // locked twice by one thread, so it must not be called with the lock held.
    std::string recent()
    {
        std::lock_guard lock(logMutex_);
        std::string all;
        for (const std::string& line : recent_)
            all += "    " + line + "\n";
        return all;
    }
    // Counts every violation but prints only the first ten. The loop of the test ends once ten are
    // counted; a step in progress may still add more, and those are counted silently.
    void violation(const std::string& what)
    {
        if (++violations_ <= 10)
            ADD_FAILURE() << "step " << step_ << " (VELKOR_SOAK_SEED=" << seed_ << "): " << what
                          << "\n  the last steps:\n"
                          << recent();
    }

    // A step that does not return in time ends the run with what led to it.
    void watch()
    {
        // The limit in seconds can be raised through the environment, for instance for a slow
        // build. With a check every 200 ms, a hang is noticed shortly after the limit and not
        // exactly at it.
        const auto limit = std::chrono::seconds(envNumber("VELKOR_SOAK_STEP_SECONDS", 60));
        while (!finished_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // One load: between two steps the value is 0.
            const std::chrono::steady_clock::rep value = stepStarted_.load();
            const auto started = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(value));
            if (!finished_ && value != 0 && std::chrono::steady_clock::now() - started > limit) {
                std::fprintf(stderr, "soak: step %d did not return within %lld s (VELKOR_SOAK_SEED=%llu)\n%s",
                             step_.load(), static_cast<long long>(limit.count()),
                             static_cast<unsigned long long>(seed_), recent().c_str());
                std::fflush(stderr);
                // Where the main thread hangs, printed by its own signal handler.
                pthread_kill(mainThread_, SIGUSR2);
                // The handler normally ends the process during this pause, after printing the
                // stack. The abort() here is for the case that the signal does not get through to
                // the main thread.
                std::this_thread::sleep_for(std::chrono::seconds(5));
                std::abort();
            }
        }
    }

    // The recording report. Like the message box it stands for, it runs a
    // nested loop for a moment, in which the timers keep ticking.
    void onReport(const QString& caption, const QString& text)
    {
        // The counts by text are never reset; the test compares their sum before and after the
        // skin is mended.
        ++reportsByText_[text];
        note("report: " + text.toStdString());
        if (caption != QLatin1String(ApplicationTitle))
            violation("a report captioned " + caption.toStdString());
        // The entry is above zero while an earlier call with the same text is still in the nested
        // loop below. The first report raises it from 0 to 1; a second one arriving meanwhile
        // finds 1 and is a violation. Each call lowers it again on its way out.
        if (showing_[text]++ > 0)
            violation("a second report of \"" + text.toStdString() + "\" while the first is on screen");
        // Texts that belong to no skin file are not in the table and pass without this check. For
        // a file, the count starts anew when harmSkin() turns it from loadable to unloadable: the
        // first report makes it 1, and a second one makes it 2, which is a violation.
        if (const auto it = fileByReport_.find(text); it != fileByReport_.end()) {
            const QString& name = it->second;
            if (!skin_.harmed(name))
                violation("a report for " + name.toStdString() + ", which is in order");
            else if (++reportsThisBreakage_[name] > 1)
                violation("report " + std::to_string(reportsThisBreakage_[name]) + " for " + name.toStdString() +
                          " while it stays broken");
        }
        // Stays up for 0 to 29 ms. The duration comes from the side stream, so the number of
        // reports does not change the sequence of actions.
        QEventLoop loop;
        QTimer::singleShot(sideRandom_->below(30), &loop, &QEventLoop::quit);
        loop.exec();
        --showing_[text];
    }

    // Answers whatever modal window is open, after it has been up for a few
    // ticks.
    void answerModal()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // modal_ is a QPointer and becomes null when its window is deleted. A new dialog that
        // happens to get the same address is therefore still seen as new, and its ticks start from
        // zero.
        if (modal != modal_) {
            modal_ = modal;
            modalTicks_ = 0;
        }
        if (!modal)
            return;
        ++modalTicks_;
        Random& r = *sideRandom_;
        // At 5 ms a tick, 400 ticks are about two seconds of trying. After that the window is
        // closed by force, so that the step can return and the run goes on.
        if (modalTicks_ > 400) {
            violation("the modal window \"" + modal->windowTitle().toStdString() + "\" could not be answered");
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(QDialog::Rejected);
            else
                modal->hide();
            return;
        }
        // The first tick only notices the window; answers begin with the second, so that the
        // dialog's own loop has been running for a moment.
        if (modalTicks_ < 2)
            return;
        if (modal == windows().radixDialog()) {
            // Each attempt enters a new text. Two in five then press OK, and one in five each
            // press Cancel, Escape or Return. If the dialog is still open afterwards, the next
            // tick tries again with another text.
            findControl<QLineEdit>(*windows().radixDialog(), "radixField")->setText(r.text());
            note("radix dialog: \"" + findControl<QLineEdit>(*windows().radixDialog(), "radixField")->text().toStdString() + "\"");
            switch (r.below(5)) {
            case 0:
            case 1: findControl<QPushButton>(*windows().radixDialog(), "okButton")->click(); break;
            case 2: findControl<QPushButton>(*windows().radixDialog(), "cancelButton")->click(); break;
            case 3: QTest::keyClick(windows().radixDialog(), Qt::Key_Escape); break;
            default: QTest::keyClick(findControl<QLineEdit>(*windows().radixDialog(), "radixField"), Qt::Key_Return); break;
            }
        } else if (modal == windows().aboutBox()) {
            // The box refuses Escape and its close box; only its button ends it.
            if (modalTicks_ < 6 && r.percent(50)) {
                // Possible in ticks 2 to 5 only, with an even chance each time; from tick 6 on the
                // button is pressed in any case.
                note("help and about box: Escape or close");
                // The cast to void gives both branches the same type, as reject() returns nothing
                // and close() returns a bool.
                r.percent(50) ? windows().aboutBox()->reject() : void(windows().aboutBox()->close());
            } else {
                note("help and about box: its button");
                findControl<QPushButton>(*windows().aboutBox(), "okButton")->click();
            }
        } else if (auto* question = qobject_cast<QMessageBox*>(modal);
                   question && question->objectName() == QLatin1String("forgetQuestionBox")) {
            // "Забыть сохранённое" asks first.
            const bool forget = r.percent(50);
            note(forget ? "forget question: Забыть" : "forget question: Отмена");
            question->button(forget ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // Error reports go to onReport() during the test, so a box other than the question
            // above counts as a violation. The order of these branches matters: a QMessageBox is
            // also a QDialog, and the general branch would otherwise take it.
            violation("a message box of its own: \"" + box->text().toStdString() + "\"");
            box->done(0);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        } else {
            modal->close();
        }
    }

    // ------------------------------------------------------------ input

    QWindow* mainWindowHandle() const { return windows().mainWindow()->windowHandle(); }

    // The middle of key k in the coordinates of the main window. The rows in Keys count from the
    // top of the keypad, hence the added keypadTop(); a key that reaches from 10 to 30 across is
    // hit at 20. k must lie between 0 and KeyCount - 1.
    QPoint keyCentre(int k) const
    {
        const KeyInfo& key = Keys[std::size_t(k)];
        return {(key.xFrom + key.xTo) / 2, windows().mainWindow()->keypadTop() + (key.yFrom + key.yTo) / 2};
    }

    // Six in ten points lie within 12 pixels of a key's centre in each direction. Of the other
    // four, 85 % fall anywhere in the window, which is 34 % of the total, and the remaining 6 %
    // may lie up to 50 pixels beyond its edges.
    QPoint somePoint()
    {
        Random& r = *random_;
        if (r.percent(60))
            return keyCentre(r.below(KeyCount)) + QPoint(r.between(-12, 12), r.between(-12, 12));
        if (r.percent(85))
            return {r.below(std::max(1, windows().mainWindow()->width())), r.below(std::max(1, windows().mainWindow()->height()))};
        return {r.between(-50, windows().mainWindow()->width() + 50), r.between(-50, windows().mainWindow()->height() + 50)};
    }

    static std::string where(QPoint p) { return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; }

    void move(QPoint p) { QTest::mouseMove(mainWindowHandle(), p); }

    // Of ten draws, 0 to 6 give the left button, 7 and 8 the right one, and 9 the middle one.
    Qt::MouseButton someButton()
    {
        const int n = random_->below(10);
        return n < 7 ? Qt::LeftButton : n < 9 ? Qt::RightButton : Qt::MiddleButton;
    }

    // Focus on the main window, as a click on its client area gives it.
    void focusMain()
    {
        windows().mainWindow()->raise();
        windows().mainWindow()->activateWindow();
        windows().mainWindow()->setFocus(Qt::MouseFocusReason);
        // Lets the change of activation and focus take effect before the caller goes on, since
        // sendKey() asks QApplication for the focus widget.
        QCoreApplication::processEvents();
    }

    void sendKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        // A key on the menu window's "Выход", when it has the focus, would end
        // the program; the keyboard goes back to the main window first.
        if (QApplication::focusWidget() == findControl<QPushButton>(*windows().menuWindow(), "exitButton"))
            focusMain();
        // The event is delivered directly and not through the window system, so the receiver has
        // to be chosen here: the widget with the focus, or the main window if there is none.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : windows().mainWindow();
        // Handling the press may destroy the widget. The guard is then null, and the release is
        // not sent to a deleted object.
        QPointer<QWidget> guard(target);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        if (guard) {
            QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
            QApplication::sendEvent(guard, &release);
        }
    }

    // Turns a byte into the key, modifier and text of a key event. Both 'c' and 'C' become Key_A +
    // 2, the capital with Shift, and the text carries the letter as typed. Control bytes without a
    // case of their own keep Key_unknown but still deliver their character as text.
    void typeByte(int byte)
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
        sendKey(key, modifiers, QString(QChar(byte)));
    }

    // Collects the buttons a user could press now, over all nesting levels of each window. The
    // windows are visited in a fixed order, which helps a seed to pick the same button again.
    std::vector<QAbstractButton*> visibleButtons()
    {
        std::vector<QAbstractButton*> buttons;
        for (QWidget* window : std::initializer_list<QWidget*>{windows().mainWindow(), windows().menuWindow(), windows().graphWindow(), windows().graphField(), windows().fractionCalculator(), windows().triangleWindow()}) {
            if (!window || !window->isVisible())
                continue;
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (!button->isVisible() || !button->isEnabled())
                    continue;
                // The menu window's "Выход" ends the program.
                if (window == windows().menuWindow() && button == findControl<QPushButton>(*windows().menuWindow(), "exitButton"))
                    continue;
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    void clickButton(QAbstractButton* button)
    {
        QWidget* window = button->window();
        // The centre is converted to the coordinates of the top-level window, because the mouse
        // events below are sent to its handle.
        const QPoint p = button->mapTo(window, button->rect().center());
        note("click \"" + button->text().toStdString() + "\" (" + button->objectName().toStdString() + " of " +
             window->metaObject()->className() + ")");
        // Most clicks go through the window and so find their target by position, as a real click
        // does; the rest call the button directly. A window that has no native handle yet can only
        // be served the second way, and no number is drawn for it.
        if (window->windowHandle() && random_->percent(80)) {
            QTest::mouseMove(window->windowHandle(), p);
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        } else {
            button->click();
        }
    }

    std::vector<QAction*> popupActions()
    {
        std::vector<QAction*> actions;
        // Descends into submenus and collects their entries in place of the entry that opens them.
        // It is a std::function so that the lambda can call itself by name.
        std::function<void(QMenu*)> collect = [&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                // The exit entry is left out both as the known action and by its text, since
                // triggering it would end the program and the run with it.
                if (action->menu())
                    collect(action->menu());
                else if (action != findControl<QAction>(*windows().mainWindow(), "exitAction") && action->text() != QString::fromUtf8("Выход"))
                    actions.push_back(action);
            }
        };
        collect(findControl<QMenu>(*windows().mainWindow(), "popupMenu"));
        return actions;
    }

    // Either moves a whole folder, mends one file or breaks one file. reportsThisBreakage_ is kept
    // in step with it, so that onReport() can tell a repeated report from the first one of a new
    // breakage.
    void harmSkin()
    {
        Random& r = *random_;
        const std::vector<QString>& files = skin_.files();
        // The count is reset only when a loadable file becomes unloadable. If the folder of a file
        // that is already broken goes away, that is the same breakage continued, and a report made
        // earlier still counts.
        auto becameHarmed = [&](const QString& name, bool before) {
            if (!before && skin_.harmed(name))
                reportsThisBreakage_[name] = 0;
        };
        // In 8 % of the calls one of the two folders changes its state: back if it is away, away
        // if it is in place.
        if (r.percent(8)) {
            const QString folder = r.percent(50) ? QStringLiteral("but") : QStringLiteral("cif");
            if (skin_.away(folder)) {
                if (!skin_.bringBack(folder))
                    violation("test: cannot bring " + folder.toStdString() + "/ back");
                note("skin: " + folder.toStdString() + "/ is back");
            } else {
                // Has to be noted before the folder is renamed, since harmed() then turns true for
                // all its files and the change could no longer be seen.
                std::map<QString, bool> before;
                for (const QString& name : files)
                    before[name] = skin_.harmed(name);
                if (!skin_.takeAway(folder))
                    violation("test: cannot take " + folder.toStdString() + "/ away");
                for (const QString& name : files)
                    becameHarmed(name, before[name]);
                note("skin: " + folder.toStdString() + "/ taken away");
            }
            return;
        }
        // With one to three files harmed, a repair comes in 45 % of the calls that get here; with
        // four it is certain. As each call breaks one file at most, no more than four are harmed
        // on their own at a time.
        if (skin_.harmedCount() > 0 && (skin_.harmedCount() >= 4 || r.percent(45))) {
            std::vector<QString> harmed = skin_.harmedFiles();
            const QString name = r.pick(harmed);
            if (!skin_.restore(name))
                violation("test: cannot restore " + name.toStdString());
            note("skin: " + name.toStdString() + " restored");
            return;
        }
        QString name = files[std::size_t(r.below(int(files.size())))];
        // breakFile() only ever adds to unloadable_. If a deleted file were repainted next, it
        // would load again and still be listed as unloadable, so a harmed file is left alone until
        // it is restored.
        if (skin_.harmedOnItsOwn(name))
            return;
        // True here if the folder is away. The file was then already out of reach, and harming it
        // does not start a new breakage.
        const bool before = skin_.harmed(name);
        const auto harm = SkinSandbox::Harm(r.below(7));
        const QString how = skin_.breakFile(name, harm, r);
        becameHarmed(name, before);
        note("skin: " + name.toStdString() + " " + how.toStdString());
    }

    // Puts random content into one of the fields a user could edit now, chosen with equal chance
    // from all of them. Hidden and disabled fields are left out, and so are read-only memos.
    void editGarbage()
    {
        std::vector<QWidget*> fields;
        for (QWidget* window : std::initializer_list<QWidget*>{windows().mainWindow(), windows().graphWindow(), windows().fractionCalculator(), windows().triangleWindow()}) {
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
        QWidget* field = random_->pick(fields);
        if (auto* slider = qobject_cast<QSlider*>(field)) {
            // Reaches up to three past either end of the range: for a slider from 0 to 10 the
            // value is between -3 and 13. QSlider limits such values to its range itself.
            const int value = random_->between(slider->minimum() - 3, slider->maximum() + 3);
            note("slider " + slider->objectName().toStdString() + " to " + std::to_string(value));
            slider->setValue(value);
            return;
        }
        const QString text = random_->text();
        note("text of " + field->objectName().toStdString() + ": \"" + text.toStdString() + "\"");
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(text);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(field))
            memo->setPlainText(text);
    }

    void resize()
    {
        // Several widths come in threes, such as 559, 560 and 561, so that the layout is tried one
        // pixel below a boundary, on it and one pixel above.
        static const int widths[] = {407, 400, 559, 560, 561, 639, 640, 641, 709, 710, 711, 800, 900};
        static const int heights[] = {343, 360, 410, 460, 300, 600};
        Random& r = *random_;
        // One size in five is drawn freely instead, from 120 x 80 to 1400 x 1000. Width and height
        // are decided separately, so listed and free values also mix.
        const int w = r.percent(80) ? r.pick(widths) : r.between(120, 1400);
        const int h = r.percent(80) ? r.pick(heights) : r.between(80, 1000);
        if (r.percent(5)) {
            note("maximise and back");
            windows().mainWindow()->showMaximized();
            QCoreApplication::processEvents();
            windows().mainWindow()->showNormal();
            return;
        }
        note("resize to " + std::to_string(w) + " x " + std::to_string(h));
        windows().mainWindow()->resize(w, h);
    }

    // One random action.
    void act()
    {
        Random& r = *random_;
        // Each band is a share of a thousand: moves take 0 to 199, or 20 %, and key clicks 200 to
        // 349, or 15 %. A draw of 400 falls into 350 to 419, a press with its release. The bands
        // are tested in rising order, so changing one limit changes the share of the next band
        // too.
        const int dice = r.below(1000);
        if (dice < 200) {
            const QPoint p = somePoint();
            note("move to " + where(p));
            move(p);
        } else if (dice < 350) {
            const int k = r.below(KeyCount);
            const QPoint p = keyCentre(k);
            note("click key " + std::to_string(k));
            // Coming from one pixel beside the centre makes the second move a real change of
            // position, even if the pointer was already there.
            move(p + QPoint(1, 0));
            move(p);
            QTest::mouseClick(mainWindowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        } else if (dice < 420) {
            const QPoint p = somePoint();
            const Qt::MouseButton button = someButton();
            note("press button " + std::to_string(int(button)) + " at " + where(p) + ", release elsewhere or there");
            move(p);
            QTest::mousePress(mainWindowHandle(), button, Qt::NoModifier, p);
            // Half of the releases happen where the button went down. The others are drags to a
            // second point, with a move in between.
            const QPoint q = r.percent(50) ? p : somePoint();
            if (q != p)
                move(q);
            QTest::mouseRelease(mainWindowHandle(), button, Qt::NoModifier, q);
        } else if (dice < 460) {
            const QPoint p = somePoint();
            note("double click at " + where(p));
            move(p);
            QTest::mouseDClick(mainWindowHandle(), Qt::LeftButton, Qt::NoModifier, p);
        } else if (dice < 600) {
            const bool focus = r.percent(70);
            // The string holds exactly 32 characters, so below(32) reaches the last one but not
            // the closing zero. The other 40 % of the bytes are any value from 0 to 255.
            const int byte = r.percent(60) ? int("0123456789abcdeft+-*/=.,CBZMPFXR"[r.below(32)]) : r.between(0, 255);
            note(std::string(focus ? "focus on the main window, " : "") + "type byte " + std::to_string(byte));
            if (focus)
                focusMain();
            typeByte(byte);
        } else if (dice < 640) {
            const bool focus = r.percent(70);
            note(std::string(focus ? "focus on the main window, " : "") + "Enter");
            if (focus)
                focusMain();
            sendKey(r.percent(70) ? Qt::Key_Return : Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\r"));
        } else if (dice < 680) {
            const QPoint p = somePoint();
            // Qt counts wheel rotation in eighths of a degree; 120 is the usual notch of 15
            // degrees.
            const int notch = r.percent(50) ? 120 : -120;
            note(std::string("wheel ") + (notch > 0 ? "up" : "down") + " at " + where(p));
            // sendEvent() does no search by position, so the child under the point is looked up
            // here and the point is converted to that child's coordinates. Where there is no
            // child, the main window receives the event.
            QWidget* target = windows().mainWindow()->childAt(p) ? windows().mainWindow()->childAt(p) : windows().mainWindow();
            const QPointF local = target->mapFrom(windows().mainWindow(), p);
            QWheelEvent wheel(local, windows().mainWindow()->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, notch), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        } else if (dice < 740) {
            std::vector<QAction*> actions = popupActions();
            QAction* action = r.pick(actions);
            note("popup item \"" + action->text().toStdString() + "\"");
            action->trigger();
        } else if (dice < 760) {
            const QPoint p = somePoint();
            note("right click at " + where(p) + ", then keys in the popup");
            move(p);
            QTest::mouseClick(mainWindowHandle(), Qt::RightButton, Qt::NoModifier, p);
            QCoreApplication::processEvents();
            // The right click does not have to open a menu at that point. Without an open QMenu
            // the step ends with the click.
            if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // Down a few times, then Return or Escape; never Return on "Выход".
                for (int i = r.between(1, 7); i > 0; --i)
                    QTest::keyClick(popup, Qt::Key_Down);
                const bool onExit = popup->activeAction() && (popup->activeAction() == findControl<QAction>(*windows().mainWindow(), "exitAction") ||
                                                              popup->activeAction()->text() == QString::fromUtf8("Выход"));
                QTest::keyClick(popup, r.percent(50) && !onExit ? Qt::Key_Return : Qt::Key_Escape);
            }
        } else if (dice < 870) {
            std::vector<QAbstractButton*> buttons = visibleButtons();
            if (!buttons.empty())
                clickButton(r.pick(buttons));
        } else if (dice < 900) {
            resize();
        } else if (dice < 920) {
            const QString text = r.text();
            note("clipboard: \"" + text.toStdString() + "\"");
            QGuiApplication::clipboard()->setText(text);
        } else if (dice < 950) {
            editGarbage();
        } else if (dice < 975) {
            harmSkin();
        } else {
            // Runs the event loop for the given time, so that timers and repaints that need longer
            // than one round of events get their turn.
            const int ms = r.between(5, 60);
            note("wait " + std::to_string(ms) + " ms");
            QTest::qWait(ms);
        }
    }

    // ------------------------------------------------------------ checks

    void checkEngine()
    {
        const Snapshot& engine = windows().mainWindow()->snapshot();
        const struct {
            const char* name;
            const DigitRegister& reg;
        } registers[] = {{"EntryRegister", engine.entry},
                         {"OperandRegister", engine.operand},
                         {"ResultRegister", engine.result}};
        for (const auto& [name, reg] : registers) {
            if (!isWellFormed(reg)) {
                std::string cells;
                for (std::int32_t c : reg)
                    cells += " " + std::to_string(c);
                violation(std::string(name) + " is not well formed:" + cells);
            }
        }
        if (engine.chainLength < 0 || engine.chainLength > MaxPendingOperations)
            violation("ChainLength is " + std::to_string(engine.chainLength));
        if (engine.radix < MinRadix || engine.radix > MaxRadix)
            violation("Radix is " + std::to_string(engine.radix));
    }

    // Prints only the part of the register in use, as given by registerLength(), while
    // checkEngine() prints every cell of a malformed one.
    static std::string cells(const DigitRegister& reg)
    {
        std::string cells;
        for (int i = 0; i < registerLength(reg); ++i)
            cells += (i ? " " : "") + std::to_string(reg[std::size_t(i)]);
        return cells;
    }

    void logState()
    {
        const Snapshot& e = windows().mainWindow()->snapshot();
        // 17 significant digits are enough to tell any two different doubles apart, so two logs
        // can be compared exactly.
        std::printf("    radix %d, %d pending, entry [%s] = %.17g, result [%s] = %.17g\n", e.radix, e.chainLength,
                    cells(e.entry).c_str(), e.entryValue, cells(e.result).c_str(), e.resultValue);
    }

    // Whether the end request has been made: from then on every event loop
    // (a modal dialog's included) returns at once.
    static bool endRequested()
    {
        // The timer ends a loop that really runs with 0. A loop that the end request turns back
        // never gets to the timer and returns a different value.
        QEventLoop probe;
        QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
        return probe.exec() != 0;
    }

    // One step with its checks. The clock and the zero-time timer start before the action, the
    // events it caused are processed next, and popups are closed before anything is checked, so
    // that the checks see the program at rest. The watchdog measures from stepStarted_ until it is
    // set back to 0.
    void runStep()
    {
        const auto started = std::chrono::steady_clock::now();
        stepStarted_ = started.time_since_epoch().count();
        bool fired = false;
        // The timer is bound to this object. If it has not fired when the function returns, it is
        // dropped together with context and cannot write to fired, which is gone by then.
        QObject context;
        QTimer::singleShot(0, &context, [&] { fired = true; });
        act();
        note("(the events of the step)");
        QCoreApplication::processEvents();
        // What a step left open: a popup menu is closed as a click elsewhere would.
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
            // Several popups can be open on top of each other, such as a submenu over its menu.
            // Five rounds are the limit, so a popup that refuses to close cannot hold the step
            // forever.
            QApplication::activePopupWidget()->close();
            QCoreApplication::processEvents();
        }
        if (!fired)
            violation("the program did not answer: a zero-time timer did not fire within the step");
        if (endRequested())
            violation("the program was asked to end");
        if (!windows().mainWindow()->isVisible())
            violation("the main window is no longer visible");
        checkEngine();
        if (log_)
            logState();
        // Covers the checks as well as the action. More than a second is printed with the recent
        // steps but is no violation.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (ms > slowestMs_) {
            slowestMs_ = ms;
            slowestStep_ = step_;
        }
        if (ms > 1000)
            std::printf("soak: step %d took %.0f ms\n%s", step_.load(), ms, recent().c_str());
        // Tells watch() that no step is running, so the time until the next one is not counted.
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

    // From the text of a load failure to the relative name of its file; filled once in SetUp().
    // This map and the three counters below it are used on the main thread only and need no lock.
    std::map<QString, QString> fileByReport_;
    std::map<QString, int> reportsByText_;
    // How many reports with this text are open at the moment, not how many there have been.
    std::map<QString, int> showing_;
    // Keyed by file name, unlike the maps above, which are keyed by text.
    std::map<QString, int> reportsThisBreakage_;
    int violations_ = 0;
    double slowestMs_ = 0;
    int slowestStep_ = 0;

    // Written by the main thread and read by the watchdog, hence atomic.
    std::atomic<int> step_{0};
    std::atomic<std::chrono::steady_clock::rep> stepStarted_{0};
    std::atomic<bool> finished_{false};
    std::thread watchdog_;
    pthread_t mainThread_{};
    // Guards recent_, the only container that both threads use.
    std::mutex logMutex_;
    std::deque<std::string> recent_;
};

TEST_F(Soak, KeepsAnsweringAndReportsEachFaultOnce)
{
    QElapsedTimer clock;
    clock.start();
    // Ends early at ten violations, the number that violation() prints in full.
    for (int i = 0; i < steps_ && violations_ < 10; ++i) {
        step_ = i;
        runStep();
    }

    // All mended: the program draws its whole skin again, without a report.
    step_ = steps_;
    ASSERT_TRUE(skin_.restoreAll()) << "the test could not mend the skin";
    windows().mainWindow()->showNormal();
    // The first width and height of the lists in resize(). A fixed size gives the comparison below
    // the same starting point after any sequence of steps.
    windows().mainWindow()->resize(407, 343);
    focusMain();
    move({200, 3});
    // Taken after the repair and before the redraw. Counting again afterwards shows whether
    // loading the mended skin caused a new report; those of the steps themselves are in both sums.
    const int reportsBefore = [&] {
        int n = 0;
        for (const auto& [text, count] : reportsByText_)
            n += count;
        return n;
    }();
    // In base 10 and out of the integer mode every digit key is drawn as the
    // skin has it (keys that the base lacks, or that have no integer meaning
    // in the integer mode the steps may have left on, are drawn dimmed).
    guarded([] { windows().mainWindow()->run(velkor::commands::setRadix(10)); });
    guarded([] { windows().mainWindow()->run(velkor::commands::setIntegerMode(false)); });
    guarded([] { windows().mainWindow()->refreshDisplay(); });
    guarded([] { windows().mainWindow()->redrawKeypad(); });
    // Gives the requested redraws time to be carried out before the window's image is compared.
    QTest::qWait(120);
    int reportsAfter = 0;
    for (const auto& [text, count] : reportsByText_)
        reportsAfter += count;
    EXPECT_EQ(reportsAfter, reportsBefore) << "a report after the skin was mended:\n" << recent();
    for (int k = 0; k < KeyCount; ++k) {
        // The expected picture is read from the restored copy in the sandbox, in the key's normal
        // look, and compared at the place where the key table puts it.
        QImage skin = skinFile(skin_.path(), QString::fromStdString(keySkinFile(k, LookNormal)));
        if (k == 11)  // key 19 is drawn after key 11 and covers its last row
            skin = skin.copy(0, 0, skin.width(), skin.height() - 1);
        QString difference;
        EXPECT_TRUE(drawnAt(windows().mainWindow()->backingImage(), skin, Keys[std::size_t(k)].xFrom,
                            windows().mainWindow()->keypadTop() + Keys[std::size_t(k)].yFrom, &difference))
            << "key " << k << " after the skin was mended: " << difference.toStdString();
    }
    checkEngine();

    std::printf("soak: %d steps with VELKOR_SOAK_SEED=%llu in %.1f s (the slowest, step %d, %.0f ms); reports:\n",
                steps_, static_cast<unsigned long long>(seed_), double(clock.elapsed()) / 1000.0, slowestStep_,
                slowestMs_);
    for (const auto& [text, count] : reportsByText_)
        std::printf("  %4d x %s\n", count, text.toStdString().c_str());
}

}  // namespace
}  // namespace velkor::testing

namespace {
// The handler that was active before main() installed the filter. While it is null, messages that
// pass the filter go to stderr directly.
QtMessageHandler standardHandler = nullptr;

// The offscreen platform's complaints about what it cannot do (raise a
// window, grab the keyboard) and the test library's about points outside a
// window say nothing about the program.
void quietPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Decides by the wording alone and ignores the type. Everything else is passed on unchanged.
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
    // Comes before the application object and the windows, so that they find only the private
    // directories.
    velkor::test::usePrivateXdgDirectories();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before QApplication, so that messages from the start of the platform are filtered
    // too.
    standardHandler = qInstallMessageHandler(quietPlatformNoise);
    QApplication app(argc, argv);
    // Random input may close windows. Without this, closing the last visible one would make Qt
    // quit, and endRequested() would count that as a request to end.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
