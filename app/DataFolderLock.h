#pragma once

// The data folder at program start, before the main window is built and before any file
// of it is read: one running copy per folder, and no leftovers of interrupted saves.
//
// Two copies on one folder would each keep their own holidays in memory and write them
// over the other's at the close, so a second copy stops at once. The lock is a QLockFile
// "Kalvix.lock" in the folder; a lock whose process is gone is taken over.

#include <QLockFile>
#include <QString>

class QWidget;

namespace kalvix {

class DataFolderLock
{
public:
    enum class State {
        Taken, // this copy holds the folder
        HeldByAnotherCopy, // a live process holds it
        Unavailable, // no lock can be made there (a folder that cannot be written)
    };

    // dataDir: the data folder, ending in a separator.
    explicit DataFolderLock(const QString &dataDir);

    State take();
    // True while this copy holds the folder.
    bool held() const { return m_lock.isLocked(); }
    // The pid written into the lock file of the copy that holds it, 0 when none is known.
    qint64 holder() const;

private:
    QLockFile m_lock;
};

// Removes the temporary files of interrupted atomic saves: the regular files of the data
// folder named like a year file ("YE2026.czu") or "Kalvix.ini", followed by "." and six
// letters or digits. Gives the number of files removed.
int RemoveLeftoverSaveFiles(const QString &dataDir);

// The start-up of the data folder: takes the lock; when another copy holds it, that copy
// is asked to bring its window forward, and only when it does not answer the
// "Information" box says so; false comes back either way (the program then ends, touching
// no file). Otherwise removes the leftovers and gives true; a folder where no lock can be
// made is used without one, since nothing can be written there either.
bool OpenDataFolder(const QString &dataDir, DataFolderLock &lock, QWidget *boxParent = nullptr);

} // namespace kalvix
