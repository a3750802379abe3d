#include "RunningCopy.h"

#include "ErrorGuard.h"
#include "RunningCopyListener.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QVariant>

// Windows: the name is a pipe's, in the system's one namespace of pipes; the home folder in
// its hash keeps it apart per user. Qt Network's local server and socket make and reach it.

namespace kalvix {

QString LocalSocketName(const QString &name)
{
    return name;
}

bool AskRunningCopyToComeForward(const QString &dataDir, int answerMs, int listenerMs)
{
    const QDeadlineTimer listenerDeadline(listenerMs);
    const QString name = RunningCopySocketName(dataDir);
    QLocalSocket socket;
    // A copy that has just taken the lock listens a moment later (a double click on the
    // menu entry starts two at once): no listener yet is asked again until the time is up.
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(static_cast<int>(listenerDeadline.remainingTime())))
            break;
        const QLocalSocket::LocalSocketError error = socket.error();
        if ((error != QLocalSocket::ServerNotFoundError
                && error != QLocalSocket::ConnectionRefusedError)
            || listenerDeadline.remainingTime() <= kRunningCopyRetryMs)
            return false;
        QThread::msleep(kRunningCopyRetryMs);
    }
    const QDeadlineTimer deadline(answerMs);
    socket.write(kRunningCopyRequest);
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLongestRunningCopyRequest) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(left))))
            return false;
        answer += socket.read(kLongestRunningCopyRequest - answer.size());
    }
    return answer == kRunningCopyAnswer;
}

// The server is a child of the listener: nothing more to keep.
struct RunningCopyServer::Listener::Platform
{
};

RunningCopyServer::Listener::Listener(QString name, std::function<void()> requested)
    : m_name(std::move(name))
    , m_requested(std::move(requested))
    , m_platform(std::make_unique<Platform>())
{
}

RunningCopyServer::Listener::~Listener() = default;

namespace {

// Answers the one request a connection may carry, once it has come whole.
void answer(QLocalSocket *socket, const std::function<void()> &requested)
{
    if (socket->property("answered").toBool())
        return;
    if (socket->bytesAvailable() > kLongestRunningCopyRequest) {
        socket->abort();
        return;
    }
    if (!socket->canReadLine())
        return;
    const QByteArray request = socket->readLine(kLongestRunningCopyRequest + 1);
    socket->setProperty("answered", true);
    if (request == kRunningCopyRequest) {
        socket->write(kRunningCopyAnswer);
        socket->flush();
        requested();
    }
    socket->disconnectFromServer();
}

} // namespace

bool RunningCopyServer::Listener::listen()
{
    QLocalServer *server = new QLocalServer(this);
    // Only this user may connect.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, [this, server] {
        RunGuarded([this, server] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { RunGuarded([&] { answer(socket, m_requested); }); });
                answer(socket, m_requested); // the request may be there already
            }
        });
    });
    // The caller holds the folder's lock, so a socket left under the name is one of a
    // copy that is gone (killed, crashed) and can be taken away.
    QLocalServer::removeServer(m_name);
    return server->listen(m_name);
}

} // namespace kalvix
