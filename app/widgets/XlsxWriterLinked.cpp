// libxlsxwriter linked into the program (the static build of the Windows program): its
// functions are always there.

#include "SpreadsheetFile.h"
#include "XlsxWriterFunctions.h"

namespace kalvix {

const XlsxWriterFunctions *XlsxWriter()
{
    static const XlsxWriterFunctions linked {
#define KALVIX_XLSXWRITER_LINKED(name) .name = &::name,
        KALVIX_XLSXWRITER_FUNCTIONS(KALVIX_XLSXWRITER_LINKED)
#undef KALVIX_XLSXWRITER_LINKED
    };
    return &linked;
}

bool SetSpreadsheetLibraryForTesting(const QString &)
{
    return false; // nothing is loaded, so nothing can be missing
}

} // namespace kalvix
