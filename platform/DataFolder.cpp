#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kalvix {

namespace {

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

bool CanWriteFolder(const QString &folder)
{
    // Asking is not enough: permission bits say nothing of a read-only mount, a full disk
    // or an access list, and root passes every bit test. Only a real file answers.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(withSeparator(folder) + QStringLiteral(".kalvix-write-probe-XXXXXX"));
    return probe.open(); // removed again when probe goes
}

QString UserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return withSeparator(folder);
}

QString ChooseDataFolder(const QString &programFolder, DataFolderPlace place)
{
    if (place == DataFolderPlace::ProgramFolder && CanWriteFolder(programFolder))
        return withSeparator(programFolder);
    return UserDataFolder();
}

QString ChooseDataFolder()
{
#ifdef KALVIX_USER_DATA
    constexpr DataFolderPlace place = DataFolderPlace::UserFolder;
#else
    constexpr DataFolderPlace place = DataFolderPlace::ProgramFolder;
#endif
    return ChooseDataFolder(QCoreApplication::applicationDirPath(), place);
}

} // namespace kalvix
