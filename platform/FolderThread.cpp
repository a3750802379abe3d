#include "FolderThread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kalvix {

namespace {

using Clock = std::chrono::steady_clock;

// One job's hand-over between the thread that gave it and the folder's thread.
struct Ticket
{
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    bool late = false; // the caller went on without it: done goes through the event loop
    std::function<void()> done;
    QPointer<QObject> context;
};

struct Item
{
    std::function<void()> job;
    std::shared_ptr<Ticket> ticket;
};

} // namespace

struct FolderThread::State
{
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Item> queue;
    bool running = false;
    Clock::time_point runningSince;
    // Jobs whose callers went on without them, not ended yet.
    int lateJobs = 0;
    // A caller answered without the folder (tellNotAnswering): it is said not to answer
    // until the queue is empty.
    bool toldSilent = false;
    std::thread thread;

    bool idle() const { return queue.empty() && !running; }

    void work()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return !queue.empty(); });
            Item item = std::move(queue.front());
            queue.pop_front();
            running = true;
            runningSince = Clock::now();
            lock.unlock();
            try {
                item.job();
            } catch (...) {
                // A job hands its errors over through its results; one that throws all the
                // same ends here rather than with the program.
            }
            bool wasLate = false;
            {
                std::lock_guard ticketLock(item.ticket->mutex);
                item.ticket->finished = true;
                wasLate = item.ticket->late;
                if (wasLate)
                    handOver(item.ticket);
            }
            item.ticket->ended.notify_all();
            lock.lock();
            if (wasLate)
                --lateJobs;
            running = false;
            changed.notify_all();
        }
    }

    // A late job's done runs on its context's thread; the application object lives there
    // (the window's thread) and lasts longer than any window.
    static void handOver(const std::shared_ptr<Ticket> &ticket)
    {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application,
            [ticket] {
                if (ticket->context && ticket->done)
                    ticket->done();
            },
            Qt::QueuedConnection);
    }
};

FolderThread::FolderThread(QObject *parent)
    : QObject(parent)
    , m_state(std::make_shared<State>())
{
    // The worker keeps the state alive: a thread abandoned on a share that never answers
    // again still finds its queue and its mutex.
    m_state->thread = std::thread([state = m_state] { state->work(); });

    // While a job is late, the window's thread looks now and then whether the folder has
    // kept it past the silence, and whether it answers again.
    auto *watch = new QTimer(this);
    watch->setInterval(200);
    connect(watch, &QTimer::timeout, this, [this, watch] {
        bool idle = false;
        bool longRunning = false;
        {
            std::lock_guard lock(m_state->mutex);
            idle = m_state->idle();
            if (idle)
                m_state->toldSilent = false;
            longRunning = (m_state->running && Clock::now() - m_state->runningSince >= kSilence)
                || m_state->toldSilent;
        }
        if (longRunning != m_silent) {
            m_silent = longRunning;
            emit answeringChanged(!m_silent);
        }
        if (idle)
            watch->stop();
    });
    m_watch = watch;
}

FolderThread::~FolderThread()
{
    // Jobs given are finished (a save the close gave is written); a folder that does not
    // answer within a few seconds is not waited for longer: the caller that cared has
    // already kept what it could not save.
    waitForIdle(std::chrono::milliseconds(3000));
    // The thread is not ended but left to the end of the process, waiting for a job that
    // never comes (or held by a share that does not answer). Its jobs use Qt's files (a
    // QSaveFile is a QObject), so Qt adopts it, and on Windows Qt cleans up after an adopted
    // thread that ends from a watcher thread of its own, which crashed the program when that
    // happened while the application was going.
    m_state->thread.detach();
}

FolderThread &FolderThread::instance()
{
    static QPointer<FolderThread> shared;
    if (!shared)
        shared = new FolderThread(QCoreApplication::instance());
    return *shared;
}

bool FolderThread::run(std::function<void()> job, std::function<void()> done, QObject *context,
    std::chrono::milliseconds patience)
{
    auto ticket = std::make_shared<Ticket>();
    ticket->done = std::move(done);
    ticket->context = context;
    {
        std::lock_guard lock(m_state->mutex);
        // Behind a job that is late already nothing can end in time: the caller goes on at
        // once instead of waiting its patience out behind it.
        if (m_state->lateJobs > 0)
            patience = std::chrono::milliseconds(0);
        m_state->queue.push_back({ std::move(job), ticket });
    }
    m_state->changed.notify_all();

    std::unique_lock ticketLock(ticket->mutex);
    if (ticket->ended.wait_for(ticketLock, patience, [&] { return ticket->finished; })) {
        ticketLock.unlock();
        if (ticket->done)
            ticket->done();
        return true;
    }
    ticket->late = true;
    {
        // Counted while the ticket is held, so that the worker, which looks at late under
        // the same lock, never takes one off before it was put on.
        std::lock_guard lock(m_state->mutex);
        ++m_state->lateJobs;
    }
    ticketLock.unlock();
    m_watch->start();
    return false;
}

bool FolderThread::isAnswering() const
{
    return !m_silent;
}

bool FolderThread::isBusy() const
{
    std::lock_guard lock(m_state->mutex);
    return !m_state->idle();
}

bool FolderThread::isLate() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->lateJobs > 0;
}

void FolderThread::tellNotAnswering()
{
    {
        std::lock_guard lock(m_state->mutex);
        // With nothing left in the queue the folder has answered meanwhile: the words show
        // until the watch's next look all the same, since the caller's answer did not wait
        // for it.
        if (!m_state->idle())
            m_state->toldSilent = true;
    }
    if (!m_silent) {
        m_silent = true;
        emit answeringChanged(false);
    }
    m_watch->start();
}

bool FolderThread::waitForIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, timeout, [this] { return m_state->idle(); });
}

} // namespace kalvix
