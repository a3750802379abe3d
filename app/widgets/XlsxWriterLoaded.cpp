// libxlsxwriter loaded at the first save, by the name its -dev package links to
// (KALVIX_XLSXWRITER_SONAME, read from the library at configure time), so that the program
// finds the very library whose header it was compiled with.

#include "SpreadsheetFile.h"
#include "XlsxWriterFunctions.h"

#include "LoadedLibrary.h"

#include <QLibrary>

#include <optional>

namespace kalvix {

namespace {

QString &libraryName()
{
    static QString name = QStringLiteral(KALVIX_XLSXWRITER_SONAME);
    return name;
}

// Each function by its name, into the table's member of its type.
template <typename Function> bool resolve(QLibrary &library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::optional<XlsxWriterFunctions> take(QLibrary &library)
{
    XlsxWriterFunctions f;
    bool complete = true;
#define KALVIX_XLSXWRITER_RESOLVED(name) complete = complete && resolve(library, #name, f.name);
    KALVIX_XLSXWRITER_FUNCTIONS(KALVIX_XLSXWRITER_RESOLVED)
#undef KALVIX_XLSXWRITER_RESOLVED
    if (!complete)
        return std::nullopt;
    return f;
}

} // namespace

const XlsxWriterFunctions *XlsxWriter()
{
    static LoadedLibrary<XlsxWriterFunctions> library(take);
    return library.from(libraryName());
}

bool SetSpreadsheetLibraryForTesting(const QString &fileName)
{
    libraryName() = fileName.isEmpty() ? QStringLiteral(KALVIX_XLSXWRITER_SONAME) : fileName;
    return true;
}

} // namespace kalvix
