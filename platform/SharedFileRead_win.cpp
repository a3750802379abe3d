#include "SharedFileRead.h"

#include <QDir>

#include <string>

#include <windows.h>

namespace kalvix::detail {

namespace {

std::wstring nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

LinkResult MakeHardLink(const QString &existing, const QString &link)
{
    // The SMB client of Windows keeps what it caches of a file coherent with the server
    // (through its oplocks and leases), so a read by the file's own name is already fresh
    // there, and a link would only add a name to remove.
    static_cast<void>(existing);
    static_cast<void>(link);
    return LinkResult::NotSupported;
}

CreateResult CreateNewAndRemove(const QString &path)
{
    // Removed when closed, so that nothing of it stays even if the program ends here.
    const HANDLE handle = CreateFileW(nativeName(path).c_str(), GENERIC_WRITE, 0, nullptr,
        CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? CreateResult::Exists
                                                                           : CreateResult::Failed;
    }
    CloseHandle(handle);
    return CreateResult::Created;
}

} // namespace kalvix::detail
