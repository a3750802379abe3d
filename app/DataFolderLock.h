#pragma once

// The data folder at program start, before the main window is built and before any file
// of it is read: one running copy per folder, and no leftovers of interrupted saves.
//
// A second copy of the same user on the same folder stops at once. The lock is a QLockFile
// in the user's own runtime folder, named after the data folder's canonical path, so that a
// folder shared by a department holds no long-held lock that could shut anyone out, and
// copies of other users or on other computers run side by side on it. A lock whose process
// is gone is taken over.

#include <QLockFile>
#include <QString>

class QWidget;

namespace kalvix {

// Where the lock of a data folder lives: the user's runtime folder (the temporary folder
// when there is none), "Kalvix-" and a hash of the folder's canonical path.
QString DataFolderLockPath(const QString &dataDir);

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
    // The pid written into the lock file of the copy that holds it, 0 when none is known.
    qint64 holder() const;

private:
    QLockFile m_lock;
};

// Removes the temporary files of interrupted atomic saves: the regular files of the data
// folder named like a year file ("YE2026.czu") or "Kalvix.ini", followed by "." and six
// letters or digits. Gives the number of files removed.
int RemoveLeftoverSaveFiles(const QString &dataDir);

// The start-up of the data folder: takes the lock; when another copy holds it, the
// "Information" box says so and false comes back (the program then ends, touching no
// file). Otherwise removes the leftovers and gives true; a folder where no lock can be
// made is used without one, since nothing can be written there either.
bool OpenDataFolder(const QString &dataDir, DataFolderLock &lock, QWidget *boxParent = nullptr);

} // namespace kalvix
