// A walk over 100,000 working days (Saturdays, Sundays and holidays left out) with a year
// file for every year it crosses, against a loop that does nothing but the file work the
// walk cannot avoid: for every month entered, test that the year file exists and read it.
// The walk should stay within twice the time of those reads.
//
//   bench_calendar_walk --benchmark_min_time=2

#include "zuCalend.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using kalvix::DayCountFlag;
using kalvix::DayCountFlags;

constexpr int kFirstYear = 2000;
constexpr int kLastYear = 2500; // 100,000 working days from 2000 end around 2400
constexpr std::int32_t kWorkingDays = 100000;
const DayCountFlags kFlags = DayCountFlags(DayCountFlag::ExcludeSaturdays)
    | DayCountFlag::ExcludeSundays | DayCountFlag::ExcludeHolidays;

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

std::unique_ptr<kalvix::zuCalendar> calendar()
{
    auto result = std::make_unique<kalvix::zuCalendar>();
    result->setHolidayYesAutoSaveToFile(false);
    result->setHolidayNameDirDays(files().directory());
    result->setShownDate(kFirstYear + 100, 6, 15); // the date the walk puts back
    result->LoadHolidays();
    return result;
}

// The months a walk from 1 January 2000 enters, in order: the start month, every month up
// to the result's, and the shown month it returns to.
std::vector<QDate> monthsEntered()
{
    auto walker = calendar();
    std::vector<QDate> months;
    QObject::connect(
        walker.get(), &kalvix::TCalendar::OnChange, [&] { months.push_back(walker->ShownDate()); });
    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
    if (!walker->StepCountedDaysForward(kFlags, kFirstYear, 1, 1, y, m, d, kWorkingDays)
        || y > kLastYear)
        std::abort();
    return months;
}

void BM_StepCountedDaysForward(benchmark::State &state)
{
    auto walker = calendar();
    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
    for (auto _ : state) {
        walker->StepCountedDaysForward(kFlags, kFirstYear, 1, 1, y, m, d, kWorkingDays);
        benchmark::DoNotOptimize(d);
    }
    state.counters["months"] = double(monthsEntered().size());
    state.SetLabel(QDate(y, m, d).toString(Qt::ISODate).toStdString());
}

void BM_FileReadsOnly(benchmark::State &state)
{
    const std::vector<QDate> months = monthsEntered();
    const QString directory = files().directory();
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const QDate &month : months) {
            const QString path = directory + QStringLiteral("YE") + QString::number(month.year())
                + QStringLiteral(".czu");
            if (!QFileInfo::exists(path))
                continue;
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["months"] = double(months.size());
}

BENCHMARK(BM_StepCountedDaysForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileReadsOnly)->Unit(benchmark::kMillisecond);

} // namespace
