#pragma once
// Where the saved state lives and how it gets there: read once at start,
// written whole and atomically (a new file renamed over the old one) soon
// after each change and at once on the way out. The text is formed on the
// store's thread; the file is written by a thread of the store's own, so
// that a slow disk never holds the windows. A place that cannot be written
// costs only the saving; a file that cannot be read costs only what it held,
// and is kept aside for the user.

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

#include "ui/common/saved_state.h"

namespace velkor {

// The report when the saved state cannot be read: the file, why, and where
// it was put.
QString unreadableStateReport(const QString& file, const QString& fault, const QString& keptAs);

class StateStore : public QObject {
    Q_OBJECT

public:
    // The longest a change waits before it is written. A write itself takes
    // about a millisecond, so a change is on disk within half a second.
    static constexpr std::chrono::milliseconds SaveDelay{400};
    // A larger file is not read: no state of this program comes near it.
    static constexpr qint64 LargestStateFile = 8 * 1024 * 1024;

    // The state's file is directory/state.txt; the directory is made when the
    // state is first written.
    explicit StateStore(const QString& directory = stateDirectory(), QObject* parent = nullptr);
    // Waits for a write under way; a change that waits for the timer is not
    // written (saveNow() is for that).
    ~StateStore() override;
    StateStore(const StateStore&) = delete;
    StateStore& operator=(const StateStore&) = delete;

    // $XDG_STATE_HOME/velkor-calc when XDG_STATE_HOME holds an absolute
    // path, else velkor-calc in the user's data location
    // ($XDG_DATA_HOME, by default ~/.local/share).
    static QString stateDirectory();
    QString filePath() const;

    // What a write writes: asked for the state as it is at each write. What
    // it throws costs that write and is reported as a failed save.
    void setSnapshot(std::function<SavedState()> snapshot);

    struct Loaded {
        SavedState state;
        // Empty unless the file was there and could not be read.
        QString report;
    };
    // Reads the saved state. No file gives the fresh state and no report. A
    // file that cannot be read, does not parse or has another version gives
    // the fresh state and the report, and is renamed to
    // state.txt.damaged-<UTC time> beside it, so that the next start finds
    // no file. When it cannot be renamed, this run saves nothing, so that
    // the file is not overwritten.
    Loaded load();

    // Something kept has changed: the state is written within SaveDelay.
    // Changes that come meanwhile go into the same write.
    void markChanged();
    // Whether a change waits for its write, or its write is under way.
    bool savePending() const;
    // Writes a change that waits, at once, and waits for every write under
    // way (for the ways out of the program). True when the file holds the
    // state, or nothing waited.
    bool saveNow();

    // Removes the saved state: the next start is a fresh one, unless a
    // change is saved after this. Nothing waits to be written afterwards.
    // Returns the report when the file is there and cannot be removed, else
    // an empty text.
    QString forget();

signals:
    // The first write of this run that fails, with its report; later failures
    // are not reported again.
    void savingFailed(const QString& report);

private:
    class Writer;

    // Hands the state as it is now to the writer.
    void writeChange();
    // The outcome of the writes finished since the last look: a failure
    // leaves the change waiting and is reported.
    void takeWriteOutcome();
    void reportSavingFault(const QString& why);

    QString directory_;
    QString filePath_;
    std::function<SavedState()> snapshot_;
    // Started at the first write.
    std::unique_ptr<Writer> writer_;
    QTimer saveTimer_{this};
    bool changed_ = false;
    bool savingReported_ = false;
    // Set when a damaged file could not be put aside.
    bool savingBlocked_ = false;
};

}  // namespace velkor
