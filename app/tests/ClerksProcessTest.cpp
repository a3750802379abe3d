// Two clerks on one shared data folder, each the program as a process of its own with its
// own user's environment (home, runtime folder): both start, each marks other days of the
// same month with its keys at the same time as the other, both close, and the year file
// holds every mark. Repeated, since a lost mark is a matter of timing.
//
// The processes are this test program started again with "--clerk": it runs the program
// exactly as main() does (RunProgram) and presses the keys in its own window, which no
// outside process could do on the offscreen platform.

#include "Application.h"
#include "Form1.h"
#include "HolidayYearFile.h"
#include "Program.h"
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
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <bit>
#include <cstdio>
#include <memory>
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
// page, the first day with Home, then for every day of --days the Right key up to it and
// F7, one day per tick of the event loop; then the exit button.
int runClerk(int &argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
    std::vector<int> days;
    for (const QString &day : argumentAfter(arguments, "--days").split(','))
        days.push_back(day.toInt());
    const QString go = argumentAfter(arguments, "--go");
    enum class Stage { Starting, Waiting, Activating, Marking, Done } stage = Stage::Starting;
    std::size_t next = 0;
    // Made once the program's application object exists, which RunProgram makes.
    std::unique_ptr<QTimer> driver;
    std::unique_ptr<QTimer> boxes;
    return RunProgram(argc, argv, [&](TForm1 &form) {
        // A box is answered and said, so that the test names it instead of waiting in vain.
        boxes = std::make_unique<QTimer>();
        QObject::connect(boxes.get(), &QTimer::timeout, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                std::printf("box: %s\n", qUtf8Printable(box->text()));
                std::fflush(stdout);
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
                    stage = Stage::Marking;
                }
                break;
            case Stage::Marking:
                if (next == days.size()) {
                    stage = Stage::Done;
                    driver->stop();
                    control<QPushButton>(form, "BitBtn2")->click();
                    break;
                }
                while (calendar->Day() < days[next])
                    QTest::keyClick(calendar, Qt::Key_Right);
                QTest::keyClick(calendar, Qt::Key_F7);
                ++next;
                break;
            case Stage::Done:
                break;
            }
        });
        driver->start(1);
    });
}

struct Clerk
{
    QString home;
    QString runtime;
    std::unique_ptr<QProcess> process;
    QByteArray output;
};

} // namespace

class ClerksProcessTest : public QObject
{
    Q_OBJECT

private:
    static bool startClerk(Clerk &clerk, const QString &program, const QString &root,
        const QString &name, const QString &days, const QString &go, const QString &shared)
    {
        clerk.home = root + "/" + name + "/home";
        clerk.runtime = root + "/" + name + "/run";
        if (!QDir().mkpath(clerk.home) || !QDir().mkpath(clerk.runtime)
            || !QFile::setPermissions(
                clerk.runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        QProcessEnvironment environment = ProgramEnvironment();
        // Every per-user folder comes from the clerk's own home.
        for (const char *variable :
            { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            environment.remove(variable);
        environment.insert("HOME", clerk.home);
        environment.insert("XDG_RUNTIME_DIR", clerk.runtime);
        clerk.process = std::make_unique<QProcess>();
        clerk.process->setProcessEnvironment(environment);
        clerk.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        clerk.process->start(program, { "--clerk", "--days", days, "--go", go, "--data", shared });
        return clerk.process->waitForStarted(10000);
    }

    static bool isReady(Clerk &clerk)
    {
        clerk.output += clerk.process->readAllStandardOutput();
        return clerk.output.contains("ready");
    }

    static bool endsWell(Clerk &clerk)
    {
        if (!clerk.process->waitForFinished(30000)) {
            clerk.process->kill();
            clerk.process->waitForFinished();
            return false;
        }
        return clerk.process->exitStatus() == QProcess::NormalExit
            && clerk.process->exitCode() == 0;
    }

private slots:
    void twoClerksOnOneFolderLoseNoMark()
    {
        const int runs = qEnvironmentVariableIsSet("KALVIX_CLERK_RUNS")
            ? qEnvironmentVariableIntValue("KALVIX_CLERK_RUNS")
            : 50;
        const QDate today = TestToday();
        const auto month = static_cast<std::uint16_t>(today.month());
        HolidaySet expected = 0;
        for (unsigned day = 1; day <= 14; ++day)
            expected |= HolidayBit(day);

        int failedRuns = 0;
        int boxesShown = 0;
        int lostMarks = 0;
        int runsWithLoss = 0;
        QElapsedTimer clock;
        clock.start();
        // By hand, the shared folder may be a network share, mounted once for each clerk as
        // on two computers: KALVIX_CLERK_SHARES="/mnt/one:/mnt/two", a fresh folder of it
        // for each run.
        const QStringList shares = qEnvironmentVariable("KALVIX_CLERK_SHARES").split(':');
        // Each clerk runs a copy of its own: a portable copy keeps the choice of its data
        // folder beside itself, which must be neither the other clerk's nor the build's.
        QTemporaryDir programs;
        QVERIFY(programs.isValid());
        const QString firstProgram = programs.path() + "/first/kalvix-clerk";
        const QString secondProgram = programs.path() + "/second/kalvix-clerk";
        for (const QString &program : { firstProgram, secondProgram }) {
            QVERIFY(QDir().mkpath(QFileInfo(program).path()));
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
        }
        for (int run = 0; run < runs; ++run) {
            QTemporaryDir root;
            QVERIFY(root.isValid());
            const bool onShares = shares.size() == 2;
            const QString runFolder
                = QStringLiteral("/run-%1-%2").arg(QCoreApplication::applicationPid()).arg(run);
            const QString shared = onShares ? shares[0] + runFolder : root.path() + "/shared";
            const QString otherShared = onShares ? shares[1] + runFolder : shared;
            const QString go = root.path() + "/go";
            QVERIFY(QDir().mkpath(shared));
            Clerk first;
            Clerk second;
            QVERIFY(startClerk(
                first, firstProgram, root.path(), "first", "1,3,5,7,9,11,13", go, shared));
            QVERIFY(startClerk(
                second, secondProgram, root.path(), "second", "2,4,6,8,10,12,14", go, otherShared));
            // Both run side by side on the folder: the one-copy rule is per user.
            QVERIFY2(QTest::qWaitFor([&] { return isReady(first) && isReady(second); }, 20000),
                qPrintable(
                    QStringLiteral("run %1: %2 / %3")
                        .arg(run)
                        .arg(QString::fromUtf8(first.output), QString::fromUtf8(second.output))));
            QFile goFile(go);
            QVERIFY(goFile.open(QIODevice::WriteOnly));
            goFile.close();
            const bool ended = endsWell(first) & endsWell(second);
            for (Clerk *clerk : { &first, &second }) {
                clerk->output += clerk->process->readAllStandardOutput();
                if (clerk->output.contains("box: ")) {
                    qWarning("run %d: %s", run, clerk->output.constData());
                    ++boxesShown;
                }
            }
            std::vector<std::string> lines;
            const QString yearFile = shared + QStringLiteral("/YE%1.czu").arg(today.year());
            if (!ended || !ReadYearFile(yearFile, lines)) {
                ++failedRuns;
                continue;
            }
            const HolidaySet held
                = FindMonthHolidays(lines, month, static_cast<std::uint16_t>(today.daysInMonth()));
            const int lost = std::popcount(expected & ~held);
            lostMarks += lost;
            runsWithLoss += lost > 0;
            // Nothing but the year file, the settings and no lock is left in the folder.
            QCOMPARE(QDir(shared).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                (QStringList { "Kalvix.ini", QFileInfo(yearFile).fileName() }));
        }
        qInfo("%d runs of two clerks marking 7 days each: %d runs failed, %d runs lost marks, "
              "%d marks lost in all, %.1f s",
            runs, failedRuns, runsWithLoss, lostMarks, clock.elapsed() / 1000.0);
        QCOMPARE(failedRuns, 0);
        QCOMPARE(boxesShown, 0);
        QCOMPARE(lostMarks, 0);
    }
};

KALVIX_TEST_PROGRAM_MODE("--clerk", runClerk)
KALVIX_WINDOW_TEST_MAIN(ClerksProcessTest)

#include "ClerksProcessTest.moc"
