// The saved state on disk, with the XDG directories in a temporary
// directory: where it goes, that it comes back whole, what a damaged file
// and an unusable place cost, two programs writing at once, and forgetting.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>

#include <atomic>
#include <stdexcept>
#include <csignal>
#include <thread>

#include "full_saved_state.h"
#include "ui/common/state_store.h"

namespace velkor {
namespace {

// Gives each test its own empty home and XDG directories, so that a StateStore made in the test
// finds and writes its file there and not in the user's real directories. The old environment is
// put back afterwards, because it belongs to the whole process and later tests share it.
class StateStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.isValid());
        // The old values have to be read before the first qputenv below replaces them. HOME is
        // included because the data location falls back to a path under it.
        for (const char* name : {"XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "HOME"})
            saved_.append({name, qgetenv(name)});
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_STATE_HOME", path("state").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        qputenv("XDG_CACHE_HOME", path("cache").toUtf8());
    }

    void TearDown() override
    {
        // A null value means that the variable was not set before. It is removed again, since
        // setting it to an empty string would leave a different environment.
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    QString path(const QString& relative) const { return home_.filePath(relative); }
    QString stateFile() const { return path("state/velkor-calc/state.txt"); }

    // Gives empty bytes for a file that is missing or cannot be opened as well as for an empty
    // one, so tests that need the difference check for existence separately.
    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Makes the parent directories and replaces any earlier content. The bytes are on disk when
    // this returns, because the QFile is closed as it goes out of scope. A failed ASSERT leaves
    // only this helper; the calling test carries on.
    static void writeFile(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // The files of the state's directory but the state itself.
    QStringList filesAside() const
    {
        // QDir::System adds entries such as pipes, which AllEntries alone would not list.
        return QDir(path("state/velkor-calc")).entryList({QStringLiteral("state.txt.damaged-*")}, QDir::AllEntries | QDir::System);
    }

    // Deletes the directory and all in it when the fixture is destroyed, which is after TearDown.
    QTemporaryDir home_;
    // The names are string literals, so keeping bare pointers to them is enough.
    QList<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(StateStoreTest, StateDirectoryFollowsTheXdgDirectories)
{
    EXPECT_EQ(StateStore::stateDirectory(), path("state/velkor-calc"));
    EXPECT_EQ(StateStore().filePath(), path("state/velkor-calc/state.txt"));
    // Without XDG_STATE_HOME, or with a relative one: the data location.
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(StateStore::stateDirectory(), path("data/velkor-calc"));
    qputenv("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(StateStore::stateDirectory(), path("data/velkor-calc"));
    qunsetenv("XDG_DATA_HOME");
    // XDG_STATE_HOME is still the relative path here and XDG_DATA_HOME is gone, which leaves the
    // default data directory under HOME.
    EXPECT_EQ(StateStore::stateDirectory(), path(".local/share/velkor-calc"));
}

TEST_F(StateStoreTest, FullStateComesBackExactly)
{
    {
        // The inner block ends this store before the file is examined, so what is checked is what
        // it left on disk.
        StateStore store;
        store.setSnapshot(&testing::fullSavedState);
        store.markChanged();
        ASSERT_TRUE(store.saveNow());
        EXPECT_FALSE(store.savePending());
    }
    EXPECT_EQ(contents(stateFile()), stateText(testing::fullSavedState()));
    // Neither the group nor others may read the state's directory.
    EXPECT_EQ(QFileInfo(path("state/velkor-calc")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    // A second store has nothing in memory from the first, so the state can come only from the
    // file.
    StateStore store;
    const StateStore::Loaded loaded = store.load();
    EXPECT_EQ(loaded.report, QString());
    EXPECT_TRUE(loaded.state == testing::fullSavedState());
}

TEST_F(StateStoreTest, NoFileIsAFreshStartWithoutReport)
{
    StateStore store;
    const StateStore::Loaded loaded = store.load();
    EXPECT_EQ(loaded.report, QString());
    EXPECT_TRUE(loaded.state == SavedState{});
    // Looking for a state must not create its directory.
    EXPECT_FALSE(QFileInfo::exists(path("state/velkor-calc")));
}

// A change is written by the store's timer, not at once; the changes that
// come before it go into the same write; then nothing waits.
TEST_F(StateStoreTest, ChangesAreWrittenSoonAfterInOneWrite)
{
    StateStore store;
    int snapshots = 0;
    SavedState state;
    // The lambda holds the state by reference and the store calls it when it writes, so the write
    // sees the latest base and not the one at the first markChanged.
    store.setSnapshot([&] {
        ++snapshots;
        return state;
    });
    state.base = 2;
    store.markChanged();
    // The timer is reached as a child object of the store. Exactly one is expected, and the tests
    // below take the first child timer on the strength of that.
    const QList<QTimer*> timers = store.findChildren<QTimer*>();
    ASSERT_EQ(timers.size(), 1);
    EXPECT_TRUE(timers[0]->isActive());
    EXPECT_TRUE(timers[0]->isSingleShot());
    EXPECT_LE(timers[0]->remainingTime(), 500);
    state.base = 3;
    store.markChanged();
    state.base = 4;
    store.markChanged();
    EXPECT_TRUE(store.savePending());
    // No event loop has run yet, so the timer cannot have fired and there must be no file.
    EXPECT_FALSE(QFileInfo::exists(stateFile()));

    // Runs the event loop until nothing waits. The 30 seconds are an upper limit for a slow
    // machine, not a delay.
    QTRY_VERIFY_WITH_TIMEOUT(!store.savePending(), 30000);
    // Three changes, to bases 2, 3 and 4, led to one call of the snapshot, and the file holds the
    // last of them.
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(StateStore().load().state.base, 4);
    // At rest, no timer runs.
    EXPECT_FALSE(timers[0]->isActive());
}

// The timer hands the change to the store's writing thread; a store that
// ends while that write is under way finishes it first.
TEST_F(StateStoreTest, WriteUnderWayIsFinishedAtTheEnd)
{
    {
        StateStore store;
        store.setSnapshot(&testing::fullSavedState);
        store.markChanged();
        QTimer* const timer = store.findChildren<QTimer*>().front();
        // Waits only until the timer has fired, not until savePending is false. The store can
        // therefore be destroyed while its thread is still writing, which is the case under test.
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 30000);
    }
    const StateStore::Loaded loaded = StateStore().load();
    EXPECT_EQ(loaded.report, QString());
    EXPECT_TRUE(loaded.state == testing::fullSavedState());
}

TEST_F(StateStoreTest, SaveNowWritesOnlyAChangeThatWaits)
{
    StateStore store;
    int snapshots = 0;
    store.setSnapshot([&] {
        ++snapshots;
        return testing::fullSavedState();
    });
    // With no change waiting, saveNow succeeds without asking for a snapshot or making a file.
    EXPECT_TRUE(store.saveNow());
    EXPECT_EQ(snapshots, 0);
    EXPECT_FALSE(QFileInfo::exists(stateFile()));
    store.markChanged();
    EXPECT_TRUE(store.saveNow());
    EXPECT_EQ(snapshots, 1);
    // Saving at once also stops the timer, so the same change is not written a second time later.
    EXPECT_FALSE(store.findChildren<QTimer*>().front()->isActive());
    EXPECT_TRUE(StateStore().load().state == testing::fullSavedState());
}

// Content for the state file and the reason that the report must quote for it.
struct DamagedFile {
    const char* name;
    QByteArray bytes;
    QString fault;
};

QList<DamagedFile> damagedFiles()
{
    const QByteArray whole = stateText(testing::fullSavedState());
    QByteArray junk(10000, '\0');
    // A formula instead of random bytes, so each run gets the same ones. The first two are 0 and
    // 7919 % 251 = 138, or 0x8A, which cannot begin a character in UTF-8.
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) % 251);
    // The garbage has no newline of its own but still counts as a line, the one after "end".
    return {
        {"empty", QByteArray(), QStringLiteral("файл пуст")},
        {"cut", whole.first(whole.size() * 2 / 3), QStringLiteral("файл оборван: нет строки «end»")},
        {"padded with garbage", whole + "\x01\x02garbage", QStringLiteral("после строки «end» ещё строка %1").arg(whole.count('\n') + 1)},
        {"another version", "velkor-calc-state 7\nbase = 10\nend\n", QStringLiteral("версия «7» этой программе неизвестна")},
        {"binary junk", junk, QStringLiteral("это не текст в кодировке UTF-8")},
    };
}

// A damaged file: one report that names it, the fault and where it is now;
// a fresh state; the file kept aside with its bytes; the next start silent.
TEST_F(StateStoreTest, DamagedFileIsKeptAsideAndReportedOnce)
{
    for (const DamagedFile& damaged : damagedFiles()) {
        SCOPED_TRACE(damaged.name);
        writeFile(stateFile(), damaged.bytes);
        {
            StateStore store;
            const StateStore::Loaded loaded = store.load();
            EXPECT_TRUE(loaded.state == SavedState{});
            const QStringList aside = filesAside();
            // Fatal, because front() below needs an entry. Exactly one is right only because each
            // round removes its own file at the end.
            ASSERT_EQ(aside.size(), 1);
            const QString keptAs = path("state/velkor-calc/") + aside.front();
            EXPECT_EQ(loaded.report,
                      QStringLiteral("Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа начата "
                                     "заново; файл сохранён как «%3».")
                          .arg(stateFile(), damaged.fault, keptAs));
            EXPECT_EQ(contents(keptAs), damaged.bytes);
            // The file was moved, not copied: its old place is free for the save that follows.
            EXPECT_FALSE(QFileInfo::exists(stateFile()));
            // This run saves as usual.
            store.setSnapshot([] { return SavedState{}; });
            store.markChanged();
            EXPECT_TRUE(store.saveNow());
        }
        // Reads what the run above saved, so it has nothing to report although the damaged file
        // still lies beside it.
        StateStore next;
        const StateStore::Loaded loaded = next.load();
        EXPECT_EQ(loaded.report, QString());
        EXPECT_TRUE(loaded.state == SavedState{});
        // Clears both files for the next kind of damage; a file left aside would break the count
        // of one.
        QFile::remove(path("state/velkor-calc/") + filesAside().front());
        QFile::remove(stateFile());
    }
}

// Two damaged files in the same second are both kept.
TEST_F(StateStoreTest, DamagedFilesKeepEachOthersPlaces)
{
    for (int i = 0; i < 3; ++i) {
        // Different bytes in each round, so that a file lost to a later one under the same name
        // can be noticed.
        writeFile(stateFile(), QByteArray("junk ") + QByteArray::number(i));
        EXPECT_NE(StateStore().load().report, QString());
    }
    const QStringList aside = filesAside();
    ASSERT_GE(aside.size(), 3);
    QStringList bytes;
    for (const QString& name : aside)
        bytes.append(QString::fromUtf8(contents(path("state/velkor-calc/") + name)));
    // The order of the names need not be the order of the rounds, so the contents are sorted
    // before they are compared.
    bytes.sort();
    EXPECT_EQ(bytes, (QStringList{"junk 0", "junk 1", "junk 2"}));
}

// What is not a plain file in the state's place: a directory, a pipe that
// would hold a reader forever. Reported and put aside like a damaged file.
TEST_F(StateStoreTest, NoPlainFileInItsPlaceIsPutAside)
{
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "directory");
        // Nothing has been saved in the first round, so the directory that is to hold the pipe or
        // directory does not exist yet.
        QDir().mkpath(path("state/velkor-calc"));
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(stateFile()).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(stateFile()));
        StateStore store;
        // Opening a pipe for reading blocks until something opens it for writing, and nothing here
        // does. A load that opened it before checking its kind would hang the test.
        const StateStore::Loaded loaded = store.load();
        EXPECT_TRUE(loaded.report.contains(QStringLiteral(": это не обычный файл. Программа начата заново; файл сохранён как «")))
            << loaded.report.toStdString();
        EXPECT_FALSE(QFileInfo::exists(stateFile()));
        store.setSnapshot([] { return SavedState{}; });
        store.markChanged();
        // Saving works only if the odd entry was moved out of the way and a plain file can take
        // its place.
        EXPECT_TRUE(store.saveNow());
        EXPECT_EQ(StateStore().load().report, QString());
        QFile::remove(stateFile());
    }
}

// Where the state cannot be written: saving fails with one report a run,
// and the store goes on answering.
TEST_F(StateStoreTest, UnusablePlaceCostsOnlyTheSaving)
{
    // One way to make saving impossible: what to put on disk first, the XDG_STATE_HOME to use, and
    // the reason expected in the report.
    struct Place {
        const char* name;
        std::function<void()> prepare;
        QString stateHome;
        QString why;
    };
    // The directory under /proc cannot be made even by root, so that case does not depend on who
    // runs the test. In the last case state.txt is itself a directory, with another inside it, so
    // the state's folder is fine and only opening the file fails.
    const QList<Place> places = {
        {"a file where the directory should be",
         [this] { writeFile(path("state/velkor-calc"), "not a directory"); },
         path("state"), QStringLiteral("не удаётся создать папку «%1»").arg(path("state/velkor-calc"))},
        {"a file where a parent directory should be",
         [this] { writeFile(path("blocked"), "not a directory"); },
         path("blocked/state"), QStringLiteral("не удаётся создать папку «%1»").arg(path("blocked/state/velkor-calc"))},
        {"a directory that cannot be made", [] {}, QStringLiteral("/proc/velkor-calc-test"),
         QStringLiteral("не удаётся создать папку «/proc/velkor-calc-test/velkor-calc»")},
        {"a directory where the file should be",
         [this] { QDir().mkpath(path("state/velkor-calc/state.txt/inside")); }, path("state"),
         QStringLiteral("файл не открывается для записи")},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        place.prepare();
        qputenv("XDG_STATE_HOME", place.stateHome.toUtf8());
        StateStore store;
        QSignalSpy failures(&store, &StateStore::savingFailed);
        store.setSnapshot(&testing::fullSavedState);
        store.markChanged();
        EXPECT_FALSE(store.saveNow());
        // A failed save keeps its change waiting, so it can be tried again later.
        EXPECT_TRUE(store.savePending());
        store.markChanged();
        QTRY_VERIFY_WITH_TIMEOUT(!store.findChildren<QTimer*>().front()->isActive(), 30000);
        EXPECT_FALSE(store.saveNow());
        // Three attempts have failed by now: saveNow, the timer, and saveNow again. Only the first
        // is reported.
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0][0].toString(),
                  QStringLiteral("Состояние программы не удалось сохранить в файл «%1»: %2. Программа работает "
                                 "дальше, но то, что в ней изменится, может не сохраниться.")
                      .arg(store.filePath(), place.why));
        // Removes what this place left behind. The file that stands for the directory in the first
        // case would otherwise still block the last one.
        QDir(path("state")).removeRecursively();
        QFile::remove(path("blocked"));
    }
}

// A snapshot that throws, on the timer: nothing crosses the event loop,
// the failure is reported once, and the change is written when the snapshot
// works again.
TEST_F(StateStoreTest, FailingSnapshotCostsOnlyThatWrite)
{
    StateStore store;
    QSignalSpy failures(&store, &StateStore::savingFailed);
    bool failing = true;
    store.setSnapshot([&] {
        if (failing)
            throw std::runtime_error("no state");
        return testing::fullSavedState();
    });
    store.markChanged();
    QTimer* const timer = store.findChildren<QTimer*>().front();
    // The first failure happens inside the timer's call. An exception must not pass through Qt's
    // event loop, so the store has to catch it there.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 30000);
    EXPECT_FALSE(store.saveNow());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0][0].toString(),
              QStringLiteral("Состояние программы не удалось сохранить в файл «%1»: состояние не удалось собрать "
                             "(no state). Программа работает дальше, но то, что в ней изменится, может не "
                             "сохраниться.")
                  .arg(stateFile()));
    EXPECT_FALSE(QFileInfo::exists(stateFile()));
    failing = false;
    // There is no new markChanged: the change from the start is still waiting after two failed
    // snapshots, and this call writes it.
    EXPECT_TRUE(store.saveNow());
    EXPECT_TRUE(StateStore().load().state == testing::fullSavedState());
}

// A full disk, as a write that stops part way (the file size limit of the
// process): the file before stays whole, and the failure is reported once.
TEST_F(StateStoreTest, FullDiskKeepsTheFileBefore)
{
    SavedState before;
    before.memoryCells[0] = 42;
    {
        StateStore store;
        store.setSnapshot([&] { return before; });
        store.markChanged();
        ASSERT_TRUE(store.saveNow());
    }
    // Keeps the bytes of the good file, to compare after the failed writes.
    const QByteArray written = contents(stateFile());

    StateStore store;
    QSignalSpy failures(&store, &StateStore::savingFailed);
    store.setSnapshot(&testing::fullSavedState);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Lowers only the soft limit. The hard limit stays, so the process may raise the soft one
    // again afterwards. The full state, with its 1,000 tape lines, is far larger than 4,096 bytes.
    const rlimit small{4096, limit.rlim_max};
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write returns an error that the store can handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.markChanged();
    // The results are kept and checked only after the limit is restored. A fatal check here would
    // leave the test with the limit still in force for the whole process.
    const bool first = store.saveNow();
    store.markChanged();
    const bool second = store.saveNow();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0][0].toString().contains(QStringLiteral(": файл не удаётся записать целиком.")));
    EXPECT_EQ(contents(stateFile()), written);
    // No partly written temporary file may remain beside the state.
    EXPECT_EQ(QDir(path("state/velkor-calc")).entryList(QDir::Files | QDir::Hidden), QStringList{"state.txt"});
    // With room again, the change that waited is written.
    EXPECT_TRUE(store.savePending());
    EXPECT_TRUE(store.saveNow());
    EXPECT_TRUE(StateStore().load().state == testing::fullSavedState());
}

// Gives each writer a state that is easy to tell apart: its number in every cell and in the skin,
// and a tape of full length for writer 1 but 10 lines for writer 2. The files differ in length
// too, so a short one written over a long one would show.
SavedState stateOfWriter(int writer)
{
    SavedState state = testing::fullSavedState();
    state.memoryCells.fill(writer);
    state.tape.resize(writer == 1 ? SavedTapeLines : 10);
    state.skin = QStringLiteral("writer %1").arg(writer);
    return state;
}

// Two programs: the last to write wins, one after the other and at once,
// and the file is always one of the two whole.
TEST_F(StateStoreTest, TwoWritersNeverMix)
{
    StateStore first;
    StateStore second;
    first.setSnapshot([] { return stateOfWriter(1); });
    second.setSnapshot([] { return stateOfWriter(2); });
    // The first store writes again after the second, so the result depends on who wrote last and
    // not on which store was made last.
    for (StateStore* store : {&first, &second, &first}) {
        store->markChanged();
        ASSERT_TRUE(store->saveNow());
        EXPECT_TRUE(StateStore().load().state == (store == &first ? stateOfWriter(1) : stateOfWriter(2)));
    }

    const QByteArray one = stateText(stateOfWriter(1));
    const QByteArray two = stateText(stateOfWriter(2));
    std::atomic<int> running{2};
    std::atomic<int> failedWrites{0};
    // Each thread makes its own store, as two programs would. Failures are counted in an atomic
    // and checked in the main thread after the joins.
    const auto writeMany = [&](int writer) {
        StateStore store;
        store.setSnapshot([writer] { return stateOfWriter(writer); });
        for (int i = 0; i < 150; ++i) {
            store.markChanged();
            if (!store.saveNow())
                ++failedWrites;
        }
        --running;
    };
    std::thread a(writeMany, 1);
    std::thread b(writeMany, 2);
    int reads = 0;
    int mixed = 0;
    // Reads for as long as either writer is at work, and at least 10 times even if both finish
    // early.
    while (running.load() > 0 || reads < 10) {
        const QByteArray seen = contents(stateFile());
        // A missing file reads as empty bytes and would count as mixed too. The loop above has
        // already left a file in place, so there must be no moment without one while it is
        // replaced.
        if (seen != one && seen != two)
            ++mixed;
        ++reads;
    }
    // Both threads use the counters of this function by reference, so they must end before the
    // totals are checked and the function returns.
    a.join();
    b.join();
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    EXPECT_EQ(failedWrites.load(), 0);
    const QByteArray last = contents(stateFile());
    EXPECT_TRUE(last == one || last == two);
    EXPECT_EQ(QDir(path("state/velkor-calc")).entryList(QDir::Files | QDir::Hidden), QStringList{"state.txt"});
}

TEST_F(StateStoreTest, ForgetRemovesTheStateAndWhatWaits)
{
    StateStore store;
    store.setSnapshot(&testing::fullSavedState);
    // Forgetting when there is no file yet is no error; an empty string means success.
    EXPECT_EQ(store.forget(), QString());
    store.markChanged();
    ASSERT_TRUE(store.saveNow());
    // Leaves a change waiting on top of the saved file, so forget has both to deal with.
    store.markChanged();
    EXPECT_EQ(store.forget(), QString());
    EXPECT_FALSE(store.savePending());
    // A timer still running could write the forgotten state back.
    EXPECT_FALSE(store.findChildren<QTimer*>().front()->isActive());
    EXPECT_FALSE(QFileInfo::exists(stateFile()));
    const StateStore::Loaded loaded = StateStore().load();
    EXPECT_EQ(loaded.report, QString());
    EXPECT_TRUE(loaded.state == SavedState{});

    // What cannot be removed is said.
    QDir().mkpath(stateFile() + QStringLiteral("/inside"));
    // A directory with something in it now stands in the file's place and cannot be removed as a
    // file, so forget returns a message that names the path.
    EXPECT_EQ(store.forget(),
              QStringLiteral("Сохранённое состояние не удалось забыть: файл «%1» не удаляется.").arg(stateFile()));
}

}  // namespace
}  // namespace velkor
