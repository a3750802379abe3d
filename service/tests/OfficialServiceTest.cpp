// The official length of service: the calendar measure of one period (a table of cases and
// a day-by-day walk that counts the months as a clerk would at a calendar), the sums over a
// protocol, the text, and the sick-pay percentage.

#include "OfficialService.h"
#include "Cp1251.h"
#include "ProtocolLines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kalvix {

// Stands outside the anonymous namespace so that argument-dependent lookup from GoogleTest's own
// code can reach it; a failed comparison then prints 0/5/20.
std::ostream &operator<<(std::ostream &out, const CalendarLength &length)
{
    return out << length.years << '/' << length.months << '/' << length.days;
}

namespace {

struct Date
{
    int year = 0;
    int month = 0;
    int day = 0;
};

std::ostream &operator<<(std::ostream &out, const Date &d)
{
    return out << d.day << '.' << d.month << '.' << d.year;
}

// The casts to 16 bits would wrap silently, so years must stay within 0 to 65535. The table uses
// that whole range; the walks below end before year 10000.
CalendarLength measure(Date s, Date e)
{
    return MeasureInCalendarOrder(static_cast<std::uint16_t>(s.year),
        static_cast<std::uint16_t>(s.month), static_cast<std::uint16_t>(s.day),
        static_cast<std::uint16_t>(e.year), static_cast<std::uint16_t>(e.month),
        static_cast<std::uint16_t>(e.day));
}

// One row: both dates belong to the period, so equal dates are one day and not zero.
struct MeasureCase
{
    const char *name;
    Date start;
    Date end;
    CalendarLength length;
};

std::ostream &operator<<(std::ostream &out, const MeasureCase &c)
{
    return out << c.name;
}

// From 30.1.2021 to 27.2.2021 there are 2 days of January and 27 of February, 0/0/29; one day more
// and February is used up without having a 30th, so the whole becomes 0/1/0. In 2020 the same
// start to 28.2 leaves the 29th over and stays 0/0/30. From 31.1 to 30.3.2021 the second month
// ends on the day before the 31st. The last two rows end on 31.12.65535, whose next day has a year
// that no longer fits 16 bits.
const MeasureCase kMeasures[] = {
    { "calendar_year", { 2001, 1, 1 }, { 2001, 12, 31 }, { 1, 0, 0 } },
    { "year_from_the_fifteenth", { 2000, 1, 15 }, { 2001, 1, 14 }, { 1, 0, 0 } },
    { "five_school_years", { 2010, 9, 1 }, { 2015, 8, 31 }, { 5, 0, 0 } },
    { "month_and_a_half", { 2021, 2, 1 }, { 2021, 3, 15 }, { 0, 1, 15 } },
    { "from_the_31st_to_february_end", { 2021, 1, 31 }, { 2021, 2, 28 }, { 0, 1, 0 } },
    { "from_the_30th_to_february_end", { 2021, 1, 30 }, { 2021, 2, 28 }, { 0, 1, 0 } },
    { "from_the_30th_short_of_february_end", { 2021, 1, 30 }, { 2021, 2, 27 }, { 0, 0, 29 } },
    { "from_the_29th_in_a_leap_february", { 2020, 1, 29 }, { 2020, 2, 28 }, { 0, 1, 0 } },
    { "from_the_30th_in_a_leap_february", { 2020, 1, 30 }, { 2020, 2, 28 }, { 0, 0, 30 } },
    { "months_keep_the_start_day", { 2021, 1, 31 }, { 2021, 3, 30 }, { 0, 2, 0 } },
    { "from_the_31st_over_april", { 2021, 3, 31 }, { 2021, 4, 30 }, { 0, 1, 0 } },
    { "five_months_twenty_days", { 2000, 1, 1 }, { 2000, 6, 20 }, { 0, 5, 20 } },
    { "three_months_fifteen_days", { 2001, 1, 1 }, { 2001, 4, 15 }, { 0, 3, 15 } },
    { "half_a_year", { 2002, 1, 1 }, { 2002, 6, 30 }, { 0, 6, 0 } },
    { "one_day", { 2005, 5, 5 }, { 2005, 5, 5 }, { 0, 0, 1 } },
    { "day_short_of_a_year", { 2001, 1, 1 }, { 2001, 12, 30 }, { 0, 11, 30 } },
    { "leap_day_year", { 2000, 2, 29 }, { 2001, 2, 28 }, { 1, 0, 0 } },
    { "leap_day_year_and_a_month", { 2000, 2, 29 }, { 2001, 3, 28 }, { 1, 1, 0 } },
    { "century_without_a_leap_day", { 1900, 1, 29 }, { 1900, 2, 28 }, { 0, 1, 0 } },
    { "before_day_numbers", { 1500, 1, 1 }, { 1500, 12, 31 }, { 1, 0, 0 } },
    { "last_month_of_the_last_year", { 65535, 12, 1 }, { 65535, 12, 31 }, { 0, 1, 0 } },
    { "whole_range_of_years", { 0, 1, 1 }, { 65535, 12, 31 }, { 65536, 0, 0 } },
};

class MeasureTable : public testing::TestWithParam<MeasureCase>
{
};

TEST_P(MeasureTable, YearsMonthsDays)
{
    const MeasureCase &c = GetParam();
    EXPECT_EQ(measure(c.start, c.end), c.length);
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Periods, MeasureTable, testing::ValuesIn(kMeasures),
    [](const testing::TestParamInfo<MeasureCase> &info) { return std::string(info.param.name); });

// The count as a clerk makes it at a calendar, day by day: a month is complete on each day
// that carries the start's day of the month, or on the first of a month when the month
// before it had no such day; whatever follows the last complete month are the days.
int monthLength(int year, int month)
{
    static const int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : lengths[month - 1];
}

// Works on its own copy and carries upwards: 31.12.2000 becomes day 32, then day 1 of month 13,
// then 1.1.2001.
Date nextDay(Date d)
{
    if (++d.day > monthLength(d.year, d.month)) {
        d.day = 1;
        if (++d.month > 12) {
            d.month = 1;
            ++d.year;
        }
    }
    return d;
}

// Takes the day after the period's last one, since the end counts as a day of the period. With a
// start on the 31st and an end on 30.4 that is 1.5, and April's 30 days are fewer than 31, so the
// month is complete. With a start on the 30th and an end on 28.2.2020 it is 29.2, which passes
// neither test.
bool completesAMonth(Date next, int startDay)
{
    if (next.day == startDay)
        return true;
    // For January this is December of the year before. Its 31 days are never fewer than a start
    // day, so the first of January completes a month only for a start on the first.
    const int previousMonth = next.month == 1 ? 12 : next.month - 1;
    const int previousYear = next.month == 1 ? next.year - 1 : next.year;
    return next.day == 1 && monthLength(previousYear, previousMonth) < startDay;
}

// Walks from start over `span` more days and checks the measure of every period on the way.
void expectWalkAgrees(Date start, int span)
{
    std::int64_t months = 0;
    int days = 0;
    Date end = start;
    for (int i = 0; i <= span; ++i, end = nextDay(end)) {
        if (completesAMonth(nextDay(end), start.day)) {
            ++months;
            // The days left over begin again after each complete month: from 30.1.2021 they grow
            // to 29 on 27.2 and fall to 0 on 28.2, when months becomes 1.
            days = 0;
        } else {
            ++days;
        }
        const CalendarLength expected { static_cast<std::int32_t>(months / 12),
            static_cast<std::int32_t>(months % 12), days };
        const CalendarLength got = measure(start, end);
        // Compares by hand and leaves at the first mismatch; one broken rule could otherwise
        // report every later end of this start as well.
        if (got != expected) {
            ADD_FAILURE() << start << " - " << end << ": " << got << ", walked " << expected;
            return;
        }
    }
}

TEST(MeasureAgainstTheCalendar, EveryPeriodOfThreeYearsAroundALeapYear)
{
    // Every start from 1999 to 2001 (a leap February, every month end), every end up to
    // four years later.
    for (Date start { 1999, 1, 1 }; start.year < 2002; start = nextDay(start))
        expectWalkAgrees(start, 4 * 366);
}

TEST(MeasureAgainstTheCalendar, RandomLongPeriods)
{
    // A fixed seed makes each run draw the same periods with one standard library, so that a
    // failure can be repeated.
    std::mt19937 random(20011231);
    std::uniform_int_distribution<int> year(1, 9900);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> day(1, 31);
    std::uniform_int_distribution<int> span(0, 45 * 366);
    for (int i = 0; i < 200; ++i) {
        Date start { year(random), month(random), 0 };
        // Draws beyond the month's end are cut to its last day, so month ends come up more often:
        // in a February of 28 days four of the 31 possible draws give the 28th.
        start.day = std::min(day(random), monthLength(start.year, start.month));
        expectWalkAgrees(start, span(random));
    }
}

TEST(OfficialArithmetic, ThirtyDayMonthsAndTheHalf)
{
    EXPECT_EQ(ThirtyDayMonthDays({ 2, 3, 4 }), 2 * 360 + 3 * 30 + 4);
    EXPECT_EQ(ThirtyDayMonthDays({ 65536, 0, 0 }), std::int64_t { 65536 } * 360);
    EXPECT_EQ(OneAndAHalfTimes(360), 540);
    EXPECT_EQ(OneAndAHalfTimes(1), 2); // a half day rounded up
    EXPECT_EQ(OneAndAHalfTimes(3), 5);
    EXPECT_EQ(OneAndAHalfTimes(0), 0);
    EXPECT_EQ(OneAndAHalfTimes(-5), -8); // rounded up in magnitude
}

// The field days is the sum with the coefficient applied, sickPayDays the sum with one and a half
// counted once; both keep the minus of subtracted periods.
struct SumCase
{
    const char *name;
    std::vector<std::string> lines;
    std::int64_t days;
    std::int64_t sickPayDays;
};

std::ostream &operator<<(std::ostream &out, const SumCase &c)
{
    return out << c.name;
}

// These strings stand above kSums because objects of one source file are initialised in the order
// of their definition, and the table copies them.
const std::string kHead(ProtocolHeadLine());
const std::string kRule(ProtocolRuleLine());
const std::string kResult(u8"                          РЕЗУЛЬТАТ :>      0     0/ 0/ 0"_w1251);
const std::string kPeriodInAResultLine(u8"    2  01.01.2002  31.12.2002   +1.0:> результат"_w1251);

// In the worked example 2001 gives 360, the half year takes 180 away and 2003 gives 540, together
// 720; with the half left out it is 360 - 180 + 360 = 540. In the carried row 5 months 20 days are
// 170 and 3 months 15 days are 105, sum 275. Five days at -1.5 are 7.5, rounded to 8 and then
// subtracted. The +1.49 row expects 540, just what +1.5 gives.
const SumCase kSums[] = {
    { "worked_example_of_the_clerk",
        { kHead, kRule, "    1  01.01.2001  31.12.2001   +1.0:>",
            "    2  01.01.2002  30.06.2002   -1.0:>", "    3  01.01.2003  31.12.2003   +1.5:>" },
        720, 540 },
    { "months_and_days_carried",
        { "    1  01.01.2000  20.06.2000   +1.0:>", "    2  01.01.2001  15.04.2001   +1.0:>" }, 275,
        275 },
    { "totalled_lines_and_result_block",
        { kHead, kRule, "    1  01.01.2001  31.12.2001   +1.0:>    365     1/ 0/ 1",
            "<--------------------------------------------------------->", kResult },
        360, 360 },
    { "error_marked_and_remark_lines_take_no_part",
        { "    1  01.01.2001  31.12.2001   +1.0:>", "    2  31.02.2001  31.03.2001   +1.0:>  Error",
            "    3  01.06.2001  31.05.2001   +1.0:>  Error",
            "    4  01.01.2002  31.12.2002   +2.0:>  Error", "remark 01.01.2003 31.12.2003 1" },
        360, 360 },
    { "hand_typed_period", { "2 01.01.2000 31.12.2000 1" }, 360, 360 },
    { "a_period_in_the_result_block_is_none",
        { "    1  01.01.2001  31.12.2001   +1.0:>", kPeriodInAResultLine }, 360, 360 },
    { "only_subtracted", { "    1  01.01.2002  30.06.2002   -1.0:>" }, -180, -180 },
    { "one_and_a_half_of_one_day", { "    1  05.05.2005  05.05.2005   +1.5:>" }, 2, 1 },
    { "subtracted_one_and_a_half", { "    1  01.01.2005  05.01.2005   -1.5:>" }, -8, -5 },
    { "class_not_value_multiplies", { "    1  01.01.2005  31.12.2005   +1.49:>" }, 540, 360 },
    { "nothing_but_the_head", { kHead, kRule }, 0, 0 },
    { "no_lines", {}, 0, 0 },
};

class SumTable : public testing::TestWithParam<SumCase>
{
};

TEST_P(SumTable, Days)
{
    const SumCase &c = GetParam();
    const OfficialService sum = OfficialServiceOf(c.lines);
    EXPECT_EQ(sum.days, c.days);
    EXPECT_EQ(sum.sickPayDays, c.sickPayDays);
}

INSTANTIATE_TEST_SUITE_P(Protocols, SumTable, testing::ValuesIn(kSums),
    [](const testing::TestParamInfo<SumCase> &info) { return std::string(info.param.name); });

struct TextCase
{
    std::int64_t days;
    std::string_view text;
};

// Days are cut into years of 360 and months of 30: 275 = 9 * 30 + 5. The minus stands before the
// years for the whole length, even when they are 0, as for -180. INT64_MIN has no positive
// counterpart in 64 signed bits; its magnitude is 25620477880152155 * 360 + 8.
const TextCase kTexts[] = {
    { 0, u8"0 г. 0 мес. 0 дн."_w1251 },
    { 720, u8"2 г. 0 мес. 0 дн."_w1251 },
    { 275, u8"0 г. 9 мес. 5 дн."_w1251 },
    { 359, u8"0 г. 11 мес. 29 дн."_w1251 },
    { 1 * 360 + 15, u8"1 г. 0 мес. 15 дн."_w1251 },
    { -180, u8"-0 г. 6 мес. 0 дн."_w1251 },
    { -1, u8"-0 г. 0 мес. 1 дн."_w1251 },
    { std::int64_t { 65536 } * 540, u8"98304 г. 0 мес. 0 дн."_w1251 },
    { INT64_MIN, u8"-25620477880152155 г. 0 мес. 8 дн."_w1251 },
};

TEST(OfficialText, YearsMonthsDays)
{
    for (const TextCase &c : kTexts)
        EXPECT_EQ(OfficialLengthText(c.days), c.text) << c.days;
}

TEST(SickPay, PercentByYearsOfService)
{
    // Each step is reached on the exact day: 1799 days still give 60, 1800 give 80 and 2880 give
    // 100. A negative sum, possible when subtracted periods outweigh the added ones, gets the
    // lowest rate.
    const struct
    {
        std::int64_t days;
        int percent;
    } cases[] = {
        { INT64_MIN, 60 },
        { -1, 60 },
        { 0, 60 },
        { 5 * 360 - 1, 60 }, // 4 years 11 months 29 days
        { 5 * 360, 80 },
        { 8 * 360 - 1, 80 },
        { 8 * 360, 100 },
        { 40 * 360, 100 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SickPayPercent(c.days), c.percent) << c.days;
    EXPECT_EQ(SickPayText(60), "60 %");
    EXPECT_EQ(SickPayText(80), "80 %");
    EXPECT_EQ(SickPayText(100), "100 %");
}

} // namespace
} // namespace kalvix
