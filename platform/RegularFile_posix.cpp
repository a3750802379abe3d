#include "OpenedFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// POSIX: a named pipe blocks open() until a writer comes, so the entry is looked at before it is
// opened, and opened without blocking all the same.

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

FileReadResult OpenedFile::open(const QString &path, qint64 limit, FileRefusal &reason)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileReadResult::Missing;
    // Checked before opening, so that a named pipe is never opened at all.
    if (!info.isFile())
        return refuse(reason, FileRefusal::NotRegular);
    if (info.size() > limit)
        return refuse(reason, FileRefusal::TooLarge);
    // Without blocking all the same, and checked again on what was opened: the entry may
    // have been replaced in between.
    m_handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_handle < 0)
        return failedOpenOrRead(reason, errno);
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

} // namespace kalvix
