/*
 * Settles which folder holds the program's data and fills a fresh user folder from the program's
 * own when that one cannot be written. The ChooseDataFolder without arguments turns the build
 * setting into a DataFolderPlace and hands it to the other overload, which probes the folder,
 * falls back and copies. The copy finishes before the path is returned, so the caller's first read
 * already finds the files.
 */
#include "DataFolder.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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
    // The X's are replaced by random characters, so the probe never opens or removes a file
    // already there.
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
    if (place == DataFolderPlace::UserFolder)
        return UserDataFolder();
    if (CanWriteFolder(programFolder))
        return withSeparator(programFolder);
    // Fetched before the copy because this call also creates the folder that the files go into.
    const QString userFolder = UserDataFolder();
    if (!programFolder.isEmpty() && QFileInfo(programFolder).isDir())
        CopyPortableData(withSeparator(programFolder), userFolder);
    return userFolder;
}

namespace {

QStringList dataFileNames(const QString &folder)
{
    // Anchored at both ends: "YE2026.czu" matches, while "YE2026.czu.a1B2c3", left by an
    // interrupted save, does not.
    static const QRegularExpression yearFile(QStringLiteral("^YE[0-9]+\\.czu$"));
    QStringList names;
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (name == QLatin1String("Kalvix.ini") || yearFile.match(name).hasMatch())
            names.push_back(name);
    }
    return names;
}

} // namespace

int CopyPortableData(const QString &programFolder, const QString &userFolder)
{
    // One file is enough to stop the whole copy: a user folder with only Kalvix.ini gets no year
    // files.
    if (!dataFileNames(userFolder).isEmpty())
        return 0;
    int copied = 0;
    for (const QString &name : dataFileNames(programFolder)) {
        QByteArray bytes;
        // A file that fails to read or write is left out of the count, and the loop goes on.
        if (ReadRegularFile(withSeparator(programFolder) + name, bytes) == FileReadResult::Read
            && WriteFileAtomically(withSeparator(userFolder) + name, bytes))
            ++copied;
    }
    return copied;
}

QString RecoveryFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Tested before withSeparator, which would turn an empty path into "/", the root.
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    return withSeparator(folder);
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
