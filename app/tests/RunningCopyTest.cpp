// A second start asking the running copy to come forward: the socket's name, the running
// copy's answer, and its window brought back from behind another and from the task bar.
// The second start runs in a thread of its own here, as it blocks while it waits; the
// window comes forward on this thread's event loop, once the answer has gone back.

#include "RunningCopy.h"
#include "Application.h"
#include "PlatformWindow.h"
#include "WindowTest.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// The second start's question, asked from another thread while this one runs its loop.
bool askFromAnotherThread(const QString &dataDir, int answerMs = 5000, int listenerMs = 5000)
{
    std::future<bool> answer = std::async(std::launch::async, [dataDir, answerMs, listenerMs] {
        return AskRunningCopyToComeForward(dataDir, answerMs, listenerMs);
    });
    if (!QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            20000))
        qFatal("the question never ended");
    return answer.get();
}

// What a client sent as its request gets back, read until the running copy hangs up.
QByteArray answerTo(const QString &name, const QByteArray &request)
{
    std::future<QByteArray> answer = std::async(std::launch::async, [name, request] {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(5000))
            return QByteArray("no connection");
        socket.write(request);
        socket.waitForBytesWritten(5000);
        QByteArray read;
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(5000))
            read += socket.readAll();
        return read + socket.readAll();
    });
    if (!QTest::qWaitFor(
            [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            20000))
        qFatal("the client never ended");
    return answer.get();
}

} // namespace

class RunningCopyTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
        m_folder = m_fixture->dataFolder();
    }

    void cleanup() { m_fixture.reset(); }

    // One name per user and data folder, whatever the folder's spelling.
    void socketNames()
    {
        QVERIFY(QDir(m_folder).mkdir("other"));
#ifdef Q_OS_UNIX // (QFile::link makes a shell shortcut on Windows, a file of its own.)
        QVERIFY(QFile::link(m_folder + "other", m_folder + "link"));
#endif
        const QString name = RunningCopySocketName(m_folder + "other/");
#ifdef Q_OS_UNIX
        QVERIFY(name.startsWith(
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/kalvix-"));
#else
        QVERIFY(name.startsWith("kalvix-")); // a pipe's name
#endif
        QCOMPARE(RunningCopySocketName(m_folder + "other"), name);
#ifdef Q_OS_UNIX
        QCOMPARE(RunningCopySocketName(m_folder + "link/"), name);
#endif
        QCOMPARE(RunningCopySocketName(m_folder + "other/../other/"), name);
        QVERIFY(RunningCopySocketName(m_folder) != name);
#ifdef Q_OS_UNIX // (Windows takes the home folder from the system, not from HOME.)
        // Another user (another home) on the same folder.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", m_folder.toUtf8());
        const QString otherUser = RunningCopySocketName(m_folder + "other/");
        qputenv("HOME", home);
        QVERIFY(otherUser != name);
#endif
    }

    // Behind another window and in the task bar: the question brings the window back and
    // makes it the active one. It is no first activation: nothing is computed.
    void bringsTheWindowForward()
    {
        BoxAnswerer boxes;
        auto form = StartWindow(m_folder);
        QVERIFY(form);
        RunningCopyServer server(m_folder, [&form] { BringWindowForward(form.get()); });
        QVERIFY(server.listen());
        QWidget other;
        other.setWindowTitle("another program");
        other.show();
        QVERIFY(ActivateWindow(&other));
        form->showMinimized();
        QTRY_VERIFY(form->isMinimized());
        QVERIFY(!form->isActiveWindow());
        control<QLineEdit>(form, "EditRes")->setText("keep");

        QVERIFY(askFromAnotherThread(m_folder));
        QTRY_VERIFY(form->isActiveWindow());
        QVERIFY(!form->isMinimized());
        QVERIFY(form->isVisible());
        QCOMPARE(control<QLineEdit>(form, "EditRes")->text(), QStringLiteral("keep"));
        QVERIFY(boxes.boxes().empty());
    }

    // Nobody listening, or a listener that never answers: false, so the box comes.
    void noAnswer()
    {
        QVERIFY(!askFromAnotherThread(m_folder, 300, 300));
        QLocalServer silent;
        QVERIFY(silent.listen(RunningCopySocketName(m_folder)));
        QVERIFY(!askFromAnotherThread(m_folder, 300, 300));
    }

    // Only the one request is answered; anything else is hung up on unanswered, a long
    // line unread, and the next good request is answered as usual.
    void requests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("calls");
        QTest::newRow("the request") << QByteArray("show\n") << QByteArray("shown\n") << 1;
        QTest::newRow("another word") << QByteArray("quit\n") << QByteArray() << 0;
        QTest::newRow("the request and more") << QByteArray("show now\n") << QByteArray() << 0;
        QTest::newRow("a long line") << QByteArray(100, 'x') << QByteArray() << 0;
        QTest::newRow("a line too long") << QByteArray(200, 'x') + "\n" << QByteArray() << 0;
    }

    void requests()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, answer);
        QFETCH(int, calls);
        int called = 0;
        RunningCopyServer server(m_folder, [&called] { ++called; });
        QVERIFY(server.listen());
        QCOMPARE(answerTo(RunningCopySocketName(m_folder), request), answer);
        QTRY_COMPARE(called, calls);
        QVERIFY(askFromAnotherThread(m_folder));
        QTRY_COMPARE(called, calls + 1);
    }

    // A copy that listens only after the question was asked (it took the lock a moment
    // before, on a loaded machine later than the time an answer may take) is still found.
    void listenerThatComesLate()
    {
        int called = 0;
        RunningCopyServer server(m_folder, [&called] { ++called; });
        QTimer::singleShot(1500, &server, [&server] { QVERIFY(server.listen()); });
        QVERIFY(askFromAnotherThread(m_folder, 1000, 5000));
        QTRY_COMPARE(called, 1);
    }

    // A socket left by a copy that was killed does not keep the next one from listening.
    void leftSocketIsTakenOver()
    {
        // A killed copy never removes its socket file.
        QFile left(RunningCopySocketName(m_folder));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();
        int called = 0;
        RunningCopyServer server(m_folder, [&called] { ++called; });
        QVERIFY(server.listen());
        QVERIFY(askFromAnotherThread(m_folder));
        QTRY_COMPARE(called, 1);
    }

    // A copy of a build that listened with Qt's local server, and one that asked with Qt's
    // local socket, speak with this one: the place and the bytes are the same.
    void copiesOfOtherBuildsFindEachOther()
    {
        QLocalServer older;
        older.setSocketOptions(QLocalServer::UserAccessOption);
        QVERIFY(older.listen(RunningCopySocketName(m_folder)));
        connect(&older, &QLocalServer::newConnection, &older, [&older] {
            QLocalSocket *socket = older.nextPendingConnection();
            connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                if (socket->readLine() == "show\n")
                    socket->write("shown\n");
                socket->disconnectFromServer();
            });
        });
        QVERIFY(askFromAnotherThread(m_folder));
        older.close();

        int called = 0;
        RunningCopyServer server(m_folder, [&called] { ++called; });
        QVERIFY(server.listen());
        QCOMPARE(answerTo(RunningCopySocketName(m_folder), "show\n"), QByteArray("shown\n"));
        QTRY_COMPARE(called, 1);
    }

#ifdef Q_OS_UNIX
    // Under the name, only a socket is asked: a link (even to a live listener) or a named
    // pipe is no listener. The lock's holder takes the name over, never writing through
    // the link.
    void onlyASocketIsAsked_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a listener") << "link";
        QTest::newRow("named pipe") << "fifo";
    }

    void onlyASocketIsAsked()
    {
        QFETCH(QString, kind);
        const QString name = RunningCopySocketName(m_folder);
        const QByteArray path = QFile::encodeName(name);
        int elsewhereCalled = 0;
        QTemporaryDir other;
        QVERIFY(other.isValid());
        RunningCopyServer elsewhere(other.path(), [&elsewhereCalled] { ++elsewhereCalled; });
        QVERIFY(elsewhere.listen());
        const QByteArray target = QFile::encodeName(RunningCopySocketName(other.path()));
        if (kind == "link")
            QCOMPARE(::symlink(target.constData(), path.constData()), 0);
        else
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        QVERIFY(!askFromAnotherThread(m_folder, 300, 300));
        QCOMPARE(elsewhereCalled, 0);

        int called = 0;
        RunningCopyServer server(m_folder, [&called] { ++called; });
        QVERIFY(server.listen());
        QVERIFY(askFromAnotherThread(m_folder));
        QTRY_COMPARE(called, 1);
        QVERIFY(askFromAnotherThread(other.path()));
        QTRY_COMPARE(elsewhereCalled, 1);
    }
#endif

#ifdef Q_OS_UNIX
    // A runtime folder whose name leaves the socket's path the longest a socket address
    // holds (107 bytes): the copy still listens there, and is found.
    void listensAtTheLongestSocketPath()
    {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const int room = 107 - int(QFile::encodeName(base.path()).size()) - 1
            - int(QStringLiteral("/kalvix-").size()) - 32;
        QVERIFY(room > 0);
        const QString folder = base.path() + QLatin1Char('/') + QString(room, QLatin1Char('r'));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), S_IRWXU) == 0);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        const QString name = RunningCopySocketName(m_folder);
        QCOMPARE(QFile::encodeName(name).size(), 107);
        int called = 0;
        bool listening = false;
        {
            RunningCopyServer server(m_folder, [&called] { ++called; });
            listening = server.listen();
            if (listening && askFromAnotherThread(m_folder))
                QTRY_COMPARE(called, 1);
        }
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(listening);
        QCOMPARE(called, 1);
    }
#endif

    // A copy still building its window (its event loop not yet running) answers at once;
    // its window comes forward once the loop runs. It listens as a start does, without
    // waiting for its listener's thread.
    void answersBeforeTheEventLoopRuns()
    {
        int called = 0;
        RunningCopyServer server(m_folder, [&called] { ++called; });
        server.startListening();
        // Asked and answered while this thread only waits, as a start does that is busy.
        QVERIFY(AskRunningCopyToComeForward(m_folder, 1000));
        QCOMPARE(called, 0);
        QTRY_COMPARE(called, 1);
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    QString m_folder;
};

KALVIX_WINDOW_TEST_MAIN(RunningCopyTest)

#include "RunningCopyTest.moc"
