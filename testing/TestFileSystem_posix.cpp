#include "TestFileSystem.h"

#include <QDir>
#include <QFile>

// POSIX: inodes, a tmpfs to fill or make read-only, the file-size limit of a process, and
// the native locks of a lock file.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace kalvix::testing {

DirectorySnapshot SnapshotDirectory(const QString &directory)
{
    DirectorySnapshot snapshot;
    const QDir dir(directory);
    for (const QString &name :
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(name);
        struct stat info = {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        EntryState state;
        state.modifiedNs
            = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        state.inode = info.st_ino;
        state.isDirectory = S_ISDIR(info.st_mode);
        if (S_ISREG(info.st_mode)) {
            const std::string bytes = ReadBytes(path);
            state.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        snapshot[name] = state;
    }
    return snapshot;
}

TmpfsMount::TmpfsMount(const QString &directory, std::size_t sizeBytes)
    : m_directory(directory)
    , m_size(sizeBytes)
{
    QDir().mkpath(directory);
    const std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0777";
    if (::mount("tmpfs", QFile::encodeName(directory).constData(), "tmpfs", 0, options.c_str())
        == 0) {
        m_mounted = true;
    } else {
        m_failure = QString::fromLocal8Bit(std::strerror(errno));
    }
}

TmpfsMount::~TmpfsMount()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_directory).constData(), MNT_DETACH);
}

bool TmpfsMount::remountReadOnly()
{
    const std::string options = "size=" + std::to_string(m_size);
    return ::mount("tmpfs", QFile::encodeName(m_directory).constData(), "tmpfs",
               MS_REMOUNT | MS_RDONLY, options.c_str())
        == 0;
}

FileSizeLimit::FileSizeLimit(std::uint64_t limit)
{
    struct rlimit previous = {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    m_previousSoft = previous.rlim_cur;
    m_previousHard = previous.rlim_max;
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = previous;
    limited.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit previous = {};
    previous.rlim_cur = m_previousSoft;
    previous.rlim_max = m_previousHard;
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

HeldEmptyLockFile::HeldEmptyLockFile(const QString &path)
    : m_path(path)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    m_handle = fd;
    struct flock range
    {
    };
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    m_held = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fcntl(fd, F_SETLK, &range) == 0;
}

HeldEmptyLockFile::~HeldEmptyLockFile()
{
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle));
        QFile::remove(m_path);
    }
}

} // namespace kalvix::testing
