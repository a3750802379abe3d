// Three clerks on one department folder seen through real network mounts: an SSH server of
// the test's own on the loopback address, the folder mounted three times with sshfs and its
// default caching (attributes and directory entries kept in the client), as on three
// computers. Each clerk is the real program in a process of its own, with its own home and
// runtime folder, pressing its keys in its own window: random marks and unmarks of days no
// other clerk touches. At the end the year file must read back whole, and every change a
// clerk's window showed as done must be in it, unless that clerk was shown a box.
//
// The clerks are this test program started again with "--share-clerk". Where FUSE, sshd or
// sshfs is missing, the test says so and is skipped.

#include "Application.h"
#include "Form1.h"
#include "HolidayMarksRecovery.h"
#include "HolidayYearFile.h"
#include "Program.h"
#include "RegularFile.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <vector>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

QString argumentAfter(const QStringList &arguments, const QString &name)
{
    const qsizetype at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
}

// The clerk's side: once the window has started and the go file is there, the "Праздники"
// page, then for each operation of --ops ("+5" marks the 5th with F7, "-5" unmarks it with
// F8) the day is selected with the arrow keys and the key pressed, one operation per tick.
// After each it prints what the window shows of that day and whether a box came:
// "op +5 1 0". Then the exit button.
int runShareClerk(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    const QStringList ops = argumentAfter(arguments, "--ops").split(',', Qt::SkipEmptyParts);
    const QString go = argumentAfter(arguments, "--go");
    const int pauseMs = argumentAfter(arguments, "--pause").toInt();
    enum class Stage { Starting, Waiting, Activating, Working, Done } stage = Stage::Starting;
    qsizetype next = 0;
    int boxesSeen = 0;
    std::unique_ptr<QTimer> driver;
    std::unique_ptr<QTimer> boxes;
    return RunProgram(argc, argv, [&](TForm1 &form) {
        boxes = std::make_unique<QTimer>();
        QObject::connect(boxes.get(), &QTimer::timeout, [&boxesSeen] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                std::printf("box: %s\n", qUtf8Printable(box->text().simplified()));
                std::fflush(stdout);
                ++boxesSeen;
                box->accept();
            }
        });
        boxes->start(10);
        driver = std::make_unique<QTimer>();
        QObject::connect(driver.get(), &QTimer::timeout, &form, [&] {
            zuCalendar *calendar = control<zuCalendar>(form, "zuCalendar1");
            switch (stage) {
            case Stage::Starting:
                if (form.isStartUpFinished()) {
                    std::printf("ready\n");
                    std::fflush(stdout);
                    stage = Stage::Waiting;
                }
                break;
            case Stage::Waiting:
                if (QFile::exists(go)) {
                    control<QTabWidget>(form, "TN1")->setCurrentIndex(2);
                    form.activateWindow();
                    stage = Stage::Activating;
                }
                break;
            case Stage::Activating:
                if (form.isActiveWindow()) {
                    calendar->setFocus();
                    QTest::keyClick(calendar, Qt::Key_Home);
                    stage = Stage::Working;
                    driver->setInterval(pauseMs);
                }
                break;
            case Stage::Working: {
                if (next == ops.size()) {
                    stage = Stage::Done;
                    driver->stop();
                    std::printf("finished\n");
                    std::fflush(stdout);
                    control<QPushButton>(form, "BitBtn2")->click();
                    break;
                }
                const QString op = ops[next++];
                const int day = op.mid(1).toInt();
                // How long the window was busy with the change, its save included: what a
                // clerk waits before the window answers the next key.
                QElapsedTimer busy;
                busy.start();
                while (calendar->Day() < day)
                    QTest::keyClick(calendar, Qt::Key_Right);
                while (calendar->Day() > day)
                    QTest::keyClick(calendar, Qt::Key_Left);
                const int before = boxesSeen;
                QTest::keyClick(calendar, op.startsWith('+') ? Qt::Key_F7 : Qt::Key_F8);
                const qint64 busyMs = busy.elapsed();
                std::printf("op %s %d %d\n", qPrintable(op),
                    calendar->IsHoliday(static_cast<std::uint16_t>(day)) ? 1 : 0,
                    boxesSeen != before ? 1 : 0);
                std::printf("busy %lld\n", static_cast<long long>(busyMs));
                std::fflush(stdout);
                break;
            }
            case Stage::Done:
                break;
            }
        });
        driver->start(1);
    });
}

// A process the test started and must end: killed at the end of its scope.
struct Child
{
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Child()
    {
        if (process->state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(process->processId()), SIGCONT);
            process->kill();
            process->waitForFinished(5000);
        }
    }
};

bool runTool(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    if (output)
        *output = tool.readAll();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// A year file the program wrote: every line ends in CR LF, and every line is a month line
// or a mark line of one of its kinds.
bool ReadsBackWhole(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith("\r\n"))
        return false;
    const std::vector<std::string> lines
        = SplitYearFileText(std::string_view(bytes.constData(), bytes.size()));
    for (const std::string &line : lines) {
        std::int32_t month = 0;
        std::string days;
        bool known = ReadMonthLine(line, month, days);
        for (DayMarkKind kind : kDayMarkKinds)
            known = known || ReadDayMarkLine(line, kind, month, days);
        if (!known)
            return false;
    }
    return true;
}

// An SSH server of the test's own on a free loopback port, with its own host key and a
// client key of its own that only it accepts, and sshfs mounts of one folder through it.
class LoopbackShare
{
public:
    QString skipReason;

    bool start(const QString &root)
    {
        m_root = root;
        const QString sshd = "/usr/sbin/sshd";
        m_sshfs = QStandardPaths::findExecutable("sshfs");
        m_fusermount = QStandardPaths::findExecutable("fusermount3");
        if (m_fusermount.isEmpty())
            m_fusermount = QStandardPaths::findExecutable("fusermount");
        if (!QFileInfo(sshd).isExecutable() || m_sshfs.isEmpty() || m_fusermount.isEmpty()) {
            skipReason = "sshd or sshfs is not installed (openssh-server, sshfs)";
            return false;
        }
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            skipReason = "FUSE is not available here (/dev/fuse cannot be opened)";
            return false;
        }
        // Run as root, sshd wants its privilege separation folder.
        if (::geteuid() == 0 && !QFileInfo::exists("/run/sshd"))
            QDir().mkpath("/run/sshd");
        const QString keys = root + "/keys";
        QDir().mkpath(keys);
        if (!runTool("ssh-keygen", { "-q", "-t", "ed25519", "-N", "", "-f", keys + "/host" })
            || !runTool("ssh-keygen", { "-q", "-t", "ed25519", "-N", "", "-f", keys + "/client" })
            || !QFile::copy(keys + "/client.pub", keys + "/authorized")) {
            skipReason = "ssh-keygen failed";
            return false;
        }
        // A free port: the one the system gives a listening socket, let go just before.
        {
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            m_port = probe.serverPort();
        }
        QFile config(keys + "/sshd_config");
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2/host\n"
                                    "AuthorizedKeysFile %2/authorized\nPidFile %2/sshd.pid\n"
                                    "UsePAM no\nStrictModes no\nPasswordAuthentication no\n"
                                    "KbdInteractiveAuthentication no\nPermitRootLogin yes\n"
                                    "Subsystem sftp internal-sftp\nLogLevel ERROR\n")
                         .arg(m_port)
                         .arg(keys)
                         .toUtf8());
        config.close();
        m_sshd.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_sshd.process->start(sshd, { "-D", "-e", "-f", keys + "/sshd_config" });
        if (!m_sshd.process->waitForStarted(10000))
            return false;
        m_keys = keys;
        return true;
    }

    // Mounts the shared folder at mountPoint with an sshfs of its own, kept in the
    // foreground so that the test can stop it; extra are further sshfs options.
    bool mount(const QString &shared, const QString &mountPoint, const QStringList &extra)
    {
        QDir().mkpath(mountPoint);
        const passwd *user = ::getpwuid(::geteuid());
        auto sshfs = std::make_unique<Child>();
        QStringList arguments { "-f", QStringLiteral("%1@127.0.0.1:%2").arg(user->pw_name, shared),
            mountPoint, "-p", QString::number(m_port), "-o", "IdentityFile=" + m_keys + "/client",
            "-o", "StrictHostKeyChecking=no", "-o", "UserKnownHostsFile=/dev/null", "-o",
            "BatchMode=yes", "-o", "LogLevel=ERROR" };
        for (const QString &option : extra)
            arguments << "-o" << option;
        sshfs->process->setProcessChannelMode(QProcess::ForwardedChannels);
        // The server may still be starting: tried again for a while.
        for (int attempt = 0; attempt < 50; ++attempt) {
            sshfs->process->start(m_sshfs, arguments);
            if (!sshfs->process->waitForStarted(10000))
                return false;
            if (QTest::qWaitFor([&] { return isMounted(mountPoint); }, 5000)
                && reachesServer(shared, mountPoint)
                && sshfs->process->state() == QProcess::Running) {
                m_mounts.push_back({ mountPoint, std::move(sshfs) });
                return true;
            }
            sshfs->process->kill();
            sshfs->process->waitForFinished();
            // An sshfs that mounted and then lost its connection may leave its mount behind.
            if (isMounted(mountPoint))
                runTool(m_fusermount, { "-u", "-z", mountPoint });
            QTest::qWait(100);
        }
        return false;
    }

    qint64 sshfsPid(std::size_t mount) const { return m_mounts[mount].sshfs->process->processId(); }

    // Every mount still served by its sshfs: one that ended left its mount point a folder
    // of this computer, where a clerk's saves reach no other clerk.
    bool allMountsServed() const
    {
        return std::all_of(m_mounts.begin(), m_mounts.end(), [](const Mount &mount) {
            return mount.sshfs->process->state() == QProcess::Running && isMounted(mount.point);
        });
    }

    void stop()
    {
        for (auto &mount : m_mounts) {
            ::kill(static_cast<pid_t>(mount.sshfs->process->processId()), SIGCONT);
            runTool(m_fusermount, { "-u", "-z", mount.point });
            mount.sshfs->process->waitForFinished(5000);
        }
        m_mounts.clear();
        if (m_sshd.process->state() != QProcess::NotRunning) {
            m_sshd.process->terminate();
            m_sshd.process->waitForFinished(5000);
        }
    }

    ~LoopbackShare() { stop(); }

private:
    // An sshfs whose connection failed may show its mount for a moment and then end, the
    // mount point left an empty folder of this computer: a mount counts once a file made
    // through it is on the server.
    static bool reachesServer(const QString &shared, const QString &mountPoint)
    {
        const QString name
            = QStringLiteral("/mount-probe-%1").arg(QFileInfo(mountPoint).fileName());
        QFile probe(mountPoint + name);
        const bool written = probe.open(QIODevice::WriteOnly) && probe.write("probe") == 5;
        probe.close();
        const bool reached = written && QFileInfo::exists(shared + name);
        QFile::remove(mountPoint + name);
        QFile::remove(shared + name);
        return reached;
    }

    static bool isMounted(const QString &mountPoint)
    {
        QFile mounts("/proc/self/mounts");
        if (!mounts.open(QIODevice::ReadOnly))
            return false;
        return mounts.readAll().contains(' ' + QFile::encodeName(mountPoint) + ' ');
    }

    struct Mount
    {
        QString point;
        std::unique_ptr<Child> sshfs;
    };
    QString m_root;
    QString m_sshfs;
    QString m_fusermount;
    QString m_keys;
    quint16 m_port = 0;
    Child m_sshd;
    std::vector<Mount> m_mounts;
};

struct Clerk
{
    QString ops;
    Child child;
    QByteArray output;
};

struct RoundFigures
{
    int operations = 0;
    int lost = 0;
    int cut = 0;
    int boxes = 0;
    int kept = 0; // in a recovery file, after the close's box
    int longestBusyMs = 0; // the first clerk's longest change, its save included
};

} // namespace

class SharedMountProcessTest : public QObject
{
    Q_OBJECT

private:
    static constexpr int kClerks = 3;
    static constexpr int kRounds = 20;
    static constexpr int kOpsPerRound = 10;

    // Runs the three clerks once on their mounts; with stopMs, the first clerk's sshfs is
    // stopped for that long once that clerk is busy saving, near the others' last changes,
    // so that what they save while it hangs is what their files must keep. The first clerk
    // then pauses pauseMs between its operations, so that it still has some to make.
    void runClerks(LoopbackShare &share, const QString &root, const QStringList &dataFolders,
        const QString &shared, int stopMs, int pauseMs, RoundFigures &figures)
    {
        const QDate today = TestToday();
        const auto month = static_cast<std::uint16_t>(today.month());
        const auto days = static_cast<std::uint16_t>(today.daysInMonth());
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u", seed);
        QRandomGenerator random(seed);
        const QString go = root + "/go";
        QFile::remove(go);
        std::vector<Clerk> clerks(kClerks);
        for (int k = 0; k < kClerks; ++k) {
            // The days of clerk k: those one more than k modulo three, so none is shared.
            QStringList ops;
            for (int op = 0; op < kRounds * kOpsPerRound; ++op) {
                const int day = 1 + k + 3 * static_cast<int>(random.bounded(days / 3));
                ops << QStringLiteral("%1%2").arg(random.bounded(2) ? '+' : '-').arg(day);
            }
            const QString name = QStringLiteral("clerk%1").arg(k);
            const QString program = root + "/" + name + "/program/kalvix-clerk";
            const QString home = root + "/" + name + "/home";
            const QString runtime = root + "/" + name + "/run";
            QVERIFY(QDir().mkpath(QFileInfo(program).path()));
            QVERIFY(QDir().mkpath(home));
            QVERIFY(QDir().mkpath(runtime));
            QFile::remove(program);
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
            QVERIFY(QFile::setPermissions(
                runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QProcessEnvironment environment = ProgramEnvironment();
            for (const char *variable :
                { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
                environment.remove(variable);
            environment.insert("HOME", home);
            environment.insert("XDG_RUNTIME_DIR", runtime);
            clerks[k].child.process->setProcessEnvironment(environment);
            clerks[k].child.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            clerks[k].child.process->start(program,
                { "--share-clerk", "--ops", ops.join(','), "--go", go, "--pause",
                    QString::number(k == 0 ? pauseMs : 0), "--data", dataFolders[k] });
            QVERIFY(clerks[k].child.process->waitForStarted(10000));
        }
        auto collect = [&] {
            for (Clerk &clerk : clerks)
                clerk.output += clerk.child.process->readAllStandardOutput();
        };
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         collect();
                         return std::all_of(clerks.begin(), clerks.end(),
                             [](const Clerk &c) { return c.output.contains("ready"); });
                     },
                     30000),
            "the clerks' windows did not start");
        QFile goFile(go);
        QVERIFY(goFile.open(QIODevice::WriteOnly));
        goFile.close();
        if (stopMs > 0) {
            QVERIFY(QTest::qWaitFor(
                [&] {
                    collect();
                    return clerks[1].output.count("\nop ") >= kRounds * kOpsPerRound * 3 / 4
                        && clerks[2].output.count("\nop ") >= kRounds * kOpsPerRound * 3 / 4;
                },
                60000));
            QVERIFY2(clerks[0].output.count("\nop ") < kRounds * kOpsPerRound,
                "the first clerk ended its changes too early");
            // Stopped while the first clerk holds the year file's lock and has a file of its
            // save beside the year file (the new file, or the link it reads through), in
            // the middle of its save as the server sees it. Looked at without the event
            // loop's pauses, since such a file lives for a few milliseconds.
            const QString year = QStringLiteral("YE%1.czu").arg(today.year());
            const QString lock = shared + "/" + year + ".lock";
            const QByteArray holder
                = QByteArray::number(clerks[0].child.process->processId()) + '\n';
            QElapsedTimer waited;
            waited.start();
            bool caught = false;
            while (!caught && waited.elapsed() < 60000) {
                QFile file(lock);
                caught = file.open(QIODevice::ReadOnly) && file.readAll().startsWith(holder)
                    && !QDir(shared)
                            .entryList({ year + ".??????" }, QDir::Files | QDir::Hidden)
                            .isEmpty();
                if (!caught)
                    ::usleep(200);
            }
            collect();
            if (!caught) {
                QFile file(lock);
                file.open(QIODevice::ReadOnly);
                qWarning("folder: %s; lock: %s; first clerk: %s",
                    qPrintable(QDir(shared).entryList(QDir::Files | QDir::Hidden).join(' ')),
                    file.readAll().replace('\n', ' ').constData(),
                    clerks[0].output.right(300).replace('\n', ' ').constData());
            }
            QVERIFY2(caught,
                qPrintable(QStringLiteral("the first clerk was never caught in the middle of a "
                                          "save (%1 changes made)")
                               .arg(clerks[0].output.count("\nop "))));
            const auto pid = static_cast<pid_t>(share.sshfsPid(0));
            ::kill(pid, SIGSTOP);
            QTest::qWait(stopMs);
            ::kill(pid, SIGCONT);
        }
        for (Clerk &clerk : clerks) {
            // False also for a process that has already ended.
            if (clerk.child.process->state() != QProcess::NotRunning
                && !clerk.child.process->waitForFinished(120000))
                QFAIL("a clerk did not end");
            QCOMPARE(clerk.child.process->exitStatus(), QProcess::NormalExit);
            QCOMPARE(clerk.child.process->exitCode(), 0);
        }
        collect();
        QVERIFY2(share.allMountsServed(),
            "an sshfs ended during the round: its clerk saved into a folder of this computer");

        // What each clerk's window last showed of each of its days, unless a box came then.
        std::map<int, bool> shown;
        std::map<int, bool> boxed;
        for (Clerk &clerk : clerks) {
            for (const QByteArray &line : clerk.output.split('\n')) {
                if (line.startsWith("busy ") && &clerk == &clerks[0])
                    figures.longestBusyMs = std::max(figures.longestBusyMs, line.mid(5).toInt());
                if (line.startsWith("box: ")) {
                    ++figures.boxes;
                    qWarning("%s", line.constData());
                }
                if (!line.startsWith("op "))
                    continue;
                const QList<QByteArray> words = line.split(' ');
                if (words.size() != 4)
                    continue;
                const int day = words[1].mid(1).toInt();
                ++figures.operations;
                shown[day] = words[2] == "1";
                boxed[day] = words[3] == "1";
            }
        }
        QByteArray bytes;
        const QString yearFile = shared + QStringLiteral("/YE%1.czu").arg(today.year());
        QCOMPARE(ReadRegularFile(yearFile, bytes), FileReadResult::Read);
        if (!ReadsBackWhole(bytes)) {
            ++figures.cut;
            qWarning("cut year file: %s", bytes.toPercentEncoding(" :>\r\n").constData());
        }
        const std::vector<std::string> lines
            = SplitYearFileText(std::string_view(bytes.constData(), bytes.size()));
        const HolidaySet held = FindMonthHolidays(lines, month, days);
        // A clerk whose close could not wait for its share was told so, and its marks were
        // kept in its recovery file for its next start: those are not lost.
        std::map<int, bool> kept;
        for (int k = 0; k < kClerks; ++k) {
            const QString local
                = root + QStringLiteral("/clerk%1/home/.local/share/Kalvix/").arg(k);
            for (const QString &file : MarksRecoveryFiles(local)) {
                std::vector<MonthMarksChange> changes;
                if (ReadMarksRecoveryFile(file, changes) != MarksRecoveryRead::Read)
                    continue;
                for (const MonthMarksChange &change : changes) {
                    const HolidaySet changed = change.Read.Holidays ^ change.Marks.Holidays;
                    for (int day = 1; day <= days; ++day) {
                        if (change.Month == month && (changed & HolidayBit(day)) != 0)
                            kept[day] = (change.Marks.Holidays & HolidayBit(day)) != 0;
                    }
                }
            }
        }
        for (const auto &[day, holiday] : shown) {
            if (boxed[day])
                continue;
            if (((held & HolidayBit(static_cast<unsigned>(day))) != 0) == holiday)
                continue;
            if (kept.count(day) && kept[day] == holiday)
                ++figures.kept;
            else
                ++figures.lost;
        }
    }

    void runOnMounts(int stopMs, int pauseMs, const char *what)
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        LoopbackShare share;
        if (!share.start(root.path())) {
            if (!share.skipReason.isEmpty())
                QSKIP(qPrintable("no loopback sshfs share: " + share.skipReason));
            QFAIL("the loopback SSH server did not start");
        }
        const QString shared = root.path() + "/shared";
        QVERIFY(QDir().mkpath(shared));
        // By hand, other sshfs options: KALVIX_SHARE_SSHFS_OPTIONS="cache=no".
        const QStringList extra
            = qEnvironmentVariable("KALVIX_SHARE_SSHFS_OPTIONS").split(',', Qt::SkipEmptyParts);
        QStringList dataFolders;
        for (int k = 0; k < kClerks; ++k) {
            const QString mountPoint = root.path() + QStringLiteral("/mount%1").arg(k);
            QVERIFY2(share.mount(shared, mountPoint, extra), "sshfs did not mount the share");
            dataFolders << mountPoint;
        }
        QElapsedTimer clock;
        clock.start();
        RoundFigures figures;
        runClerks(share, root.path(), dataFolders, shared, stopMs, pauseMs, figures);
        if (QTest::currentTestFailed())
            return;
        share.stop();
        qInfo("%s: %d operations, %d lost, %d cut, %d boxes, %d kept for recovery, the first "
              "clerk's window busy at most %d ms, %.1f s",
            what, figures.operations, figures.lost, figures.cut, figures.boxes, figures.kept,
            figures.longestBusyMs, clock.elapsed() / 1000.0);
        QCOMPARE(figures.operations, kClerks * kRounds * kOpsPerRound);
        QCOMPARE(figures.cut, 0);
        QCOMPARE(figures.lost, 0);
        // A share stopped for longer than that in the middle of a save: the window waits for
        // it only a short while and goes on (the bound is looser than that wait, for a loaded
        // machine; an eight-second freeze is what it catches).
        QVERIFY2(figures.longestBusyMs < 2000, qPrintable(QString::number(figures.longestBusyMs)));
    }

private slots:
    void threeClerksOnCachingMountsLoseNothing() { runOnMounts(0, 0, "caching mounts"); }

    // The first clerk's share stops answering in the middle of its saves for longer than
    // a lock counts as left behind; the others go on saving meanwhile.
    void aStoppedShareLosesNothing()
    {
        runOnMounts(YearFileLockTimes {}.StaleMs + 3000, 80, "one share stopped");
    }
};

KALVIX_TEST_PROGRAM_MODE("--share-clerk", runShareClerk)
KALVIX_WINDOW_TEST_MAIN(SharedMountProcessTest)

#include "SharedMountProcessTest.moc"
