#pragma once

// What both start-up probes print once their window is up: the wall-clock time in
// nanoseconds (the script subtracts the time it started the process), the peak resident
// memory in KiB and the nanoseconds the probe spent on preparations of its own before it
// started the program (the script takes them off, since no clerk's start makes them). Each
// probe prints from the event that marks its window up, not from a loop that looks now and
// then, so the figure carries no polling lag.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <functional>

inline long long NowNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

inline void PrintStartupProbe(long long preparationNs = 0)
{
    const long long now = NowNs();
    long peakKib = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peakKib = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    std::printf("%lld %ld %lld\n", now, peakKib, preparationNs);
    std::fflush(stdout);
}

// Calls its probe at the first event of a type for which ready() holds.
class ProbeAtEvent : public QObject
{
public:
    ProbeAtEvent(QEvent::Type type, std::function<bool()> ready, std::function<void()> probe,
        QObject *parent)
        : QObject(parent)
        , m_type(type)
        , m_ready(std::move(ready))
        , m_probe(std::move(probe))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool result = QObject::eventFilter(watched, event);
        if (event->type() == m_type && m_probe && m_ready()) {
            auto probe = std::move(m_probe);
            m_probe = nullptr;
            probe();
        }
        return result;
    }

private:
    QEvent::Type m_type;
    std::function<bool()> m_ready;
    std::function<void()> m_probe;
};

// Runs the event loop until the probe that arm() hooks up is called: then prints and ends
// with 0. A window that is not up within 5 s ends with 1.
inline int RunUntilStartupProbe(
    QCoreApplication &application, const std::function<void(const std::function<void()> &)> &arm)
{
    bool printed = false;
    arm([&printed] {
        if (printed)
            return;
        printed = true;
        PrintStartupProbe();
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(5000, &application, [] { QCoreApplication::exit(1); });
    return application.exec();
}
