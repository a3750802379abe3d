#pragma once

// File-system helpers for the tests: scratch directories, exact bytes, snapshots
// that tell whether anything was written, and the two ways a test makes writing fail for
// real (a small or read-only tmpfs, which needs the right to mount, and a file-size limit,
// which needs nothing).

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <string>

namespace kalvix::testing {

// A fresh temporary directory for one test, removed with the object. The current directory
// from before the object is made the current one again when the object goes, before the
// directory is removed, so that a test may enter a directory inside it.
class ScratchDirectory
{
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

    bool isValid() const { return m_temporary.isValid(); }
    // The directory's path, without and with a "/" at the end.
    QString path() const { return m_temporary.path(); }
    QString dir() const { return m_temporary.path() + QStringLiteral("/"); }

private:
    QString m_previousCurrent;
    QTemporaryDir m_temporary;
};

std::string ReadBytes(const QString &path);
void WriteBytes(const QString &path, const std::string &bytes);

// Bytes, modification time and inode of every entry of a directory: a save through
// QSaveFile replaces the inode even when it writes the same bytes in the same instant.
struct EntryState
{
    QByteArray bytes;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
    bool isDirectory = false;
    friend bool operator==(const EntryState &, const EntryState &) = default;
};
using DirectorySnapshot = std::map<QString, EntryState>;
DirectorySnapshot SnapshotDirectory(const QString &directory);

// A lock file as QLockFile's holder has it in the moment after it made the file and before
// it wrote its content: there, empty, and held open as the holder holds it (flock() and
// fcntl() locks; on Windows, open without sharing its deletion). Gone with the object.
class HeldEmptyLockFile
{
public:
    explicit HeldEmptyLockFile(const QString &path);
    ~HeldEmptyLockFile();
    HeldEmptyLockFile(const HeldEmptyLockFile &) = delete;
    HeldEmptyLockFile &operator=(const HeldEmptyLockFile &) = delete;

    bool held() const { return m_held; }

private:
    QString m_path;
    bool m_held = false;
    std::intptr_t m_handle = -1;
};

// POSIX only, for the tests of POSIX-only behaviours: a tmpfs and a file-size limit.

// A tmpfs mounted over a fresh directory for the lifetime of the object.
class TmpfsMount
{
public:
    // sizeBytes of room, writable by everyone.
    TmpfsMount(const QString &directory, std::size_t sizeBytes);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool mounted() const { return m_mounted; }
    // Why mounting failed (for the skip message).
    const QString &failure() const { return m_failure; }
    bool remountReadOnly();
    const QString &path() const { return m_directory; }

private:
    QString m_directory;
    std::size_t m_size = 0;
    bool m_mounted = false;
    QString m_failure;
};

// Fills the file system holding directory until a write fails for lack of room, then gives
// back leaveFree bytes, so that a later write gets part of its data onto the disk before
// the disk is full: the case where a write reports fewer bytes instead of an error.
void FillFileSystem(const QString &directory, std::size_t leaveFree);

// While alive, no file of this process may grow beyond limit bytes: a write past it fails
// as on a full disk (EFBIG, with SIGXFSZ ignored).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::uint64_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    std::uint64_t m_previousSoft = 0;
    std::uint64_t m_previousHard = 0;
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace kalvix::testing
