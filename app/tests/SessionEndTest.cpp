// Windows: the end of the session (a log-off or a shut-down) closes the program as its close
// button does, with no box that waits: the built program, started as a process of its own,
// is asked and told by the messages Windows sends at the session's end. And a run killed
// outright leaves nothing in the root of the user's profile.

#include "QtTestMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <memory>

namespace {

struct Search
{
    DWORD pid = 0;
    HWND found = nullptr;
};

// The program's main window: a visible top-level window of the process with the
// window's title.
HWND mainWindowOf(qint64 pid)
{
    Search search;
    search.pid = static_cast<DWORD>(pid);
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto *search = reinterpret_cast<Search *>(parameter);
            DWORD owner = 0;
            ::GetWindowThreadProcessId(window, &owner);
            wchar_t title[128] = {};
            ::GetWindowTextW(window, title, 128);
            if (owner == search->pid && ::IsWindowVisible(window)
                && QString::fromWCharArray(title)
                    == QStringLiteral("Работа с датами (Отдел кадров)")) {
                search->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class SessionEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->path() + QLatin1Char('/');
        // A portable copy of the program in a folder of its own, which is then its data
        // folder: the marker the zip carries beside kalvix.exe keeps the data there.
        QVERIFY(QFile::copy(QStringLiteral(KALVIX_PROGRAM), m_folder + "kalvix.exe"));
        QFile marker(m_folder + "Kalvix.portable");
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }

    void cleanup() { m_dir.reset(); }

    void logOffClosesWithTheSaves_data()
    {
        QTest::addColumn<LPARAM>("reason");
        QTest::newRow("log-off") << LPARAM(ENDSESSION_LOGOFF);
        QTest::newRow("shut-down") << LPARAM(0);
    }

    void logOffClosesWithTheSaves()
    {
        QFETCH(LPARAM, reason);
        QProcess program;
        HWND window = nullptr;
        QVERIFY(startProgram(program, window));
        // Past the start-up: the settings it read are the ones the close writes.
        QTest::qWait(1000);
        QVERIFY(!QFile::exists(m_folder + "Kalvix.ini"));

        DWORD_PTR mayEnd = 0;
        QVERIFY(::SendMessageTimeoutW(
            window, WM_QUERYENDSESSION, 0, reason, SMTO_ABORTIFHUNG, 10000, &mayEnd));
        QCOMPARE(mayEnd, DWORD_PTR(TRUE)); // nothing keeps the session from ending
        // The close starts at the question; the end, if the window is still there to hear
        // it, finishes what is left of it.
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(
            window, WM_ENDSESSION, TRUE, reason, SMTO_ABORTIFHUNG, 10000, &ignored);

        // Windows would end the process now, but it ends by itself, with its saves done and
        // no box waiting.
        if (!program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            QFAIL("the program did not end after the session's end");
        }
        QCOMPARE(readFile(m_folder + "Kalvix.ini"),
            QByteArray("[ANY]\r\nMode=0\r\nCondition=1\r\nWithoutHoliday=1\r\n"));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // A killed run cannot take its lock away: it stays in the program's local data folder
    // (%LOCALAPPDATA%\Kalvix), where the next start takes it over, never in the root of the
    // profile (Qt's runtime folder on Windows).
    void aKilledRunLeavesNothingInTheProfile()
    {
        const QString localFolder
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Kalvix";
        const auto kalvixEntries = [](const QString &folder) {
            return QDir(folder).entryList(
                { "Kalvix*" }, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
        };
        const QStringList profileBefore = kalvixEntries(QDir::homePath());
        const QStringList localBefore = kalvixEntries(localFolder);
        QProcess program;
        HWND window = nullptr;
        QVERIFY(startProgram(program, window));
        QStringList added;
        QVERIFY(QTest::qWaitFor(
            [&] {
                added.clear();
                for (const QString &name : kalvixEntries(localFolder)) {
                    if (!localBefore.contains(name))
                        added.push_back(name);
                }
                return !added.isEmpty();
            },
            10000));
        program.kill();
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(kalvixEntries(QDir::homePath()), profileBefore);
        QCOMPARE(added.size(), 1);
        QVERIFY2(
            added[0].startsWith("Kalvix-") && added[0].endsWith(".lock"), qPrintable(added[0]));
        QVERIFY(QFile::remove(localFolder + "/" + added[0]));
    }

private:
    // The copy of the program, shown in real windows, which get the session's messages (the
    // offscreen platform has none).
    bool startProgram(QProcess &program, HWND &window)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "windows:fontengine=freetype");
        // Never the author's day, whose greeting would wait for a person.
        environment.insert("KALVIX_TODAY", QStringLiteral(KALVIX_TEST_TODAY));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(m_folder);
        program.start(m_folder + "kalvix.exe", {});
        return program.waitForStarted(10000)
            && QTest::qWaitFor(
                [&] { return (window = mainWindowOf(program.processId())) != nullptr; }, 20000);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
};

KALVIX_TEST_MAIN(QCoreApplication, SessionEndTest)

#include "SessionEndTest.moc"
