#include "DataFolderLock.h"

#include "DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <windows.h>

// Windows: the locks live in the program's local data folder, and a lock file is held open by
// its maker, so that it cannot be deleted while its copy runs.

namespace kalvix {

QString DefaultLockFolder()
{
    // %LOCALAPPDATA%\Kalvix, where the recovery file lives too: the user's own folder on
    // this computer, which a roaming profile does not carry to another.
    return RecoveryFolder();
}

StaleLockRemoval RemoveStaleLockFile(const QString &path)
{
    // QLockFile's holder keeps the file open without sharing its deletion, from before it
    // writes its content until it gives the lock back: while it is open, it cannot go.
    // A fresh empty one is left alone as on the other platforms, though here its maker holds
    // it from the moment it is made.
    const QFileInfo info(path);
    if (info.exists() && info.size() == 0
        && qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) < kFreshLockMs)
        return StaleLockRemoval::Held;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    if (DeleteFileW(name.c_str()))
        return StaleLockRemoval::Removed;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
        return StaleLockRemoval::Gone;
    case ERROR_SHARING_VIOLATION:
        return StaleLockRemoval::Held;
    default:
        return StaleLockRemoval::Failed;
    }
}

} // namespace kalvix
