#pragma once

// Length of service as a personnel department writes it into official papers, by the rules
// for counting insurance service for benefits: periods are counted in calendar order, every
// 30 days make a month and every 12 months a year.
//
// This figure stands beside the protocol's own totals (ProtocolTotals), never in their
// place: those follow the page's long-standing 30-day arithmetic line by line, this one
// measures every period against the calendar first and converts only the sum.
//
//   01.01.2001-31.12.2001 is 1 year (the protocol's totals show 1/0/1);
//   +1 year, -half a year, +1 year counted one and a half times is 2/0/0.
//
// A stretch of time counts once: added periods that share at least one day (a main and a
// part-time job held at once) are merged into the stretch they cover together, and that
// stretch is measured once; periods that only touch (31.12 and 01.01) are measured each on
// its own. 01.01.2020-31.12.2020 with 01.06.2020-31.05.2021 is 1 year 5 months, not 2 years.
//
// Sums are carried in days of a 30-day month (Y * 360 + M * 30 + D), in 64 bits: no
// protocol the page can hold comes near their range.

#include "ProtocolLines.h"

#include <cstdint>
#include <span>
#include <string>

namespace kalvix {

// A period's length in calendar order: whole years from the start date while they end no
// later than the end date, then whole months, then the days left, both ends counted.
struct CalendarLength
{
    std::int32_t years = 0;
    std::int32_t months = 0; // 0..11
    std::int32_t days = 0; // 0..30

    friend bool operator==(const CalendarLength &, const CalendarLength &) = default;
};

// A month from day d runs up to the day before day d of the next month; where the next
// month has no day d, it runs to that month's end (31.01-28.02.2021 is one month, and so is
// 30.01-28.02.2021; 30.01-27.02.2021 is 29 days). Months and years are all counted from the
// start date's own day: after 31.01 the months end on 28.02, 30.03, 30.04, ...
// Preconditions: both dates valid (CheckDate), start not after end; any year 0..65535, the
// calendar being the proleptic Gregorian one.
CalendarLength MeasureInCalendarOrder(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2);

// Y * 360 + M * 30 + D.
std::int64_t ThirtyDayMonthDays(CalendarLength length);

// One and a half times days, a half rounded up (away from zero): 5 -> 8, -5 -> -8.
std::int64_t OneAndAHalfTimes(std::int64_t days);

// The official sums over a protocol, in days of 30-day months; negative when more was
// subtracted than added.
struct OfficialService
{
    // "Стаж по правилам". The "Год за полтора" periods are merged among themselves and count
    // one and a half times; the ordinary ones are merged among themselves and then cut
    // around them, since a day of the one-and-a-half kind is counted as such whatever else
    // was worked on it; each piece left is measured on its own.
    std::int64_t days = 0;
    // The temporary-disability benefit knows no one-and-a-half coefficient: every added
    // period is merged with every other it shares a day with, whatever its kind.
    std::int64_t sickPayDays = 0;
};

// Reads the lines as the protocol's totals read them: lines of an earlier result block and
// lines that are no readable period (error-marked ones too) take no part. A subtracted
// period is measured on its own and taken off (with its coefficient, from days), as the
// clerk entered it. Windows-1251. Time O(n log n) in the number of periods.
OfficialService OfficialServiceOf(std::span<const std::string> lines);

// "2 г. 0 мес. 0 дн."; a negative sum as its magnitude with a leading "-". Windows-1251.
std::string OfficialLengthText(std::int64_t days);

// Temporary-disability benefit by insurance service (Federal Law 255-FZ, article 7):
// 60 below 5 years, 80 from 5 to below 8 years, 100 from 8 years. Below zero: 60.
int SickPayPercent(std::int64_t days);

// Under six months of insurance service (below 180 days of 30-day months, zero and less
// included) the benefit is no percentage of earnings: for a full calendar month it is at
// most the minimum wage (255-FZ art. 7(6)). Exactly 6 months is 60 %.
bool SickPayLimitedToMinimumWage(std::int64_t days);

// What the page shows for the benefit: "60 %", "80 %", "100 %", or under six months
// "не выше МРОТ" (not above the minimum wage). Windows-1251.
std::string SickPayFigureText(std::int64_t days);

} // namespace kalvix
