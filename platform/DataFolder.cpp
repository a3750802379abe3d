#include "DataFolder.h"

#include "DataFolderAnswer.h"
#include "IniFile.h"
#include "RegularFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <map>
#include <mutex>

namespace kalvix {

namespace {

// Whether folder is a folder; one that does not answer in time is taken for one.
bool isFolderOrSilent(const QString &folder)
{
    return AskDataFolder<bool>([folder] { return QFileInfo(folder).isDir(); }).value_or(true);
}

} // namespace

QString CanonicalFolderName(const QString &folder)
{
    // Kept once the folder answered with its name, or did not answer in time: then every
    // later caller (the lock, the running copy's socket) names it as the first one did, and
    // none waits again. A folder that is not there is asked again: it may come.
    static std::mutex mutex;
    static std::map<QString, QString> named;
    {
        std::lock_guard lock(mutex);
        if (const auto it = named.find(folder); it != named.end())
            return it->second;
    }
    const std::optional<QString> canonical
        = AskDataFolder<QString>([folder] { return QFileInfo(folder).canonicalFilePath(); });
    const QString asGiven = QDir::cleanPath(QDir(folder).absolutePath());
    if (canonical && canonical->isEmpty())
        return asGiven;
    const QString name = canonical ? *canonical : asGiven;
    std::lock_guard lock(mutex);
    return named.emplace(folder, name).first->second;
}

QString WithSeparator(QString folder)
{
    // An empty name must stay empty: with a '/' added it would name the root folder.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

bool CanWriteFolder(const QString &folder)
{
    // Asking is not enough: permission bits say nothing of a read-only mount, a full disk
    // or an access list, and root passes every bit test. Only a real file answers.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // QTemporaryFile replaces the X's with random characters, so the probes of two programs
    // starting on one shared folder do not meet.
    QTemporaryFile probe(WithSeparator(folder) + QStringLiteral(".kalvix-write-probe-XXXXXX"));
    return probe.open(); // removed again when probe goes
}

DataFolderPlace DataFolderPlaceOf(const QString &programFolder, DataFolderPlace built)
{
    if (!programFolder.isEmpty()
        && QFileInfo(WithSeparator(programFolder) + QLatin1String(kPortableMarker)).isFile())
        return DataFolderPlace::ProgramFolder;
    return built;
}

DataFolderPlace DataFolderPlaceOf(const QString &programFolder)
{
#ifdef KALVIX_USER_DATA
    constexpr DataFolderPlace built = DataFolderPlace::UserFolder;
#else
    constexpr DataFolderPlace built = DataFolderPlace::ProgramFolder;
#endif
    return DataFolderPlaceOf(programFolder, built);
}

QString UserDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return WithSeparator(folder);
}

QString ChooseDataFolder(const QString &programFolder, DataFolderPlace place)
{
    if (place == DataFolderPlace::UserFolder)
        return UserDataFolder();
    if (AskDataFolder<bool>([programFolder] {
            return CanWriteFolder(programFolder);
        }).value_or(true))
        return WithSeparator(programFolder);
    const QString userFolder = UserDataFolder();
    if (!programFolder.isEmpty()) {
        AskDataFolder<int>([programFolder, userFolder] {
            return QFileInfo(programFolder).isDir()
                ? CopyPortableData(WithSeparator(programFolder), userFolder)
                : 0;
        });
    }
    return userFolder;
}

namespace {

QStringList dataFileNames(const QString &folder)
{
    // Anchored at both ends, so that "YE2026.czu" matches but the temporary file of a save, such
    // as "YE2026.czu.a1B2c3", does not.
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
    if (!dataFileNames(userFolder).isEmpty())
        return 0;
    int copied = 0;
    for (const QString &name : dataFileNames(programFolder)) {
        const QString target = WithSeparator(userFolder) + name;
        QByteArray bytes;
        if (!QFileInfo::exists(target)
            && ReadRegularFile(WithSeparator(programFolder) + name, bytes) == FileReadResult::Read
            && WriteFileAtomically(target, bytes))
            ++copied;
    }
    return copied;
}

QString RecoveryFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        return {};
    QDir().mkpath(folder);
    return WithSeparator(folder);
}

namespace {

const QString kChoiceSection = QStringLiteral("DataFolder");
const QString kChoiceKey = QStringLiteral("Folder");

// Keeps the choice; what went wrong, for the box, when it could not be kept (the run uses
// the folder all the same).
QString keepChoice(const QString &folder)
{
    // The failure becomes text instead of leaving as an exception, so the caller can still return
    // the folder it found.
    try {
        SetChosenDataFolder(folder);
    } catch (const std::exception &error) {
        return QStringLiteral("Выбор папки данных не сохранён для следующих запусков: %1")
            .arg(QString::fromUtf8(error.what()));
    }
    return QString();
}

const QString kChoiceFileName = QStringLiteral("DataFolder.ini");

QString userChoiceFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/')
        + kChoiceFileName;
}

// Set once by the run's choice of its data folder; until then the user's.
QString g_choiceFile;

} // namespace

QString DataFolderChoiceFileFor(const QString &programFolder, DataFolderPlace place)
{
    // Only a copy marked portable carries its choice along: the unmarked program-folder
    // install (one user's install on Linux) has always kept it in the user's configuration,
    // and a choice kept there must go on serving it after an update.
    if (place == DataFolderPlace::ProgramFolder
        && QFileInfo(WithSeparator(programFolder) + QLatin1String(kPortableMarker)).isFile()
        && CanWriteFolder(programFolder))
        return WithSeparator(programFolder) + kChoiceFileName;
    return userChoiceFile();
}

QString DataFolderChoiceFile()
{
    return g_choiceFile.isEmpty() ? userChoiceFile() : g_choiceFile;
}

QString ChosenDataFolder()
{
    const TIniFile ini(DataFolderChoiceFile());
    return ini.ReadString(kChoiceSection, kChoiceKey, QString());
}

void SetChosenDataFolder(const QString &folder)
{
    // On a first start the configuration folder may not exist yet, and the file cannot be created
    // without it.
    QDir().mkpath(QFileInfo(DataFolderChoiceFile()).path());
    const TIniFile ini(DataFolderChoiceFile());
    ini.WriteValues(kChoiceSection, { { kChoiceKey, folder } });
}

DataFolderChoice ChooseDataFolder(
    const QStringList &arguments, const QString &programFolder, DataFolderPlace place)
{
    g_choiceFile = DataFolderChoiceFileFor(programFolder, place);
    QCommandLineParser parser;
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("DIR"));
    parser.addOption(data);
    // Qt's own options are taken by the application already; anything else is left alone.
    parser.parse(arguments);
    if (parser.isSet(data)) {
        const QString given = parser.value(data);
        if (given.isEmpty())
            return { ChooseDataFolder(programFolder, place), keepChoice(QString()) };
        const QString folder = QDir::cleanPath(QFileInfo(given).absoluteFilePath());
        if (!isFolderOrSilent(folder)) {
            return { QString(),
                QStringLiteral("Папка данных %1 не найдена: её нет, или это не папка. "
                               "Программа не запущена.")
                    .arg(QDir::toNativeSeparators(folder)) };
        }
        return { WithSeparator(folder), keepChoice(folder) };
    }
    const QString chosen = ChosenDataFolder();
    if (chosen.isEmpty())
        return { ChooseDataFolder(programFolder, place), QString() };
    if (isFolderOrSilent(chosen))
        return { WithSeparator(chosen), QString() };
    const QString fallback = ChooseDataFolder(programFolder, place);
    return { fallback,
        QStringLiteral("Выбранная папка данных %1 недоступна: её нет, или это не папка "
                       "(не подключён сетевой диск?). Праздники и настройки этого сеанса "
                       "хранятся в папке %2.")
            .arg(QDir::toNativeSeparators(chosen), QDir::toNativeSeparators(fallback)) };
}

DataFolderChoice ChooseDataFolder(const QStringList &arguments)
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    return ChooseDataFolder(arguments, programFolder, DataFolderPlaceOf(programFolder));
}

} // namespace kalvix
