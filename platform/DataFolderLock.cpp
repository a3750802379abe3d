#include "DataFolderLock.h"

#include "DataFolder.h"
#include "DataFolderAnswer.h"
#include "RunningCopy.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

namespace kalvix {

namespace {

// Looked at without opening: QFileInfo asks lstat() and stat(), neither of which opens
// the entry, so a named pipe cannot block here and a device is never read.
enum class LockEntry { Missing, RegularFile, Other };

LockEntry lockEntryAt(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return LockEntry::Other; // dangling or not: the lock is never a link
    if (!info.exists())
        return LockEntry::Missing;
    return info.isFile() ? LockEntry::RegularFile : LockEntry::Other;
}

} // namespace

QString LockFilePath(const QString &dataDir, const QString &lockFolder)
{
    // Links and "..": one folder, one lock, however the folder is named. A folder that is
    // not there (yet), or does not answer, keeps its absolute name.
    const QString folder = CanonicalFolderName(dataDir);
    // The computer too: the local data folder, where the lock goes without a runtime
    // folder, may be a home folder that several computers share.
    const QByteArray key = folder.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return WithSeparator(lockFolder) + QStringLiteral("Kalvix-")
        + QString::fromLatin1(hash.left(16)) + QStringLiteral(".lock");
}

namespace {

// Empty when the user has no folder for it: never a lock in the current folder.
QString lockPathIn(const QString &dataDir, const QString &lockFolder)
{
    const QString folder = lockFolder.isEmpty() ? DefaultLockFolder() : lockFolder;
    return folder.isEmpty() ? QString() : LockFilePath(dataDir, folder);
}

} // namespace

DataFolderLock::DataFolderLock(const QString &dataDir, const QString &lockFolder)
    : m_path(lockPathIn(dataDir, lockFolder))
    , m_lock(m_path)
{
    // The program holds its lock for hours: only a lock whose process is gone is stale,
    // never one that is merely old.
    m_lock.setStaleLockTime(0);
}

DataFolderLock::State DataFolderLock::take()
{
    if (m_path.isEmpty() || !QFileInfo(m_path).absoluteDir().exists())
        return State::Unavailable;
    if (lockEntryAt(m_path) == LockEntry::Other)
        return State::NotAFile;
    if (m_lock.tryLock(0))
        return State::Taken;
    if (m_lock.error() != QLockFile::LockFailedError)
        return State::Unavailable;
    if (heldByLiveCopy() || (waitForFreshLockContent() && heldByLiveCopy()))
        return State::HeldByAnotherCopy;
    // Stale: taken over. The entry is looked at again, since it may have been replaced.
    if (lockEntryAt(m_path) != LockEntry::RegularFile)
        return State::Unavailable;
    switch (RemoveStaleLockFile(m_path)) {
    case StaleLockRemoval::Held:
        // A copy starting at the same moment, still writing its lock: that copy runs.
        return State::HeldByAnotherCopy;
    case StaleLockRemoval::Failed:
        return State::Unavailable;
    case StaleLockRemoval::Removed:
    case StaleLockRemoval::Gone:
        break;
    }
    if (m_lock.tryLock(0))
        return State::Taken;
    // Another copy starting at the same moment took it first (its content may not be
    // written yet).
    return m_lock.error() == QLockFile::LockFailedError ? State::HeldByAnotherCopy
                                                        : State::Unavailable;
}

bool DataFolderLock::waitForFreshLockContent() const
{
    // Two starts at once: the other one has made the file a moment ago and writes it the
    // next. Bounded: a file that stays unreadable grows older than fresh, or the time runs
    // out (a file dated in the future).
    QElapsedTimer waited;
    waited.start();
    bool waitedForIt = false;
    for (;;) {
        qint64 pid = 0;
        QString hostname;
        QString application;
        if (m_lock.getLockInfo(&pid, &hostname, &application))
            return waitedForIt;
        // Unreadable still.
        const qint64 ageMs = QFileInfo(m_path).lastModified().msecsTo(QDateTime::currentDateTime());
        if (qAbs(ageMs) >= kFreshLockMs || waited.elapsed() >= kFreshLockMs)
            return false;
        waitedForIt = true;
        QThread::msleep(20);
    }
}

bool DataFolderLock::heldByLiveCopy() const
{
    // tryLock has already taken over a lock whose process is gone or is another program;
    // what it leaves are the locks it cannot read (empty after a crash between creating
    // and writing it, or other text) and those it counts as live.
    qint64 pid = 0;
    QString hostname;
    QString application;
    if (!m_lock.getLockInfo(&pid, &hostname, &application) || pid <= 0)
        return false;
    // A lock of this process's own number was left by an earlier run: a container or a
    // fresh boot hands out the same small numbers again.
    if (pid == QCoreApplication::applicationPid())
        return false;
    // The lock folder belongs to this computer; a lock naming another one was not made
    // here, and its process cannot be asked.
    return hostname.isEmpty() || hostname == QSysInfo::machineHostName();
}

int RemoveLeftoverSaveFiles(const QString &dir, int minAgeSeconds)
{
    // The atomic writer writes beside its target under the target's name, a point and six
    // random letters or digits, and renames that file over the target on commit. A save
    // killed while it held a year file's short lock leaves that lock ("YE2026.czu.lock"),
    // and one killed while taking over a stale lock leaves QLockFile's "….lock.rmlock".
    static const QRegularExpression leftover(QStringLiteral(
        "^(YE[0-9]+\\.czu|Kalvix\\.ini|DataFolder\\.ini|ProductionCalendar[0-9]+\\.xml"
        "|Kalvix-protocol-[0-9]{8}-[0-9]{6}\\.txt)\\.[A-Za-z0-9]{6}$"
        "|^YE[0-9]+\\.czu\\.lock(\\.rmlock)?$"));
    const QDateTime changedBefore = QDateTime::currentDateTimeUtc().addSecs(-minAgeSeconds);
    int removed = 0;
    const QFileInfoList entries
        = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && leftover.match(entry.fileName()).hasMatch()
            && entry.lastModified().toUTC() <= changedBefore && QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

DataFolderStart TakeDataFolder(const QString &dataDir, DataFolderLock &lock)
{
    switch (lock.take()) {
    case DataFolderLock::State::HeldByAnotherCopy:
        // The running copy shows its window instead; it is said only when it cannot answer.
        return AskRunningCopyToComeForward(dataDir) ? DataFolderStart::AnotherCopyCameForward
                                                    : DataFolderStart::AnotherCopyRuns;
    case DataFolderLock::State::NotAFile:
        return DataFolderStart::WithoutLockNotAFile;
    case DataFolderLock::State::Unavailable:
        return DataFolderStart::WithoutLockUnavailable;
    case DataFolderLock::State::Taken:
        break;
    }
    // Only with the lock held: without it a second copy of this user may be in the middle
    // of a save whose temporary file this would take away. On a folder that does not answer
    // within the start's patience the removal goes on while the window starts.
    AskDataFolder<int>([dataDir] { return RemoveLeftoverSaveFiles(dataDir); });
    return DataFolderStart::Taken;
}

} // namespace kalvix
