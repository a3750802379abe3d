#pragma once

// The one thread that touches the data folder, so that the window never waits on it.
//
// A folder on a network share can stop answering: a server that is restarted, a cable that
// is pulled, an SMB or NFS hard mount that retries for minutes. A read or a write then
// blocks in the system for as long as the share stays away, and on the window's thread that
// would leave the window unpainted and deaf. So every read and write of the data folder is a
// job run here. The caller waits for it only a short while: a share that answers answers in
// that time, and the caller goes on exactly as if it had done the work itself. A job that
// takes longer goes on running here, and its completion is handed to the caller's thread
// when it ends; meanwhile the caller keeps its changes in memory and tells the user.
//
// Jobs run one at a time, in the order they came: a save is never overtaken by a later
// read of the same file.

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace kalvix {

class FolderThread : public QObject
{
    Q_OBJECT

public:
    // How long a caller waits for a job before it goes on without it: long enough for any
    // share that answers, short enough not to be felt.
    static constexpr std::chrono::milliseconds kPatience { 300 };
    // How long the folder may keep a job before the window says it does not answer.
    static constexpr std::chrono::milliseconds kSilence { 2000 };

    explicit FolderThread(QObject *parent = nullptr);
    // Waits a few seconds for the jobs given, if any (a folder that never answers again is
    // not waited for longer). The thread itself is left to the end of the process.
    ~FolderThread() override;

    // The program's one folder thread, made at its first use.
    static FolderThread &instance();

    // Runs job here. When it ends within patience, done runs on the calling thread before
    // run returns, and run returns true. Otherwise run returns false at once after the
    // patience, and done runs later on the application's thread (through its event loop, so
    // not once that loop has ended), unless context is gone by then. Behind a job that is
    // late already, run does not wait at all. job must not touch what the caller may change
    // meanwhile: it works on copies, and done hands its results over. Neither may throw.
    // Called on the application's thread only.
    bool run(std::function<void()> job, std::function<void()> done, QObject *context,
        std::chrono::milliseconds patience = kPatience);

    // True while no job has been running longer than kSilence.
    bool isAnswering() const;
    // True while a job is queued or running.
    bool isBusy() const;
    // True while a job that its caller went on without is queued or running: a job given
    // now waits behind it, so a caller that can do without its answer need not wait at all.
    bool isLate() const;

    // A caller that went on without a late job and answered the user from what it read
    // before says so: the folder is said not to answer at once, not only after kSilence, and
    // to answer again once the jobs given so far have ended. An answer given from an earlier
    // read must never look like one from the folder as it is now.
    void tellNotAnswering();

    // Waits up to timeout for every job given so far to end; true when they did.
    bool waitForIdle(std::chrono::milliseconds timeout);

signals:
    // From the thread the object lives in: the folder stopped answering (a job has run for
    // kSilence), or it answers again (the last late job ended).
    void answeringChanged(bool answering);

private:
    struct State;
    std::shared_ptr<State> m_state;
    QTimer *m_watch = nullptr;
    bool m_silent = false;
};

} // namespace kalvix
