#include "OfficialService.h"

#include "Cp1251.h"
#include "ProtocolTotals.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kalvix {

namespace {

// Namespace constants: clang 14 fails on these literals inside function bodies.
constexpr std::string_view kYears = u8" г. "_w1251;
constexpr std::string_view kMonths = u8" мес. "_w1251;
constexpr std::string_view kDays = u8" дн."_w1251;
constexpr std::string_view kMinimumWageLimit = u8"не выше МРОТ"_w1251;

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

struct Civil
{
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
};

// Howard Hinnant's civil_from_days, the inverse of daysFromCivil.
// Preconditions: z is the day number of a date of the years 0..65535.
Civil civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097); // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100); // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153; // [0, 11], March first
    const unsigned d = doy - (153 * mp + 2) / 5 + 1; // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9; // [1, 12]
    const std::int64_t y = era * 400 + yoe + (m <= 2 ? 1 : 0); // [0, 65535]
    return { static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
        static_cast<std::uint16_t>(d) };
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

// A period as day numbers, both ends counted: first <= last.
struct DayRange
{
    std::int64_t first;
    std::int64_t last;
};

DayRange dayRangeOf(const ProtocolPeriod &p)
{
    return { daysFromCivil(p.year1, p.month1, p.day1), daysFromCivil(p.year2, p.month2, p.day2) };
}

// The stretches that ranges sharing at least one day cover together, in calendar order;
// ranges that only touch (one ends the day before the other starts) stay apart.
std::vector<DayRange> mergeSharingDays(std::vector<DayRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(), [](const DayRange &a, const DayRange &b) {
        return a.first != b.first ? a.first < b.first : a.last < b.last;
    });
    std::vector<DayRange> merged;
    for (const DayRange &range : ranges) {
        if (!merged.empty() && range.first <= merged.back().last)
            merged.back().last = std::max(merged.back().last, range.last);
        else
            merged.push_back(range);
    }
    return merged;
}

// The pieces of the stretches that lie outside every hole; both lists merged and in
// calendar order, as mergeSharingDays gives them. A hole may span several stretches.
std::vector<DayRange> cutAround(
    const std::vector<DayRange> &stretches, const std::vector<DayRange> &holes)
{
    std::vector<DayRange> pieces;
    std::size_t h = 0;
    for (const DayRange &stretch : stretches) {
        while (h < holes.size() && holes[h].last < stretch.first)
            ++h;
        std::int64_t start = stretch.first;
        for (std::size_t i = h; i < holes.size() && holes[i].first <= stretch.last; ++i) {
            if (holes[i].first > start)
                pieces.push_back({ start, holes[i].first - 1 });
            start = std::max(start, holes[i].last + 1);
        }
        if (start <= stretch.last)
            pieces.push_back({ start, stretch.last });
    }
    return pieces;
}

std::int64_t measuredDays(const DayRange &range)
{
    const Civil s = civilFromDays(range.first);
    const Civil e = civilFromDays(range.last);
    return ThirtyDayMonthDays(
        MeasureInCalendarOrder(s.year, s.month, s.day, e.year, e.month, e.day));
}

std::int64_t measuredDays(const std::vector<DayRange> &ranges)
{
    std::int64_t sum = 0;
    for (const DayRange &range : ranges)
        sum += measuredDays(range);
    return sum;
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
    std::vector<DayRange> ordinary;
    std::vector<DayRange> oneAndAHalf;
    OfficialService sum;
    ProtocolPeriod p;
    for (const std::string &line : lines) {
        // The totals remove these lines before they read the others.
        if (IsResultBlockLine(line) || ReadProtocolLine(line, p) != LineReading::Period)
            continue;
        const bool isOneAndAHalf = ClassifyCoefficient(p.k) == CoefficientClass::OneAndAHalf;
        if (p.k > 0) {
            (isOneAndAHalf ? oneAndAHalf : ordinary).push_back(dayRangeOf(p));
            continue;
        }
        const std::int64_t once = measuredDays(dayRangeOf(p));
        sum.days -= isOneAndAHalf ? OneAndAHalfTimes(once) : once;
        sum.sickPayDays -= once;
    }

    const std::vector<DayRange> oneAndAHalfStretches = mergeSharingDays(oneAndAHalf);
    for (const DayRange &stretch : oneAndAHalfStretches)
        sum.days += OneAndAHalfTimes(measuredDays(stretch));
    sum.days += measuredDays(cutAround(mergeSharingDays(ordinary), oneAndAHalfStretches));

    std::vector<DayRange> added = std::move(ordinary);
    added.insert(added.end(), oneAndAHalf.begin(), oneAndAHalf.end());
    sum.sickPayDays += measuredDays(mergeSharingDays(std::move(added)));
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

bool SickPayLimitedToMinimumWage(std::int64_t days)
{
    return days < 6 * kDaysPerMonth;
}

std::string SickPayFigureText(std::int64_t days)
{
    if (SickPayLimitedToMinimumWage(days))
        return std::string(kMinimumWageLimit);
    return std::to_string(SickPayPercent(days)) + " %";
}

} // namespace kalvix
