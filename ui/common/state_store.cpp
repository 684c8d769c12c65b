#include "ui/common/state_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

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
    return QStringLiteral("Состояние программы не удалось сохранить в файл «%1»: %2. Программа работает дальше, но "
                          "то, что в ней изменится, может не сохраниться.")
        .arg(file, why);
}

}  // namespace

QString unreadableStateReport(const QString& file, const QString& fault, const QString& keptAs)
{
    return QStringLiteral("Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа начата заново; "
                          "файл сохранён как «%3».")
        .arg(file, fault, keptAs);
}

StateStore::StateStore(const QString& directory, QObject* parent)
    : QObject(parent), directory_(directory), filePath_(QDir(directory).filePath(QLatin1String(StateFileName)))
{
    saveTimer_.setSingleShot(true);
    saveTimer_.setTimerType(Qt::PreciseTimer);
    saveTimer_.setInterval(SaveDelay);
    connect(&saveTimer_, &QTimer::timeout, this, [this] { saveNow(); });
}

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
        reading.fault = QStringLiteral("это не обычный файл");
    else if (info.size() > LargestStateFile)
        reading.fault = QStringLiteral("файл слишком велик");
    else if (!file.open(QIODevice::ReadOnly))
        reading.fault = QStringLiteral("файл не открывается для чтения");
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
        loaded.report = QStringLiteral("Сохранённое состояние не удалось прочитать из файла «%1»: %2. Программа "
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

bool StateStore::saveNow()
{
    saveTimer_.stop();
    if (!changed_)
        return true;
    if (savingBlocked_ || !snapshot_)
        return false;
    // A write that fails is tried again at the next change or way out.
    changed_ = !write();
    return !changed_;
}

bool StateStore::write()
{
    const QFileInfo directory(directory_);
    if (!directory.isDir()) {
        if (directory.exists() || directory.isSymLink() || !QDir().mkpath(directory_)) {
            reportSavingFault(QStringLiteral("не удаётся создать папку «%1»").arg(directory_));
            return false;
        }
        // Another user has no business in it.
        QFile::setPermissions(directory_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray text = stateText(snapshot_());
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        reportSavingFault(QStringLiteral("файл не открывается для записи"));
        return false;
    }
    if (file.write(text) != text.size() || !file.commit()) {
        file.cancelWriting();
        reportSavingFault(QStringLiteral("файл не удаётся записать целиком"));
        return false;
    }
    return true;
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
    const QFileInfo info(filePath_);
    if ((info.exists() || info.isSymLink()) && !QFile::remove(filePath_))
        return QStringLiteral("Сохранённое состояние не удалось забыть: файл «%1» не удаляется.").arg(filePath_);
    savingBlocked_ = false;
    return {};
}

}  // namespace velkor
