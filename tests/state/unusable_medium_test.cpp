// The state store on media that refuse it, mounted by unusable_media.sh in a
// mount namespace of its own: a full file system and read-only ones. Run
// only by that script, which names the mounts in VELKOR_FULL_MEDIUM,
// VELKOR_READ_ONLY_MEDIUM (nothing on it) and VELKOR_READ_ONLY_DAMAGED_MEDIUM
// (a damaged state file on it).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "full_saved_state.h"
#include "ui/common/state_store.h"

namespace velkor {
namespace {

QString medium(const char* variable)
{
    const QString path = qEnvironmentVariable(variable);
    EXPECT_FALSE(path.isEmpty()) << variable << " names no mount";
    return path;
}

QString failureOf(StateStore& store)
{
    QSignalSpy failures(&store, &StateStore::savingFailed);
    store.markChanged();
    EXPECT_FALSE(store.saveNow());
    store.markChanged();
    EXPECT_FALSE(store.saveNow());
    EXPECT_EQ(failures.size(), 1);
    return failures.isEmpty() ? QString() : failures[0][0].toString();
}

TEST(UnusableMedium, FullDiskKeepsTheFileBefore)
{
    const QString directory = medium("VELKOR_FULL_MEDIUM") + QStringLiteral("/velkor-calc");
    SavedState before;
    before.memoryCells[0] = 42;
    StateStore store(directory);
    store.setSnapshot([&] { return before; });
    store.markChanged();
    ASSERT_TRUE(store.saveNow());
    // Fill what is left.
    QFile filler(directory + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    store.setSnapshot(&testing::fullSavedState);
    EXPECT_EQ(failureOf(store),
              QStringLiteral("Состояние программы не удалось сохранить в файл «%1»: файл не удаётся записать целиком. "
                             "Программа работает дальше, но то, что в ней изменится, может не сохраниться.")
                  .arg(store.filePath()));
    const StateStore::Loaded loaded = StateStore(directory).load();
    EXPECT_EQ(loaded.report, QString());
    EXPECT_TRUE(loaded.state == before);
    // Room again: the change that waited is written.
    ASSERT_TRUE(QFile::remove(filler.fileName()));
    EXPECT_TRUE(store.saveNow());
    EXPECT_TRUE(StateStore(directory).load().state == testing::fullSavedState());
}

TEST(UnusableMedium, ReadOnlyMediumCostsOnlyTheSaving)
{
    const QString directory = medium("VELKOR_READ_ONLY_MEDIUM") + QStringLiteral("/velkor-calc");
    StateStore store(directory);
    const StateStore::Loaded loaded = store.load();
    EXPECT_EQ(loaded.report, QString());
    store.setSnapshot(&testing::fullSavedState);
    EXPECT_EQ(failureOf(store), QStringLiteral("Состояние программы не удалось сохранить в файл «%1»: не удаётся "
                                               "создать папку «%2». Программа работает дальше, но то, что в ней "
                                               "изменится, может не сохраниться.")
                                    .arg(store.filePath(), directory));
}

// A damaged file that cannot be put aside: one report says so, and this run
// saves nothing over it.
TEST(UnusableMedium, DamagedFileOnReadOnlyMediumIsLeftAlone)
{
    const QString directory = medium("VELKOR_READ_ONLY_DAMAGED_MEDIUM") + QStringLiteral("/velkor-calc");
    StateStore store(directory);
    QSignalSpy failures(&store, &StateStore::savingFailed);
    const StateStore::Loaded loaded = store.load();
    EXPECT_TRUE(loaded.state == SavedState{});
    EXPECT_EQ(loaded.report,
              QStringLiteral("Сохранённое состояние не удалось прочитать из файла «%1»: это не файл сохранённого "
                             "состояния. Программа начата заново; отложить файл не удалось, поэтому в этот раз "
                             "состояние не сохраняется.")
                  .arg(store.filePath()));
    store.setSnapshot(&testing::fullSavedState);
    store.markChanged();
    EXPECT_FALSE(store.saveNow());
    EXPECT_EQ(failures.size(), 0);
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("junk\n"));
}

}  // namespace
}  // namespace velkor
