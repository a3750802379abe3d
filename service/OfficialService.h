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
    // Every period with its coefficient: "Год за полтора" counts one and a half times.
    std::int64_t days = 0;
    // The same periods each counted once: the temporary-disability benefit knows no
    // one-and-a-half coefficient.
    std::int64_t sickPayDays = 0;
};

// Reads the lines as the protocol's totals read them: lines of an earlier result block and
// lines that are no readable period (error-marked ones too) take no part. Windows-1251.
OfficialService OfficialServiceOf(std::span<const std::string> lines);

// "2 г. 0 мес. 0 дн."; a negative sum as its magnitude with a leading "-". Windows-1251.
std::string OfficialLengthText(std::int64_t days);

// Temporary-disability benefit by insurance service (Federal Law 255-FZ, article 7):
// 60 below 5 years, 80 from 5 to below 8 years, 100 from 8 years. Below zero: 60.
int SickPayPercent(std::int64_t days);
// "60 %", "80 %" or "100 %".
std::string SickPayText(int percent);

} // namespace kalvix
