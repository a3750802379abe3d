#include "DataFolderLock.h"

#include "DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvix {

namespace {

// Whether another open file holds the native locks QLockFile takes: flock() for this
// computer, fcntl() for network file systems. Both are tried as QLockFile sets them.
bool lockedElsewhere(int fd)
{
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK;
    struct flock range
    {
    };
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0; // the whole file
    return ::fcntl(fd, F_SETLK, &range) != 0 && (errno == EACCES || errno == EAGAIN);
}

bool isFresh(const struct stat &file)
{
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long ageMs = (static_cast<long long>(now.tv_sec) - file.st_mtim.tv_sec) * 1000
        + (now.tv_nsec - file.st_mtim.tv_nsec) / 1000000;
    return ageMs > -kFreshLockMs && ageMs < kFreshLockMs;
}

} // namespace

QString DefaultLockFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return RecoveryFolder();
    return WithSeparator(folder);
}

StaleLockRemoval RemoveStaleLockFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Not blocking and not through a link, should the entry have been replaced since it
    // was looked at: a named pipe without a reader makes open() fail at once.
    const int fd = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? StaleLockRemoval::Gone : StaleLockRemoval::Failed;
    struct stat opened
    {
    };
    struct stat named
    {
    };
    StaleLockRemoval result = StaleLockRemoval::Failed;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        result = StaleLockRemoval::Failed;
    } else if (lockedElsewhere(fd) || (opened.st_size == 0 && isFresh(opened))) {
        // The copy that made it holds it from before it writes its content, or is about to:
        // between making the file and locking it there is a moment with neither.
        result = StaleLockRemoval::Held;
    } else if (::lstat(name.constData(), &named) != 0) {
        result = errno == ENOENT ? StaleLockRemoval::Gone : StaleLockRemoval::Failed;
    } else if (named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
        // Another start took it away and made its own meanwhile: that one is young.
        result = StaleLockRemoval::Held;
    } else {
        result = ::unlink(name.constData()) == 0 || errno == ENOENT ? StaleLockRemoval::Removed
                                                                    : StaleLockRemoval::Failed;
    }
    ::close(fd);
    return result;
}

} // namespace kalvix
