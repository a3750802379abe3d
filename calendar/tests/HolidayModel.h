#pragma once

// The calendar's counting tests' independent reference: holiday sets kept beside the year
// files they were written to, counted by brute force over QDate's days, and the seven
// counters as one text for the messages.

#include "HolidayYearFile.h"
#include "TestFileSystem.h"
#include "WorkCalendar.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace kalvix::testing {

inline constexpr DayCountFlags kNoFlags {};
inline constexpr DayCountFlags kWeekends
    = DayCountFlags(DayCountFlag::ExcludeSaturdays) | DayCountFlag::ExcludeSundays;

// "WorkDays/Saturdays/Sundays/Holidays/WorkDayHolidays/SaturdayHolidays/SundayHolidays".
inline QString CountsText(const DayKindCounts &c)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
        .arg(c.WorkDays)
        .arg(c.Saturdays)
        .arg(c.Sundays)
        .arg(c.Holidays)
        .arg(c.WorkDayHolidays)
        .arg(c.SaturdayHolidays)
        .arg(c.SundayHolidays);
}

inline QString FlagsText(DayCountFlags flags)
{
    return QStringLiteral("%1%2%3")
        .arg(flags.testFlag(DayCountFlag::ExcludeSaturdays) ? "-sat" : "")
        .arg(flags.testFlag(DayCountFlag::ExcludeSundays) ? "-sun" : "")
        .arg(flags.testFlag(DayCountFlag::ExcludeHolidays) ? "-hol" : "");
}

// The holidays of some years, written to year files in the many forms a reader must
// accept, and counted by brute force over QDate's days.
class HolidayModel
{
public:
    bool isHoliday(const QDate &date) const
    {
        const auto it = m_months.find(date.year() * 100 + date.month());
        return it != m_months.end() && (it->second & HolidayBit(unsigned(date.day())));
    }

    // 1 Monday .. 7 Sunday; 0 for the days before 1583, which have no kind.
    static int kindOf(const QDate &date) { return date.year() < 1583 ? 0 : date.dayOfWeek(); }

    bool counts(DayCountFlags flags, const QDate &date) const
    {
        const int kind = kindOf(date);
        if (kind == 0 || (kind == 6 && flags.testFlag(DayCountFlag::ExcludeSaturdays))
            || (kind == 7 && flags.testFlag(DayCountFlag::ExcludeSundays)))
            return false;
        return !(flags.testFlag(DayCountFlag::ExcludeHolidays) && isHoliday(date));
    }

    DayKindCounts range(const QDate &first, const QDate &last) const
    {
        DayKindCounts c;
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            const int kind = kindOf(d);
            const bool holiday = isHoliday(d);
            if (kind == 0)
                continue;
            (kind <= 5 ? c.WorkDays : kind == 6 ? c.Saturdays : c.Sundays) += 1;
            (kind <= 5          ? c.WorkDayHolidays
                    : kind == 6 ? c.SaturdayHolidays
                                : c.SundayHolidays)
                += holiday;
            c.Holidays += holiday;
        }
        return c;
    }

    QDate step(DayCountFlags flags, const QDate &start, int n, bool forward) const
    {
        int counted = 0;
        for (QDate d = start;; d = d.addDays(forward ? 1 : -1)) {
            if (counts(flags, d) && ++counted == n)
                return d;
        }
    }

    void set(int year, int month, HolidaySet days) { m_months[year * 100 + month] = days; }

    // Random holidays for every month of the years, each year's file in its own shuffled
    // form: month lines in any order, written or hand-made, with junk words, duplicate later
    // lines for a month (never read), comments and mixed line ends. Years listed in
    // withoutFile get no file and no holidays.
    void randomYears(std::mt19937 &random, int firstYear, int lastYear,
        std::initializer_list<int> withoutFile, const QString &dir)
    {
        std::uniform_int_distribution<int> percent(0, 99);
        for (int year = firstYear; year <= lastYear; ++year) {
            if (std::find(withoutFile.begin(), withoutFile.end(), year) != withoutFile.end())
                continue;
            std::vector<int> months { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
            std::shuffle(months.begin(), months.end(), random);
            std::string bytes = "Holidays of the year\r\n";
            const char *ends[] = { "\r\n", "\n", "\r" };
            const char *delimiters[] = { " ", ",", ";", " , ", ";;", ",;" };
            for (int month : months) {
                const int length = QDate(year, month, 1).daysInMonth();
                HolidaySet days = 0;
                for (int day = 1; day <= length; ++day)
                    if (percent(random) < 12)
                        days |= HolidayBit(unsigned(day));
                set(year, month, days);
                std::string line;
                if (percent(random) < 40) {
                    line = FormatMonthLine(std::uint16_t(month), days);
                } else {
                    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a
                    // literal added to a temporary string.
                    line = percent(random) < 50 ? " +" : "";
                    line += std::to_string(month);
                    line += " :>";
                    for (int day = length; day >= 1; --day) {
                        if (!(days & HolidayBit(unsigned(day))))
                            continue;
                        line += delimiters[percent(random) % 6];
                        if (percent(random) < 20) {
                            line += '$';
                            line += QString::number(day, 16).toStdString();
                        } else {
                            line += std::to_string(day);
                        }
                        if (percent(random) < 15)
                            line += std::string(delimiters[percent(random) % 6]) + "x 0 "
                                + std::to_string(length + 1 + percent(random) % 5);
                    }
                }
                bytes += line + ends[percent(random) % 3];
                if (percent(random) < 10)
                    bytes += std::to_string(month) + ":> 1 2 3 4 5 6 7 8 9 10\r\n";
                if (percent(random) < 10)
                    bytes += "; a comment line\r\n";
            }
            WriteBytes(dir + QStringLiteral("YE%1.czu").arg(year), bytes);
        }
    }

private:
    std::map<int, HolidaySet> m_months;
};

} // namespace kalvix::testing
