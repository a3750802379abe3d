// Qt Print Support loaded with the program's print module at the first preview. The module
// lies where the installation puts it, found from the program's own folder
// (KALVIX_PRINT_MODULE_FROM_PROGRAM, the path from the installed program's folder to it),
// so that a program moved with its folders still finds its own module and never another.

#include "PrintPreview.h"
#include "PrintPreviewDialog.h"

#include "LoadedLibrary.h"
#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <optional>

namespace kalvix {

namespace {

using OpenPrintPreview = decltype(&KalvixOpenPrintPreview);

QString &moduleFile()
{
    static QString file;
    return file;
}

QString installedModuleFile()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/')
        + QStringLiteral(KALVIX_PRINT_MODULE_FROM_PROGRAM));
}

// The module's entry, or null when it cannot be loaded.
OpenPrintPreview loadedEntry(QString &problem)
{
    static LoadedLibrary<OpenPrintPreview> printModule([](QLibrary &library) {
        const auto entry
            = reinterpret_cast<OpenPrintPreview>(library.resolve("KalvixOpenPrintPreview"));
        return entry ? std::optional(entry) : std::nullopt;
    });
    const QString file = moduleFile().isEmpty() ? installedModuleFile() : moduleFile();
    QString why;
    const OpenPrintPreview *entry = printModule.from(file, &why);
    if (!entry)
        problem = QDir::toNativeSeparators(file) + QStringLiteral(": ") + why;
    return entry ? *entry : nullptr;
}

} // namespace

void ShowPrintPreview(QWidget *parent, const PrintPreviewRequest &request)
{
    QString problem;
    const OpenPrintPreview open = loadedEntry(problem);
    if (!open) {
        ShowErrorBox(parent,
            QStringLiteral("Печать недоступна: не удалось загрузить модуль печати программы ")
                + problem);
        return;
    }
    const PrintPreviewModuleRequest moduleRequest = ModuleRequestFor(request);
    open(parent, &moduleRequest);
}

bool SetPrintModuleForTesting(const QString &file)
{
    moduleFile() = file;
    return true;
}

} // namespace kalvix
