// The choice of the data folder: beside the program when it can be written there, else
// (and always in the packaged build, unless the portable marker is there) the user's own
// data folder; and the user's choice of a shared folder, kept beside a portable copy.

#include "DataFolder.h"
#include "FolderThread.h"
#include "QtTestMain.h"
#include "StoppedFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace kalvix;
using StoppedFolder = kalvix::testing::StoppedFolderOf<kalvix::FolderThread>;

// Lets the enum travel inside a QVariant, which is how a row's value gets from the test table to
// QFETCH. The macro specializes a template of Qt's own, so it stands outside every namespace and
// spells the type out in full.
Q_DECLARE_METATYPE(kalvix::DataFolderPlace)

namespace {

// A file that cannot be opened reads as empty, the same as an empty one. The callers compare with
// data that is not empty, so a missing file still fails them.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when the file took every byte. The file is opened without text mode, so the "\r\n" in
// the test data reaches the disk unchanged on every platform.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class DataFolderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Kalvix"));
        QVERIFY(m_home.isValid());
        QVERIFY(m_program.isValid());
        // The user's data folder of these tests, never the real one.
#ifdef Q_OS_WIN
        // Qt asks Windows for %APPDATA%, whatever the environment says; its test mode
        // keeps the folders in a "qttest" folder of their own there.
        QStandardPaths::setTestModeEnabled(true);
        m_userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + '/';
        QVERIFY(m_userFolder.endsWith(QStringLiteral("/qttest/Kalvix/")));
#else
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        m_userFolder = m_home.path() + QStringLiteral("/Kalvix/");
#endif
        qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
        QVERIFY(QDir(m_program.path()).mkdir("shared"));
        QFile file(m_program.filePath(QStringLiteral("a-file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The program folder of these tests is a copy marked portable, as the zip's is.
        QFile marker(m_program.filePath(QLatin1String(kPortableMarker)));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }

    void init()
    {
        QDir(userFolder()).removeRecursively();
        QFile::remove(m_program.filePath(QStringLiteral("DataFolder.ini")));
        QFile::remove(userChoiceFile());
    }

    void choosesTheFolder_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<DataFolderPlace>("place");
        QTest::addColumn<bool>("userFolderChosen");

        const QString program = m_program.path();
        const auto portable = DataFolderPlace::ProgramFolder;
        const auto packaged = DataFolderPlace::UserFolder;
        QTest::newRow("portable, writable folder") << program << portable << false;
        // With or without its separator, the program folder has to come back with exactly one at
        // the end.
        QTest::newRow("portable, folder given with its separator")
            << program + QLatin1Char('/') << portable << false;
        QTest::newRow("portable, folder missing") << program + "/gone" << portable << true;
        QTest::newRow("portable, a file instead of a folder")
            << program + "/a-file" << portable << true;
        QTest::newRow("portable, a folder below a file")
            << program + "/a-file/bin" << portable << true;
        // A null program folder must lead to the user's folder, not to a path such as "/" built
        // from nothing.
        QTest::newRow("portable, no folder at all") << QString() << portable << true;
        QTest::newRow("packaged, writable program folder") << program << packaged << true;
        QTest::newRow("packaged, folder missing") << program + "/gone" << packaged << true;
    }

    void choosesTheFolder()
    {
        QFETCH(QString, programFolder);
        QFETCH(DataFolderPlace, place);
        QFETCH(bool, userFolderChosen);

        // The result ends in a separator in both branches below, since callers put a file name
        // straight behind it.
        const QString chosen = ChooseDataFolder(programFolder, place);
        if (userFolderChosen) {
            QCOMPARE(chosen, userFolder());
            QVERIFY(QFileInfo(chosen).isDir()); // created on first start
            QVERIFY(CanWriteFolder(chosen));
        } else {
            QCOMPARE(chosen, m_program.path() + QLatin1Char('/'));
            QVERIFY(!QFileInfo::exists(userFolder())); // nothing made where nothing is kept
        }
    }

    void probeLeavesNoFileBehind()
    {
        QTemporaryDir folder;
        QVERIFY(CanWriteFolder(folder.path()));
        // The listing takes hidden and system entries too, so a probe file with a leading dot
        // would not go unnoticed.
        QCOMPARE(
            QDir(folder.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
    }

#ifdef Q_OS_UNIX
    // A folder's read-only attribute on Windows does not keep files out of it.
    void readOnlyProgramFolderFallsBack()
    {
        if (geteuid() == 0)
            QSKIP("root writes into any folder whatever its mode");
        QTemporaryDir folder;
        // The owner may list and enter the folder but not write into it, so the probe has to fail
        // although the folder exists.
        QVERIFY(QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
        const QString chosen = ChooseDataFolder(folder.path(), DataFolderPlace::ProgramFolder);
        // The write permission comes back before the check: a failing QCOMPARE leaves the test at
        // once and would skip this.
        QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(chosen, userFolder());
    }
#endif

    // A marker file beside the program makes any build portable.
    void theMarkerMakesACopyPortable_data()
    {
        QTest::addColumn<QString>("marker"); // "file", "folder" or "" (none)
        QTest::addColumn<DataFolderPlace>("built");
        QTest::addColumn<DataFolderPlace>("place");
        const auto portable = DataFolderPlace::ProgramFolder;
        const auto packaged = DataFolderPlace::UserFolder;
        QTest::newRow("packaged build with the marker") << "file" << packaged << portable;
        QTest::newRow("packaged build without it") << "" << packaged << packaged;
        QTest::newRow("a folder of the marker's name is no marker")
            << "folder" << packaged << packaged;
        QTest::newRow("portable build with the marker") << "file" << portable << portable;
        QTest::newRow("portable build without it") << "" << portable << portable;
    }

    void theMarkerMakesACopyPortable()
    {
        QFETCH(QString, marker);
        QFETCH(DataFolderPlace, built);
        QFETCH(DataFolderPlace, place);
        QTemporaryDir program;
        const QString path = program.filePath(QLatin1String(kPortableMarker));
        if (marker == "file")
            QVERIFY(writeBytes(path, QByteArray()));
        else if (marker == "folder")
            QVERIFY(QDir().mkpath(path));
        QCOMPARE(DataFolderPlaceOf(program.path(), built), place);
        QCOMPARE(DataFolderPlaceOf(program.path() + '/', built), place);
    }

    // The department's shared folder: "--data DIR", kept for later starts: beside a
    // portable copy, in the user's own configuration for the others.
    void theChosenFolder_data()
    {
        QTest::addColumn<DataFolderPlace>("place");
        QTest::addColumn<QString>("keptBefore");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder"); // "usual", "shared" or "" (the program ends)
        QTest::addColumn<bool>("problemShown");
        QTest::addColumn<QString>("keptAfter");

        const QString shared = m_program.path() + "/shared";
        const QString gone = m_program.path() + "/gone";
        for (const auto place : { DataFolderPlace::ProgramFolder, DataFolderPlace::UserFolder }) {
            const char *copy = place == DataFolderPlace::ProgramFolder ? "portable" : "packaged";
            const auto row = [copy](const char *name) -> QTestData & {
                return QTest::addRow("%s: %s", copy, name);
            };
            row("no choice: as the build chooses")
                << place << QString() << QStringList { "kalvix" } << "usual" << false << QString();
            row("--data DIR is used and kept")
                << place << QString() << QStringList { "kalvix", "--data", shared } << "shared"
                << false << shared;
            row("--data=DIR, over another choice")
                << place << gone << QStringList { "kalvix", "--data=" + shared + "/" } << "shared"
                << false << shared;
            row("the kept choice serves a later start")
                << place << shared << QStringList { "kalvix" } << "shared" << false << shared;
            row("an empty DIR forgets the choice")
                << place << shared << QStringList { "kalvix", "--data=" } << "usual" << false
                << QString();
            row("--data naming no folder ends the program")
                << place << shared << QStringList { "kalvix", "--data", gone } << "" << true
                << shared;
            row("--data naming a file ends the program")
                << place << QString()
                << QStringList { "kalvix", "--data", m_program.path() + "/a-file" } << "" << true
                << QString();
            row("a kept choice missing now: said, and the usual folder this time")
                << place << gone << QStringList { "kalvix" } << "usual" << true << gone;
            row("other arguments are left alone")
                << place << QString() << QStringList { "kalvix", "--other", "x", "-data" }
                << "usual" << false << QString();
        }
    }

    void theChosenFolder()
    {
        QFETCH(DataFolderPlace, place);
        QFETCH(QString, keptBefore);
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QFETCH(bool, problemShown);
        QFETCH(QString, keptAfter);

        const QString choiceFile = DataFolderChoiceFileFor(m_program.path(), place);
        QFile::remove(choiceFile);
        if (!keptBefore.isEmpty())
            QVERIFY(keepChoiceIn(choiceFile, keptBefore));
        const DataFolderChoice choice = ChooseDataFolder(arguments, m_program.path(), place);
        const QString usual
            = place == DataFolderPlace::ProgramFolder ? m_program.path() + "/" : userFolder();
        const QString expected = folder == "usual" ? usual
            : folder == "shared"                   ? m_program.path() + "/shared/"
                                                   : QString();
        QCOMPARE(choice.folder, expected);
        QCOMPARE(!choice.problem.isEmpty(), problemShown);
        if (problemShown)
            QVERIFY2(choice.problem.contains(QDir::toNativeSeparators(m_program.path())),
                qPrintable(choice.problem));
        QCOMPARE(DataFolderChoiceFile(), choiceFile);
        QCOMPARE(ChosenDataFolder(), keptAfter);
        // Beside a portable copy, which carries it along; else in the user's own
        // configuration; never in the chosen folder, which others share.
        QCOMPARE(choiceFile,
            place == DataFolderPlace::ProgramFolder ? m_program.path() + "/DataFolder.ini"
                                                    : userChoiceFile());
        QFile::remove(choiceFile);
    }

    // A start on a folder that does not answer in time does not wait for it: it takes the
    // folder for what a folder that is there answers (a chosen folder or "--data" is a
    // folder, a portable copy's folder can be written), says nothing of it here (the window
    // says that the folder does not answer), and goes on.
    void aFolderThatDoesNotAnswerIsTakenAsThere_data()
    {
        QTest::addColumn<QString>("keptBefore");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("programFolder");

        const QString gone = m_program.path() + "/gone";
        QTest::newRow("a kept choice") << gone << QStringList { "kalvix" } << m_program.path();
        QTest::newRow("--data DIR")
            << QString() << QStringList { "kalvix", "--data", gone } << m_program.path();
        QTest::newRow("the portable copy's own folder")
            << QString() << QStringList { "kalvix" } << gone;
    }

    void aFolderThatDoesNotAnswerIsTakenAsThere()
    {
        QFETCH(QString, keptBefore);
        QFETCH(QStringList, arguments);
        QFETCH(QString, programFolder);

        const QString choiceFile
            = DataFolderChoiceFileFor(m_program.path(), DataFolderPlace::ProgramFolder);
        QFile::remove(choiceFile);
        if (!keptBefore.isEmpty())
            QVERIFY(keepChoiceIn(choiceFile, keptBefore));
        DataFolderChoice choice;
        {
            StoppedFolder stopped;
            choice = ChooseDataFolder(arguments, programFolder, DataFolderPlace::ProgramFolder);
        }
        QCOMPARE(choice.folder, m_program.path() + "/gone/");
        QCOMPARE(choice.problem, QString());
        QVERIFY(!QFileInfo::exists(userFolder()));
        QFile::remove(choiceFile);
    }

#ifdef Q_OS_UNIX
    // A folder named while it does not answer keeps that name for the whole run, so that
    // every part that names it (its lock, the running copy's socket) names it alike.
    void aFolderNamedWhileItDoesNotAnswerKeepsThatName()
    {
        const QString shared = m_program.path() + "/shared";
        const QString early = m_home.path() + "/early-link";
        const QString later = m_home.path() + "/later-link";
        QVERIFY(QFile::link(shared, early));
        QVERIFY(QFile::link(shared, later));
        {
            StoppedFolder stopped;
            QCOMPARE(CanonicalFolderName(early + "/"), early);
        }
        QCOMPARE(CanonicalFolderName(early + "/"), early);
        QCOMPARE(CanonicalFolderName(later + "/"), QFileInfo(shared).canonicalFilePath());
    }
#endif

    // The zip's copy on a computer where the installed program was pointed at a folder: the
    // computer's choice is the installed program's, and the portable copy keeps to its own.
    void aPortableCopyNeverFollowsTheUsersChoice()
    {
        const QString shared = m_program.path() + "/shared";
        QVERIFY(keepChoiceIn(userChoiceFile(), shared));
        QCOMPARE(
            ChooseDataFolder({ "kalvix" }, m_program.path(), DataFolderPlace::ProgramFolder).folder,
            m_program.path() + "/");
        const QString other = m_program.path() + "/other";
        QVERIFY(QDir().mkpath(other));
        QCOMPARE(ChooseDataFolder({ "kalvix", "--data", other }, m_program.path(),
                     DataFolderPlace::ProgramFolder)
                     .folder,
            other + "/");
        QCOMPARE(readBytes(userChoiceFile()), keptFile(shared));
        QCOMPARE(readBytes(m_program.path() + "/DataFolder.ini"), keptFile(other));
        // The installed copy (and a portable one whose folder cannot be written) follows it.
        QCOMPARE(
            ChooseDataFolder({ "kalvix" }, m_program.path(), DataFolderPlace::UserFolder).folder,
            shared + "/");
        QFile::remove(m_program.path() + "/DataFolder.ini");
        QFile::remove(userChoiceFile());
    }

    // Beside a copy that keeps its data there; with the user's configuration otherwise.
    void whereTheChoiceIsKept_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<DataFolderPlace>("place");
        QTest::addColumn<bool>("besideTheProgram");
        const QString program = m_program.path();
        const auto portable = DataFolderPlace::ProgramFolder;
        const auto packaged = DataFolderPlace::UserFolder;
        QTest::newRow("portable") << program << portable << true;
        QTest::newRow("portable, folder given with its separator")
            << program + '/' << portable << true;
        QTest::newRow("packaged") << program << packaged << false;
        QTest::newRow("portable, folder missing") << program + "/gone" << portable << false;
        QTest::newRow("portable, a file instead of a folder")
            << program + "/a-file" << portable << false;
        // One user's install that keeps its data in its own folder but carries no marker
        // has always kept its choice with the user, and an update must not lose it.
        QTest::newRow("data beside the program, no marker")
            << program + "/shared" << portable << false;
    }

    void whereTheChoiceIsKept()
    {
        QFETCH(QString, programFolder);
        QFETCH(DataFolderPlace, place);
        QFETCH(bool, besideTheProgram);
        QCOMPARE(DataFolderChoiceFileFor(programFolder, place),
            besideTheProgram ? m_program.path() + "/DataFolder.ini" : userChoiceFile());
    }

#ifdef Q_OS_UNIX
    // A portable copy that cannot keep its data beside itself keeps them in the user's
    // folder for the run, and its choice in the user's configuration with them.
    void aReadOnlyPortableCopyKeepsItsChoiceWithTheUser()
    {
        if (geteuid() == 0)
            QSKIP("root writes into any folder whatever its mode");
        QTemporaryDir folder;
        QVERIFY(QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
        const QString choiceFile
            = DataFolderChoiceFileFor(folder.path(), DataFolderPlace::ProgramFolder);
        QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(choiceFile, userChoiceFile());
    }
#endif

    // A folder's name in any script survives its keeping.
    void aChosenFolderKeepsItsName()
    {
        // A space and Cyrillic letters together: a round trip through a narrower encoding or an
        // unquoted value would change the name.
        const QString folder = m_program.path() + QStringLiteral("/Отдел кадров");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(ChooseDataFolder({ "kalvix", "--data", folder }, m_program.path(),
                     DataFolderPlace::ProgramFolder)
                     .folder,
            folder + "/");
        QCOMPARE(ChosenDataFolder(), folder);
    }

    // The data of a program folder that cannot be written are copied into a user's folder
    // that has none: once, exactly, never over the user's own.
    void portableDataAreCopiedOnce_data()
    {
        QTest::addColumn<QStringList>("userHas");
        QTest::addColumn<int>("copied");
        QTest::newRow("empty user folder") << QStringList() << 3;
        // Neither name is data: the second only begins like a year file and has a further ending,
        // so the copy still takes place.
        QTest::newRow("other files only") << QStringList { "notes.txt", "YE2026.czu.abcdef" } << 3;
        QTest::newRow("the user's own settings") << QStringList { "Kalvix.ini" } << 0;
        // One year file is enough to stop the whole copy, even for a year the program folder does
        // not have.
        QTest::newRow("a year file of the user's") << QStringList { "YE1999.czu" } << 0;
    }

    void portableDataAreCopiedOnce()
    {
        QFETCH(QStringList, userHas);
        QFETCH(int, copied);
        QTemporaryDir program;
        QTemporaryDir user;
        const QString from = program.path() + "/";
        const QString to = user.path() + "/";
        // Five files, of which the settings and the two year files count as data; that is where
        // the 3 in the rows comes from.
        const std::map<QString, QByteArray> data = { { "Kalvix.ini", "[ANY]\r\nMode=2\r\n" },
            { "YE2026.czu", "01:> 1 2\r\n" }, { "YE2027.czu", "05:> 9\r\n" },
            { "notes.txt", "not data" }, { "YE2026.czu.Ab12Cd", "a leftover" } };
        for (const auto &[name, bytes] : data)
            QVERIFY(writeBytes(from + name, bytes));
        for (const QString &name : userHas)
            QVERIFY(writeBytes(to + name, "the user's"));
        QCOMPARE(CopyPortableData(from, to), copied);
        for (const QString name : { "Kalvix.ini", "YE2026.czu", "YE2027.czu" }) {
            // With nothing copied, a file the user lacks must stay absent. In the "YE1999.czu" row
            // this holds for all three names, so a partial copy is noticed.
            if (copied)
                QCOMPARE(readBytes(to + name), data.at(name));
            else if (!userHas.contains(name))
                QVERIFY(!QFileInfo::exists(to + name));
        }
        // The user's files hold other bytes than the program's, so an overwritten one would show
        // here.
        for (const QString &name : userHas)
            QCOMPARE(readBytes(to + name), QByteArray("the user's"));
        // Once: the user's folder now has data of its own.
        QCOMPARE(CopyPortableData(from, to), 0);
    }

private:
    QString userFolder() const
    {
        return m_userFolder;
    }

    static QString userChoiceFile()
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
            + "/DataFolder.ini";
    }

    static QByteArray keptFile(const QString &folder)
    {
        return "[DataFolder]\r\nFolder=" + folder.toUtf8() + "\r\n";
    }

    static bool keepChoiceIn(const QString &file, const QString &folder)
    {
        return QDir().mkpath(QFileInfo(file).path()) && writeBytes(file, keptFile(folder));
    }

    // Set once by initTestCase() and ending in a separator, as ChooseDataFolder() returns it, so
    // the two compare as plain text.
    QString m_userFolder;
    QTemporaryDir m_home;
    QTemporaryDir m_program;
};

KALVIX_TEST_MAIN(QCoreApplication, DataFolderTest)

#include "DataFolderTest.moc"
