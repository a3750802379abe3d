#pragma once

// What both platforms' running copies share: the request and its answer, and the listener
// that lives on the server's thread (RunningCopy_posix.cpp: a Unix socket watched with
// QtCore's socket notifiers; RunningCopy_win.cpp: Qt Network's local server, a named pipe).
// Copies of different builds find each other as long as the place and these bytes stay.

#include "RunningCopy.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kalvix {

// The request and its answer, one short line each.
inline constexpr char kRunningCopyRequest[] = "show\n";
inline constexpr char kRunningCopyAnswer[] = "shown\n";
// A request longer than this is no request of ours: the connection is dropped unread.
inline constexpr qint64 kLongestRunningCopyRequest = 64;
// How long a second start waits before it looks for the listener again.
inline constexpr int kRunningCopyRetryMs = 20;

// Lives on the server's thread: the listening socket, its connections and the one request
// each may carry. Calls requested (on that thread) for each request it answered.
class RunningCopyServer::Listener : public QObject
{
public:
    Listener(QString name, std::function<void()> requested);
    ~Listener() override;

    // Takes the name over from a copy that is gone (the caller holds the folder's lock) and
    // listens on it.
    bool listen();

private:
    struct Platform;

    QString m_name;
    std::function<void()> m_requested;
    std::unique_ptr<Platform> m_platform;
};

} // namespace kalvix
