// The start of the data folder in the window's own process, on every platform: the lock
// named after the folder and kept outside it in the user's own folder, a stale lock taken
// over, the starts without a lock reported, and the leftovers of interrupted saves removed
// once the lock is held (the young and the look-alikes kept).

#include "DataFolderLock.h"
#include "Application.h"
#include "FolderThread.h"
#include "StoppedFolder.h"
#include "TestFileSystem.h"
#include "WindowTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;
using StoppedFolder = kalvix::testing::StoppedFolderOf<kalvix::FolderThread>;

Q_DECLARE_METATYPE(kalvix::DataFolderStart)

namespace {

bool writeOldFile(const QString &path, bool old)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return !old
        || file.setFileTime(QDateTime::currentDateTime().addSecs(-2 * kLeftoverMinAgeSeconds),
            QFileDevice::FileModificationTime);
}

} // namespace

class DataFolderLockTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path() + QStringLiteral("/data/");
        m_locks = m_dir->path() + QStringLiteral("/locks/");
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QDir().mkpath(m_locks));
    }

    void cleanup() { m_dir.reset(); }

    // One lock per data folder, whatever its spelling, and none in the folder itself.
    void lockIsNamedAfterTheFolder()
    {
        const QString path = LockFilePath(m_folder, m_locks);
        QVERIFY(path.startsWith(m_locks + "Kalvix-"));
        QVERIFY(path.endsWith(".lock"));
        QCOMPARE(LockFilePath(m_dir->path() + "/other/../data", m_locks), path);
        QVERIFY(LockFilePath(m_dir->path() + "/other/", m_locks) != path);
    }

    // A lock whose holder is gone is taken over without a box; the leftovers go then, the
    // ones that may be a save still running and the look-alikes stay.
    void staleLockTakenOverAndLeftoversRemoved()
    {
        const QString lockPath = LockFilePath(m_folder, m_locks);
        QVERIFY(writeOldFile(lockPath, false)); // empty: what a crash while writing it leaves
        QVERIFY(writeOldFile(m_folder + "Kalvix.ini.ONKdtm", true));
        QVERIFY(writeOldFile(m_folder + "YE2026.czu.UccsZO", true));
        QVERIFY(writeOldFile(m_folder + "DataFolder.ini.x9Y8z7", true));
        QVERIFY(writeOldFile(m_folder + "YE2025.czu.Fresh1", false));
        QVERIFY(writeOldFile(m_folder + "notes.txt.ABCDEF", true));
        // The short locks of saves killed while they held them or took them over.
        QVERIFY(writeOldFile(m_folder + "YE2026.czu.lock", true));
        QVERIFY(writeOldFile(m_folder + "YE2027.czu.lock.rmlock", true));
        QVERIFY(writeOldFile(m_folder + "YE2028.czu.lock", false)); // a save running now
        QVERIFY(writeOldFile(m_folder + "notes.lock", true));
        BoxAnswerer boxes;
        DataFolderLock lock(m_folder, m_locks);
        QCOMPARE(TakeDataFolder(m_folder, lock), DataFolderStart::Taken);
        QVERIFY(lock.held());
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(QDir(m_folder).entryList(QDir::Files, QDir::Name),
            (QStringList {
                "YE2025.czu.Fresh1", "YE2028.czu.lock", "notes.lock", "notes.txt.ABCDEF" }));
        lock.release();
        QVERIFY(!QFile::exists(lockPath));
    }

    // Two starts at once: the other copy has made its lock but not yet written it. The
    // empty file is not a crash's leftover, since its maker holds it: the start is that
    // copy's, and its lock stays. Nor is a fresh empty one its maker does not hold yet. An
    // empty file neither held nor fresh is stale and taken over.
    void lockBeingWrittenByAnotherStartIsNotTakenOver()
    {
        const QString lockPath = LockFilePath(m_folder, m_locks);
        {
            HeldEmptyLockFile other(lockPath);
            QVERIFY(other.held());
            DataFolderLock lock(m_folder, m_locks);
            QCOMPARE(lock.take(), DataFolderLock::State::HeldByAnotherCopy);
            QVERIFY(!lock.held());
            QVERIFY(QFile::exists(lockPath));
            QCOMPARE(QFileInfo(lockPath).size(), 0);
            QCOMPARE(RemoveStaleLockFile(lockPath), StaleLockRemoval::Held);
        }
        QVERIFY(writeOldFile(lockPath, false));
        QCOMPARE(RemoveStaleLockFile(lockPath), StaleLockRemoval::Held);
        QVERIFY(writeOldFile(lockPath, true));
        DataFolderLock lock(m_folder, m_locks);
        QCOMPARE(lock.take(), DataFolderLock::State::Taken);
        QVERIFY(lock.held());
        QCOMPARE(RemoveStaleLockFile(m_locks + "none.lock"), StaleLockRemoval::Gone);
    }

    // What the start of the data folder reports when it cannot take a lock; it shows
    // nothing itself, and leaves the leftovers, which another copy's save may still need.
    void startsWithoutALock_data()
    {
        QTest::addColumn<QString>("lockFolder"); // "" for the test's own
        QTest::addColumn<bool>("directoryAtTheLock");
        QTest::addColumn<DataFolderStart>("start");
        QTest::newRow("something that is no file has the lock's name")
            << QString() << true << DataFolderStart::WithoutLockNotAFile;
        QTest::newRow("the lock folder is missing")
            << QStringLiteral("missing/") << false << DataFolderStart::WithoutLockUnavailable;
    }

    void startsWithoutALock()
    {
        QFETCH(QString, lockFolder);
        QFETCH(bool, directoryAtTheLock);
        QFETCH(DataFolderStart, start);
        const QString folder = lockFolder.isEmpty() ? m_locks : m_dir->path() + "/" + lockFolder;
        if (directoryAtTheLock)
            QVERIFY(QDir().mkpath(LockFilePath(m_folder, folder)));
        QVERIFY(writeOldFile(m_folder + "Kalvix.ini.ONKdtm", true));
        BoxAnswerer boxes;
        DataFolderLock lock(m_folder, folder);
        QCOMPARE(TakeDataFolder(m_folder, lock), start);
        QVERIFY(!lock.held());
        QVERIFY(boxes.boxes().empty());
        QVERIFY(QFile::exists(m_folder + "Kalvix.ini.ONKdtm"));
    }

    // The lock lives outside the data folder: a folder that does not answer does not hold
    // the start, and its leftovers go once it answers.
    void aFolderThatDoesNotAnswerIsTakenAndCleanedWhenItAnswers()
    {
        QVERIFY(writeOldFile(m_folder + "YE2026.czu.lock", true));
        auto stopped = std::make_unique<StoppedFolder>();
        DataFolderLock lock(m_folder, m_locks);
        QCOMPARE(TakeDataFolder(m_folder, lock), DataFolderStart::Taken);
        QVERIFY(lock.held());
        QVERIFY(QFile::exists(m_folder + "YE2026.czu.lock"));
        QVERIFY(stopped->answer());
        QVERIFY(!QFile::exists(m_folder + "YE2026.czu.lock"));
    }

    // The one-copy locks live in the user's own folder: the runtime folder where the system
    // gives one, never the root of the user's home or profile (Qt's runtime location on
    // Windows), where a killed run would leave its lock among the user's own folders.
    void theLockFolderIsTheUsersOwn()
    {
        const QString folder = DefaultLockFolder();
        QVERIFY(!folder.isEmpty());
        QVERIFY(folder.endsWith('/'));
        QVERIFY(QFileInfo(folder).isDir());
        QVERIFY(QDir(folder) != QDir::home());
#ifdef Q_OS_WIN
        QCOMPARE(
            folder, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + '/');
#else
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            QCOMPARE(folder, runtime + '/');
#endif
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_locks;
};

KALVIX_WINDOW_TEST_MAIN(DataFolderLockTest)

#include "DataFolderLockTest.moc"
