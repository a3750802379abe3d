// The choice of the data folder: beside the program when it can be written there, else
// (and always in the packaged build) the user's own data folder.

#include "DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace kalvix;

Q_DECLARE_METATYPE(kalvix::DataFolderPlace)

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

private:
    QString userFolder() const
    {
        return m_userFolder;
    }

    QString m_userFolder;
    QTemporaryDir m_home;
    QTemporaryDir m_program;
};

QTEST_GUILESS_MAIN(DataFolderTest)

#include "DataFolderTest.moc"
