#include "TestFileSystem.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace kalvix::testing {

ScratchDirectory::ScratchDirectory()
    : m_previousCurrent(QDir::currentPath())
{
}

ScratchDirectory::~ScratchDirectory()
{
    QDir::setCurrent(m_previousCurrent);
}

std::string ReadBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("test cannot read " + path.toStdString());
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void WriteBytes(const QString &path, const std::string &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes.data(), static_cast<qint64>(bytes.size()))
            != static_cast<qint64>(bytes.size())
        || !file.flush())
        throw std::runtime_error("test cannot write " + path.toStdString());
}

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

void FillFileSystem(const QString &directory, std::size_t leaveFree)
{
    QFile filler(QDir(directory).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw std::runtime_error("test cannot create the filler file");
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) { }
    // Fill the last few bytes too.
    while (filler.write("f", 1) == 1) { }
    if (leaveFree > 0 && !filler.resize(filler.size() - static_cast<qint64>(leaveFree)))
        throw std::runtime_error("test cannot shrink the filler file");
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

} // namespace kalvix::testing
