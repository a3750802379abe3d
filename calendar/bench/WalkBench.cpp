// A step over 100,000 working days (Saturdays, Sundays and holidays left out) with a year
// file for every year it crosses, against loops that do nothing but file work:
// - BM_FileReadsPerMonth: for every month the step passes, test that its year file exists
//   and read it, the work the month-by-month walk of the grid could not avoid. The step
//   should stay within twice the time of these reads, as the walk had to.
// - BM_FileReadsPerYear: the same once per year, the floor of a step that reads each year
//   file once, as the work calendar does.
//
//   bench_calendar_walk --benchmark_min_time=2

#include "WorkCalendar.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using kalvix::CivilDate;
using kalvix::DayCountFlag;
using kalvix::DayCountFlags;

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2500; // 100,000 working days from 2000 end around 2400
constexpr std::int32_t kWorkingDays = 100000;
const DayCountFlags kFlags = DayCountFlags(DayCountFlag::ExcludeSaturdays)
    | DayCountFlag::ExcludeSundays | DayCountFlag::ExcludeHolidays;
constexpr CivilDate kStart { kFirstYear, 1, 1 };

// Year files as a user's would look: a heading and twelve month lines, a few holidays each.
class YearFiles
{
public:
    YearFiles()
    {
        for (int year = kFirstYear; year <= kLastYear; ++year) {
            std::string text = "Holidays\r\n";
            for (int month = 1; month <= 12; ++month) {
                text += month < 10 ? "0" : "";
                text += std::to_string(month);
                text += ":>";
                for (int day : { 1, 2, 7, 8, 23 }) {
                    if ((day + month + year) % 3 == 0) {
                        text += ' ';
                        text += std::to_string(day);
                    }
                }
                text += "\r\n";
            }
            QFile file(path(year));
            if (!file.open(QIODevice::WriteOnly)
                || file.write(text.data(), qint64(text.size())) != qint64(text.size()))
                std::abort();
        }
    }

    QString directory() const { return m_dir.path() + QStringLiteral("/"); }
    QString path(int year) const
    {
        return directory() + QStringLiteral("YE") + QString::number(year) + QStringLiteral(".czu");
    }

private:
    QTemporaryDir m_dir;
};

YearFiles &files()
{
    static YearFiles instance;
    return instance;
}

kalvix::WorkCalendar workCalendar()
{
    return kalvix::WorkCalendar(kalvix::HolidayYearReader(files().directory(), QString()));
}

// The date the step ends on, once, so that the reads can follow the same years.
CivilDate stepEnd()
{
    const auto end = workCalendar().StepCountedDaysForward(kFlags, kStart, kWorkingDays);
    if (!end || end->Year > kLastYear)
        std::abort();
    return *end;
}

void BM_StepCountedDaysForward(benchmark::State &state)
{
    CivilDate end;
    for (auto _ : state) {
        // A calculation makes its work calendar afresh, so that it reads the files as they
        // are now.
        end = *workCalendar().StepCountedDaysForward(kFlags, kStart, kWorkingDays);
        std::uint16_t day = end.Day;
        benchmark::DoNotOptimize(day);
    }
    state.counters["years"] = double(end.Year - kFirstYear + 1);
    state.SetLabel(QDate(end.Year, end.Month, end.Day).toString(Qt::ISODate).toStdString());
}

// Tests that the year file exists and reads it, once for every entry of years.
qint64 readYearFiles(const std::vector<int> &years)
{
    qint64 bytes = 0;
    for (int year : years) {
        const QString path = files().path(year);
        if (!QFileInfo::exists(path))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return bytes;
}

void BM_FileReadsPerMonth(benchmark::State &state)
{
    const CivilDate end = stepEnd();
    std::vector<int> years;
    for (int year = kFirstYear; year <= end.Year; ++year)
        years.insert(years.end(), year < end.Year ? 12 : end.Month, year);
    for (auto _ : state) {
        qint64 bytes = readYearFiles(years);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["reads"] = double(years.size());
}

void BM_FileReadsPerYear(benchmark::State &state)
{
    const CivilDate end = stepEnd();
    std::vector<int> years;
    for (int year = kFirstYear; year <= end.Year; ++year)
        years.push_back(year);
    for (auto _ : state) {
        qint64 bytes = readYearFiles(years);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["reads"] = double(years.size());
}

BENCHMARK(BM_StepCountedDaysForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileReadsPerMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileReadsPerYear)->Unit(benchmark::kMillisecond);

} // namespace
