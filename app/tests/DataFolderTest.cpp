// The choice of the data folder: beside the program when it can be written there, else
// (and always in the packaged build) the user's own data folder.

#include "DataFolder.h"
#include "QtTestMain.h"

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

Q_DECLARE_METATYPE(kalvix::DataFolderPlace)

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    }

    void init()
    {
        QDir(userFolder()).removeRecursively();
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
        QTest::newRow("portable, folder given with its separator")
            << program + QLatin1Char('/') << portable << false;
        QTest::newRow("portable, folder missing") << program + "/gone" << portable << true;
        QTest::newRow("portable, a file instead of a folder")
            << program + "/a-file" << portable << true;
        QTest::newRow("portable, a folder below a file")
            << program + "/a-file/bin" << portable << true;
        QTest::newRow("portable, no folder at all") << QString() << portable << true;
        QTest::newRow("packaged, writable program folder") << program << packaged << true;
        QTest::newRow("packaged, folder missing") << program + "/gone" << packaged << true;
    }

    void choosesTheFolder()
    {
        QFETCH(QString, programFolder);
        QFETCH(DataFolderPlace, place);
        QFETCH(bool, userFolderChosen);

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
        QVERIFY(QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
        const QString chosen = ChooseDataFolder(folder.path(), DataFolderPlace::ProgramFolder);
        QFile::setPermissions(
            folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(chosen, userFolder());
    }
#endif

    // The department's shared folder: "--data DIR", kept per user for later starts.
    void theChosenFolder_data()
    {
        QTest::addColumn<QString>("keptBefore");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("folder"); // "program", "shared" or "" (the program ends)
        QTest::addColumn<bool>("problemShown");
        QTest::addColumn<QString>("keptAfter");

        const QString shared = m_program.path() + "/shared";
        const QString gone = m_program.path() + "/gone";
        QTest::newRow("no choice: as the build chooses")
            << QString() << QStringList { "kalvix" } << "program" << false << QString();
        QTest::newRow("--data DIR is used and kept")
            << QString() << QStringList { "kalvix", "--data", shared } << "shared" << false
            << shared;
        QTest::newRow("--data=DIR, over another choice")
            << gone << QStringList { "kalvix", "--data=" + shared + "/" } << "shared" << false
            << shared;
        QTest::newRow("the kept choice serves a later start")
            << shared << QStringList { "kalvix" } << "shared" << false << shared;
        QTest::newRow("an empty DIR forgets the choice")
            << shared << QStringList { "kalvix", "--data=" } << "program" << false << QString();
        QTest::newRow("--data naming no folder ends the program")
            << shared << QStringList { "kalvix", "--data", gone } << "" << true << shared;
        QTest::newRow("--data naming a file ends the program")
            << QString() << QStringList { "kalvix", "--data", m_program.path() + "/a-file" } << ""
            << true << QString();
        QTest::newRow("a kept choice missing now: said, and the usual folder this time")
            << gone << QStringList { "kalvix" } << "program" << true << gone;
        QTest::newRow("other arguments are left alone")
            << QString() << QStringList { "kalvix", "--other", "x", "-data" } << "program" << false
            << QString();
    }

    void theChosenFolder()
    {
        QFETCH(QString, keptBefore);
        QFETCH(QStringList, arguments);
        QFETCH(QString, folder);
        QFETCH(bool, problemShown);
        QFETCH(QString, keptAfter);

        QFile::remove(DataFolderChoiceFile());
        if (!keptBefore.isEmpty())
            SetChosenDataFolder(keptBefore);
        const DataFolderChoice choice
            = ChooseDataFolder(arguments, m_program.path(), DataFolderPlace::ProgramFolder);
        const QString expected = folder == "program" ? m_program.path() + "/"
            : folder == "shared"                     ? m_program.path() + "/shared/"
                                                     : QString();
        QCOMPARE(choice.folder, expected);
        QCOMPARE(!choice.problem.isEmpty(), problemShown);
        if (problemShown)
            QVERIFY2(choice.problem.contains(QDir::toNativeSeparators(m_program.path())),
                qPrintable(choice.problem));
        QCOMPARE(ChosenDataFolder(), keptAfter);
        // Kept in the user's own configuration, never in a data folder.
        if (!keptAfter.isEmpty() || !keptBefore.isEmpty())
#ifdef Q_OS_WIN
            QVERIFY(DataFolderChoiceFile().contains("/qttest/"));
#else
            QVERIFY(DataFolderChoiceFile().startsWith(m_home.path() + "/config/"));
#endif
    }

    // A folder's name in any script survives its keeping.
    void aChosenFolderKeepsItsName()
    {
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
        QTest::newRow("other files only") << QStringList { "notes.txt", "YE2026.czu.abcdef" } << 3;
        QTest::newRow("the user's own settings") << QStringList { "Kalvix.ini" } << 0;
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
        const std::map<QString, QByteArray> data = { { "Kalvix.ini", "[ANY]\r\nMode=2\r\n" },
            { "YE2026.czu", "01:> 1 2\r\n" }, { "YE2027.czu", "05:> 9\r\n" },
            { "notes.txt", "not data" }, { "YE2026.czu.Ab12Cd", "a leftover" } };
        for (const auto &[name, bytes] : data)
            QVERIFY(writeBytes(from + name, bytes));
        for (const QString &name : userHas)
            QVERIFY(writeBytes(to + name, "the user's"));
        QCOMPARE(CopyPortableData(from, to), copied);
        for (const QString name : { "Kalvix.ini", "YE2026.czu", "YE2027.czu" }) {
            if (copied)
                QCOMPARE(readBytes(to + name), data.at(name));
            else if (!userHas.contains(name))
                QVERIFY(!QFileInfo::exists(to + name));
        }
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

    QString m_userFolder;
    QTemporaryDir m_home;
    QTemporaryDir m_program;
};

KALVIX_TEST_MAIN(QCoreApplication, DataFolderTest)

#include "DataFolderTest.moc"
