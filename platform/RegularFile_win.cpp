#include "RegularFile.h"

#include <QDir>
#include <QRegularExpression>

#include <windows.h>

#include <algorithm>

// Windows: a name can mean a device in any folder ("C:\data\NUL", "COM1.txt" and "con " are
// the console and a serial port wherever they stand), and the device namespaces ("\\.\",
// "\\?\GLOBALROOT") reach pipes, ports and disks; opening a port or a pipe may wait for the
// other end. So such a name is refused before anything touches it (even the attributes:
// asking a pipe's attributes connects to it), and what was opened must be a disk file.

namespace kalvix {

namespace {

class Handle
{
public:
    explicit Handle(HANDLE handle)
        : m_handle(handle)
    {
    }
    ~Handle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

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
    const auto failed = [&refuse](DWORD error) {
        return refuse(error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION
                ? FileRefusal::NoPermission
                : FileRefusal::ReadFailed);
    };

    bytes.clear();
    const QString native = QDir::toNativeSeparators(path);
    if (native.isEmpty() || NamesADevice(native))
        return refuse(FileRefusal::NotRegular);

    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    if (!::GetFileAttributesExW(wide(native), GetFileExInfoStandard, &attributes)) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
            ? FileReadResult::Missing
            : failed(error);
    }
    if (attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return refuse(FileRefusal::NotRegular);

    // Opening follows a link to its target; others may go on reading, writing, renaming.
    const Handle file(::CreateFileW(wide(native), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // A link whose target is gone.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
            ? FileReadResult::Missing
            : failed(error);
    }
    BY_HANDLE_FILE_INFORMATION information = {};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        return refuse(FileRefusal::NotRegular);
    if (!::GetFileInformationByHandle(file.get(), &information))
        return failed(::GetLastError());
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return refuse(FileRefusal::NotRegular);
    const qint64 size = static_cast<qint64>(
        (static_cast<quint64>(information.nFileSizeHigh) << 32) | information.nFileSizeLow);
    if (size > limit)
        return refuse(FileRefusal::TooLarge);

    return ReadOpenedFile(
        size, limit, bytes, reason, [&file, &failed](char *buffer, qint64 wanted) -> qint64 {
            const DWORD want = static_cast<DWORD>(std::min<qint64>(wanted, 1 << 30));
            DWORD got = 0;
            if (!::ReadFile(file.get(), buffer, want, &got, nullptr)) {
                failed(::GetLastError());
                return -1;
            }
            return got;
        });
}

} // namespace kalvix
