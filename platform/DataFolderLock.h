#pragma once

// The data folder at program start, before the main window is built and before any file
// of it is read: one running copy per user, computer and folder, and no leftovers of
// interrupted saves.
//
// Two copies of one user on one folder would each keep their own holidays in memory and
// write them over the other's at the close, so a second copy stops at once. The lock is a
// QLockFile outside the data folder, in the user's own lock folder (DefaultLockFolder),
// named after the data folder's canonical path and the computer: a data folder may be a
// department's share, and no file in it may lock out another clerk or another computer.
//
// The lock file is looked at before it is opened. Something of its name that is no regular
// file (a named pipe, a device, a directory, a link) is never opened: a pipe would block
// the start in open() for good, a link to a device would be read without end. The program
// then starts without a lock and says so. A regular file whose content is no live lock
// (empty, unreadable, its process gone) and that no process holds open as its lock is
// stale and taken over. Only a live copy of this program stops the start.

#include <QLockFile>
#include <QString>

namespace kalvix {

// A copy starting at this very moment has made its lock file but not yet written it, and an
// empty file is what a crash in that moment leaves too. A lock file changed within this
// time may be the first: its content is waited for, and it is never taken away.
inline constexpr int kFreshLockMs = 2000;

// Takes away a lock file that looked stale, unless a process holds it as its lock (QLockFile
// holds it open, locked, from before it writes the content) or it is empty and fresh
// (changed within kFreshLockMs: made by a start that has not got as far as holding it).
// Gone: nothing of the name was there any more.
enum class StaleLockRemoval { Removed, Gone, Held, Failed };
StaleLockRemoval RemoveStaleLockFile(const QString &path);

// The folder of the one-copy locks, the platform's (one file each); ends in '/', empty when
// the user has none. On POSIX systems the user's runtime folder ($XDG_RUNTIME_DIR), else the
// user's local data folder. On Windows always the program's local data folder
// (%LOCALAPPDATA%\Kalvix): Qt's runtime folder there is the root of the user's profile, where
// a lock left by a killed run would lie among the user's own folders.
QString DefaultLockFolder();

// The lock file of dataDir in lockFolder: "Kalvix-" and a hash of the data folder's
// canonical path (CanonicalFolderName: its absolute path when it does not answer in time)
// and the computer's name, ".lock".
QString LockFilePath(const QString &dataDir, const QString &lockFolder);

class DataFolderLock
{
public:
    enum class State {
        Taken, // this copy holds the folder
        HeldByAnotherCopy, // a live process of this program holds it
        NotAFile, // something that is no regular file has the lock's name: left alone
        Unavailable, // no lock can be made (no lock folder, or it cannot be written)
    };

    // dataDir: the data folder, ending in a separator. lockFolder: where the lock lives,
    // ending in a separator; the default folder when empty.
    explicit DataFolderLock(const QString &dataDir, const QString &lockFolder = QString());

    State take();
    // True while this copy holds the folder.
    bool held() const { return m_lock.isLocked(); }
    // Gives the lock back (also done when the object goes).
    void release() { m_lock.unlock(); }
    const QString &path() const { return m_path; }

private:
    // Whether the lock that tryLock found is held by a live copy of this program.
    bool heldByLiveCopy() const;
    // Waits, for at most kFreshLockMs, while the lock file is fresh and cannot be read yet.
    // True when it waited and the content came: then it is worth reading again.
    bool waitForFreshLockContent() const;

    QString m_path;
    QLockFile m_lock;
};

// Removes the temporary files of interrupted atomic saves: the regular files of the folder
// named like a file the program saves atomically there (a year file "YE2026.czu",
// "Kalvix.ini", a portable copy's "DataFolder.ini", an imported calendar
// "ProductionCalendar2026.xml", a recovered protocol "Kalvix-protocol-20261220-153012.txt"),
// followed by "." and six letters or digits, and the year files' short locks left by killed
// saves ("YE2026.czu.lock", "YE2026.czu.lock.rmlock"), each not changed for minAgeSeconds: a
// folder shared by a department may hold the save of another clerk in progress. A short lock
// is stale after seconds, but one this old cannot belong to a save still running, however
// slow its share: no save waits or holds it for minutes. Gives the number of files removed.
inline constexpr int kLeftoverMinAgeSeconds = 10 * 60;
int RemoveLeftoverSaveFiles(const QString &dir, int minAgeSeconds = kLeftoverMinAgeSeconds);

// The start-up of the data folder, and what the program does next.
enum class DataFolderStart {
    Taken, // this copy holds the folder, and the leftovers are gone: it goes on
    AnotherCopyCameForward, // another copy holds it and has brought its window forward: end
    AnotherCopyRuns, // another copy holds it and did not answer: end, saying so
    WithoutLockNotAFile, // something that is no regular file has the lock's name, left
                         // alone: go on without a lock, saying so
    WithoutLockUnavailable, // no lock can be made: go on without one
};

// Takes the lock; when another copy holds it, asks that copy to bring its window forward.
// With the lock taken the leftovers are removed, on the data folder's thread: a folder that
// does not answer within the start's patience is cleaned once it does, and the start waits
// no longer for it.
// Shows nothing: the caller tells the user.
DataFolderStart TakeDataFolder(const QString &dataDir, DataFolderLock &lock);

} // namespace kalvix
