// The built program as a process of its own, started in a program folder of the test's
// own on the offscreen platform: one running copy per folder, brought forward by a second
// start, a stale lock, leftovers of interrupted saves, named pipes in place of its files,
// and the termination signals.

#include "Application.h"
#include "DataFolderLock.h"
#include "MessageBoxes.h"
#include "RunningCopy.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <map>
#include <sys/stat.h>
#include <sys/types.h>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// Name, size and modification time of every entry: what "touching no file" means.
std::map<QString, std::pair<qint64, QDateTime>> folderState(const QString &dir)
{
    std::map<QString, std::pair<qint64, QDateTime>> state;
    for (const QFileInfo &info : QDir(dir).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        state[info.fileName()] = { info.size(), info.lastModified() };
    return state;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isFifo(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// The year file the running program reads at start: today's.
QString todaysYearFile()
{
    return QStringLiteral("YE%1.czu").arg(QDate::currentDate().year());
}

const QByteArray kDefaultSettings = "[ANY]\r\nMode=0\r\nCondition=1\r\nWithoutHoliday=1\r\n";

} // namespace

class ProgramProcessTest : public QObject
{
    Q_OBJECT

private:
    // A copy of the built program in its own folder, which is then its data folder.
    void installProgram()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path() + QLatin1Char('/');
        QVERIFY(QFile::copy(QStringLiteral(KALVIX_PROGRAM), m_folder + "kalvix"));
    }

    std::unique_ptr<QProcess> startProgram()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QPA_PLATFORMTHEME", "");
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(m_folder);
        process->start(m_folder + "kalvix", {});
        if (!process->waitForStarted(10000))
            qWarning("the program did not start");
        return process;
    }

    // The program holds the lock once it is past the start of its data folder.
    bool waitForLock(const QProcess &process)
    {
        return QTest::qWaitFor(
            [&] {
                qint64 pid = 0;
                QString host;
                QString application;
                QLockFile lock(m_folder + "Kalvix.lock");
                return lock.getLockInfo(&pid, &host, &application) && pid == process.processId();
            },
            20000);
    }

    // The program listens for a second start once it holds the lock; its socket is in the
    // user's runtime folder.
    bool waitForListening(const QProcess &process)
    {
        const QString socket = RunningCopySocketName(m_folder);
        if (!socket.startsWith(
                QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/kalvix-")) {
            qWarning("socket %s", qPrintable(socket));
            return false;
        }
        return waitForLock(process)
            && QTest::qWaitFor([&] { return QFile::exists(socket); }, 20000);
    }

    static bool endsWith(QProcess &process, int exitCode)
    {
        if (!process.waitForFinished(20000)) {
            qWarning("the program did not end");
            process.kill();
            process.waitForFinished();
            return false;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != exitCode) {
            qWarning("exit status %d, code %d; its errors: %s", int(process.exitStatus()),
                process.exitCode(), process.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    static void signal(const QProcess &process, int number)
    {
        // Never pid 0: that would be the test's own process group.
        if (process.state() == QProcess::Running && process.processId() > 0)
            ::kill(static_cast<pid_t>(process.processId()), number);
    }

private slots:
    void init() { installProgram(); }

    void cleanup() { m_dir.reset(); }

    // A second copy on the same folder has the first one bring its window forward and ends
    // with 0 by itself, with no box and touching no file; SIGTERM closes the first one as
    // its close button does: the settings are written and the lock is given back. The
    // leftovers of interrupted saves are gone after the start.
    void oneCopyPerFolderAndAGracefulTerm()
    {
        for (const char *name :
            { "YE2026.czu.UccsZO", "Kalvix.ini.ONKdtm", "YE1999.czu.a1B2c3", "YE2026.czu.abc",
                "notes.txt.ABCDEF", "Kalvix.ini.ABCDEFG", "Kalvix.ini.ab-def" }) {
            QFile file(m_folder + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("03:> 8\r\n");
        }
        auto first = startProgram();
        QVERIFY(waitForLock(*first));
        // The lock is taken first, the leftovers go right after it.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(m_folder).entryList(QDir::Files, QDir::Name),
            (QStringList { "Kalvix.ini.ABCDEFG", "Kalvix.ini.ab-def", "Kalvix.lock",
                "YE2026.czu.abc", "kalvix", "notes.txt.ABCDEF" }),
            20000);

        QVERIFY(waitForListening(*first));
        const auto before = folderState(m_folder);
        auto second = startProgram();
        QVERIFY(endsWith(*second, 0)); // no box waits for an answer
        QVERIFY(!second->readAllStandardError().contains("Программа уже запущена."));
        QVERIFY(folderState(m_folder) == before);
        QCOMPARE(first->state(), QProcess::Running);

        signal(*first, SIGTERM);
        QVERIFY(endsWith(*first, 0));
        QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
        QVERIFY(!QFile::exists(m_folder + "Kalvix.lock"));
        QVERIFY(QFile::exists(m_folder + todaysYearFile()));
    }

    // Two starts at once, as a double click on the menu entry makes them: one copy runs,
    // the other finds it listening and ends by itself, with no box.
    void twoStartsAtOnce()
    {
        auto one = startProgram();
        auto other = startProgram();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return one->state() == QProcess::NotRunning
                    || other->state() == QProcess::NotRunning;
            },
            20000));
        QProcess &ended = one->state() == QProcess::NotRunning ? *one : *other;
        QProcess &running = &ended == one.get() ? *other : *one;
        const QByteArray said = ended.readAllStandardError();
        QVERIFY2(
            ended.exitStatus() == QProcess::NormalExit && ended.exitCode() == 0, said.constData());
        QVERIFY(!said.contains("Программа уже запущена."));
        QVERIFY(waitForListening(running));
        signal(running, SIGTERM);
        QVERIFY(endsWith(running, 0));
    }

    // A first copy that cannot answer (stopped) leaves the second one its "Information"
    // box, open until answered; a SIGTERM closes it as its close button does. Continued,
    // the first copy goes on and closes as usual.
    void secondCopyShowsTheBoxWhenTheFirstDoesNotAnswer()
    {
        auto first = startProgram();
        QVERIFY(waitForLock(*first));
        QVERIFY(waitForListening(*first));
        signal(*first, SIGSTOP);
        const auto before = folderState(m_folder);
        auto second = startProgram();
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT(
            (said += second->readAllStandardError()).contains("Программа уже запущена."), 20000);
        QCOMPARE(second->state(), QProcess::Running);
        signal(*second, SIGTERM);
        QVERIFY(endsWith(*second, 0));
        QVERIFY(folderState(m_folder) == before);

        signal(*first, SIGCONT);
        signal(*first, SIGTERM);
        QVERIFY(endsWith(*first, 0));
        QVERIFY(!QFile::exists(m_folder + "Kalvix.lock"));
        QVERIFY(!QFile::exists(RunningCopySocketName(m_folder)));
    }

    // A logout sends SIGTERM and SIGHUP together: one close, with its saves, not the hard
    // end of a second signal.
    void signalsSentTogetherCloseOnce()
    {
        auto program = startProgram();
        QVERIFY(waitForLock(*program));
        signal(*program, SIGTERM);
        signal(*program, SIGHUP);
        QVERIFY(endsWith(*program, 0));
        QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
        QVERIFY(!QFile::exists(m_folder + "Kalvix.lock"));
    }

    // The lock of a copy that was killed is taken over by the next one.
    void staleLockIsTakenOver()
    {
        auto killed = startProgram();
        QVERIFY(waitForLock(*killed));
        killed->kill();
        QVERIFY(killed->waitForFinished(20000));
        QVERIFY(QFile::exists(m_folder + "Kalvix.lock"));
        auto next = startProgram();
        QVERIFY(waitForLock(*next));
        signal(*next, SIGINT);
        QVERIFY(endsWith(*next, 0));
        QVERIFY(!QFile::exists(m_folder + "Kalvix.lock"));
    }

    // A named pipe in place of a file the start reads: never opened, so nothing blocks;
    // the program answers a SIGHUP and leaves the pipe as it was.
    void namedPipeInPlaceOfAFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("the settings") << "Kalvix.ini";
        QTest::newRow("today's year file") << todaysYearFile();
    }

    void namedPipeInPlaceOfAFile()
    {
        QFETCH(QString, name);
        QVERIFY(::mkfifo(QFile::encodeName(m_folder + name).constData(), 0600) == 0);
        auto program = startProgram();
        QVERIFY(waitForLock(*program));
        // Its error box is open; the signal closes it and then the window.
        signal(*program, SIGHUP);
        QVERIFY(endsWith(*program, 0));
        QVERIFY(isFifo(m_folder + name));
        if (name == "Kalvix.ini")
            QVERIFY(QFile::exists(m_folder + todaysYearFile()));
        else
            QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
    }

    // A second signal while the close waits on an error box ends the program at once. The
    // year file is a link to a regular file that no one can replace (its folder takes no
    // new file, root included): read at start, its save at the very end shows its box.
    void secondSignalWhileClosingEndsAtOnce()
    {
        const QString yearFile = m_folder + todaysYearFile();
        QVERIFY(QFile::link(QStringLiteral("/proc/version"), yearFile));
        auto program = startProgram();
        QVERIFY(waitForLock(*program));
        signal(*program, SIGTERM);
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(m_folder + "Kalvix.ini"); }, 20000));
        QTest::qWait(200); // the box at the end is open, or about to be
        QCOMPARE(program->state(), QProcess::Running);
        signal(*program, SIGTERM);
        QVERIFY(endsWith(*program, 128 + SIGTERM));
        QCOMPARE(QFileInfo(yearFile).symLinkTarget(), QStringLiteral("/proc/version"));
    }

    // In the window's own process: the box a second copy shows, and the leftovers.
    void secondCopyShowsTheInformationBox()
    {
        QLockFile running(m_folder + "Kalvix.lock");
        QVERIFY(running.tryLock(0));
        QFile leftover(m_folder + "Kalvix.ini.ONKdtm");
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        BoxAnswerer boxes;
        DataFolderLock lock(m_folder);
        QVERIFY(!OpenDataFolder(m_folder, lock));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Программа уже запущена."));
        QVERIFY(QFile::exists(m_folder + "Kalvix.ini.ONKdtm"));
        running.unlock();
        QVERIFY(OpenDataFolder(m_folder, lock));
        QVERIFY(!QFile::exists(m_folder + "Kalvix.ini.ONKdtm"));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    ProgramProcessTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ProgramProcessTest.moc"
