#include "OpenedFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// POSIX: a named pipe blocks open() until a writer comes, so the entry is looked at before it is
// opened, and opened without blocking all the same. Where links are refused, O_NOFOLLOW makes
// the open itself fail on a link put in place after the look, and rename() replaces a link
// rather than its target, so nothing outside the folder is ever written.

namespace kalvix {

namespace {

FileReadResult refuse(FileRefusal &reason, FileRefusal what)
{
    reason = what;
    return FileReadResult::Refused;
}

FileReadResult failedOpenOrRead(FileRefusal &reason, int error)
{
    return refuse(reason,
        error == EACCES || error == EPERM ? FileRefusal::NoPermission : FileRefusal::ReadFailed);
}

} // namespace

OpenedFile::~OpenedFile()
{
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

FileReadResult OpenedFile::open(const QString &path, qint64 limit, FileRefusal &reason, Links links)
{
    const QFileInfo info(path);
    if (links == Links::Refuse && info.isSymLink())
        return refuse(reason, FileRefusal::Link); // dangling or not
    if (!info.exists())
        return FileReadResult::Missing;
    // Checked before opening, so that a named pipe is never opened at all.
    if (!info.isFile())
        return refuse(reason, FileRefusal::NotRegular);
    if (info.size() > limit)
        return refuse(reason, FileRefusal::TooLarge);
    // Without blocking all the same, and checked again on what was opened: the entry may
    // have been replaced in between.
    const int noLinks = links == Links::Refuse ? O_NOFOLLOW : 0;
    m_handle
        = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | noLinks);
    if (m_handle < 0) {
        if (errno == ELOOP && links == Links::Refuse)
            return refuse(reason, FileRefusal::Link);
        return failedOpenOrRead(reason, errno);
    }
    struct stat status = {};
    if (::fstat(static_cast<int>(m_handle), &status) != 0)
        return failedOpenOrRead(reason, errno);
    if (!S_ISREG(status.st_mode))
        return refuse(reason, FileRefusal::NotRegular);
    if (status.st_size > limit)
        return refuse(reason, FileRefusal::TooLarge);
    m_size = status.st_size;
    return FileReadResult::Read;
}

qint64 OpenedFile::read(char *buffer, qint64 size, FileRefusal &reason)
{
    for (;;) {
        const ssize_t got
            = ::read(static_cast<int>(m_handle), buffer, static_cast<std::size_t>(size));
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            failedOpenOrRead(reason, errno);
            return -1;
        }
    }
}

bool PathIsLink(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

namespace {

bool writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t wrote = ::write(fd, data, static_cast<std::size_t>(left));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        data += wrote;
        left -= wrote;
    }
    return true;
}

// A file system that cannot sync (some FUSE mounts) says so; that is no failed write. A full
// disk or a lost share reports its error here or at the close.
bool syncedToDisk(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP || errno == ENOSYS;
}

} // namespace

bool ReplaceFileRefusingLinks(const QString &path, QByteArrayView bytes, FileRefusal &reason,
    const std::function<void()> &beforeReplace)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat target = {};
    // A new file gets the permissions a file made by the program always had (0666 less the
    // umask); a replaced one keeps its own, so a shared folder stays shared.
    mode_t mode = 0666;
    bool replacing = false;
    if (::lstat(name.constData(), &target) == 0) {
        if (S_ISLNK(target.st_mode)) {
            reason = FileRefusal::Link;
            return false;
        }
        // Nothing that is no regular file (a folder, a pipe, a device) is replaced.
        if (!S_ISREG(target.st_mode)) {
            reason = FileRefusal::NotRegular;
            return false;
        }
        // A file the user may not write is left as it is, though the folder would let a
        // rename replace it (as QSaveFile refuses it).
        if (::access(name.constData(), W_OK) != 0) {
            failedOpenOrRead(reason, errno);
            return false;
        }
        mode = target.st_mode & 07777;
        replacing = true;
    }
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = name + '.' + SixLettersOrDigits().toLatin1();
        fd = ::open(
            temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            failedOpenOrRead(reason, errno);
            return false;
        }
    }
    if (fd < 0) {
        reason = FileRefusal::ReadFailed;
        return false;
    }
    // The umask took bits off at the creation; a replaced file keeps exactly its own (a
    // share that keeps no modes may refuse, which changes nothing for it).
    if (replacing)
        static_cast<void>(::fchmod(fd, mode));
    const bool written = writeAll(fd, bytes) && syncedToDisk(fd);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.constData());
        reason = FileRefusal::ReadFailed;
        return false;
    }
    if (beforeReplace) {
        try {
            beforeReplace();
        } catch (...) {
            ::unlink(temporary.constData());
            throw;
        }
    }
    // Again just before the rename: a link may have been put in place meanwhile.
    if (::lstat(name.constData(), &target) == 0 && S_ISLNK(target.st_mode)) {
        ::unlink(temporary.constData());
        reason = FileRefusal::Link;
        return false;
    }
    if (::rename(temporary.constData(), name.constData()) != 0) {
        ::unlink(temporary.constData());
        reason = FileRefusal::ReadFailed;
        return false;
    }
    return true;
}

} // namespace kalvix
