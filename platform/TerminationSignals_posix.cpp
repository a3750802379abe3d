#include "TerminationSignals.h"

#include "ErrorGuard.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// POSIX: the signals of a logout, a kill and Ctrl+C. A signal handler may do next to
// nothing, so it writes the signal's number to a pipe, and the event loop reads it.

namespace kalvix {

namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT, SIGHUP };

volatile std::sig_atomic_t g_writeEnd = -1;

extern "C" void onTerminationSignal(int number)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    if (g_writeEnd >= 0) {
        const ssize_t written = ::write(g_writeEnd, &byte, 1);
        static_cast<void>(written); // a full pipe already holds a signal to act on
    }
    errno = savedErrno;
}

} // namespace

struct TerminationSignals::Listener
{
    int pipe[2] = { -1, -1 };
    QSocketNotifier *notifier = nullptr;
};

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
    , m_listener(std::make_unique<Listener>())
{
    int *const ends = m_listener->pipe;
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("no pipe for the termination signals");
        return;
    }
    g_writeEnd = ends[1];
    m_listener->notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(m_listener->notifier, &QSocketNotifier::activated, this, [this] {
        RunGuarded([this] {
            // Signals that came together are one request: a logout sends SIGTERM and SIGHUP at
            // once, and that must close the window as one signal does, saves included.
            unsigned char byte = 0;
            int number = 0;
            while (::read(m_listener->pipe[0], &byte, 1) == 1)
                number = number != 0 ? number : byte;
            if (number != 0)
                requestClose(number);
        });
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // The handlers stay: a signal from here to the end (the year files are saved after the
    // event loop) is the close already under way, and the default action would cut it
    // short, the lock left behind. The pipe stays open too: a handler running on another
    // thread at this moment may still write to it, and a closed descriptor's number may
    // already belong to a file.
    g_writeEnd = -1;
}

} // namespace kalvix
