#pragma once

// What both start-up probes print once their window is up: the wall-clock time in
// nanoseconds (the script subtracts the time it started the process) and the peak
// resident memory in KiB.

#include <QFile>

#include <cstdio>
#include <ctime>

inline void PrintStartupProbe()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    long peakKib = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                peakKib = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    std::printf(
        "%lld %ld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, peakKib);
    std::fflush(stdout);
}
