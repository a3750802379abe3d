#pragma once

// Length-of-service arithmetic on years/months/days values, as personnel departments count
// it: a month is 30 days and a year 12 months, whatever the calendar says.
//
// The carries are deliberately not uniform. PeriodLengthYMD carries 12 months into a year
// (a period never shows 12 months), AddYMD carries only what goes beyond 12 months and 30
// days, so a sum may show exactly 0/12/15 or 0/5/30. The figures go into official papers,
// so these rules are kept exactly, asymmetry included.
//
// Arithmetic on the 32-bit fields wraps around instead of overflowing; only absurd
// protocols (millions of years) get there.

#include "__Date.h"

#include <cstdint>

namespace kalvix {

struct YearsMonthsDays
{
    std::int32_t years = 0;
    std::int32_t months = 0;
    std::int32_t days = 0;

    friend bool operator==(const YearsMonthsDays &, const YearsMonthsDays &) = default;
};

// Years, months and days from the start to the end date, the end day not counted.
// Returns: the CheckDate status of the start date, else of the end date; 0/0/0 unless 0.
DateStatus YMDBetweenDates(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2, YearsMonthsDays &between);

// The period's length with the end day counted: 1..30 days, 0..11 months.
// False and 0/0/0 when a date is invalid.
bool PeriodLengthYMD(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2, YearsMonthsDays &length);

// Binary doubles cannot hold 0.99, 1.01, 1.49 or 1.51 exactly; comparing with this slack
// keeps the typed bounds of the coefficient classes ("at most 0.01 away from 1 or 1.5")
// and the 1.01 of the half extra where the decimal figures put them.
inline constexpr double kCoefficientSlack = 1e-9;

// The extra half of a one-and-a-half period; 0/0/0 when magnitude (|k|) is at most 1.01.
// An odd year gives 6 months and an odd month 15 days; halved days round up.
YearsMonthsDays HalfOfYMD(YearsMonthsDays base, double magnitude);

// a + b; months above 12 and days above 30 are carried, exactly 12 and 30 stay.
YearsMonthsDays AddYMD(YearsMonthsDays a, YearsMonthsDays b);

// a - b, borrowing 30 days and 12 months, then carried as AddYMD carries.
// False when a borrow took the years below 0; the difference is given all the same
// (0/0/0 - 0/0/5 = -1/11/25).
bool SubtractYMD(YearsMonthsDays a, YearsMonthsDays b, YearsMonthsDays &difference);

// To the nearest whole number, halves to the even neighbour (4.5 -> 4, 7.5 -> 8),
// whatever the floating-point environment's rounding mode.
double RoundHalfToEven(double value);

} // namespace kalvix
