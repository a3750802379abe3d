#include "RunningCopy.h"

#include "ErrorGuard.h"
#include "RunningCopyListener.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// POSIX: a bare socket name would go to /tmp, which every user shares, so the socket is made
// in the user's own runtime folder. It is a Unix stream socket at that path, made and reached
// with the system's calls and QtCore's socket notifiers: Qt Network, with the Kerberos and
// proxy libraries it loads, would weigh on every start for this one line each way. The path
// and the bytes are those of Qt's local server and socket, so that copies of builds that
// used them still find this one, and it them.

namespace kalvix {

namespace {

// Where Qt's local sockets put a name that is no path: in the temporary folder.
QByteArray socketPath(const QString &name)
{
    return QFile::encodeName(
        name.startsWith(QLatin1Char('/')) ? name : QDir::tempPath() + QLatin1Char('/') + name);
}

bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// A descriptor closed when its owner goes.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits until fd is ready for events, or the deadline: false at the deadline.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd watched { fd, events, 0 };
        const int ready = ::poll(&watched, 1, int(deadline.remainingTime()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace

QString LocalSocketName(const QString &name)
{
    // A Unix socket path holds at most 107 bytes; a runtime folder that leaves no room
    // falls back to the plain name, which goes to the temporary folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString path = runtime + QLatin1Char('/') + name;
    if (!runtime.isEmpty() && QFile::encodeName(path).size() <= 107)
        return path;
    return name;
}

bool AskRunningCopyToComeForward(const QString &dataDir, int answerMs, int listenerMs)
{
    const QDeadlineTimer listenerDeadline(listenerMs);
    const QByteArray path = socketPath(RunningCopySocketName(dataDir));
    sockaddr_un address {};
    if (!addressOf(path, address))
        return false;
    // A copy that has just taken the lock listens a moment later (a double click on the
    // menu entry starts two at once): no listener yet is asked again until the time is up.
    // Only a socket is asked: a link or a pipe under the name is no listener, and is taken
    // away when the lock's holder listens.
    std::optional<Descriptor> socket;
    for (;;) {
        struct stat status = {};
        const bool found = ::lstat(path.constData(), &status) == 0;
        if (!found && errno != ENOENT)
            return false;
        if (found && S_ISSOCK(status.st_mode)) {
            socket.emplace(newSocket());
            if (socket->get() < 0)
                return false;
            if (::connect(
                    socket->get(), reinterpret_cast<const sockaddr *>(&address), sizeof address)
                == 0)
                break;
            // Gone, not listening (yet), or its queue full while it starts: asked again.
            if (errno != ENOENT && errno != ECONNREFUSED && errno != EAGAIN)
                return false;
        }
        if (listenerDeadline.remainingTime() <= kRunningCopyRetryMs)
            return false;
        QThread::msleep(kRunningCopyRetryMs);
    }
    const QDeadlineTimer deadline(answerMs);
    const int fd = socket->get();
    const std::size_t requestSize = sizeof kRunningCopyRequest - 1;
    if (::send(fd, kRunningCopyRequest, requestSize, MSG_NOSIGNAL) != ssize_t(requestSize))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < kLongestRunningCopyRequest) {
        char bytes[kLongestRunningCopyRequest];
        const ssize_t got
            = ::recv(fd, bytes, std::size_t(kLongestRunningCopyRequest - answer.size()), 0);
        if (got > 0)
            answer.append(bytes, got);
        else if (got == 0) // hung up before the answer was whole
            return false;
        else if (errno == EAGAIN) {
            if (!waitFor(fd, POLLIN, deadline))
                return false;
        } else if (errno != EINTR)
            return false;
    }
    return answer == kRunningCopyAnswer;
}

namespace {

// One connection of a second start: its bytes until the request line has come whole.
class Connection : public QObject
{
public:
    Connection(int fd, const std::function<void()> &requested, QObject *parent)
        : QObject(parent)
        , m_fd(fd)
        , m_requested(requested)
        , m_readable(fd, QSocketNotifier::Read, this)
    {
        connect(&m_readable, &QSocketNotifier::activated, this,
            [this] { RunGuarded([this] { read(); }); });
    }

    // The request may be there already.
    void read()
    {
        if (m_done)
            return;
        for (;;) {
            char bytes[kLongestRunningCopyRequest + 1];
            const ssize_t got = ::recv(m_fd.get(), bytes, sizeof bytes, 0);
            if (got > 0) {
                m_received.append(bytes, got);
                // A longer line is no request of ours: hung up on, unread and unanswered.
                if (m_received.size() > kLongestRunningCopyRequest)
                    return hangUp();
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            const bool ended = got == 0 || errno != EAGAIN;
            const qsizetype end = m_received.indexOf('\n');
            if (end >= 0) {
                if (m_received.left(end + 1) == kRunningCopyRequest) {
                    const std::size_t size = sizeof kRunningCopyAnswer - 1;
                    ::send(m_fd.get(), kRunningCopyAnswer, size, MSG_NOSIGNAL);
                    m_requested();
                }
                return hangUp();
            }
            if (ended)
                return hangUp();
            return; // more to come
        }
    }

private:
    void hangUp()
    {
        m_done = true;
        m_readable.setEnabled(false);
        deleteLater();
    }

    Descriptor m_fd;
    const std::function<void()> &m_requested;
    QSocketNotifier m_readable;
    QByteArray m_received;
    bool m_done = false;
};

} // namespace

struct RunningCopyServer::Listener::Platform
{
    std::unique_ptr<Descriptor> socket;
    QByteArray path; // removed when the listener goes, as Qt's local server removes it
    QSocketNotifier *incoming = nullptr; // a child of the listener
};

RunningCopyServer::Listener::Listener(QString name, std::function<void()> requested)
    : m_name(std::move(name))
    , m_requested(std::move(requested))
    , m_platform(std::make_unique<Platform>())
{
}

RunningCopyServer::Listener::~Listener()
{
    // The notifier before the socket it watches.
    delete m_platform->incoming;
    if (m_platform->socket)
        ::unlink(m_platform->path.constData());
}

bool RunningCopyServer::Listener::listen()
{
    const QByteArray path = socketPath(m_name);
    // The caller holds the folder's lock, so whatever is left under the name is a socket of
    // a copy that is gone (killed, crashed) or no socket at all: it is taken away, never
    // followed.
    ::unlink(path.constData());
    // Made in a private folder beside the name, given only to this user and then renamed
    // into place, so that nobody else can connect in between and the rename replaces
    // whatever came under the name meanwhile, never writing through it. The folder's name
    // is shorter than the socket's, so that a name that fits a socket address still does
    // inside it.
    QByteArray folder = path.left(path.lastIndexOf('/') + 1) + "kalvix-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return false;
    const QByteArray made = folder + "/s";
    sockaddr_un address {};
    auto socket = std::make_unique<Descriptor>(newSocket());
    const bool listening = addressOf(made, address) && socket->get() >= 0
        && ::bind(socket->get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        && ::listen(socket->get(), 50) == 0 && ::chmod(made.constData(), S_IRWXU) == 0
        && ::rename(made.constData(), path.constData()) == 0;
    ::unlink(made.constData());
    ::rmdir(folder.constData());
    if (!listening)
        return false;
    m_platform->path = path;
    m_platform->incoming = new QSocketNotifier(socket->get(), QSocketNotifier::Read, this);
    const int listener = socket->get();
    m_platform->socket = std::move(socket);
    connect(m_platform->incoming, &QSocketNotifier::activated, this, [this, listener] {
        RunGuarded([this, listener] {
            for (;;) {
                const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd < 0) {
                    if (errno == EINTR || errno == ECONNABORTED)
                        continue;
                    return;
                }
                (new Connection(fd, m_requested, this))->read();
            }
        });
    });
    return true;
}

} // namespace kalvix
