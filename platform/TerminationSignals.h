#pragma once

// A close requested from outside closes the program as its close button does, so that the
// close query and the saves run. What requests it is the platform's (one file each): on
// POSIX systems SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in the terminal), whose
// handler only writes the signal's number to a pipe that the event loop watches; a second
// signal while closing ends the program at once. On Windows the end of the session (a
// log-off or a shut-down, through Qt's session manager).

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kalvix {

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Starts listening; the destructor stops (and puts the default signal handlers back).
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
    // What tells the program to close: the platform's, set up by the constructor and taken
    // down by the destructor of the platform's file.
    struct Listener;

    // The close itself, the same on every platform.
    void requestClose();
    void closeStep();

    std::unique_ptr<Listener> m_listener;
    QPointer<QWidget> m_window;
    std::function<bool()> m_startedUp;
    bool m_closing = false;
};

} // namespace kalvix
