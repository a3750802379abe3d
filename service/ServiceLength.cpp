#include "ServiceLength.h"

#include <cmath>

namespace kalvix {

namespace {

// C++20 defines the narrowing conversion as modulo 2^32: the sum wraps, no UB.
std::int32_t wrappingSum(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int32_t>(a + b);
}

// Same result as "while (value > limit) { value -= limit; ++next; }", in constant time, so
// that a huge field cannot turn a carry into a long loop.
void carryAbove(std::int32_t &value, std::int32_t limit, std::int32_t &next)
{
    if (value <= limit)
        return;
    const std::int32_t carried = (value - 1) / limit; // value > limit > 0: no overflow
    value -= carried * limit; // [1, limit]
    next = wrappingSum(next, carried);
}

} // namespace

DateStatus YMDBetweenDates(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2, YearsMonthsDays &between)
{
    between = {};
    if (const DateStatus status = CheckDate(year1, month1, day1); status != DateOk)
        return status;
    if (const DateStatus status = CheckDate(year2, month2, day2); status != DateOk)
        return status;

    std::int32_t endYear = year2;
    std::int32_t endMonth = month2;
    std::int32_t endDay = day2;
    between.days = endDay - day1;
    if (between.days < 0) { // borrow a 30-day month from the end date
        endDay += 30;
        endMonth -= 1;
        between.days = endDay - day1;
    }
    between.months = endMonth - month1;
    if (between.months < 0) {
        endMonth += 12;
        endYear -= 1;
        between.months = endMonth - month1;
    }
    between.years = endYear - year1;
    return DateOk;
}

bool PeriodLengthYMD(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2, YearsMonthsDays &length)
{
    if (YMDBetweenDates(year1, month1, day1, year2, month2, day2, length) != DateOk)
        return false;
    length.days += 1; // the end day counts
    if (length.days > 30) {
        length.days -= 30;
        length.months += 1;
    }
    if (length.months >= 12) {
        length.months -= 12;
        length.years += 1;
    }
    return true;
}

YearsMonthsDays HalfOfYMD(YearsMonthsDays base, double magnitude)
{
    if (magnitude <= 1.01 + kCoefficientSlack)
        return {};
    // Integer division truncates toward zero, which for the days' "rounded up" is only
    // right for non-negative values: hence the explicit remainder test.
    YearsMonthsDays extra;
    extra.years = base.years / 2;
    extra.months = wrappingSum(base.months / 2, base.years % 2 != 0 ? 6 : 0);
    extra.days
        = wrappingSum(base.days / 2 + (base.days % 2 > 0 ? 1 : 0), base.months % 2 != 0 ? 15 : 0);
    return extra;
}

YearsMonthsDays AddYMD(YearsMonthsDays a, YearsMonthsDays b)
{
    YearsMonthsDays sum;
    sum.years = wrappingSum(a.years, b.years);
    sum.months = wrappingSum(a.months, b.months);
    carryAbove(sum.months, 12, sum.years);
    sum.days = wrappingSum(a.days, b.days);
    carryAbove(sum.days, 30, sum.months);
    carryAbove(sum.months, 12, sum.years);
    return sum;
}

bool SubtractYMD(YearsMonthsDays a, YearsMonthsDays b, YearsMonthsDays &difference)
{
    bool ok = true;
    std::int32_t y = a.years;
    std::int32_t m = a.months;
    std::int32_t d = a.days;
    if (d < b.days) {
        d = wrappingSum(d, 30);
        if (m > 0) {
            m -= 1;
        } else { // no month to borrow: take a year as 11 months and the 30 days
            m = wrappingSum(m, 11);
            y = wrappingSum(y, -1);
            ok = ok && y >= 0;
        }
    }
    difference.days = wrappingSum(d, -static_cast<std::int64_t>(b.days));
    if (b.months > m) {
        m = wrappingSum(m, 12);
        y = wrappingSum(y, -1);
        ok = ok && y >= 0;
    }
    difference.months = wrappingSum(m, -static_cast<std::int64_t>(b.months));
    difference.years = wrappingSum(y, -static_cast<std::int64_t>(b.years));
    carryAbove(difference.days, 30, difference.months);
    carryAbove(difference.months, 12, difference.years);
    return ok;
}

double RoundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below; // exact for the magnitudes of day counts
    if (fraction > 0.5)
        return below + 1;
    if (fraction < 0.5)
        return below;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

} // namespace kalvix
