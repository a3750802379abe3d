#pragma once

// A close requested from outside closes the program as its close button does, so that the
// close query and the saves run; but no box is shown from then on, since no one may be
// there to answer it before the system ends the process: what a box would have said goes
// to the standard error stream. What requests it is the platform's (one file each): on
// POSIX systems SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C in the terminal), whose
// handler only writes the signal's number to a pipe that the event loop watches; on
// Windows the end of the session (a log-off or a shut-down, through Qt's session manager).
// Requests within 2 seconds of the first are the same request (a logout sends SIGTERM and
// SIGHUP together); a later one while closing ends the program at once, giving the lock
// back first. The signal handlers stay in place until the program has ended: a signal
// during the teardown must not end it by the default action, halfway through its saves.

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>

namespace kalvix {

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Requests this long after the first one of a close end the program at once.
    static constexpr qint64 kSameRequestMs = 2000;

    // Starts listening. Signal handlers stay installed; after the destructor they do
    // nothing.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // The program's boxes, which the window's layer shows; this one knows none of them.
    struct Boxes
    {
        // While true, no box is shown: what it would say goes to the standard error stream,
        // and it is answered as if it had been closed.
        std::function<void(bool toStandardError)> setToStandardError;
        // Closes the topmost open box as its close button would; false when none is open.
        // The box's own event loop ends at its next turn.
        std::function<bool()> closeTop;
        // Closes every open box at once, for an end after which the event loop gets no
        // later turn.
        std::function<void()> closeAllNow;
    };
    void setBoxes(Boxes boxes) { m_boxes = std::move(boxes); }

    // The window a request closes, as the window's layer gives it.
    struct Window
    {
        std::function<bool()> isOpen; // shown, and not yet destroyed
        std::function<void()> close; // as its close button does; it may refuse
        // Whether its start-up has run to its end: a close waits for that, so that the
        // settings it writes are the ones the start-up read.
        std::function<bool()> startedUp;
    };
    // Until there is a window, a request closes the open boxes. A request that came before
    // the window was set closes the window as soon as it is.
    void setMainWindow(Window window);
    // Runs before the program ends at once on a later request: gives the lock back.
    void setBeforeHardEnd(std::function<void()> beforeHardEnd)
    {
        m_beforeHardEnd = std::move(beforeHardEnd);
    }
    // How the program ends at once, with 128 + the signal's number; std::_Exit unless a
    // test sets its own.
    void setHardEnd(std::function<void(int status)> hardEnd) { m_hardEnd = std::move(hardEnd); }

private:
    // What tells the program to close: the platform's, set up by the constructor and taken
    // down by the destructor of the platform's file.
    struct Listener;

    // The close itself, the same on every platform: number is the signal's (SIGTERM for
    // the end of a Windows session).
    void requestClose(int number);
    void closeStep();
    void endClosing();

    bool windowOpen() const { return m_window.isOpen && m_window.isOpen(); }

    std::unique_ptr<Listener> m_listener;
    Boxes m_boxes;
    Window m_window;
    std::function<void()> m_beforeHardEnd;
    std::function<void(int status)> m_hardEnd;
    bool m_closing = false;
    bool m_windowSet = false;
    QElapsedTimer m_firstSignal;
};

} // namespace kalvix
