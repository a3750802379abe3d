#include "RunningCopy.h"

#include "ErrorGuard.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace kalvix {

namespace {

// The request and its answer, one short line each.
constexpr char kRequest[] = "show\n";
constexpr char kAnswer[] = "shown\n";
// A request longer than this is no request of ours: the connection is dropped unread.
constexpr qint64 kLongestRequest = 64;
// How long a second start waits before it looks for the listener again.
constexpr int kRetryMs = 20;

} // namespace

QString RunningCopySocketName(const QString &dataDir)
{
    // The same folder reached by another spelling (a link, a trailing separator) is the
    // same folder, and so the same name.
    const QString canonical = QFileInfo(dataDir).canonicalFilePath();
    const QString folder = QDir::cleanPath(canonical.isEmpty() ? dataDir : canonical);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QDir::homePath().toUtf8());
    hash.addData(QByteArrayView("\n", 1));
    hash.addData(folder.toUtf8());
    return LocalSocketName(
        QStringLiteral("kalvix-") + QString::fromLatin1(hash.result().toHex().left(32)));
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
            || listenerDeadline.remainingTime() <= kRetryMs)
            return false;
        QThread::msleep(kRetryMs);
    }
    const QDeadlineTimer deadline(answerMs);
    socket.write(kRequest);
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLongestRequest) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(left))))
            return false;
        answer += socket.read(kLongestRequest - answer.size());
    }
    return answer == kAnswer;
}

// Lives on the server's thread: the QLocalServer and its connections, and the one request
// they may carry. Tells the server of a request through a queued signal.
class RunningCopyServer::Listener : public QObject
{
    Q_OBJECT

public:
    explicit Listener(QString name)
        : m_name(std::move(name))
    {
    }

    bool listen()
    {
        m_server = new QLocalServer(this);
        // Only this user may connect.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, [this] {
            RunGuarded([this] {
                while (QLocalSocket *socket = m_server->nextPendingConnection()) {
                    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                    connect(socket, &QLocalSocket::readyRead, this,
                        [this, socket] { RunGuarded([&] { answer(socket); }); });
                    answer(socket); // the request may be there already
                }
            });
        });
        // The caller holds the folder's lock, so a socket left under the name is one of a
        // copy that is gone (killed, crashed) and can be taken away.
        QLocalServer::removeServer(m_name);
        return m_server->listen(m_name);
    }

signals:
    void comeForwardRequested();

private:
    void answer(QLocalSocket *socket)
    {
        if (socket->property("answered").toBool())
            return;
        if (socket->bytesAvailable() > kLongestRequest) {
            socket->abort();
            return;
        }
        if (!socket->canReadLine())
            return;
        const QByteArray request = socket->readLine(kLongestRequest + 1);
        socket->setProperty("answered", true);
        if (request == kRequest) {
            socket->write(kAnswer);
            socket->flush();
            emit comeForwardRequested();
        }
        socket->disconnectFromServer();
    }

    QString m_name;
    QLocalServer *m_server = nullptr;
};

RunningCopyServer::RunningCopyServer(
    const QString &dataDir, std::function<void()> comeForward, QObject *parent)
    : QObject(parent)
    , m_name(RunningCopySocketName(dataDir))
    , m_comeForward(std::move(comeForward))
    , m_thread(new QThread(this))
    , m_listener(new Listener(m_name))
{
    m_listener->moveToThread(m_thread);
    connect(
        m_listener, &Listener::comeForwardRequested, this,
        [this] {
            RunGuarded([this] {
                if (m_comeForward)
                    m_comeForward();
            });
        },
        Qt::QueuedConnection);
    m_thread->start();
}

RunningCopyServer::~RunningCopyServer()
{
    // The listener and its sockets go on their own thread, then the thread ends.
    QMetaObject::invokeMethod(
        m_listener, [listener = m_listener] { delete listener; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
}

bool RunningCopyServer::listen()
{
    bool listening = false;
    QMetaObject::invokeMethod(
        m_listener, [this, &listening] { listening = m_listener->listen(); },
        Qt::BlockingQueuedConnection);
    return listening;
}

} // namespace kalvix

#include "RunningCopy.moc"
