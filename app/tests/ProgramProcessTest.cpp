// The built program as a process of its own, started in a program folder of the test's
// own on the offscreen platform, with a user's environment of the test's own (its runtime
// folder, where the lock and the running copy's socket live, and its data folder, where
// recovered protocols go): one running copy per user and folder, brought forward by a
// second start, locks that are stale or no file at all, leftovers of
// interrupted saves, named pipes in place of its files, the termination signals with and
// without an unsaved protocol, and a program folder that cannot be written (POSIX; what
// of the data folder's start runs everywhere: DataFolderLockTest.cpp).
//
// Where the window must be driven (a protocol to enter, a box to answer), the child is
// this test program run as the program itself: the same start (RunProgram) as kalvix's
// main(), with a step that uses the window's own controls once it is shown.

#include "Application.h"
#include "DataFolderLock.h"
#include "MessageBoxes.h"
#include "Program.h"
#include "ProtocolMemo.h"
#include "RunningCopy.h"
#include "StartUpMessages.h"
#include "TestFileSystem.h"
#include "WindowTest.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <csignal>
#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool isFifo(const QString &path)
{
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// The year file the running program reads at start: that of the day it takes for today.
QString todaysYearFile()
{
    return QStringLiteral("YE%1.czu").arg(TestToday().year());
}

const QByteArray kDefaultSettings = "[ANY]\r\nMode=0\r\nCondition=1\r\nWithoutHoliday=1\r\n";

// What a child run as the program prints of its memo, between these lines.
const QByteArray kMemoBegins = "--- memo ---\n";
const QByteArray kMemoEnds = "\n--- end of memo ---\n";

void printMemo(const TForm1 &form)
{
    const QByteArray text
        = ProtocolMemoBlocks(control<QPlainTextEdit>(form, "Memo1")).join(u'\n').toUtf8();
    std::fwrite(kMemoBegins.constData(), 1, std::size_t(kMemoBegins.size()), stdout);
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    std::fwrite(kMemoEnds.constData(), 1, std::size_t(kMemoEnds.size()), stdout);
    std::fflush(stdout);
}

// Runs the program with a step on the shown window. "enter-a-period": once started, one
// period through the page's own edits and button, then the memo printed. "answer-yes":
// every box is answered Yes and printed; once a protocol is restored, the memo printed.
int runAsProgram(int argc, char **argv, const QByteArray &mode)
{
    std::unique_ptr<BoxAnswerer> boxes;
    std::unique_ptr<QTimer> poll;
    return RunProgram(argc, argv, [&](TForm1 &form) {
        poll = std::make_unique<QTimer>();
        poll->setInterval(10);
        if (mode == "enter-a-period") {
            QObject::connect(poll.get(), &QTimer::timeout, [&form, &poll] {
                if (!form.isStartUpFinished() || QApplication::activeModalWidget())
                    return;
                poll->stop();
                form.ShowPage(3);
                control<QLineEdit>(form, "EditDate1")->setText(QStringLiteral("01.09.1995"));
                control<QLineEdit>(form, "EditDate2")->setText(QStringLiteral("31.08.1998"));
                control<QPushButton>(form, "BitBtn8")->click();
                printMemo(form);
            });
        } else {
            boxes = std::make_unique<BoxAnswerer>(QMessageBox::Yes);
            boxes->setOnBox([] {
                if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                    std::printf("box: %s\n", qUtf8Printable(box->text()));
                std::fflush(stdout);
            });
            QObject::connect(poll.get(), &QTimer::timeout, [&form, &poll, &boxes] {
                // Restored, the protocol is unsaved.
                if (!form.isStartUpFinished() || QApplication::activeModalWidget()
                    || boxes->boxes().empty()
                    || !control<QPlainTextEdit>(form, "Memo1")->document()->isModified())
                    return;
                poll->stop();
                printMemo(form);
            });
        }
        poll->start();
    });
}

} // namespace

class ProgramProcessTest : public QObject
{
    Q_OBJECT

private:
    // A copy of the built program in its own folder, which is then its data folder, and a
    // user of its own.
    void installProgram()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path() + QStringLiteral("/program/");
        m_runtime = m_dir->path() + QStringLiteral("/runtime/");
        m_dataHome = m_dir->path() + QStringLiteral("/data/");
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(QFile::setPermissions(
            m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QDir().mkpath(m_dataHome));
        QVERIFY(QFile::copy(QStringLiteral(KALVIX_PROGRAM), m_folder + "kalvix"));
    }

    QString lockPath() const { return LockFilePath(m_folder, m_runtime); }
    QString recoveryFolder() const { return m_dataHome + QStringLiteral("Kalvix/"); }

    // The program, or with a mode this test program run as the program (runAsProgram).
    std::unique_ptr<QProcess> startProgram(
        const QByteArray &mode = QByteArray(), const QString &runtime = QString())
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = ProgramEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.isEmpty() ? m_runtime : runtime);
        environment.insert("XDG_DATA_HOME", m_dataHome);
        // No data folder the user running the tests chose for the program.
        environment.insert("XDG_CONFIG_HOME", m_dir->path() + QStringLiteral("/config"));
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(m_folder);
        if (mode.isEmpty()) {
            process->start(m_folder + "kalvix", {});
        } else {
            const QString self = m_folder + "kalvix-test";
            if (!QFileInfo::exists(self))
                QFile::copy(QCoreApplication::applicationFilePath(), self);
            process->start(self, { QStringLiteral("--run-as-program"), QString::fromLatin1(mode) });
        }
        if (!process->waitForStarted(10000))
            qWarning("the program did not start");
        return process;
    }

    // The program holds the lock once it is past the start of its data folder.
    bool waitForLock(const QProcess &process, const QString &path = QString())
    {
        return QTest::qWaitFor(
            [&] {
                qint64 pid = 0;
                QString host;
                QString application;
                QLockFile lock(path.isEmpty() ? lockPath() : path);
                return lock.getLockInfo(&pid, &host, &application) && pid == process.processId();
            },
            20000);
    }

    // The program listens for a second start once it holds the lock; its socket is in the
    // user's runtime folder (the child's, not this test's).
    QString socketPath() const
    {
        return m_runtime + QFileInfo(RunningCopySocketName(m_folder)).fileName();
    }

    bool waitForListening(const QProcess &process)
    {
        return waitForLock(process)
            && QTest::qWaitFor([&] { return QFile::exists(socketPath()); }, 20000);
    }

    static bool endsWith(QProcess &process, int exitCode, int withinMs = 20000)
    {
        // waitForFinished is false for a process that has already ended.
        if (process.state() != QProcess::NotRunning && !process.waitForFinished(withinMs)) {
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

    // The memo a child printed, once it has.
    static QString waitForMemo(QProcess &process, QByteArray &out)
    {
        if (!QTest::qWaitFor(
                [&] { return (out += process.readAllStandardOutput()).contains(kMemoEnds); },
                20000))
            return QStringLiteral("(no memo)");
        const qsizetype begins = out.indexOf(kMemoBegins);
        const qsizetype ends = out.indexOf(kMemoEnds);
        if (begins < 0 || ends < begins)
            return QStringLiteral("(no memo)");
        return QString::fromUtf8(
            out.mid(begins + kMemoBegins.size(), ends - begins - kMemoBegins.size()));
    }

    static void signal(const QProcess &process, int number)
    {
        // Never pid 0: that would be the test's own process group.
        if (process.state() == QProcess::Running && process.processId() > 0)
            ::kill(static_cast<pid_t>(process.processId()), number);
    }

    // Files older than the clean-up's wait for a save that may still be running.
    static void makeOld(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-2 * kLeftoverMinAgeSeconds),
            QFileDevice::FileModificationTime));
    }

private slots:
    void init() { installProgram(); }

    void cleanup() { m_dir.reset(); }

    // A second copy of the user on the same folder has the first one bring its window
    // forward and ends with 0 by itself, with no box and touching no file; SIGTERM closes the first
    // one as its close button does: the settings are written and the lock is given back. The
    // leftovers of interrupted saves are gone after the start, the look-alikes and a save that may
    // still be running stay. The data folder holds no lock.
    void oneCopyPerFolderAndAGracefulTerm()
    {
        for (const char *name : { "YE2026.czu.UccsZO", "Kalvix.ini.ONKdtm", "YE1999.czu.a1B2c3",
                 "ProductionCalendar2026.xml.QwE456", "YE2026.czu.abc", "notes.txt.ABCDEF",
                 "Kalvix.ini.ABCDEFG", "Kalvix.ini.ab-def", "ProductionCalendar.xml.QwE456",
                 "Kalvix-protocol-20261220-153012.txt.Ab12Cd" }) {
            QVERIFY(writeFile(m_folder + name, "03:> 8\r\n"));
            makeOld(m_folder + name);
        }
        QVERIFY(writeFile(m_folder + "YE2025.czu.Fresh1", "03:> 8\r\n"));
        auto first = startProgram();
        QVERIFY(waitForLock(*first));
        // The lock is taken first, the leftovers go right after it.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(m_folder).entryList(QDir::Files, QDir::Name),
            (QStringList { "Kalvix.ini.ABCDEFG", "Kalvix.ini.ab-def",
                "ProductionCalendar.xml.QwE456", "YE2025.czu.Fresh1", "YE2026.czu.abc", "kalvix",
                "notes.txt.ABCDEF" }),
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
        QVERIFY(!QFileInfo::exists(lockPath()));
        // Nothing was marked: the close writes no year file.
        QVERIFY(!QFile::exists(m_folder + todaysYearFile()));
    }

    // Two starts at once, as a double click on the menu entry makes them: one copy runs,
    // the other finds it listening and ends by itself, with no box.
    void twoStartsAtOnce()
    {
        auto one = startProgram();
        auto other = startProgram();
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         return one->state() == QProcess::NotRunning
                             || other->state() == QProcess::NotRunning;
                     },
                     20000),
            ("both still run; one said: " + one->readAllStandardError()
                + "; the other said: " + other->readAllStandardError())
                .constData());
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
        QVERIFY(!QFileInfo::exists(lockPath()));
        QVERIFY(!QFile::exists(socketPath()));
    }

    // Another user (a runtime folder of its own) on the same data folder, as on a
    // department's share: both run.
    void otherUsersRunSideBySide()
    {
        const QString otherRuntime = m_dir->path() + QStringLiteral("/other-runtime/");
        QVERIFY(QDir().mkpath(otherRuntime));
        QVERIFY(QFile::setPermissions(
            otherRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        auto first = startProgram();
        auto other = startProgram(QByteArray(), otherRuntime);
        QVERIFY(waitForLock(*first));
        QVERIFY(waitForLock(*other, LockFilePath(m_folder, otherRuntime)));
        signal(*first, SIGTERM);
        signal(*other, SIGTERM);
        QVERIFY(endsWith(*first, 0));
        QVERIFY(endsWith(*other, 0));
    }

    // A logout sends SIGTERM and SIGHUP together, 0 to 20 ms apart: one close, with its
    // saves, ending with 0 and the lock given back, every time.
    void signalsSentTogetherCloseOnce()
    {
        constexpr int kRuns = 50;
        int cleanEnds = 0;
        qint64 slowestMs = 0;
        for (int run = 0; run < kRuns; ++run) {
            QFile::remove(m_folder + "Kalvix.ini");
            auto program = startProgram();
            QVERIFY(waitForLock(*program));
            QElapsedTimer closing;
            closing.start();
            signal(*program, SIGTERM);
            if (run % 21 != 0)
                QTest::qSleep(run % 21);
            signal(*program, SIGHUP);
            const bool ended = endsWith(*program, 0);
            slowestMs = std::max(slowestMs, closing.elapsed());
            QVERIFY2(ended, qPrintable(QStringLiteral("run %1").arg(run)));
            QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
            QVERIFY2(!QFileInfo::exists(lockPath()), qPrintable(QStringLiteral("run %1").arg(run)));
            ++cleanEnds;
        }
        qInfo("TERM and HUP 0-20 ms apart: %d of %d runs ended with 0 and no lock left; the "
              "slowest close took %lld ms",
            cleanEnds, kRuns, slowestMs);
    }

    // The lock of a copy that was killed is taken over by the next one.
    void staleLockIsTakenOver()
    {
        auto killed = startProgram();
        QVERIFY(waitForLock(*killed));
        killed->kill();
        QVERIFY(killed->waitForFinished(20000));
        QVERIFY(QFile::exists(lockPath()));
        auto next = startProgram();
        QVERIFY(waitForLock(*next));
        signal(*next, SIGINT);
        QVERIFY(endsWith(*next, 0));
        QVERIFY(!QFileInfo::exists(lockPath()));
    }

    // A regular lock file whose content is no live lock (a crash between creating and
    // writing it, other text, a process long gone) is taken over: the program starts.
    void lockWithoutALiveProcessIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unreadable text") << QByteArray("\x01\xFFgarbage\n\n");
        QTest::newRow("a number only") << QByteArray("12");
        QTest::newRow("a process that is gone") << QByteArray("999999999\nkalvix\n\n");
        QTest::newRow("another computer's") << QByteArray("1\nkalvix\nsomewhere-else\n");
    }

    void lockWithoutALiveProcessIsTakenOver()
    {
        QFETCH(QByteArray, content);
        QVERIFY(writeFile(lockPath(), content));
        auto program = startProgram();
        QVERIFY(waitForLock(*program));
        signal(*program, SIGTERM);
        QVERIFY(endsWith(*program, 0));
        QVERIFY(!QFileInfo::exists(lockPath()));
        QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
    }

    // Something of the lock's name that is no regular file is never opened: the window
    // comes at once, after the box that says the program runs without a lock; the entry is
    // left as it was.
    void lockThatIsNoFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("directory") << "directory";
        QTest::newRow("dangling link") << "dangling";
    }

    void lockThatIsNoFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        const QByteArray path = QFile::encodeName(lockPath());
        if (kind == "fifo")
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (kind == "zero")
            QCOMPARE(::symlink("/dev/zero", path.constData()), 0);
        else if (kind == "directory")
            QVERIFY(QDir().mkdir(lockPath()));
        else
            QCOMPARE(::symlink("/nonexistent/kalvix.lock", path.constData()), 0);
        QElapsedTimer started;
        started.start();
        auto program = startProgram();
        QByteArray said;
        QVERIFY(QTest::qWaitFor(
            [&] { return (said += program->readAllStandardError()).contains("без блокировки"); },
            5000));
        QVERIFY2(started.elapsed() < 5000, qPrintable(QString::number(started.elapsed())));
        QVERIFY(said.contains(QDir::toNativeSeparators(lockPath()).toUtf8()));
        // The box is open; the signal closes it, then the window with its saves.
        signal(*program, SIGTERM);
        QVERIFY(endsWith(*program, 0, 5000));
        QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
        const QFileInfo entry(lockPath());
        if (kind == "fifo")
            QVERIFY(isFifo(lockPath()));
        else if (kind == "directory")
            QVERIFY(entry.isDir() && !entry.isSymLink());
        else
            QVERIFY(entry.isSymLink());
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
        QTest::qWait(300); // the start-up has read, or is about to
        // Its error, once a box, now goes to the standard error stream; the signal closes
        // the window.
        signal(*program, SIGHUP);
        QVERIFY(endsWith(*program, 0));
        QVERIFY(isFifo(m_folder + name));
        if (name == "Kalvix.ini")
            QVERIFY(!QFile::exists(m_folder + todaysYearFile())); // nothing marked
        else
            QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
    }

    // A close by a signal never waits for a person: what a box would say (here that the
    // file is a link, which is neither read nor written through) goes to the standard
    // error stream and the program ends with 0. A second signal within 2 seconds is the
    // same request.
    void closeBySignalShowsNoBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("said");
        const QByteArray isALink = QStringLiteral("является ссылкой на другой файл").toUtf8();
        QTest::newRow("the year file") << todaysYearFile() << isALink;
        QTest::newRow("the settings") << "Kalvix.ini" << isALink;
    }

    void closeBySignalShowsNoBox()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, said);
        const QString linked = m_folder + name;
        QVERIFY(QFile::link(QStringLiteral("/proc/version"), linked));
        auto program = startProgram();
        QVERIFY(waitForLock(*program));
        QElapsedTimer closing;
        closing.start();
        signal(*program, SIGTERM);
        QTest::qWait(100);
        signal(*program, SIGTERM);
        QVERIFY(endsWith(*program, 0, 5000));
        QVERIFY(closing.elapsed() < 5000);
        const QByteArray errors = program->readAllStandardError();
        QVERIFY2(errors.contains("Error: ") && errors.contains(said), errors.constData());
        QCOMPARE(QFileInfo(linked).symLinkTarget(), QStringLiteral("/proc/version"));
        QVERIFY(!QFileInfo::exists(lockPath()));
    }

    // A logout while the protocol is unsaved: no "Сохранить протокол?" waits; the
    // protocol goes into a recovery file of the user's own, the settings are written, and
    // the next start offers it back once and restores it exactly.
    void unsavedProtocolIsKeptAndOfferedBack()
    {
        auto first = startProgram("enter-a-period");
        QByteArray out;
        const QString entered = waitForMemo(*first, out);
        QVERIFY2(entered.contains(QStringLiteral("01.09.1995  31.08.1998")), qPrintable(entered));
        QElapsedTimer closing;
        closing.start();
        signal(*first, SIGTERM);
        QVERIFY(endsWith(*first, 0, 5000));
        QVERIFY(closing.elapsed() < 5000);
        QCOMPARE(readFile(m_folder + "Kalvix.ini"), kDefaultSettings);
        const QStringList kept = QDir(recoveryFolder()).entryList({ "Kalvix-protocol-*.txt" });
        QCOMPARE(kept.size(), 1);
        const QByteArray keptBytes = readFile(recoveryFolder() + kept[0]);
        QCOMPARE(QString::fromUtf8(keptBytes),
            entered.split(u'\n').join(QStringLiteral("\r\n")) + "\r\n");
        QVERIFY(QDir(m_folder).entryList({ "Kalvix-protocol-*" }).isEmpty());
        const QDateTime time = QDateTime::fromString(kept[0].mid(16, 15), "yyyyMMdd-HHmmss");
        QVERIFY(time.isValid());

        auto next = startProgram("answer-yes");
        out.clear();
        const QString restored = waitForMemo(*next, out);
        QCOMPARE(restored.split(u'\n'), entered.split(u'\n'));
        QVERIFY2(out.contains("box: Восстановить несохранённый протокол от "
                     + time.toString("dd.MM.yyyy HH:mm:ss").toUtf8() + "?"),
            out.constData());
        QCOMPARE(out.count("box: "), 1);
        QVERIFY(!QFileInfo::exists(recoveryFolder() + kept[0]));
        // Restored, it is unsaved again: the next signal keeps it again.
        signal(*next, SIGTERM);
        QVERIFY(endsWith(*next, 0, 5000));
        QCOMPARE(QDir(recoveryFolder()).entryList({ "Kalvix-protocol-*.txt" }).size(), 1);
    }

    // A portable copy on a folder that cannot be written (a read-only mount) keeps its
    // holidays and settings: they are copied into the user's folder, once, and used.
    void readOnlyProgramFolderKeepsItsData()
    {
        const QString readOnly = m_dir->path() + QStringLiteral("/cd/");
        std::unique_ptr<TmpfsMount> mount;
        if (::geteuid() == 0) {
            mount = std::make_unique<TmpfsMount>(readOnly, 64 * 1024 * 1024);
            if (!mount->mounted())
                QSKIP(qPrintable(QStringLiteral("no tmpfs: ") + mount->failure()));
        } else {
            QVERIFY(QDir().mkpath(readOnly));
        }
        const QByteArray settings = "[ANY]\r\nMode=2\r\nCondition=3\r\nWithoutHoliday=0\r\n";
        const QByteArray holidays = "01:> 1 2 3 4 5 6 7 8\r\n";
        QVERIFY(QFile::copy(QStringLiteral(KALVIX_PROGRAM), readOnly + "kalvix"));
        QVERIFY(writeFile(readOnly + "Kalvix.ini", settings));
        QVERIFY(writeFile(readOnly + todaysYearFile(), holidays));
        if (mount)
            QVERIFY(mount->remountReadOnly());
        else
            QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
        m_folder = readOnly; // the lock is named after the folder in use, the user's
        auto program = startProgram();
        const QString userFolder = m_dataHome + QStringLiteral("Kalvix/");
        QVERIFY(waitForLock(*program, LockFilePath(userFolder, m_runtime)));
        signal(*program, SIGTERM);
        QVERIFY(endsWith(*program, 0));
        QCOMPARE(readFile(userFolder + "Kalvix.ini"), settings);
        QVERIFY(readFile(userFolder + todaysYearFile()).startsWith(holidays));
        if (!mount)
            QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // In the window's own process: the boxes of the data folder's start, and the leftovers.
    void dataFolderBoxes()
    {
        // A leftover too young for the running copy's clean-up, made old once that is past.
        QVERIFY(writeFile(m_folder + "Kalvix.ini.ONKdtm", QByteArray()));
        auto running = startProgram();
        QVERIFY(waitForLock(*running));
        QTest::qWait(300);
        makeOld(m_folder + "Kalvix.ini.ONKdtm");
        BoxAnswerer boxes;
        DataFolderLock lock(m_folder, m_runtime);
        QCOMPARE(lock.path(), lockPath());
        QVERIFY(!OpenDataFolder(m_folder, lock));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Information);
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Программа уже запущена."));
        QVERIFY(QFile::exists(m_folder + "Kalvix.ini.ONKdtm"));
        signal(*running, SIGTERM);
        QVERIFY(endsWith(*running, 0));
        QVERIFY(OpenDataFolder(m_folder, lock));
        QVERIFY(!QFile::exists(m_folder + "Kalvix.ini.ONKdtm"));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        lock.release();

        QVERIFY(QDir().mkdir(lockPath()));
        DataFolderLock noFile(m_folder, m_runtime);
        QVERIFY(OpenDataFolder(m_folder, noFile));
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        QCOMPARE(boxes.boxes()[1].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[1].text,
            QStringLiteral("Файл блокировки %1 не является обычным файлом, и программа его не "
                           "открывает. Программа работает без блокировки: запуск второй копии "
                           "не предотвращается.")
                .arg(QDir::toNativeSeparators(lockPath())));
    }

    // One lock per data folder, whatever its name, and none in the folder itself.
    void lockIsNamedAfterTheFolder()
    {
        QVERIFY(QDir().mkpath(m_dir->path() + "/other"));
        QVERIFY(QFile::link(m_dir->path() + "/program", m_dir->path() + "/link"));
        QCOMPARE(LockFilePath(m_dir->path() + "/link/", m_runtime), lockPath());
        QCOMPARE(LockFilePath(m_dir->path() + "/other/../program/", m_runtime), lockPath());
        QVERIFY(LockFilePath(m_dir->path() + "/other/", m_runtime) != lockPath());
        QVERIFY(lockPath().startsWith(m_runtime + "Kalvix-"));
        QVERIFY(lockPath().endsWith(".lock"));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_runtime;
    QString m_dataHome;
};

// "--run-as-program <mode>": the program alone, without the two words.
int runAsProgramMode(int &argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --run-as-program <mode>\n", argv[0]);
        return 2;
    }
    const QByteArray mode = argv[2];
    int programArgc = 1;
    return runAsProgram(programArgc, argv, mode);
}

KALVIX_TEST_PROGRAM_MODE("--run-as-program", runAsProgramMode)
KALVIX_WINDOW_TEST_MAIN(ProgramProcessTest)

#include "ProgramProcessTest.moc"
