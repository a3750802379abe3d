// The day-number operations checked against an independent computation, std::chrono's
// calendar arithmetic (sys_days, year_month_day), over every day of the supported range
// and over seeded random and swept dates and distances; and the constant-time stepping
// checked against the year-by-year algorithm it replaces.

#include "__Date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

using namespace kalvix;
namespace chr = std::chrono;

namespace {

// std::chrono::year ends at 32767. The Gregorian calendar repeats exactly every 400 years
// (146097 days), so a later date is converted as the same date 40000 years earlier.
constexpr int kShiftYears = 40000;
// Moving by a multiple of 400 years leaves leap years and month lengths unchanged, and 146097 is 7
// * 20871, so weekdays survive too. Here the shift is 100 cycles, 14609700 days.
constexpr std::int64_t kShiftDays = 146097LL * (kShiftYears / 400);
// Years up to 30000 go to chrono as they are. Year 30001 becomes -9999 and 65535 becomes 25535, so
// both sides of the switch stay well inside the range of chr::year.
constexpr int kShiftFrom = 30000;

// Days since 1 January 1970 by std::chrono, for years 0..65535.
constexpr std::int64_t chronoDays(int year, unsigned month, unsigned day)
{
    std::int64_t extra = 0;
    // The year goes down and the same span is added back in days, so the result is continuous
    // across the switch between 30000 and 30001.
    if (year > kShiftFrom) {
        year -= kShiftYears;
        extra = kShiftDays;
    }
    const chr::year_month_day ymd { chr::year(year), chr::month(month), chr::day(day) };
    return chr::sys_days(ymd).time_since_epoch().count() + extra;
}

// The zero defaults matter: 0-0-0 is no calendar date, so an output that a call left alone cannot
// pass for a right answer when it is compared with a chrono date.
struct Ymd
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
};

bool operator==(const Ymd &a, const Ymd &b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Lets a date be streamed into an ADD_FAILURE message. The fields print as plain numbers without
// padding, such as 2000-2-29.
std::ostream &operator<<(std::ostream &out, const Ymd &d)
{
    return out << d.year << '-' << d.month << '-' << d.day;
}

// The ends of the sweeps, -141349 and 23217003 days from 1 January 1970. They lie 23358352 days
// apart, which is the largest step that can succeed and fits a 32-bit count.
constexpr std::int64_t kFirstDay = chronoDays(1583, 1, 1);
constexpr std::int64_t kLastDay = chronoDays(65535, 12, 31);
// The last day that chronoDate converts without a shift. It has to use the same boundary year as
// chronoDays, so that the two functions stay inverse to each other over the range.
constexpr std::int64_t kShiftLimit = chronoDays(kShiftFrom, 12, 31);

// The date of a chrono day count inside kFirstDay..kLastDay.
Ymd chronoDate(std::int64_t days)
{
    int extra = 0;
    // The reverse of the shift in chronoDays: the days go down before the conversion and the years
    // are added afterwards. 1 January 30001 is converted as 1 January of year -9999, and 40000 is
    // then added to give 30001 again.
    if (days > kShiftLimit) {
        days -= kShiftDays;
        extra = kShiftYears;
    }
    const chr::year_month_day ymd { chr::sys_days(chr::days(days)) };
    // chrono's month and day convert explicitly to unsigned and its year to int, hence the double
    // casts. The sum of year and extra lies in 1583..65535 for days in the stated range, so it
    // fits 16 bits.
    return { static_cast<std::uint16_t>(static_cast<int>(ymd.year()) + extra),
        static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month())),
        static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day())) };
}

std::int64_t chronoDays(const Ymd &d)
{
    return chronoDays(d.year, d.month, d.day);
}

// What std::chrono says about any 16-bit triple. chrono's month and day keep only 8 bits,
// so larger values are ruled out before they reach it.
bool chronoValid(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return false;
    // Whether 29 February exists depends on the year modulo 400, which the shift keeps. Year 65535
    // is tested as 25535, for example.
    const int y = year > kShiftFrom ? year - kShiftYears : year;
    return chr::year_month_day(chr::year(y), chr::month(month), chr::day(day)).ok();
}

// 1 January of year 1 is day 366 of the library's count.
constexpr std::int64_t kDayNumberOfEpoch = 366 - chronoDays(1, 1, 1);
// Pins the offset between the two counts: 1 January of year 1 is day -719162 for chrono, and 366 +
// 719162 = 719528. A slip in chronoDays or in the epoch stops the build before a sweep runs.
static_assert(kDayNumberOfEpoch == 719528);

// Stops a sweep after a few reported mismatches instead of flooding the log.
class FailureBudget
{
public:
    // Call it once per reported mismatch, since each call counts. The first ten calls return false
    // and the eleventh returns true, so a test stops after its eleventh report.
    bool spent() { return ++m_failures > 10; }

private:
    int m_failures = 0;
};

// Monday is 1 and Sunday is 7. The count needs no shift even for late years, because chr::weekday
// works on the day count alone and no chr::year is formed.
std::int32_t isoWeekDay(std::int64_t days)
{
    return static_cast<std::int32_t>(chr::weekday(chr::sys_days(chr::days(days))).iso_encoding());
}

// ---------------------------------------------------------------------------------------
// Every day of the range

TEST(ChronoCrossCheck, EveryDayFrom1583To65535)
{
    FailureBudget budget;
    // The day before the range seeds the check that consecutive numbers differ by one, so the
    // first pass also covers the step from 31 December 1582 to 1 January 1583.
    double previous = 0;
    DateDayNumber(1582, 12, 31, previous);
    for (std::int64_t days = kFirstDay; days <= kLastDay; ++days) {
        const Ymd d = chronoDate(days);
        double number = 0;
        DateDayNumber(d.year, d.month, d.day, number);
        const std::int32_t weekDay = WeekDayOf(d.day, d.month, d.year);
        // Two separate checks on the number: against chrono it must have the right absolute value,
        // and against the previous day it must grow by exactly 1. Comparing doubles for equality
        // is exact here, as whole numbers of this size have no rounding.
        if (number != static_cast<double>(days + kDayNumberOfEpoch) || number != previous + 1
            || weekDay != isoWeekDay(days) || CheckDate(d.year, d.month, d.day) != DateOk) {
            ADD_FAILURE() << d << ": day number " << number << " after " << previous << ", weekday "
                          << weekDay;
            if (budget.spent())
                return;
        }
        // The number is carried on even after a mismatch. A single wrong value can therefore be
        // reported twice, on its own day and on the next one, whose difference is then off as
        // well.
        previous = number;
    }
}

TEST(ChronoCrossCheck, EveryDayHasItsPositionInTheYear)
{
    FailureBudget budget;
    for (std::int64_t days = kFirstDay; days <= kLastDay; ++days) {
        const Ymd d = chronoDate(days);
        // The expected position comes from chrono day counts. For 1 March 2000 the distance from 1
        // January is 60, so the day of the year is 61; the year has 366 days and 305 are left.
        const std::int64_t first = chronoDays(d.year, 1, 1);
        const std::int64_t length = chronoDays(d.year, 12, 31) - first + 1;
        std::uint16_t dayOfYear = 0;
        std::uint16_t daysLeft = 0;
        std::uint16_t yearLength = 0;
        bool ok = false;
        YearPosition(d.year, d.month, d.day, dayOfYear, daysLeft, yearLength, ok);
        // The round trip starts from the day number that YearPosition has just produced. Month and
        // day begin at 0, so a call that writes nothing cannot match d.
        Ymd back { d.year, 0, 0 };
        bool backOk = false;
        DayOfYearToDate(d.year, dayOfYear, back.month, back.day, backOk);
        if (!ok || dayOfYear != days - first + 1 || yearLength != length
            || daysLeft != length - dayOfYear || !backOk || !(back == d)) {
            ADD_FAILURE() << d << ": day " << dayOfYear << " left " << daysLeft << " of "
                          << yearLength << ", back " << back;
            if (budget.spent())
                return;
        }
    }
}

TEST(ChronoCrossCheck, EveryDayIsReachedByCountsAndSteps)
{
    // From both ends of the range to every day: the count matches chrono, and the step by
    // that count lands on the day.
    FailureBudget budget;
    for (std::int64_t days = kFirstDay; days <= kLastDay; ++days) {
        const Ymd d = chronoDate(days);
        // Both counts run between 0 and 23358352 and add up to that total on each day, so the
        // narrowing to 32 bits loses nothing.
        const auto fromFirst = static_cast<std::int32_t>(days - kFirstDay);
        const auto toLast = static_cast<std::int32_t>(kLastDay - days);
        std::int32_t countFromFirst = 0;
        std::int32_t countToLast = 0;
        Ymd forward;
        Ymd back;
        // The chain stops at the first call that fails, leaving the later outputs at zero. In a
        // report, zeros towards the end therefore point to the call before them.
        const bool ok = DaysBetween(1583, 1, 1, d.year, d.month, d.day, countFromFirst)
            && DaysBetween(d.year, d.month, d.day, 65535, 12, 31, countToLast)
            && AddDays(1583, 1, 1, fromFirst, forward.year, forward.month, forward.day)
            && SubtractDays(65535, 12, 31, toLast, back.year, back.month, back.day);
        if (!ok || countFromFirst != fromFirst || countToLast != toLast || !(forward == d)
            || !(back == d)) {
            ADD_FAILURE() << d << ": counts " << countFromFirst << ", " << countToLast
                          << ", steps to " << forward << " and " << back;
            if (budget.spent())
                return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Any 16-bit date

// Months and days at and around every limit, including those that an 8-bit store wraps.
const std::vector<std::uint16_t> kEdgeMonths
    = { 0, 1, 2, 3, 4, 6, 9, 11, 12, 13, 255, 256, 257, 65535 };
// Together with the months above this gives 168 combinations. In 8 bits 256 would turn into 0 and
// 257 into 1, so 257 exposes a check made after narrowing, where it would look like a valid first
// day or January.
const std::vector<std::uint16_t> kEdgeDays = { 0, 1, 27, 28, 29, 30, 31, 32, 255, 256, 257, 65535 };

TEST(ChronoCrossCheck, CheckDateForEveryYear)
{
    FailureBudget budget;
    // The counter is wider than the year on purpose: a 16-bit one would wrap from 65535 to 0 and
    // the loop condition would stay true.
    for (std::uint32_t y = 0; y <= 65535; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        for (std::uint16_t month : kEdgeMonths) {
            for (std::uint16_t day : kEdgeDays) {
                // The month is judged first, so month 13 with day 0 must give DateBadMonth. The
                // year plays no part beyond the leap rule, and years before 1583 are expected to
                // give DateOk too.
                const DateStatus expected = month < 1 || month > 12 ? DateBadMonth
                    : chronoValid(year, month, day)                 ? DateOk
                                                                    : DateBadDay;
                const DateStatus status = CheckDate(year, month, day);
                if (status != expected) {
                    ADD_FAILURE() << year << '-' << month << '-' << day << ": " << status
                                  << " instead of " << expected;
                    if (budget.spent())
                        return;
                }
            }
        }
    }
}

TEST(ChronoCrossCheck, MonthLengthsAndYearLengthsForEveryYear)
{
    FailureBudget budget;
    for (std::uint32_t y = 0; y <= 65535; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        // The same shift as in chronoDays. 40000 is a multiple of 400, so the shifted year has the
        // same leap status and the same February.
        const int shifted = year > kShiftFrom ? year - kShiftYears : year;
        if (IsLeapYear(year) != chr::year(shifted).is_leap()) {
            ADD_FAILURE() << year << " leap rule";
            if (budget.spent())
                return;
        }
        for (unsigned m = 1; m <= 12; ++m) {
            // chrono's last day of the month serves as its length, with the leap rule already
            // applied to February.
            const auto last
                = chr::year_month_day_last(chr::year(shifted), chr::month_day_last(chr::month(m)));
            std::int32_t length = 0;
            bool ok = false;
            MonthLength(year, static_cast<std::uint16_t>(m), length, ok);
            if (!ok || length != static_cast<std::int32_t>(static_cast<unsigned>(last.day()))) {
                ADD_FAILURE() << year << '-' << m << " length " << length;
                if (budget.spent())
                    return;
            }
        }
    }
}

TEST(ChronoCrossCheck, DayOfYearToDateForEveryYear)
{
    FailureBudget budget;
    const std::vector<std::uint16_t> daysOfYear
        = { 0, 1, 31, 32, 59, 60, 61, 334, 335, 365, 366, 367, 65535 };
    for (std::uint32_t y = 0; y <= 65535; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        const std::int64_t first = chronoDays(year, 1, 1);
        const std::int64_t length = chronoDays(year, 12, 31) - first + 1;
        for (std::uint16_t dayOfYear : daysOfYear) {
            // The upper limit depends on the year, so 366 among the listed days is inside a leap
            // year and outside a common one. The values 0, 367 and 65535 are outside in either
            // case.
            const bool inYear = dayOfYear >= 1 && dayOfYear <= length;
            Ymd result { year, 0, 0 };
            bool ok = !inYear;
            DayOfYearToDate(year, dayOfYear, result.month, result.day, ok);
            // Success and date are judged separately. For a year before FirstGregorianYear the
            // call must report failure and still deliver the month and day, as day 60 of 1582
            // gives 1 March with ok false.
            bool right = ok == (inYear && year >= FirstGregorianYear);
            if (inYear) {
                // The day of the year is 1-based, hence the - 1. For years above kShiftFrom the
                // shift is taken off again, because chrono has to turn this count into a year it
                // can hold. The result's year is not compared, so it need not be moved back.
                const chr::year_month_day expected { chr::sys_days(
                    chr::days(first + dayOfYear - 1 - (year > kShiftFrom ? kShiftDays : 0))) };
                right = right && result.month == static_cast<unsigned>(expected.month())
                    && result.day == static_cast<unsigned>(expected.day());
            }
            if (!right) {
                ADD_FAILURE() << year << " day " << dayOfYear << ": " << result << " ok " << ok;
                if (budget.spent())
                    return;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Day counts

// A random day count below 2^maxBits, spread evenly over the orders of magnitude.
std::int64_t spreadDistance(std::mt19937_64 &rng, int maxBits)
{
    // Picks the number of bits first and then a value below that power of two. With 0 bits the
    // value is 0; with 31 bits it reaches 2147483647, the largest 32-bit count. A single even draw
    // would hardly produce short distances.
    const int bits = std::uniform_int_distribution<int>(0, maxBits)(rng);
    return std::uniform_int_distribution<std::int64_t>(0, (std::int64_t(1) << bits) - 1)(rng);
}

std::int64_t randomDay(std::mt19937_64 &rng)
{
    return std::uniform_int_distribution<std::int64_t>(kFirstDay, kLastDay)(rng);
}

TEST(ChronoCrossCheck, DaysBetweenRandomPairs)
{
    // A fixed seed makes the engine repeat the same sequence on each run, so a reported mismatch
    // can be reproduced.
    std::mt19937_64 rng(1583);
    FailureBudget budget;
    for (int i = 0; i < 300000; ++i) {
        const std::int64_t a = randomDay(rng);
        // Half the pairs lie close together, where month and year ends matter most.
        std::int64_t b = i % 2 == 0 ? randomDay(rng) : a + spreadDistance(rng, 11) - 1024;
        // Odd passes take b from 1024 days before a to 1023 days after it. Near either end that
        // can leave the range, where chronoDate has no valid answer, so b is pulled back to the
        // limit. The count may be negative, as b can precede a.
        b = std::clamp(b, kFirstDay, kLastDay);
        const Ymd first = chronoDate(a);
        const Ymd second = chronoDate(b);
        std::int32_t count = 0;
        const bool ok = DaysBetween(
            first.year, first.month, first.day, second.year, second.month, second.day, count);
        if (!ok || count != b - a) {
            ADD_FAILURE() << first << " to " << second << ": " << count;
            if (budget.spent())
                return;
        }
    }
}

TEST(ChronoCrossCheck, DaysBetweenAnyTriples)
{
    // Random 16-bit years with edge months and days: a failure exactly when a date is
    // invalid or before 1583, and then a count of 0.
    std::mt19937_64 rng(65535);
    std::uniform_int_distribution<int> year(0, 65535);
    std::uniform_int_distribution<std::size_t> month(0, kEdgeMonths.size() - 1);
    std::uniform_int_distribution<std::size_t> day(0, kEdgeDays.size() - 1);
    FailureBudget budget;
    for (int i = 0; i < 300000; ++i) {
        // Elements of a braced list are evaluated from left to right, so the three draws happen in
        // a fixed order and the sequence of dates does not depend on the compiler's choice of
        // argument order.
        const Ymd a { static_cast<std::uint16_t>(year(rng)), kEdgeMonths[month(rng)],
            kEdgeDays[day(rng)] };
        // Every third pair gets 1582 or 1583 as its second year, in turn, since a random year
        // would rarely land on the boundary where dates start to be accepted.
        const Ymd b { static_cast<std::uint16_t>(i % 3 == 0 ? 1582 + i % 2 : year(rng)),
            kEdgeMonths[month(rng)], kEdgeDays[day(rng)] };
        const bool valid = a.year >= 1583 && b.year >= 1583 && chronoValid(a.year, a.month, a.day)
            && chronoValid(b.year, b.month, b.day);
        // Both outputs start with values that would be wrong: 777 must be overwritten with 0 on
        // failure, and ok starts as the opposite of the expected result.
        std::int32_t count = 777;
        bool ok = !valid;
        DaysBetweenDates(a.year, a.month, a.day, b.year, b.month, b.day, count, ok);
        const std::int64_t expected = valid ? chronoDays(b) - chronoDays(a) : 0;
        if (ok != valid || count != expected) {
            ADD_FAILURE() << a << " to " << b << ": " << count << " ok " << ok;
            if (budget.spent())
                return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Stepping against std::chrono

struct StepOutcome
{
    // The default is a failed step, so returning {} or an untouched object means failure in all
    // the helpers below.
    bool ok = false;
    Ymd date;
};

StepOutcome addDays(const Ymd &start, std::int32_t n)
{
    StepOutcome out;
    out.ok = AddDays(
        start.year, start.month, start.day, n, out.date.year, out.date.month, out.date.day);
    return out;
}

StepOutcome subtractDays(const Ymd &start, std::int32_t n)
{
    StepOutcome out;
    out.ok = SubtractDays(
        start.year, start.month, start.day, n, out.date.year, out.date.month, out.date.day);
    return out;
}

// What a step must give: the chrono date n days away, or a failure for a start date that
// is invalid or before 1583, a negative n, or a result outside 1583..65535.
StepOutcome chronoStep(const Ymd &start, std::int64_t signedDistance, bool negativeN)
{
    // The sign of n is passed separately because signedDistance no longer shows it. Subtracting -1
    // arrives as +1 and could land on a valid day, yet it has to fail.
    if (negativeN || start.year < 1583 || !chronoValid(start.year, start.month, start.day))
        return {};
    // The sum is 64-bit, so even a distance of 2147483647 from a late date reaches the range test
    // below without overflow.
    const std::int64_t target = chronoDays(start) + signedDistance;
    if (target < kFirstDay || target > kLastDay)
        return {};
    return { true, chronoDate(target) };
}

bool same(const StepOutcome &a, const StepOutcome &b)
{
    // Dates count only when both steps succeeded. What a failed step leaves in its outputs is not
    // part of the comparison.
    return a.ok == b.ok && (!a.ok || a.date == b.date);
}

// Applies the same count forwards and backwards and sets stop once the budget is used up.
// Otherwise stop is left alone, so callers start it as false and test it in their loops.
void checkBothWays(const Ymd &start, std::int32_t n, FailureBudget &budget, bool &stop)
{
    const StepOutcome forward = addDays(start, n);
    const StepOutcome expectedForward = chronoStep(start, n, n < 0);
    const StepOutcome back = subtractDays(start, n);
    // Widened before the negation: -INT32_MIN does not fit 32 bits.
    const StepOutcome expectedBack = chronoStep(start, -static_cast<std::int64_t>(n), n < 0);
    if (!same(forward, expectedForward) || !same(back, expectedBack)) {
        ADD_FAILURE() << start << " +/- " << n << ": forward " << forward.ok << ' ' << forward.date
                      << " (want " << expectedForward.ok << ' ' << expectedForward.date
                      << "), back " << back.ok << ' ' << back.date << " (want " << expectedBack.ok
                      << ' ' << expectedBack.date << ')';
        stop = budget.spent();
    }
}

TEST(ChronoCrossCheck, SteppingRandomDatesAndDistances)
{
    std::mt19937_64 rng(2024);
    FailureBudget budget;
    bool stop = false;
    for (int i = 0; i < 300000 && !stop; ++i) {
        const Ymd start = chronoDate(randomDay(rng));
        auto n = static_cast<std::int32_t>(spreadDistance(rng, 31));
        // Makes every fiftieth count negative. The form -n - 1 turns 0 into -1 and INT32_MAX into
        // INT32_MIN, so it yields a negative number for each drawn value and cannot overflow.
        if (i % 50 == 0)
            n = -n - 1;
        checkBothWays(start, n, budget, stop);
    }
}

TEST(ChronoCrossCheck, SteppingSweepsFromNotableDates)
{
    // The dates sit on both sides of year ends, leap days and century Februaries, at the two ends
    // of the range, and at 32767 and 32768, where a signed 16-bit year would turn over.
    const std::vector<Ymd> starts = {
        { 1583, 1, 1 },
        { 1583, 12, 31 },
        { 1599, 12, 31 },
        { 1600, 2, 29 },
        { 1700, 2, 28 },
        { 1899, 12, 31 },
        { 1900, 2, 28 },
        { 1900, 3, 1 },
        { 1999, 12, 31 },
        { 2000, 1, 1 },
        { 2000, 2, 28 },
        { 2000, 2, 29 },
        { 2000, 3, 1 },
        { 2000, 12, 31 },
        { 2001, 1, 31 },
        { 2001, 2, 28 },
        { 2024, 6, 30 },
        { 2100, 2, 28 },
        { 2400, 2, 29 },
        { 9999, 12, 31 },
        { 32767, 12, 31 },
        { 32768, 1, 1 },
        { 65535, 1, 1 },
        { 65535, 12, 31 },
    };
    FailureBudget budget;
    bool stop = false;
    for (const Ymd &start : starts) {
        for (std::int32_t n = 0; n <= 3000 && !stop; ++n)
            checkBothWays(start, n, budget, stop);
        // Whole 400-year cycles and their neighbours, out to beyond the range.
        for (std::int32_t cycles = 1; cycles <= 170 && !stop; ++cycles) {
            // The deltas test the neighbours of each cycle, where an error of one day would show.
            // 159 cycles are 23229423 days and still fit the range; from 160 on, 23375520 days,
            // the step must fail from any start in either direction.
            for (std::int32_t delta = -2; delta <= 2 && !stop; ++delta)
                checkBothWays(start, cycles * 146097 + delta, budget, stop);
        }
        // 23358352 is the exact length of the range, so from 1 January 1583 the first two counts
        // succeed and the third must fail. The same holds backwards from 31 December 65535.
        for (std::int32_t n : { 23358351, 23358352, 23358353, INT32_MAX - 1, INT32_MAX })
            checkBothWays(start, n, budget, stop);
    }
}

TEST(ChronoCrossCheck, SteppingFromAny16BitDate)
{
    // Every edge month and day in a spread of years, with counts that are negative, tiny,
    // huge and beyond the range: total, and right exactly where chrono says so.
    std::vector<std::uint16_t> years
        = { 0, 1, 1580, 1582, 1583, 1584, 1900, 2000, 2100, 32767, 32768, 65534, 65535 };
    std::mt19937_64 rng(7);
    for (int i = 0; i < 40; ++i)
        years.push_back(static_cast<std::uint16_t>(rng() % 65536));
    // The counts cover month and year lengths and their neighbours. INT32_MIN is the count that
    // cannot be negated in 32 bits, and 59 leads from 1 January to 1 March in a common year and to
    // 29 February in a leap year.
    const std::vector<std::int32_t> counts = { INT32_MIN, -146097, -1, 0, 1, 27, 28, 29, 59, 365,
        366, 146097, 1000000, 23358352, INT32_MAX };
    FailureBudget budget;
    bool stop = false;
    for (std::uint16_t year : years) {
        for (std::uint16_t month : kEdgeMonths) {
            for (std::uint16_t day : kEdgeDays) {
                for (std::int32_t n : counts) {
                    checkBothWays({ year, month, day }, n, budget, stop);
                    if (stop)
                        return;
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Stepping against the year-by-year algorithm

// The steps exactly as first described: whole years are taken off the count one at a
// time, each year's length coming from YearPosition, the final date from DayOfYearToDate.
// A year beyond 0..65535 ends the loop with a failure.
StepOutcome yearByYearForward(const Ymd &start, std::int32_t n)
{
    StepOutcome out;
    if (n < 0)
        return out;
    std::uint16_t dayOfYear = 0;
    std::uint16_t daysLeft = 0;
    std::uint16_t yearLength = 0;
    bool ok = false;
    YearPosition(start.year, start.month, start.day, dayOfYear, daysLeft, yearLength, ok);
    if (!ok)
        return out;
    // 64-bit, so that the loop can move past 65535 and notice it. In 16 bits the year would start
    // again at 0.
    std::int64_t year = start.year;
    std::int64_t k = 0;
    // Within the same year the count is simply added to the day number. From 1 January 2001, n =
    // 364 equals the days left and gives day 365, 31 December.
    if (n <= daysLeft) {
        k = dayOfYear + n;
    } else {
        // What remains after 31 December is already a 1-based day number in the next year. From 1
        // January 2001, n = 365 leaves k = 1, which is 1 January 2002.
        k = n - daysLeft;
        year = start.year + 1;
        for (;;) {
            if (year > 65535)
                return out;
            std::uint16_t ignoredDay = 0;
            std::uint16_t ignoredLeft = 0;
            std::uint16_t length = 0;
            bool ignored = false;
            YearPosition(
                static_cast<std::uint16_t>(year), 1, 1, ignoredDay, ignoredLeft, length, ignored);
            // Equality ends the loop, because k is 1-based and k == length is 31 December of that
            // year. Going on would leave k at 0, which is no day.
            if (k <= length)
                break;
            k -= length;
            ++year;
        }
    }
    out.date.year = static_cast<std::uint16_t>(year);
    DayOfYearToDate(
        out.date.year, static_cast<std::uint16_t>(k), out.date.month, out.date.day, out.ok);
    return out;
}

StepOutcome yearByYearBack(const Ymd &start, std::int32_t n)
{
    StepOutcome out;
    if (n < 0)
        return out;
    std::uint16_t dayOfYear = 0;
    std::uint16_t daysLeft = 0;
    std::uint16_t yearLength = 0;
    bool ok = false;
    YearPosition(start.year, start.month, start.day, dayOfYear, daysLeft, yearLength, ok);
    if (!ok)
        return out;
    std::int64_t year = start.year;
    std::int64_t dayInYear = 0;
    // Strictly less, since the day number must stay at 1 or more. From 5 January 2000, n = 4 gives
    // day 1, while n = 5 already belongs to 1999.
    if (n < dayOfYear) {
        dayInYear = dayOfYear - n;
    } else {
        std::int64_t k = n - dayOfYear; // days to go back from 31 December of the year before
        year = start.year - 1;
        for (;;) {
            // The loop runs on below 1583, where YearPosition reports failure but still supplies
            // the year length. The failure for such a result comes from DayOfYearToDate at the
            // end, or from here once year 0 is passed.
            if (year < 0)
                return out;
            std::uint16_t ignoredDay = 0;
            std::uint16_t ignoredLeft = 0;
            std::uint16_t length = 0;
            bool ignored = false;
            YearPosition(
                static_cast<std::uint16_t>(year), 12, 31, ignoredDay, ignoredLeft, length, ignored);
            // Here k is 0-based, unlike in the forward loop, so equality moves on to the year
            // before. From 5 January 2000, n = 6 gives k = 1 in 1999 and day 365 - 1 = 364, 30
            // December.
            if (k < length) {
                dayInYear = length - k;
                break;
            }
            k -= length;
            --year;
        }
    }
    out.date.year = static_cast<std::uint16_t>(year);
    DayOfYearToDate(
        out.date.year, static_cast<std::uint16_t>(dayInYear), out.date.month, out.date.day, out.ok);
    return out;
}

// The counterpart of checkBothWays, with the loops supplying the expected results. A disagreement
// here can thus be compared with what the chrono tests say about the same start and count.
void checkAgainstYearByYear(const Ymd &start, std::int32_t n, FailureBudget &budget, bool &stop)
{
    const StepOutcome forward = addDays(start, n);
    const StepOutcome expectedForward = yearByYearForward(start, n);
    const StepOutcome back = subtractDays(start, n);
    const StepOutcome expectedBack = yearByYearBack(start, n);
    if (!same(forward, expectedForward) || !same(back, expectedBack)) {
        ADD_FAILURE() << start << " +/- " << n << ": forward " << forward.ok << ' ' << forward.date
                      << " (loop " << expectedForward.ok << ' ' << expectedForward.date
                      << "), back " << back.ok << ' ' << back.date << " (loop " << expectedBack.ok
                      << ' ' << expectedBack.date << ')';
        stop = budget.spent();
    }
}

TEST(YearByYearStepping, RandomDatesAndDistances)
{
    std::mt19937_64 rng(1984);
    FailureBudget budget;
    bool stop = false;
    for (int i = 0; i < 20000 && !stop; ++i) {
        // Mostly valid starts; every tenth an arbitrary 16-bit triple.
        Ymd start = chronoDate(randomDay(rng));
        // Months 0..13 and days 0..32 reach one step beyond the valid values on both sides, so
        // invalid starts turn up often without crowding out the valid ones.
        if (i % 10 == 0)
            start = { static_cast<std::uint16_t>(rng() % 65536),
                static_cast<std::uint16_t>(rng() % 14), static_cast<std::uint16_t>(rng() % 33) };
        // Up to 2^25 days, past either end of the range (the loop's cost grows with it).
        auto n = static_cast<std::int32_t>(spreadDistance(rng, 25));
        if (i % 97 == 0)
            n = -n - 1;
        checkAgainstYearByYear(start, n, budget, stop);
    }
}

TEST(YearByYearStepping, YearEndsAndRangeEnds)
{
    // 31 December 1582 is refused as a start, so each count from it must fail in both
    // implementations, including 0.
    const std::vector<Ymd> starts = {
        { 1583, 1, 1 },
        { 1583, 12, 31 },
        { 1584, 2, 29 },
        { 1999, 12, 31 },
        { 2000, 1, 1 },
        { 2000, 2, 29 },
        { 2000, 12, 31 },
        { 2100, 3, 1 },
        { 65534, 12, 31 },
        { 65535, 1, 1 },
        { 65535, 12, 31 },
        { 1582, 12, 31 },
    };
    FailureBudget budget;
    bool stop = false;
    for (const Ymd &start : starts) {
        for (std::int32_t n = 0; n <= 1500 && !stop; ++n)
            checkAgainstYearByYear(start, n, budget, stop);
        // 30000000 lies beyond the range from any start, yet the loops have to walk all the years
        // to its end to find that out. The negative counts are refused before any walking.
        for (std::int32_t n : { 23358351, 23358352, 23358353, 30000000, INT32_MAX, -1, INT32_MIN })
            checkAgainstYearByYear(start, n, budget, stop);
    }
}

} // namespace
