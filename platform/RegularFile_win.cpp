#include "OpenedFile.h"

#include <QDir>
#include <QRegularExpression>

#include <windows.h>

#include <algorithm>

// Windows: a name can mean a device in any folder ("C:\data\NUL", "COM1.txt" and "con " are
// the console and a serial port wherever they stand), and the device namespaces ("\\.\",
// "\\?\GLOBALROOT") reach pipes, ports and disks; opening a port or a pipe may wait for the
// other end. So such a name is refused before anything touches it (even the attributes:
// asking a pipe's attributes connects to it), and what was opened must be a disk file.
// Where links are refused, a symbolic link, a junction or any other reparse point is opened
// as itself (FILE_FLAG_OPEN_REPARSE_POINT) and refused by its attributes, and a save looks
// at the target's attributes again just before MoveFileEx, which replaces a link itself.

namespace kalvix {

namespace {

// The reserved device names, with any extension and trailing blanks or points, in any case.
bool NamesADevice(const QString &nativePath)
{
    // "\\?\C:\..." and "\\?\UNC\..." are files; every other name in the device namespaces
    // is not.
    if (nativePath.startsWith(QLatin1String("\\\\.\\"))
        || (nativePath.startsWith(QLatin1String("\\\\?\\"))
            && !QRegularExpression(QStringLiteral("^\\\\\\\\\\?\\\\([A-Za-z]:\\\\|UNC\\\\)"))
                    .match(nativePath)
                    .hasMatch()))
        return true;
    static const QRegularExpression device(
        QStringLiteral(
            "^(CON|PRN|AUX|NUL|COM[0-9\\x{b9}\\x{b2}\\x{b3}]|LPT[0-9\\x{b9}\\x{b2}\\x{b3}]"
            "|CONIN\\$|CONOUT\\$)[ .]*(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString name = nativePath.section(QLatin1Char('\\'), -1);
    return device.match(name).hasMatch();
}

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

FileReadResult refuse(FileRefusal &reason, FileRefusal what)
{
    reason = what;
    return FileReadResult::Refused;
}

FileReadResult failed(FileRefusal &reason, DWORD error)
{
    return refuse(reason,
        error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? FileRefusal::NoPermission
                                                                         : FileRefusal::ReadFailed);
}

HANDLE handleOf(qintptr handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

OpenedFile::~OpenedFile()
{
    if (handleOf(m_handle) != INVALID_HANDLE_VALUE)
        ::CloseHandle(handleOf(m_handle));
}

FileReadResult OpenedFile::open(const QString &path, qint64 limit, FileRefusal &reason, Links links)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.isEmpty() || NamesADevice(native))
        return refuse(reason, FileRefusal::NotRegular);

    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    if (!::GetFileAttributesExW(wide(native), GetFileExInfoStandard, &attributes)) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
            ? FileReadResult::Missing
            : failed(reason, error);
    }
    const bool refuseLinks = links == Links::Refuse;
    if (refuseLinks && (attributes.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return refuse(reason, FileRefusal::Link); // the link itself: dangling or not
    if (attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return refuse(reason, FileRefusal::NotRegular);

    // Opening follows a link to its target unless links are refused; others may go on
    // reading, writing, renaming.
    const HANDLE file = ::CreateFileW(wide(native), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | (refuseLinks ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
    m_handle = reinterpret_cast<qintptr>(file);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A link whose target is gone.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
            ? FileReadResult::Missing
            : failed(reason, error);
    }
    BY_HANDLE_FILE_INFORMATION information = {};
    if (::GetFileType(file) != FILE_TYPE_DISK)
        return refuse(reason, FileRefusal::NotRegular);
    if (!::GetFileInformationByHandle(file, &information))
        return failed(reason, ::GetLastError());
    if (refuseLinks && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return refuse(reason, FileRefusal::Link); // put in place after the look
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return refuse(reason, FileRefusal::NotRegular);
    const qint64 size = static_cast<qint64>(
        (static_cast<quint64>(information.nFileSizeHigh) << 32) | information.nFileSizeLow);
    if (size > limit)
        return refuse(reason, FileRefusal::TooLarge);
    m_size = size;
    return FileReadResult::Read;
}

qint64 OpenedFile::read(char *buffer, qint64 size, FileRefusal &reason)
{
    const DWORD want = static_cast<DWORD>(std::min<qint64>(size, 1 << 30));
    DWORD got = 0;
    if (!::ReadFile(handleOf(m_handle), buffer, want, &got, nullptr)) {
        failed(reason, ::GetLastError());
        return -1;
    }
    return got;
}

bool PathIsLink(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.isEmpty() || NamesADevice(native))
        return false;
    const DWORD attributes = ::GetFileAttributesW(wide(native));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

namespace {

bool writeAll(HANDLE file, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const DWORD want = static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30));
        DWORD wrote = 0;
        if (!::WriteFile(file, data, want, &wrote, nullptr) || wrote == 0)
            return false;
        data += wrote;
        left -= wrote;
    }
    return true;
}

} // namespace

bool ReplaceFileRefusingLinks(const QString &path, QByteArrayView bytes, FileRefusal &reason,
    const std::function<void()> &beforeReplace)
{
    const QString native = QDir::toNativeSeparators(path);
    if (native.isEmpty() || NamesADevice(native)) {
        reason = FileRefusal::NotRegular;
        return false;
    }
    const auto lookAtTarget = [&]() -> bool {
        const DWORD attributes = ::GetFileAttributesW(wide(native));
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return true; // not there yet
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            reason = FileRefusal::Link;
            return false;
        }
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
            reason = FileRefusal::NotRegular;
            return false;
        }
        return true;
    };
    if (!lookAtTarget())
        return false;
    QString temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = native + QLatin1Char('.') + SixLettersOrDigits();
        file = ::CreateFileW(
            wide(temporary), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS) {
            failed(reason, ::GetLastError());
            return false;
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        reason = FileRefusal::ReadFailed;
        return false;
    }
    const bool written = writeAll(file, bytes) && ::FlushFileBuffers(file);
    const bool closed = ::CloseHandle(file);
    if (!written || !closed) {
        ::DeleteFileW(wide(temporary));
        reason = FileRefusal::ReadFailed;
        return false;
    }
    if (beforeReplace) {
        try {
            beforeReplace();
        } catch (...) {
            ::DeleteFileW(wide(temporary));
            throw;
        }
    }
    // Again just before the rename: a link may have been put in place meanwhile.
    if (!lookAtTarget()) {
        ::DeleteFileW(wide(temporary));
        return false;
    }
    if (!::MoveFileExW(
            wide(temporary), wide(native), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(wide(temporary));
        reason = FileRefusal::ReadFailed;
        return false;
    }
    return true;
}

} // namespace kalvix
