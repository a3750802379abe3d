#include "DataFolderLock.h"

#include "MessageBoxes.h"
#include "RunningCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kalvix {

DataFolderLock::DataFolderLock(const QString &dataDir)
    : m_lock(dataDir + QStringLiteral("Kalvix.lock"))
{
    // The program holds its lock for hours: only a lock whose process is gone is stale,
    // never one that is merely old.
    m_lock.setStaleLockTime(0);
}

DataFolderLock::State DataFolderLock::take()
{
    if (m_lock.tryLock(0))
        return State::Taken;
    return m_lock.error() == QLockFile::LockFailedError ? State::HeldByAnotherCopy
                                                        : State::Unavailable;
}

qint64 DataFolderLock::holder() const
{
    qint64 pid = 0;
    QString hostname;
    QString application;
    return m_lock.getLockInfo(&pid, &hostname, &application) ? pid : 0;
}

int RemoveLeftoverSaveFiles(const QString &dataDir)
{
    // QSaveFile writes beside its target under the target's name, a point and six
    // random letters or digits, and renames that file over the target on commit.
    static const QRegularExpression leftover(
        QStringLiteral("^(YE[0-9]+\\.czu|Kalvix\\.ini)\\.[A-Za-z0-9]{6}$"));
    int removed = 0;
    const QFileInfoList entries
        = QDir(dataDir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && leftover.match(entry.fileName()).hasMatch()
            && QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

bool OpenDataFolder(const QString &dataDir, DataFolderLock &lock, QWidget *boxParent)
{
    const DataFolderLock::State state = lock.take();
    if (state == DataFolderLock::State::HeldByAnotherCopy) {
        // The running copy shows its window instead; the box only when it cannot answer.
        if (AskRunningCopyToComeForward(dataDir))
            return false;
        const QString message = QStringLiteral("Программа уже запущена.");
        // Also for a start from a terminal, where the box may be out of sight.
        qInfo("%s", qUtf8Printable(message));
        ShowInformationBox(boxParent, message);
        return false;
    }
    // Only with the lock held: without it another copy may be in the middle of a save
    // whose temporary file this would take away.
    if (state == DataFolderLock::State::Taken)
        RemoveLeftoverSaveFiles(dataDir);
    return true;
}

} // namespace kalvix
