#include "TerminationSignals.h"

#include "ErrorGuard.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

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

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("no pipe for the termination signals");
        return;
    }
    g_writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this,
        Guarded(this, &TerminationSignals::signalArrived));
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

void TerminationSignals::setMainWindow(QWidget *window, std::function<bool()> startedUp)
{
    m_window = window;
    m_startedUp = std::move(startedUp);
    m_windowSet = true;
    if (m_closing)
        QTimer::singleShot(0, this, Guarded(this, &TerminationSignals::closeStep));
}

void TerminationSignals::signalArrived()
{
    // Signals that came together are one request: a logout sends SIGTERM and SIGHUP at
    // once, and that must close the window as one signal does, saves included.
    unsigned char byte = 0;
    int number = 0;
    while (::read(m_pipe[0], &byte, 1) == 1)
        number = number != 0 ? number : byte;
    if (number == 0)
        return;
    if (m_closing) {
        if (m_firstSignal.elapsed() < kSameRequestMs)
            return; // the same request, already under way
        if (m_beforeHardEnd)
            m_beforeHardEnd();
        if (m_hardEnd)
            m_hardEnd(128 + number);
        else
            std::_Exit(128 + number);
        return;
    }
    m_closing = true;
    m_firstSignal.start();
    SetBoxesToStandardError(true);
    closeStep();
}

// Boxes first: each one is closed as its close button would, and the step comes back
// once the box's own loop has ended, so that the window is closed outside every box.
void TerminationSignals::closeStep()
{
    if (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTimer::singleShot(0, this, Guarded(this, &TerminationSignals::closeStep));
        return;
    }
    if (m_window && m_window->isVisible()) {
        if (m_startedUp && !m_startedUp()) {
            QTimer::singleShot(20, this, Guarded(this, &TerminationSignals::closeStep));
            return;
        }
        m_window->close();
        // A close the window refused leaves the program running: a later signal is a
        // first one again, and the boxes are back.
        if (m_window && m_window->isVisible())
            endClosing();
        return;
    }
    // Before there is a window (a box of the start is open) the close waits for it.
    if (!m_windowSet)
        return;
    endClosing();
}

void TerminationSignals::endClosing()
{
    m_closing = false;
    SetBoxesToStandardError(false);
}

} // namespace kalvix
