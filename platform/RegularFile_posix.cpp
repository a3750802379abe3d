#include "RegularFile.h"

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

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

FileReadResult ReadRegularFile(
    const QString &path, QByteArray &bytes, qint64 limit, FileRefusal *why)
{
    FileRefusal unused = FileRefusal::None;
    FileRefusal &reason = why ? *why : unused;
    reason = FileRefusal::None;
    const auto refuse = [&reason](FileRefusal what) {
        reason = what;
        return FileReadResult::Refused;
    };
    const auto failedOpenOrRead = [&refuse](int error) {
        return refuse(error == EACCES || error == EPERM ? FileRefusal::NoPermission
                                                        : FileRefusal::ReadFailed);
    };

    bytes.clear();
    const QFileInfo info(path);
    if (!info.exists())
        return FileReadResult::Missing;
    // Checked before opening, so that a named pipe is never opened at all.
    if (!info.isFile())
        return refuse(FileRefusal::NotRegular);
    if (info.size() > limit)
        return refuse(FileRefusal::TooLarge);
    // Without blocking all the same, and checked again on what was opened: the entry may
    // have been replaced in between.
    const Descriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return failedOpenOrRead(errno);
    struct stat status = {};
    if (::fstat(fd.get(), &status) != 0)
        return failedOpenOrRead(errno);
    if (!S_ISREG(status.st_mode))
        return refuse(FileRefusal::NotRegular);
    if (status.st_size > limit)
        return refuse(FileRefusal::TooLarge);

    return ReadOpenedFile(status.st_size, limit, bytes, reason,
        [&fd, &failedOpenOrRead](char *buffer, qint64 size) -> qint64 {
            for (;;) {
                const ssize_t got = ::read(fd.get(), buffer, static_cast<std::size_t>(size));
                if (got >= 0)
                    return got;
                if (errno != EINTR) {
                    failedOpenOrRead(errno);
                    return -1;
                }
            }
        });
}

} // namespace kalvix
