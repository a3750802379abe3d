// The calendar rules and day-number operations on listed cases. The sweeps against
// std::chrono are in ChronoCrossCheckTest.cpp.

#include "Cp1251.h"
#include "__Date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace kalvix;

// The two sides of the century rule: 2000 is divisible by 400 and has a 29 February, whereas 1900
// is divisible by 100 only and has none.
TEST(CheckDate, LeapDay)
{
    EXPECT_EQ(CheckDate(2000, 2, 29), DateOk);
    EXPECT_EQ(CheckDate(1900, 2, 29), DateBadDay);
}

namespace {

// The unnamed namespace keeps this type apart from the Ymd in ChronoCrossCheckTest.cpp, which has
// other member declarations. Without it, two different definitions of one name would meet in a
// program built from both files.
struct Ymd
{
    std::uint16_t year;
    std::uint16_t month;
    std::uint16_t day;
};

// ---------------------------------------------------------------------------------------
// Leap years, validation, month lengths

struct LeapCase
{
    // Handed to SCOPED_TRACE in the test loop, so that a failed expectation names its row. The
    // tables below use their name fields in the same way.
    const char *name;
    std::uint16_t year;
    bool leap;
};

// Both century outcomes appear near the top of the 16-bit range as well: 65200 is 163 * 400 and a
// leap year, while 65500 is divisible by 100 but not by 400.
const std::vector<LeapCase> kLeapCases = {
    { "divisible by 400", 2000, true },
    { "century not by 400", 1900, false },
    { "century 2100", 2100, false },
    { "divisible by 4", 2024, true },
    { "odd year", 2023, false },
    { "even not by 4", 2022, false },
    { "year 0 by the rule of 400", 0, true },
    { "year 1600", 1600, true },
    { "year 1700", 1700, false },
    { "first year 1583", 1583, false },
    { "1584", 1584, true },
    { "largest year 65535", 65535, false },
    { "65532", 65532, true },
    { "65500 century", 65500, false },
    { "65200 by 400", 65200, true },
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run shows all the rows that fail.
TEST(IsLeapYear, Table)
{
    for (const LeapCase &row : kLeapCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsLeapYear(row.year), row.leap);
    }
}

struct CheckCase
{
    const char *name;
    Ymd date;
    // The whole status is compared, not just success or failure, because the table also fixes
    // which of two errors is reported.
    DateStatus status;
};

// Three rules besides the month lengths are pinned here. A bad month is reported ahead of a bad
// day, month and day are judged at their full 16-bit width, and a year before 1583 is no reason to
// refuse a date.
const std::vector<CheckCase> kCheckCases = {
    { "29 February 2000", { 2000, 2, 29 }, DateOk },
    { "29 February 1900", { 1900, 2, 29 }, DateBadDay },
    { "29 February 2100", { 2100, 2, 29 }, DateBadDay },
    { "month 13", { 2000, 13, 1 }, DateBadMonth },
    { "month 0", { 2000, 0, 1 }, DateBadMonth },
    { "month 65535", { 2000, 65535, 1 }, DateBadMonth },
    { "bad month reported before bad day", { 2000, 13, 0 }, DateBadMonth },
    { "31 April", { 2000, 4, 31 }, DateBadDay },
    { "day 0", { 2000, 1, 0 }, DateBadDay },
    { "day 65535", { 2000, 1, 65535 }, DateBadDay },
    { "day 257 (wraps to 1 in 8 bits)", { 2000, 1, 257 }, DateBadDay },
    { "29 February of year 0", { 0, 2, 29 }, DateOk },
    { "year before 1583 is not examined", { 1000, 6, 30 }, DateOk },
    { "30 February 2000", { 2000, 2, 30 }, DateBadDay },
    { "31 December 65535", { 65535, 12, 31 }, DateOk },
    { "31 January", { 2001, 1, 31 }, DateOk },
    { "32 January", { 2001, 1, 32 }, DateBadDay },
    { "31 June", { 2001, 6, 31 }, DateBadDay },
    { "31 September", { 2001, 9, 31 }, DateBadDay },
    { "31 November", { 2001, 11, 31 }, DateBadDay },
    { "31 August", { 2001, 8, 31 }, DateOk },
};

TEST(CheckDate, Table)
{
    for (const CheckCase &row : kCheckCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CheckDate(row.date.year, row.date.month, row.date.day), row.status);
    }
}

// One row serves two functions that signal a bad month differently: MonthLength gives 0 with ok
// false, and MonthLengthClamped gives -1.
struct MonthLengthCase
{
    const char *name;
    std::uint16_t year;
    std::uint16_t month;
    std::int32_t length; // 0 with ok false for a bad month
    bool ok;
    // The result expected from MonthLengthClamped. In the rows with a valid month it equals
    // length.
    std::int32_t clamped;
};

// All twelve months of a common year are listed, with February repeated for a leap year, for the
// century 1900 and for year 0, which counts as a leap year.
const std::vector<MonthLengthCase> kMonthLengthCases = {
    { "January", 2001, 1, 31, true, 31 },
    { "February common", 2001, 2, 28, true, 28 },
    { "February leap", 2000, 2, 29, true, 29 },
    { "February 1900", 1900, 2, 28, true, 28 },
    { "March", 2001, 3, 31, true, 31 },
    { "April", 2001, 4, 30, true, 30 },
    { "May", 2001, 5, 31, true, 31 },
    { "June", 2001, 6, 30, true, 30 },
    { "July", 2001, 7, 31, true, 31 },
    { "August", 2001, 8, 31, true, 31 },
    { "September", 2001, 9, 30, true, 30 },
    { "October", 2001, 10, 31, true, 31 },
    { "November", 2001, 11, 30, true, 30 },
    { "December", 2001, 12, 31, true, 31 },
    { "February of year 0", 0, 2, 29, true, 29 },
    { "month 0", 2001, 0, 0, false, -1 },
    { "month 13", 2001, 13, 0, false, -1 },
    { "month 65535", 2001, 65535, 0, false, -1 },
};

TEST(MonthLength, Table)
{
    for (const MonthLengthCase &row : kMonthLengthCases) {
        SCOPED_TRACE(row.name);
        // No row expects -7, so this shows whether MonthLength writes the length on failure too,
        // where it must become 0.
        std::int32_t length = -7;
        // Starting with the opposite of the expected value proves that the call sets ok in both
        // directions.
        bool ok = !row.ok;
        MonthLength(row.year, row.month, length, ok);
        EXPECT_EQ(length, row.length);
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(MonthLengthClamped(row.year, row.month), row.clamped);
    }
}

// ---------------------------------------------------------------------------------------
// Day numbers

struct DayNumberCase
{
    const char *name;
    Ymd date;
    // A double, as that is the type DateDayNumber delivers. The expected values are whole numbers
    // and are represented exactly.
    double number;
};

// Values from the formula itself, worked by hand; only differences and weekdays rest on
// them, but they pin the epoch and the truncating quotients.
const std::vector<DayNumberCase> kDayNumberCases = {
    { "1 January of year 1 is day 366", { 1, 1, 1 }, 366 },
    { "1 January 2000", { 2000, 1, 1 }, 730485 },
    { "1 January 1970", { 1970, 1, 1 }, 719528 },
    { "1 January 1583", { 1583, 1, 1 }, 578179 },
    { "31 December 65535", { 65535, 12, 31 }, 23936531 },
    { "year 0, January: (0 - 1) / 4 truncates to 0", { 0, 1, 1 }, 1 },
    { "year 0, 1 March", { 0, 3, 1 }, 60 },
    { "day beyond the month is still counted", { 2000, 1, 32 }, 730516 },
};

// The rows can be checked against one another. From 1 January 1970 to 1 January 2000 there are 30
// * 365 days and 7 leap days, 10957 in all, and 719528 + 10957 = 730485. 32 January 2000 gives
// 730485 + 31 = 730516, the number of 1 February, because the day is added without a limit.
TEST(DateDayNumber, Table)
{
    for (const DayNumberCase &row : kDayNumberCases) {
        SCOPED_TRACE(row.name);
        // Preset to a value outside the table, so a call that leaves the output alone fails the
        // comparison.
        double number = -1;
        DateDayNumber(row.date.year, row.date.month, row.date.day, number);
        EXPECT_EQ(number, row.number);
    }
}

// Ties the day count to the weekdays: 730485 is 7 * 104355, and 1 January 2000 was a Saturday. A
// remainder of 0 therefore stands for Saturday, which is the numbering the WeekDayIndex test
// expects.
TEST(DateDayNumber, FirstOfJanuary2000IsDivisibleBySeven)
{
    double number = 0;
    DateDayNumber(2000, 1, 1, number);
    // Cast to an integer first, since % is not defined for double.
    EXPECT_EQ(static_cast<std::int64_t>(number) % 7, 0);
}

// DateDayNumber has no ok output, so an unchanged number is the sign of a bad month. Callers that
// need to notice one have to check the month beforehand or preset the variable.
TEST(DateDayNumber, BadMonthLeavesTheOutputAsItWas)
{
    for (std::uint16_t month : { 0, 13, 65535 }) {
        // The fraction makes the preset unmistakable, as a day count is a whole number.
        double number = 12345.5;
        DateDayNumber(2000, month, 1, number);
        EXPECT_EQ(number, 12345.5) << "month " << month;
    }
}

struct NeighbourCase
{
    const char *name;
    Ymd first;
    Ymd next;
};

// Each pair crosses a boundary where a wrong month or leap term would show as a difference of 0 or
// 2. For 2100 the day after 28 February must be 1 March, and for 2000 the leap day has to have a
// number of its own.
const std::vector<NeighbourCase> kNeighbours = {
    { "year end 2034", { 2034, 12, 31 }, { 2035, 1, 1 } },
    { "end of February 2100", { 2100, 2, 28 }, { 2100, 3, 1 } },
    { "leap day 2000", { 2000, 2, 29 }, { 2000, 3, 1 } },
    { "first year end", { 1583, 12, 31 }, { 1584, 1, 1 } },
    { "last year end", { 65534, 12, 31 }, { 65535, 1, 1 } },
    { "year end before 1583", { 1582, 12, 31 }, { 1583, 1, 1 } },
};

TEST(DateDayNumber, NeighboursDifferByOne)
{
    for (const NeighbourCase &row : kNeighbours) {
        SCOPED_TRACE(row.name);
        double a = 0;
        double b = 0;
        DateDayNumber(row.first.year, row.first.month, row.first.day, a);
        DateDayNumber(row.next.year, row.next.month, row.next.day, b);
        // The difference is tested rather than the numbers, so this holds independently of where
        // the count begins. The last pair starts in 1582: the count runs on there, although the
        // weekday functions refuse that year.
        EXPECT_EQ(b - a, 1);
    }
}

// ---------------------------------------------------------------------------------------
// Weekdays

struct WeekDayCase
{
    const char *name;
    Ymd date;
    // Monday is 1 and Sunday is 7; -2 stands for a date that is refused.
    std::int32_t weekDay;
    std::string_view full; // Windows-1251, and the same bytes spelt out below
    // An independent spelling of the expected text. If the conversion behind the literal were
    // wrong in the same way as the function's own text, the comparison with full would still pass,
    // and the one with these bytes would not.
    std::string_view fullBytes;
    std::string_view brief;
    std::string_view briefBytes;
};

// The first seven rows cover each weekday once, so every name is compared. The next two are the
// ends of the range. In the rest the year is before 1583 or the month is bad, and both the long
// and the short name must be three question marks.
const std::vector<WeekDayCase> kWeekDayCases = {
    { "Monday 3 January 2000", { 2000, 1, 3 }, 1, u8"Понедельник"_w1251,
        "\xCF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA", u8"Пн"_w1251, "\xCF\xED" },
    { "Tuesday 4 January 2000", { 2000, 1, 4 }, 2, u8"Вторник"_w1251,
        "\xC2\xF2\xEE\xF0\xED\xE8\xEA", u8"Вт"_w1251, "\xC2\xF2" },
    { "Wednesday 5 January 2000", { 2000, 1, 5 }, 3, u8"Среда"_w1251, "\xD1\xF0\xE5\xE4\xE0",
        u8"Ср"_w1251, "\xD1\xF0" },
    { "Thursday 6 January 2000", { 2000, 1, 6 }, 4, u8"Четверг"_w1251,
        "\xD7\xE5\xF2\xE2\xE5\xF0\xE3", u8"Чт"_w1251, "\xD7\xF2" },
    { "Friday 7 January 2000", { 2000, 1, 7 }, 5, u8"Пятница"_w1251, "\xCF\xFF\xF2\xED\xE8\xF6\xE0",
        u8"Пт"_w1251, "\xCF\xF2" },
    { "Saturday 1 January 2000", { 2000, 1, 1 }, 6, u8"Суббота"_w1251,
        "\xD1\xF3\xE1\xE1\xEE\xF2\xE0", u8"Сб"_w1251, "\xD1\xE1" },
    { "Sunday 2 January 2000", { 2000, 1, 2 }, 7, u8"Воскресенье"_w1251,
        "\xC2\xEE\xF1\xEA\xF0\xE5\xF1\xE5\xED\xFC\xE5", u8"Вс"_w1251, "\xC2\xF1" },
    { "Saturday 1 January 1583", { 1583, 1, 1 }, 6, u8"Суббота"_w1251,
        "\xD1\xF3\xE1\xE1\xEE\xF2\xE0", u8"Сб"_w1251, "\xD1\xE1" },
    { "Tuesday 31 December 65535", { 65535, 12, 31 }, 2, u8"Вторник"_w1251,
        "\xC2\xF2\xEE\xF0\xED\xE8\xEA", u8"Вт"_w1251, "\xC2\xF2" },
    { "1 January 1582", { 1582, 1, 1 }, -2, "???", "???", "???", "???" },
    { "31 December 1582", { 1582, 12, 31 }, -2, "???", "???", "???", "???" },
    { "year 0", { 0, 6, 15 }, -2, "???", "???", "???", "???" },
    { "month 13", { 2000, 13, 1 }, -2, "???", "???", "???", "???" },
    { "month 0", { 2000, 0, 1 }, -2, "???", "???", "???", "???" },
};

TEST(WeekDay, Table)
{
    for (const WeekDayCase &row : kWeekDayCases) {
        SCOPED_TRACE(row.name);
        const Ymd &d = row.date;
        // The weekday functions take day, month, year, the reverse of the order used by the other
        // date functions here. All three are plain numbers, so the compiler does not notice a
        // swap.
        EXPECT_EQ(WeekDayOf(d.day, d.month, d.year), row.weekDay);
        // The first argument selects the full name when true and the short one when false. Each
        // form is compared with the literal and with the bytes.
        EXPECT_EQ(WeekDayName(true, d.day, d.month, d.year), row.full);
        EXPECT_EQ(WeekDayName(true, d.day, d.month, d.year), row.fullBytes);
        EXPECT_EQ(WeekDayName(false, d.day, d.month, d.year), row.brief);
        EXPECT_EQ(WeekDayName(false, d.day, d.month, d.year), row.briefBytes);
    }
}

// This numbering differs from that of WeekDayOf: it is the day number modulo 7, so Saturday is 0
// here and 6 there, and Monday is 2 here and 1 there. For 31 December 65535, 23936531 leaves a
// remainder of 3, a Tuesday.
TEST(WeekDayIndex, ZeroIsSaturday)
{
    struct Row
    {
        const char *name;
        Ymd date;
        std::uint16_t index;
    };
    const Row rows[] = {
        { "Saturday", { 2000, 1, 1 }, 0 },
        { "Sunday", { 2000, 1, 2 }, 1 },
        { "Monday", { 2000, 1, 3 }, 2 },
        { "Friday", { 2000, 1, 7 }, 6 },
        { "first day", { 1583, 1, 1 }, 0 },
        { "last day", { 65535, 12, 31 }, 3 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // 99 lies outside 0..6, so an index that was not written cannot agree with a row.
        std::uint16_t index = 99;
        bool ok = false;
        WeekDayIndex(row.date.year, row.date.month, row.date.day, index, ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(index, row.index);
    }
}

// On failure the index keeps its old value, so ok has to be tested before the index is used.
// DaysBetweenDates behaves differently and sets its count to 0.
TEST(WeekDayIndex, BeforeFirstYearFailsAndLeavesTheIndex)
{
    std::uint16_t index = 99;
    bool ok = true;
    WeekDayIndex(1582, 12, 31, index, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(index, 99);
}

// ---------------------------------------------------------------------------------------
// Days between two dates

struct BetweenCase
{
    const char *name;
    Ymd first;
    Ymd second;
    // Signed: it is positive when the second date is later and negative when it is earlier. A
    // failure gives 0, the same as two equal dates, so ok alone tells them apart.
    std::int32_t count;
    bool ok;
};

// The start day is not counted, so a date to itself gives 0. From 28 February to 1 March the count
// is 2 in 2000 and 1 in 1900. The failing rows put the bad date first in some cases and second in
// others, as both have to be checked.
const std::vector<BetweenCase> kBetweenCases = {
    { "1 January 2000 to 31 December 1999", { 2000, 1, 1 }, { 1999, 12, 31 }, -1, true },
    { "a date to itself", { 2024, 5, 17 }, { 2024, 5, 17 }, 0, true },
    { "over a leap day", { 2000, 2, 28 }, { 2000, 3, 1 }, 2, true },
    { "over 28 February 1900", { 1900, 2, 28 }, { 1900, 3, 1 }, 1, true },
    { "one leap year", { 2000, 1, 1 }, { 2001, 1, 1 }, 366, true },
    { "400 years", { 2000, 1, 1 }, { 2400, 1, 1 }, 146097, true },
    { "whole range", { 1583, 1, 1 }, { 65535, 12, 31 }, 23358352, true },
    { "whole range backwards", { 65535, 12, 31 }, { 1583, 1, 1 }, -23358352, true },
    { "from 31 December 1582", { 1582, 12, 31 }, { 2000, 1, 1 }, 0, false },
    { "to 31 December 1582", { 2000, 1, 1 }, { 1582, 12, 31 }, 0, false },
    { "first date invalid", { 2001, 2, 29 }, { 2000, 1, 1 }, 0, false },
    { "second date invalid", { 2000, 1, 1 }, { 2000, 13, 1 }, 0, false },
    { "second day 0", { 2000, 1, 1 }, { 2000, 1, 0 }, 0, false },
};

TEST(DaysBetween, Table)
{
    for (const BetweenCase &row : kBetweenCases) {
        SCOPED_TRACE(row.name);
        const Ymd &a = row.first;
        const Ymd &b = row.second;
        std::int32_t count = 777;
        // Starts as the wrong answer, as in the month length test, so the call must set it itself.
        bool ok = !row.ok;
        DaysBetweenDates(a.year, a.month, a.day, b.year, b.month, b.day, count, ok);
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(count, row.count);
        // Reset so that the second function has to write the count on its own. Otherwise the value
        // left by the first call would satisfy the check, also in the failing rows, where 0 must
        // be written.
        count = 777;
        EXPECT_EQ(DaysBetween(a.year, a.month, a.day, b.year, b.month, b.day, count), row.ok);
        EXPECT_EQ(count, row.count);
    }
}

// ---------------------------------------------------------------------------------------
// Position in the year and back

struct PositionCase
{
    const char *name;
    Ymd date;
    // 1-based, with 1 January as day 1. Together with daysLeft it makes up yearLength, so 31
    // December has 0 days left.
    std::uint16_t dayOfYear;
    std::uint16_t daysLeft;
    std::uint16_t yearLength;
    bool ok;
};

// 1 March shows the effect of the leap day: it is day 60 in 1900 and day 61 in 2000, while 305
// days are left in both, because the leap day lies before it.
const std::vector<PositionCase> kPositionCases = {
    { "31 December 2000", { 2000, 12, 31 }, 366, 0, 366, true },
    { "1 March 1900", { 1900, 3, 1 }, 60, 305, 365, true },
    { "1 March 2000", { 2000, 3, 1 }, 61, 305, 366, true },
    { "1 January", { 2001, 1, 1 }, 1, 364, 365, true },
    { "31 December 65535", { 65535, 12, 31 }, 365, 0, 365, true },
    { "1 January 1583", { 1583, 1, 1 }, 1, 364, 365, true },
};

TEST(YearPosition, Table)
{
    for (const PositionCase &row : kPositionCases) {
        SCOPED_TRACE(row.name);
        std::uint16_t dayOfYear = 0;
        std::uint16_t daysLeft = 0;
        std::uint16_t yearLength = 0;
        bool ok = !row.ok;
        YearPosition(
            row.date.year, row.date.month, row.date.day, dayOfYear, daysLeft, yearLength, ok);
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(dayOfYear, row.dayOfYear);
        EXPECT_EQ(daysLeft, row.daysLeft);
        EXPECT_EQ(yearLength, row.yearLength);
    }
}

// The year length is delivered even when the date is refused, for an early year as well as for a
// bad day or month. The year-by-year loop in ChronoCrossCheckTest.cpp relies on this when it walks
// back past 1583. The other two outputs are not checked, so nothing is promised about them here.
TEST(YearPosition, FailureStillGivesTheYearLength)
{
    struct Row
    {
        const char *name;
        Ymd date;
        std::uint16_t yearLength;
    };
    // The leap rule of the later calendar is applied to early years as well: 1580 and year 0 have
    // 366 days.
    const Row rows[] = {
        { "leap year 1580", { 1580, 6, 1 }, 366 },
        { "common year 1582", { 1582, 6, 1 }, 365 },
        { "year 0", { 0, 1, 1 }, 366 },
        { "bad day in 2000", { 2000, 2, 30 }, 366 },
        { "bad month in 2001", { 2001, 13, 1 }, 365 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::uint16_t dayOfYear = 0;
        std::uint16_t daysLeft = 0;
        std::uint16_t yearLength = 0;
        bool ok = true;
        YearPosition(
            row.date.year, row.date.month, row.date.day, dayOfYear, daysLeft, yearLength, ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(yearLength, row.yearLength);
    }
}

struct DayOfYearCase
{
    const char *name;
    std::uint16_t year;
    std::uint16_t dayOfYear;
    // Independent of whether a date is given: the rows for 1582 and year 0 expect a month and day
    // although ok is false.
    bool ok;
    std::uint16_t month; // checked whenever a date is produced
    std::uint16_t day;
};

// Day 60 is the number at which leap and common years part: 29 February in 2000, 1 March in 1900
// and 2100. Likewise 366 is 31 December of 2000 but no day of 2001. Month 0 in a row means that no
// date is expected.
const std::vector<DayOfYearCase> kDayOfYearCases = {
    { "day 60 of 2000 is 29 February", 2000, 60, true, 2, 29 },
    { "day 60 of 1900 is 1 March", 1900, 60, true, 3, 1 },
    { "day 60 of 2100 is 1 March", 2100, 60, true, 3, 1 },
    { "day 1", 2001, 1, true, 1, 1 },
    { "day 31 still January", 2001, 31, true, 1, 31 },
    { "day 32 is 1 February", 2001, 32, true, 2, 1 },
    { "day 59 of a common year", 2001, 59, true, 2, 28 },
    { "day 365 of a common year", 2001, 365, true, 12, 31 },
    { "day 366 of a leap year", 2000, 366, true, 12, 31 },
    { "day 335 of a leap year", 2000, 335, true, 11, 30 },
    { "day 366 of 2001 fails", 2001, 366, false, 0, 0 },
    { "day 65535 fails", 2000, 65535, false, 0, 0 },
    { "day 0 fails", 2000, 0, false, 0, 0 },
    { "1582 gives the date but fails", 1582, 60, false, 3, 1 },
    { "year 0 is a leap year", 0, 60, false, 2, 29 },
    { "last day of 65535", 65535, 365, true, 12, 31 },
};

TEST(DayOfYearToDate, Table)
{
    for (const DayOfYearCase &row : kDayOfYearCases) {
        SCOPED_TRACE(row.name);
        std::uint16_t month = 0;
        std::uint16_t day = 0;
        bool ok = !row.ok;
        DayOfYearToDate(row.year, row.dayOfYear, month, day, ok);
        EXPECT_EQ(ok, row.ok);
        // Rows without a date leave month and day unchecked, so the table says nothing about what
        // those outputs hold after such a failure.
        if (row.month != 0) {
            EXPECT_EQ(month, row.month);
            EXPECT_EQ(day, row.day);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Stepping

enum class Step { Forward, Back };

// n is the count to pass and step chooses the direction, so going back by 5 is written as 5 with
// Step::Back. A negative n is a case that must fail, not a step the other way.
struct StepCase
{
    const char *name;
    Step step;
    Ymd start;
    std::int32_t n;
    bool ok;
    Ymd result; // checked when ok
};

// The rows sit on both sides of each limit. From 1 January 2001, 364 days stay in the year and 365
// reach the next one; from 5 January 2000, 4 days back stay and 5 reach 1999. A start in 1582
// fails even for a count of 0, so the start date is judged before the distance.
const std::vector<StepCase> kStepCases = {
    { "31 December 1999 + 1", Step::Forward, { 1999, 12, 31 }, 1, true, { 2000, 1, 1 } },
    { "1 January 2000 + 366", Step::Forward, { 2000, 1, 1 }, 366, true, { 2001, 1, 1 } },
    { "1 January 1900 + 59", Step::Forward, { 1900, 1, 1 }, 59, true, { 1900, 3, 1 } },
    { "31 August 2050 + 0", Step::Forward, { 2050, 8, 31 }, 0, true, { 2050, 8, 31 } },
    { "28 February 2000 + 1", Step::Forward, { 2000, 2, 28 }, 1, true, { 2000, 2, 29 } },
    { "exactly the days left", Step::Forward, { 2001, 1, 1 }, 364, true, { 2001, 12, 31 } },
    { "one past the days left", Step::Forward, { 2001, 1, 1 }, 365, true, { 2002, 1, 1 } },
    { "400 years forward", Step::Forward, { 2000, 3, 1 }, 146097, true, { 2400, 3, 1 } },
    { "first day to last day", Step::Forward, { 1583, 1, 1 }, 23358352, true, { 65535, 12, 31 } },
    { "one past the last day", Step::Forward, { 1583, 1, 1 }, 23358353, false, {} },
    { "31 December 65535 + 1", Step::Forward, { 65535, 12, 31 }, 1, false, {} },
    { "largest N forward", Step::Forward, { 2000, 1, 1 }, INT32_MAX, false, {} },
    { "negative N forward", Step::Forward, { 2000, 1, 1 }, -1, false, {} },
    { "most negative N forward", Step::Forward, { 2000, 1, 1 }, INT32_MIN, false, {} },
    { "forward from 1582", Step::Forward, { 1582, 12, 31 }, 1, false, {} },
    { "forward from an invalid date", Step::Forward, { 2001, 2, 29 }, 1, false, {} },
    { "forward from month 13", Step::Forward, { 2001, 13, 1 }, 1, false, {} },
    { "5 January 2000 - 4", Step::Back, { 2000, 1, 5 }, 4, true, { 2000, 1, 1 } },
    { "5 January 2000 - 5", Step::Back, { 2000, 1, 5 }, 5, true, { 1999, 12, 31 } },
    { "5 January 2000 - 6", Step::Back, { 2000, 1, 5 }, 6, true, { 1999, 12, 30 } },
    { "1 March 2000 - 1", Step::Back, { 2000, 3, 1 }, 1, true, { 2000, 2, 29 } },
    { "1 March 1900 - 1", Step::Back, { 1900, 3, 1 }, 1, true, { 1900, 2, 28 } },
    { "back by 0", Step::Back, { 2050, 8, 31 }, 0, true, { 2050, 8, 31 } },
    { "back a whole leap year", Step::Back, { 2001, 1, 1 }, 366, true, { 2000, 1, 1 } },
    { "back to the first day", Step::Back, { 1583, 12, 31 }, 364, true, { 1583, 1, 1 } },
    { "last day to first day", Step::Back, { 65535, 12, 31 }, 23358352, true, { 1583, 1, 1 } },
    { "1 January 1583 - 1", Step::Back, { 1583, 1, 1 }, 1, false, {} },
    { "back from 1582 by 0", Step::Back, { 1582, 6, 1 }, 0, false, {} },
    { "back from 1582", Step::Back, { 1582, 6, 1 }, 10, false, {} },
    { "largest N back", Step::Back, { 65535, 12, 31 }, INT32_MAX, false, {} },
    { "negative N back", Step::Back, { 2000, 1, 1 }, -1, false, {} },
    { "back from an invalid date", Step::Back, { 2000, 4, 31 }, 1, false, {} },
};

// Each row runs through both forms of the operation, the one with an ok output and the one
// returning bool, and the two must agree with the table and so with each other.
TEST(Stepping, Table)
{
    for (const StepCase &row : kStepCases) {
        SCOPED_TRACE(row.name);
        const Ymd &s = row.start;
        // A valid-looking date that no row expects. It lets a step that reports success without
        // writing its outputs be caught.
        Ymd full { 1, 1, 1 };
        bool ok = !row.ok;
        Ymd wrapped { 1, 1, 1 };
        bool wrappedOk = false;
        // The branch affects just the choice of functions; the checks after it are common to both
        // directions.
        if (row.step == Step::Forward) {
            StepForwardDays(s.year, s.month, s.day, row.n, full.year, full.month, full.day, ok);
            wrappedOk
                = AddDays(s.year, s.month, s.day, row.n, wrapped.year, wrapped.month, wrapped.day);
        } else {
            StepBackDays(s.year, s.month, s.day, row.n, full.year, full.month, full.day, ok);
            wrappedOk = SubtractDays(
                s.year, s.month, s.day, row.n, wrapped.year, wrapped.month, wrapped.day);
        }
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(wrappedOk, row.ok);
        // After a failure the output dates are left unchecked, and the {} in those rows is a
        // filler and no expected date.
        if (row.ok) {
            EXPECT_EQ(full.year, row.result.year);
            EXPECT_EQ(full.month, row.result.month);
            EXPECT_EQ(full.day, row.result.day);
            EXPECT_EQ(wrapped.year, row.result.year);
            EXPECT_EQ(wrapped.month, row.result.month);
            EXPECT_EQ(wrapped.day, row.result.day);
        }
    }
}

} // namespace
