#include "TestFileSystem.h"

#include <QDir>
#include <QFile>

#include <windows.h>

// Windows: the file index stands for the inode (a save through QSaveFile replaces it too),
// the last write time for the modification time.

namespace kalvix::testing {

DirectorySnapshot SnapshotDirectory(const QString &directory)
{
    DirectorySnapshot snapshot;
    const QDir dir(directory);
    for (const QString &name :
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = QDir::toNativeSeparators(dir.filePath(name));
        const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), 0,
            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
            FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE)
            continue;
        BY_HANDLE_FILE_INFORMATION info = {};
        const bool known = ::GetFileInformationByHandle(handle, &info);
        ::CloseHandle(handle);
        if (!known)
            continue;
        EntryState state;
        // 100 ns units.
        state.modifiedNs
            = static_cast<std::int64_t>(
                  (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32)
                  | info.ftLastWriteTime.dwLowDateTime)
            * 100;
        state.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
        state.isDirectory = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (!state.isDirectory) {
            const std::string bytes = ReadBytes(dir.filePath(name));
            state.bytes = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
        }
        snapshot[name] = state;
    }
    return snapshot;
}

HeldEmptyLockFile::HeldEmptyLockFile(const QString &path)
    : m_path(path)
{
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()),
        GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return;
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    m_held = true;
}

HeldEmptyLockFile::~HeldEmptyLockFile()
{
    if (m_held) {
        ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
        QFile::remove(m_path);
    }
}

} // namespace kalvix::testing
