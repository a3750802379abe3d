#include "OfficialService.h"

#include "Cp1251.h"
#include "ProtocolTotals.h"

#include <string_view>

namespace kalvix {

namespace {

// Namespace constants: clang 14 fails on these literals inside function bodies.
constexpr std::string_view kYears = u8" г. "_w1251;
constexpr std::string_view kMonths = u8" мес. "_w1251;
constexpr std::string_view kDays = u8" дн."_w1251;

constexpr std::int64_t kDaysPerMonth = 30;
constexpr std::int64_t kDaysPerYear = 12 * kDaysPerMonth;

// Division rounding toward minus infinity; C++ integer division truncates toward zero.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Howard Hinnant's days_from_civil: the proleptic Gregorian day number, 1970-01-01 = 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400); // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1; // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy; // [0, 146096]
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

unsigned monthLength(std::int64_t year, unsigned month)
{
    constexpr unsigned kLengths[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kLengths[month - 1];
}

// The first day after the months that start on `day` of the month numbered `startMonth`
// and end before month number `startMonth + count` (month numbers: year * 12 + month - 1):
// that month's `day`, or the first of the month after it when it has no such day.
std::int64_t dayAfterMonths(std::int64_t startMonth, unsigned day, std::int64_t count)
{
    const std::int64_t target = startMonth + count;
    const std::int64_t year = floorDiv(target, 12);
    const auto month = static_cast<unsigned>(target - year * 12 + 1); // [1, 12]
    const unsigned length = monthLength(year, month);
    if (day <= length)
        return daysFromCivil(year, month, day);
    return daysFromCivil(year, month, length) + 1;
}

} // namespace

CalendarLength MeasureInCalendarOrder(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2)
{
    const std::int64_t startMonth = std::int64_t { year1 } * 12 + (month1 - 1);
    const std::int64_t endMonth = std::int64_t { year2 } * 12 + (month2 - 1);
    const std::int64_t afterEnd = daysFromCivil(year2, month2, day2) + 1; // the end day counts
    // The months end on the day before the start's day in a later month, so the count is
    // at most one more than the months between the two dates (01.01-31.12 is 12 months)
    // and at least one fewer: at most two steps back.
    std::int64_t months = endMonth - startMonth + 1;
    while (months > 0 && dayAfterMonths(startMonth, day1, months) > afterEnd)
        --months;
    CalendarLength length;
    length.years = static_cast<std::int32_t>(months / 12); // [0, 65535]
    length.months = static_cast<std::int32_t>(months % 12);
    length.days = static_cast<std::int32_t>(afterEnd - dayAfterMonths(startMonth, day1, months));
    return length;
}

std::int64_t ThirtyDayMonthDays(CalendarLength length)
{
    return length.years * kDaysPerYear + length.months * kDaysPerMonth + length.days;
}

std::int64_t OneAndAHalfTimes(std::int64_t days)
{
    const std::int64_t half = days / 2 + days % 2; // the remainder has the sign of days
    return days + half;
}

OfficialService OfficialServiceOf(std::span<const std::string> lines)
{
    OfficialService sum;
    ProtocolPeriod p;
    for (const std::string &line : lines) {
        // The totals remove these lines before they read the others.
        if (IsResultBlockLine(line) || ReadProtocolLine(line, p) != LineReading::Period)
            continue;
        const std::int64_t once = ThirtyDayMonthDays(
            MeasureInCalendarOrder(p.year1, p.month1, p.day1, p.year2, p.month2, p.day2));
        const std::int64_t counted = ClassifyCoefficient(p.k) == CoefficientClass::OneAndAHalf
            ? OneAndAHalfTimes(once)
            : once;
        const int sign = p.k > 0 ? 1 : -1;
        sum.days += sign * counted;
        sum.sickPayDays += sign * once;
    }
    return sum;
}

std::string OfficialLengthText(std::int64_t days)
{
    // Magnitude by unsigned arithmetic: no protocol reaches the int64 range, but the
    // function is total.
    const std::uint64_t magnitude
        = days < 0 ? 0 - static_cast<std::uint64_t>(days) : static_cast<std::uint64_t>(days);
    std::string text = days < 0 ? "-" : "";
    text += std::to_string(magnitude / kDaysPerYear);
    text += kYears;
    text += std::to_string(magnitude % kDaysPerYear / kDaysPerMonth);
    text += kMonths;
    text += std::to_string(magnitude % kDaysPerMonth);
    text += kDays;
    return text;
}

int SickPayPercent(std::int64_t days)
{
    if (days >= 8 * kDaysPerYear)
        return 100;
    if (days >= 5 * kDaysPerYear)
        return 80;
    return 60;
}

std::string SickPayText(int percent)
{
    return std::to_string(percent) + " %";
}

} // namespace kalvix
