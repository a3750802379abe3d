#include "UserSettings.h"

#include "IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace kalvix {

namespace {

const QString kWindowSection = QStringLiteral("Window");
const QString kFoldersSection = QStringLiteral("Folders");
const QString kLastFolderKey = QStringLiteral("Last");

QString g_file;
// What a file dialog chose in this run, for a run without a file or whose file failed.
QString g_lastFolder;

bool writeValues(const QString &section, const std::vector<std::pair<QString, QString>> &values)
{
    if (g_file.isEmpty())
        return false;
    try {
        QDir().mkpath(QFileInfo(g_file).path());
        const TIniFile ini(g_file);
        ini.WriteValues(section, values);
    } catch (const std::exception &) {
        // Nothing of the user's work is lost: only a convenience of the next start.
        return false;
    }
    return true;
}

} // namespace

QString UserSettingsFileBeside(const QString &choiceFile)
{
    return QFileInfo(choiceFile).dir().filePath(QStringLiteral("UserSettings.ini"));
}

void SetUserSettingsFile(const QString &path)
{
    g_file = path;
    g_lastFolder.clear();
}

std::optional<WindowPlacement> ReadWindowPlacement()
{
    if (g_file.isEmpty())
        return std::nullopt;
    const TIniFile ini(g_file);
    WindowPlacement placement;
    placement.left = ini.ReadInteger(kWindowSection, QStringLiteral("Left"), 0);
    placement.top = ini.ReadInteger(kWindowSection, QStringLiteral("Top"), 0);
    placement.width = ini.ReadInteger(kWindowSection, QStringLiteral("Width"), 0);
    placement.height = ini.ReadInteger(kWindowSection, QStringLiteral("Height"), 0);
    placement.maximized = ini.ReadBool(kWindowSection, QStringLiteral("Maximized"), false);
    if (placement.width <= 0 || placement.height <= 0)
        return std::nullopt;
    return placement;
}

bool KeepWindowPlacement(const WindowPlacement &placement)
{
    return writeValues(kWindowSection,
        { { QStringLiteral("Left"), QString::number(placement.left) },
            { QStringLiteral("Top"), QString::number(placement.top) },
            { QStringLiteral("Width"), QString::number(placement.width) },
            { QStringLiteral("Height"), QString::number(placement.height) },
            { QStringLiteral("Maximized"),
                placement.maximized ? QStringLiteral("1") : QStringLiteral("0") } });
}

QString LastFileFolder()
{
    if (!g_lastFolder.isEmpty() || g_file.isEmpty())
        return g_lastFolder;
    const TIniFile ini(g_file);
    return ini.ReadString(kFoldersSection, kLastFolderKey, QString());
}

bool KeepLastFileFolder(const QString &folder)
{
    g_lastFolder = folder;
    return writeValues(kFoldersSection, { { kLastFolderKey, folder } });
}

} // namespace kalvix
