#pragma once

// A data folder that stops answering, as the tests play it without a network: a job queued
// first on the data folder's thread (FolderThread) holds that thread until the test lets the
// folder answer again. Every job given meanwhile waits behind it, as behind a read that
// hangs on a share, and its caller goes on without it. Header only, and the folder's thread
// is a parameter, since this room knows no part of the program: a test names it once,
//     using StoppedFolder = kalvix::testing::StoppedFolderOf<kalvix::FolderThread>;

#include <QCoreApplication>

#include <chrono>
#include <future>

namespace kalvix::testing {

template <class Folder> class StoppedFolderOf
{
public:
    StoppedFolderOf()
        : m_back(m_promise.get_future().share())
    {
        Folder::instance().run(
            [back = m_back] { back.wait(); }, {}, nullptr, std::chrono::milliseconds(0));
    }
    ~StoppedFolderOf() { answer(); }
    StoppedFolderOf(const StoppedFolderOf &) = delete;
    StoppedFolderOf &operator=(const StoppedFolderOf &) = delete;

    // The folder answers again: the jobs held back run, and the results of those whose
    // callers went on are handed over. True when they all ended.
    bool answer()
    {
        if (!m_answered) {
            m_answered = true;
            m_promise.set_value();
        }
        const bool idle = Folder::instance().waitForIdle(std::chrono::seconds(10));
        QCoreApplication::processEvents();
        return idle;
    }

private:
    std::promise<void> m_promise;
    std::shared_future<void> m_back;
    bool m_answered = false;
};

} // namespace kalvix::testing
