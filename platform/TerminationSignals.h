#pragma once

// SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in the terminal) close the program as
// its close button does, so that the close query and the saves run. The signal handler only
// writes the signal's number to a pipe; the event loop watches the pipe and does the rest.
// A second signal while closing ends the program at once.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QSocketNotifier;

namespace kalvix {

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers; the destructor puts the default ones back.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // The window a signal closes, and whether its start-up has run to its end: a close
    // waits for that, so that the settings it writes are the ones the start-up read. Until
    // there is a window, a signal closes the open boxes.
    void setMainWindow(QWidget *window, std::function<bool()> startedUp)
    {
        m_window = window;
        m_startedUp = std::move(startedUp);
    }

private:
    void signalArrived();
    void closeStep();

    int m_pipe[2] = { -1, -1 };
    QSocketNotifier *m_notifier = nullptr;
    QPointer<QWidget> m_window;
    std::function<bool()> m_startedUp;
    bool m_closing = false;
};

} // namespace kalvix
