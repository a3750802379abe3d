// A build without libxlsxwriter (the Windows build may go without it): no spreadsheet files.

#include "SpreadsheetFile.h"

namespace kalvix {

bool SpreadsheetFilesSupported()
{
    return false;
}

bool WriteSpreadsheetFile(const QString &, const SpreadsheetTable &)
{
    return false;
}

bool SetSpreadsheetLibraryForTesting(const QString &)
{
    return false;
}

} // namespace kalvix
