#include "ui/common/state_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace velkor {

namespace {

constexpr const char* StateFileName = "state.txt";

// A name beside path that no file has yet: path.damaged-<UTC time>, with
// -2, -3, ... when that is taken.
QString nameAside(const QString& path)
{
    const QString stem =
        path + QStringLiteral(".damaged-") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

QString savingReport(const QString& file, const QString& why)
{
    return QCoreApplication::translate("velkor::StateStore", "Состояние программы не удалось сохранить в файл «%1»: %2. Программа работает дальше, но "
                          "то, что в ней изменится, может не сохраниться.")
        .arg(file, why);
}

// Writes text as the whole state file, making its directory first; returns
// why it could not, or an empty text.
QString writeStateFile(const QString& directory, const QString& filePath, const QByteArray& text)
{
    const QFileInfo info(directory);
    if (!info.isDir()) {
        if (info.exists() || info.isSymLink() || !QDir().mkpath(directory))
            return QCoreApplication::translate("velkor::StateStore", "не удаётся создать папку «%1»").arg(directory);
        // Another user has no business in it.
        QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("velkor::StateStore", "файл не открывается для записи");
    if (file.write(text) != text.size() || !file.commit()) {
        file.cancelWriting();
        return QCoreApplication::translate("velkor::StateStore", "файл не удаётся записать целиком");
    }
    return {};
}

}  // namespace

// The thread that writes the state file: it takes the newest text handed
// to it (a text not yet begun is replaced by a newer one), writes it, and
// tells the store through a queued call.
class StateStore::Writer {
public:
    explicit Writer(StateStore* store)
        : store_(store), directory_(store->directory_), filePath_(store->filePath_), thread_([this] { run(); })
    {
    }

    // Finishes the text handed to it last, then ends the thread.
    ~Writer()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    void hand(QByteArray text)
    {
        {
            const std::lock_guard lock(mutex_);
            next_ = std::move(text);
        }
        wake_.notify_all();
    }

    bool idle() const
    {
        const std::lock_guard lock(mutex_);
        return !next_ && !writing_;
    }

    void waitUntilIdle()
    {
        std::unique_lock lock(mutex_);
        idleAgain_.wait(lock, [this] { return !next_ && !writing_; });
    }

    // The fault of the latest write finished since the last call (empty when
    // it succeeded); nothing when no write finished since.
    std::optional<QString> takeOutcome()
    {
        const std::lock_guard lock(mutex_);
        if (finishedWrites_ == takenWrites_)
            return std::nullopt;
        takenWrites_ = finishedWrites_;
        return lastFault_;
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || next_; });
            if (!next_)
                return;
            const QByteArray text = std::move(*next_);
            next_.reset();
            writing_ = true;
            lock.unlock();
            const QString fault = writeStateFile(directory_, filePath_, text);
            lock.lock();
            writing_ = false;
            lastFault_ = fault;
            ++finishedWrites_;
            idleAgain_.notify_all();
            // The store outlives this thread, which it joins before it goes.
            QMetaObject::invokeMethod(store_, [store = store_] { store->takeWriteOutcome(); }, Qt::QueuedConnection);
        }
    }

    StateStore* const store_;
    const QString directory_;
    const QString filePath_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idleAgain_;
    std::optional<QByteArray> next_;
    bool writing_ = false;
    bool stopping_ = false;
    QString lastFault_;
    quint64 finishedWrites_ = 0;
    quint64 takenWrites_ = 0;
    // Last, so that it starts when the rest is ready.
    std::thread thread_;
};

QString unreadableStateReport(const QString& file, const QString& fault, const QString& keptAs)
{
    return QCoreApplication::translate("velkor::StateStore", "Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа начата заново; "
                          "файл сохранён как «%3».")
        .arg(file, fault, keptAs);
}

StateStore::StateStore(const QString& directory, QObject* parent)
    : QObject(parent), directory_(directory), filePath_(QDir(directory).filePath(QLatin1String(StateFileName)))
{
    saveTimer_.setSingleShot(true);
    saveTimer_.setTimerType(Qt::PreciseTimer);
    saveTimer_.setInterval(SaveDelay);
    connect(&saveTimer_, &QTimer::timeout, this, &StateStore::writeChange);
}

StateStore::~StateStore() = default;

QString StateStore::stateDirectory()
{
    const QString stateHome = qEnvironmentVariable("XDG_STATE_HOME");
    const QString base = QDir::isAbsolutePath(stateHome)
                             ? stateHome
                             : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(base + QStringLiteral("/velkor-calc"));
}

QString StateStore::filePath() const
{
    return filePath_;
}

void StateStore::setSnapshot(std::function<SavedState()> snapshot)
{
    snapshot_ = std::move(snapshot);
}

StateStore::Loaded StateStore::load()
{
    Loaded loaded;
    const QFileInfo info(filePath_);
    if (!info.exists() && !info.isSymLink())
        return loaded;

    StateReading reading;
    QFile file(filePath_);
    // Only a plain file is opened: a pipe in its place would hold the start.
    if (!info.isFile())
        reading.fault = QCoreApplication::translate("velkor::StateStore", "это не обычный файл");
    else if (info.size() > LargestStateFile)
        reading.fault = QCoreApplication::translate("velkor::StateStore", "файл слишком велик");
    else if (!file.open(QIODevice::ReadOnly))
        reading.fault = QCoreApplication::translate("velkor::StateStore", "файл не открывается для чтения");
    else
        reading = readStateText(file.read(LargestStateFile + 1));
    file.close();
    if (reading.ok) {
        loaded.state = std::move(reading.state);
        return loaded;
    }

    const QString aside = nameAside(filePath_);
    if (QFile::rename(filePath_, aside)) {
        loaded.report = unreadableStateReport(filePath_, reading.fault, aside);
    } else {
        savingBlocked_ = true;
        savingReported_ = true;
        loaded.report = QCoreApplication::translate("velkor::StateStore", "Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа "
                                       "начата заново; отложить файл не удалось, поэтому в этот раз состояние не "
                                       "сохраняется.")
                            .arg(filePath_, reading.fault);
    }
    return loaded;
}

void StateStore::markChanged()
{
    changed_ = true;
    if (!saveTimer_.isActive())
        saveTimer_.start();
}

bool StateStore::savePending() const
{
    return changed_ || (writer_ && !writer_->idle());
}

void StateStore::writeChange()
{
    saveTimer_.stop();
    if (!changed_ || savingBlocked_ || !snapshot_)
        return;
    QByteArray text;
    // Runs on the timer too, where nothing may cross the event loop: a
    // snapshot that fails costs this write, with the report.
    try {
        text = stateText(snapshot_());
    } catch (const std::exception& e) {
        reportSavingFault(QCoreApplication::translate("velkor::StateStore", "состояние не удалось собрать (%1)").arg(QString::fromUtf8(e.what())));
        return;
    } catch (...) {
        reportSavingFault(QCoreApplication::translate("velkor::StateStore", "состояние не удалось собрать"));
        return;
    }
    if (!writer_)
        writer_ = std::make_unique<Writer>(this);
    writer_->hand(std::move(text));
    changed_ = false;
}

bool StateStore::saveNow()
{
    writeChange();
    if (writer_) {
        writer_->waitUntilIdle();
        takeWriteOutcome();
    }
    return !changed_;
}

void StateStore::takeWriteOutcome()
{
    const std::optional<QString> fault = writer_ ? writer_->takeOutcome() : std::nullopt;
    if (!fault || fault->isEmpty())
        return;
    // A write that failed is tried again at the next change or way out.
    changed_ = true;
    reportSavingFault(*fault);
}

void StateStore::reportSavingFault(const QString& why)
{
    if (savingReported_)
        return;
    savingReported_ = true;
    emit savingFailed(savingReport(filePath_, why));
}

QString StateStore::forget()
{
    saveTimer_.stop();
    changed_ = false;
    // A write under way would bring the file back.
    if (writer_) {
        writer_->waitUntilIdle();
        writer_->takeOutcome();
    }
    const QFileInfo info(filePath_);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(filePath_))
        return QCoreApplication::translate("velkor::StateStore", "Сохранённое состояние не удалось забыть: файл «%1» не удаляется.").arg(filePath_);
    savingBlocked_ = false;
    return {};
}

}  // namespace velkor
