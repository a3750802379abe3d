// AddDays, SubtractDays and DaysBetween against the same computation with std::chrono
// (sys_days + year_month_day), for N = 10, 10,000 and 1,000,000 days. After the usual
// table it prints the ratios the library is held to: each operation within 2x of
// std::chrono at every N, and N = 1,000,000 no slower than 2x N = 10.

#include "__Date.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace chr = std::chrono;

const std::vector<std::int32_t> kDistances = { 10, 10000, 1000000 };

struct Ymd
{
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
};

chr::year_month_day toChrono(const Ymd &d)
{
    return { chr::year(d.year), chr::month(d.month), chr::day(d.day) };
}

Ymd fromChrono(const chr::year_month_day &d)
{
    return { static_cast<std::uint16_t>(static_cast<int>(d.year())),
        static_cast<std::uint16_t>(static_cast<unsigned>(d.month())),
        static_cast<std::uint16_t>(static_cast<unsigned>(d.day())) };
}

// 4096 random dates of 1900..2100, and the same dates moved on by `shift` days, so that
// every operation's dates stay in those years whatever N is.
std::vector<Ymd> sampleDates(std::int32_t shift)
{
    std::mt19937 rng(1583);
    const auto first = chr::sys_days(chr::year(1900) / 1 / 1).time_since_epoch().count();
    const auto last = chr::sys_days(chr::year(2100) / 12 / 31).time_since_epoch().count();
    std::uniform_int_distribution<long> pick(first, last);
    std::vector<Ymd> dates(4096);
    for (Ymd &d : dates)
        d = fromChrono(chr::year_month_day(chr::sys_days(chr::days(pick(rng) + shift))));
    return dates;
}

constexpr std::size_t kMask = 4095;

// ---------------------------------------------------------------------------------------

void addDaysKalvix(benchmark::State &state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::vector<Ymd> starts = sampleDates(0);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd &s = starts[i++ & kMask];
        Ymd r {};
        const bool ok = kalvix::AddDays(s.year, s.month, s.day, n, r.year, r.month, r.day);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}

void addDaysChrono(benchmark::State &state)
{
    const chr::days n { state.range(0) };
    const std::vector<Ymd> starts = sampleDates(0);
    std::size_t i = 0;
    for (auto _ : state) {
        const chr::year_month_day s = toChrono(starts[i++ & kMask]);
        const bool ok = s.ok();
        Ymd r {};
        if (ok)
            r = fromChrono(chr::year_month_day(chr::sys_days(s) + n));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}

void subtractDaysKalvix(benchmark::State &state)
{
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::vector<Ymd> starts = sampleDates(n);
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd &s = starts[i++ & kMask];
        Ymd r {};
        const bool ok = kalvix::SubtractDays(s.year, s.month, s.day, n, r.year, r.month, r.day);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}

void subtractDaysChrono(benchmark::State &state)
{
    const chr::days n { state.range(0) };
    const std::vector<Ymd> starts = sampleDates(static_cast<std::int32_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const chr::year_month_day s = toChrono(starts[i++ & kMask]);
        const bool ok = s.ok();
        Ymd r {};
        if (ok)
            r = fromChrono(chr::year_month_day(chr::sys_days(s) - n));
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(r);
    }
}

void daysBetweenKalvix(benchmark::State &state)
{
    const std::vector<Ymd> firsts = sampleDates(0);
    const std::vector<Ymd> seconds = sampleDates(static_cast<std::int32_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Ymd &a = firsts[i & kMask];
        const Ymd &b = seconds[i++ & kMask];
        std::int32_t count = 0;
        const bool ok = kalvix::DaysBetween(a.year, a.month, a.day, b.year, b.month, b.day, count);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(count);
    }
}

void daysBetweenChrono(benchmark::State &state)
{
    const std::vector<Ymd> firsts = sampleDates(0);
    const std::vector<Ymd> seconds = sampleDates(static_cast<std::int32_t>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const chr::year_month_day a = toChrono(firsts[i & kMask]);
        const chr::year_month_day b = toChrono(seconds[i++ & kMask]);
        const bool ok = a.ok() && b.ok();
        std::int32_t count = 0;
        if (ok)
            count = static_cast<std::int32_t>((chr::sys_days(b) - chr::sys_days(a)).count());
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(count);
    }
}

// ---------------------------------------------------------------------------------------

struct Operation
{
    const char *name;
    void (*kalvix)(benchmark::State &);
    void (*chrono)(benchmark::State &);
};

const Operation kOperations[] = {
    { "AddDays", addDaysKalvix, addDaysChrono },
    { "SubtractDays", subtractDaysKalvix, subtractDaysChrono },
    { "DaysBetween", daysBetweenKalvix, daysBetweenChrono },
};

std::string benchmarkName(const char *operation, const char *side, std::int32_t n)
{
    return std::string(operation) + "/" + side + "/" + std::to_string(n);
}

// The console table, then the ratios from the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Plain text: the output is meant to be read in logs and pasted into notes.
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // With repetitions the mean stands for the benchmark; without, the one run.
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if ((single || mean) && !run.error_occurred)
                m_nanoseconds[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nkalvix / std::chrono (target <= 2.00):\n");
        for (const Operation &op : kOperations) {
            for (std::int32_t n : kDistances) {
                report(op.name, "kalvix", n, op.name, "chrono", n, std::to_string(n));
            }
        }
        std::printf("\nN = 1000000 / N = 10 (target <= 2.00):\n");
        for (const Operation &op : kOperations) {
            for (const char *side : { "kalvix", "chrono" })
                report(op.name, side, 1000000, op.name, side, 10, side);
        }
    }

private:
    void report(const char *opA, const char *sideA, std::int32_t nA, const char *opB,
        const char *sideB, std::int32_t nB, const std::string &label)
    {
        const auto a = m_nanoseconds.find(benchmarkName(opA, sideA, nA));
        const auto b = m_nanoseconds.find(benchmarkName(opB, sideB, nB));
        if (a == m_nanoseconds.end() || b == m_nanoseconds.end() || b->second <= 0)
            return; // filtered out of this run
        const double ratio = a->second / b->second;
        std::printf(
            "  %-14s %-8s %6.2f  %s\n", opA, label.c_str(), ratio, ratio <= 2.0 ? "ok" : "MISSED");
    }

    std::map<std::string, double> m_nanoseconds;
};

} // namespace

int main(int argc, char **argv)
{
    for (const Operation &op : kOperations) {
        for (std::int32_t n : kDistances) {
            // Side by side for each N; the argument completes the name (AddDays/kalvix/10).
            benchmark::RegisterBenchmark((std::string(op.name) + "/kalvix").c_str(), op.kalvix)
                ->Arg(n);
            benchmark::RegisterBenchmark((std::string(op.name) + "/chrono").c_str(), op.chrono)
                ->Arg(n);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
