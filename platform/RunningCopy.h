#pragma once

// The running copy brought forward by a second start.
//
// A second start on a data folder that a live copy holds would only say so in a box, with
// the running window perhaps hidden behind others. Instead it asks the running copy, over a
// local socket, to show, raise and activate its window, and ends quietly when it answered.
// The socket's name is derived from the user and the data folder, so that neither another
// user nor a copy on another folder is ever asked.

#include <QObject>
#include <QString>

#include <functional>

class QThread;

namespace kalvix {

// The local socket name of the copy that runs on dataDir for this user: on Unix a full path
// in the user's runtime folder (a bare name would go to /tmp, shared by every user); on
// Windows a pipe name, which the user's home folder in its hash keeps apart per user.
QString RunningCopySocketName(const QString &dataDir);
// The platform's part of it (RunningCopy_posix.cpp, RunningCopy_win.cpp): where the socket
// named name ("kalvix-" and a hash) is made.
QString LocalSocketName(const QString &name);

// Asks the copy that runs on dataDir to bring its window forward. True when it answered
// within answerMs of being asked; false when it did not (a copy that is stopped, or busy
// beyond the time) or when no listener came up within listenerMs. The holder of the lock
// listens a moment after taking it, a moment that a loaded machine can stretch past a
// second, hence the longer wait for the listener. Writes nothing. Blocks, for at most
// listenerMs + answerMs.
bool AskRunningCopyToComeForward(
    const QString &dataDir, int answerMs = 1000, int listenerMs = 5000);

// The running copy's side: listens on the data folder's name and, when a second start asks,
// runs what brings its window forward (the window's layer says what that is). Only the copy
// that holds the folder's lock listens.
//
// The listener has a thread of its own, so that a copy still building its window (two starts
// at once, a slow machine) answers at once; the window then comes forward on the window's
// thread as soon as its event loop runs. A stopped or killed copy answers nothing, and the
// second start gets its box.
class RunningCopyServer : public QObject
{
    Q_OBJECT

public:
    // comeForward runs on this object's thread for each request, after the answer went back.
    RunningCopyServer(
        const QString &dataDir, std::function<void()> comeForward, QObject *parent = nullptr);
    ~RunningCopyServer() override;

    // Starts listening; false when the name cannot be taken (the second start then gets the
    // box, as without this).
    bool listen();
    // The same, without waiting for the listener's thread: the start goes on building its
    // window meanwhile. A second start that comes first waits for the listener as it waits
    // for any copy still starting, and a name that cannot be taken means the box, as above.
    void startListening();

private:
    class Listener;

    QString m_name;
    std::function<void()> m_comeForward;
    QThread *m_thread = nullptr;
    Listener *m_listener = nullptr;
};

} // namespace kalvix
