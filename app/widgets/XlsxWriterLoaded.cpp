// libxlsxwriter loaded at the first save, by the name its -dev package links to
// (KALVIX_XLSXWRITER_SONAME, read from the library at configure time), so that the program
// finds the very library whose header it was compiled with.

#include "SpreadsheetFile.h"
#include "XlsxWriterFunctions.h"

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

std::optional<XlsxWriterFunctions> load(const QString &name)
{
    // The library stays loaded for the rest of the run: the next save needs it again.
    QLibrary library(name);
    if (!library.load())
        return std::nullopt;
    XlsxWriterFunctions f;
    bool complete = true;
#define KALVIX_XLSXWRITER_RESOLVED(name) complete = complete && resolve(library, #name, f.name);
    KALVIX_XLSXWRITER_FUNCTIONS(KALVIX_XLSXWRITER_RESOLVED)
#undef KALVIX_XLSXWRITER_RESOLVED
    if (!complete)
        return std::nullopt;
    return f;
}

// The table of the library last asked for; a library that could not be loaded is tried
// again at the next save (it may have been installed in between).
struct Loaded
{
    QString name;
    std::optional<XlsxWriterFunctions> functions;
};

Loaded &loaded()
{
    static Loaded table;
    return table;
}

} // namespace

const XlsxWriterFunctions *XlsxWriter()
{
    Loaded &table = loaded();
    if (!table.functions || table.name != libraryName()) {
        table.name = libraryName();
        table.functions = load(table.name);
    }
    return table.functions ? &*table.functions : nullptr;
}

bool SetSpreadsheetLibraryForTesting(const QString &fileName)
{
    libraryName() = fileName.isEmpty() ? QStringLiteral(KALVIX_XLSXWRITER_SONAME) : fileName;
    return true;
}

} // namespace kalvix
