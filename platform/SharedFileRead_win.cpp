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
    if (CreateHardLinkW(nativeName(link).c_str(), nativeName(existing).c_str(), nullptr))
        return LinkResult::Made;
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return LinkResult::Missing;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return LinkResult::Exists;
    default: // ERROR_INVALID_FUNCTION, ERROR_NOT_SUPPORTED (FAT, servers without links)...
        return LinkResult::NotSupported;
    }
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
