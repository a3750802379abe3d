// Periods one at a time: their day counts, years/months/days, the half extra of northern
// service and how each moves the running total; and the arithmetic under them.

#include "ServiceLength.h"
#include "ProtocolLines.h"
#include "ProtocolTotals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace kalvix {

// Stands outside the unnamed namespace because gtest finds it by argument-dependent lookup in the
// namespace of YearsMonthsDays, and that lookup does not reach into an unnamed namespace nested
// there.
void PrintTo(const YearsMonthsDays &v, std::ostream *os)
{
    *os << v.years << '/' << v.months << '/' << v.days;
}

namespace {

// One period with its figures and one step of the running total. The dates and coefficient are
// text because they go through the line reader, and the before and after fields let a row start
// from any total without running the lines ahead of it.
struct PeriodCase
{
    const char *name;
    const char *start;
    const char *end;
    const char *coefficient;
    // When false, the tests check only that the line is refused and ignore every figure after this
    // one.
    bool readable;
    // Signed: a subtracted period has a negative count, such as -10 for ten days at -1.0. It is
    // the calendar days times the coefficient, rounded half to even.
    std::int32_t dayCount;
    // The length with the end day counted and no coefficient applied; it has no sign even for a
    // subtracted period.
    YearsMonthsDays base;
    // Half of base for a one-and-a-half period, zero for a single one. 0/0/3 gives 0/0/2, as an
    // odd day rounds up.
    YearsMonthsDays extra;
    // The sum of base and extra. It follows the carries of AddYMD, so 0/8/10 plus 0/4/5 stays
    // 0/12/15 instead of becoming a year.
    YearsMonthsDays length;
    std::int32_t daysBefore; // the running total before this period
    YearsMonthsDays before;
    // daysBefore plus the signed dayCount, kept apart from the years/months/days total; neither is
    // derived from the other.
    std::int32_t daysAfter;
    YearsMonthsDays after;
};

// Serves both as the empty starting total and as the sign that a period has no extra.
constexpr YearsMonthsDays kZero {};

// A line that is no period: none of the figures apply.
constexpr PeriodCase unreadable(
    const char *name, const char *start, const char *end, const char *coefficient)
{
    return { name, start, end, coefficient, false, 0, kZero, kZero, kZero, 0, kZero, 0, kZero };
}

// Figures checked against a proleptic Gregorian day count outside this code.
const PeriodCase kPeriods[] = {
    // The three periods of the worked protocol, in order, with its running totals.
    { "worked_one_and_a_half_over_three_years", "01.09.1995", "31.08.1998", "+1.5", true, 1644,
        { 3, 0, 1 }, { 1, 6, 1 }, { 4, 6, 2 }, 0, kZero, 1644, { 4, 6, 2 } },
    { "worked_once_with_borrowed_month", "01.09.1998", "15.02.2000", "+1.0", true, 533,
        { 1, 5, 15 }, kZero, { 1, 5, 15 }, 1644, { 4, 6, 2 }, 2177, { 5, 11, 17 } },
    { "worked_subtracted_ten_days", "01.03.1999", "10.03.1999", "-1.0", true, -10, { 0, 0, 10 },
        kZero, { 0, 0, 10 }, 2177, { 5, 11, 17 }, 2167, { 5, 11, 7 } },

    { "leap_year_is_a_day_over_twelve_months", "01.01.2000", "31.12.2000", "1", true, 366,
        { 1, 0, 1 }, kZero, { 1, 0, 1 }, 0, kZero, 366, { 1, 0, 1 } },
    { "year_less_a_day_shows_thirty_days", "15.01.2000", "14.01.2001", "+1.0", true, 366,
        { 0, 11, 30 }, kZero, { 0, 11, 30 }, 0, kZero, 366, { 0, 11, 30 } },
    { "non_leap_february_1900", "01.02.1900", "01.03.1900", "+1.0", true, 29, { 0, 1, 1 }, kZero,
        { 0, 1, 1 }, 0, kZero, 29, { 0, 1, 1 } },
    { "two_digit_years_from_16_are_1900s", "01.01.99", "31.12.99", "+1.0", true, 365, { 1, 0, 1 },
        kZero, { 1, 0, 1 }, 0, kZero, 365, { 1, 0, 1 } },
    { "two_digit_years_below_16_are_2000s", "01.01.15", "31.01.15", "+1.0", true, 31, { 0, 1, 1 },
        kZero, { 0, 1, 1 }, 0, kZero, 31, { 0, 1, 1 } },
    { "one_day_period", "01.01.2000", "01.01.2000", "+1.0", true, 1, { 0, 0, 1 }, kZero,
        { 0, 0, 1 }, 0, kZero, 1, { 0, 0, 1 } },

    // Day counts round to even, the years/months/days halve days rounding up.
    { "half_of_three_days_count_to_even_below", "01.01.2000", "03.01.2000", "+1.5", true, 4,
        { 0, 0, 3 }, { 0, 0, 2 }, { 0, 0, 5 }, 0, kZero, 4, { 0, 0, 5 } },
    { "half_of_one_day_count_to_even_above", "01.01.2000", "01.01.2000", "+1.5", true, 2,
        { 0, 0, 1 }, { 0, 0, 1 }, { 0, 0, 2 }, 0, kZero, 2, { 0, 0, 2 } },
    { "half_of_five_days", "01.01.2000", "05.01.2000", "+1.5", true, 8, { 0, 0, 5 }, { 0, 0, 3 },
        { 0, 0, 8 }, 0, kZero, 8, { 0, 0, 8 } },
    { "half_of_seven_days_count_to_even_below", "01.01.2000", "07.01.2000", "+1.5", true, 10,
        { 0, 0, 7 }, { 0, 0, 4 }, { 0, 0, 11 }, 0, kZero, 10, { 0, 0, 11 } },
    { "half_of_leap_february", "01.02.2000", "29.02.2000", "+1.5", true, 44, { 0, 0, 29 },
        { 0, 0, 15 }, { 0, 1, 14 }, 0, kZero, 44, { 0, 1, 14 } },
    { "odd_month_adds_fifteen_days", "01.01.2000", "15.02.2000", "+1.5", true, 69, { 0, 1, 15 },
        { 0, 0, 23 }, { 0, 2, 8 }, 0, kZero, 69, { 0, 2, 8 } },
    { "twelve_months_are_not_carried_by_the_sum", "01.01.2000", "10.09.2000", "+1.5", true, 381,
        { 0, 8, 10 }, { 0, 4, 5 }, { 0, 12, 15 }, 0, kZero, 381, { 0, 12, 15 } },
    { "widest_four_digit_years", "01.01.1583", "31.12.9999", "+1.5", true, 4611369, { 8417, 0, 1 },
        { 4208, 6, 1 }, { 12625, 6, 2 }, 0, kZero, 4611369, { 12625, 6, 2 } },

    // The coefficient's value multiplies, its class decides the extra.
    { "coefficient_just_inside_once_from_below", "01.01.2000", "31.12.2000", "0.99", true, 362,
        { 1, 0, 1 }, kZero, { 1, 0, 1 }, 0, kZero, 362, { 1, 0, 1 } },
    { "coefficient_just_inside_once_from_above", "01.01.2000", "31.12.2000", "1.01", true, 370,
        { 1, 0, 1 }, kZero, { 1, 0, 1 }, 0, kZero, 370, { 1, 0, 1 } },
    { "coefficient_between_counts_its_value", "01.01.2000", "31.12.2000", "1.005", true, 368,
        { 1, 0, 1 }, kZero, { 1, 0, 1 }, 0, kZero, 368, { 1, 0, 1 } },
    { "coefficient_lower_edge_of_one_and_a_half", "01.01.2000", "03.01.2000", "1.49", true, 4,
        { 0, 0, 3 }, { 0, 0, 2 }, { 0, 0, 5 }, 0, kZero, 4, { 0, 0, 5 } },
    { "coefficient_upper_edge_of_one_and_a_half", "01.01.2000", "03.01.2000", "1.51", true, 5,
        { 0, 0, 3 }, { 0, 0, 2 }, { 0, 0, 5 }, 0, kZero, 5, { 0, 0, 5 } },
    { "coefficient_with_exponent", "01.01.2000", "03.01.2000", "15e-1", true, 4, { 0, 0, 3 },
        { 0, 0, 2 }, { 0, 0, 5 }, 0, kZero, 4, { 0, 0, 5 } },
    { "before_1583_has_no_day_count", "01.01.1500", "10.01.1500", "+1.0", true, 0, { 0, 0, 10 },
        kZero, { 0, 0, 10 }, 0, kZero, 0, { 0, 0, 10 } },

    // Running totals: carries of the sum, borrows of the difference.
    { "second_half_year_sums_to_eleven_months_thirty_days", "01.07.2000", "30.12.2000", "+1.0",
        true, 183, { 0, 5, 30 }, kZero, { 0, 5, 30 }, 182, { 0, 5, 30 }, 365, { 0, 11, 30 } },
    { "sum_reaching_twelve_months_stays", "01.01.2000", "01.01.2000", "+1.0", true, 1, { 0, 0, 1 },
        kZero, { 0, 0, 1 }, 365, { 0, 11, 30 }, 366, { 0, 12, 1 } },
    { "sum_beyond_twelve_months_carries", "01.01.2000", "01.01.2000", "+1.0", true, 1, { 0, 0, 1 },
        kZero, { 0, 0, 1 }, 400, { 0, 12, 30 }, 401, { 1, 1, 1 } },
    { "subtracting_from_nothing_goes_below_zero", "01.01.2000", "05.01.2000", "-1.0", true, -5,
        { 0, 0, 5 }, kZero, { 0, 0, 5 }, 0, kZero, -5, { -1, 11, 25 } },
    { "subtracted_half_rounds_to_even", "01.01.2000", "03.01.2000", "-1.5", true, -4, { 0, 0, 3 },
        { 0, 0, 2 }, { 0, 0, 5 }, 0, kZero, -4, { -1, 11, 25 } },
    { "subtraction_borrows_a_year_for_days", "01.01.2000", "10.01.2000", "-1.0", true, -10,
        { 0, 0, 10 }, kZero, { 0, 0, 10 }, 370, { 1, 0, 5 }, 360, { 0, 11, 25 } },
    { "subtraction_borrows_days_then_months", "01.01.2000", "30.06.2000", "-1.0", true, -182,
        { 0, 5, 30 }, kZero, { 0, 5, 30 }, 500, { 1, 2, 0 }, 318, { 0, 8, 0 } },
    { "widest_subtracted_from_nothing", "01.01.1583", "31.12.9999", "-1.5", true, -4611369,
        { 8417, 0, 1 }, { 4208, 6, 1 }, { 12625, 6, 2 }, 0, kZero, -4611369, { -12626, 5, 28 } },

    // Lines that are no period: they take no part and, having ":>", are marked.
    unreadable("reversed_dates", "10.01.2000", "01.01.2000", "+1.0"),
    unreadable("coefficient_two", "01.01.2000", "10.01.2000", "2.0"),
    unreadable("coefficient_with_decimal_comma", "01.01.2000", "10.01.2000", "1,5"),
    unreadable("coefficient_just_outside_once", "01.01.2000", "10.01.2000", "1.02"),
    unreadable("coefficient_just_outside_one_and_a_half", "01.01.2000", "10.01.2000", "1.52"),
    unreadable("coefficient_zero", "01.01.2000", "10.01.2000", "0"),
    unreadable("coefficient_missing", "01.01.2000", "10.01.2000", ""),
    unreadable("day_31_in_a_30_day_month", "01.04.2000", "31.04.2000", "+1.0"),
    unreadable("february_29_of_1900", "01.02.1900", "29.02.1900", "+1.0"),
    unreadable("start_date_of_nine_characters", "1.01.2000", "10.01.2000", "+1.0"),
    unreadable("end_date_with_text_behind_it", "01.01.2000", "10.01.2000x", "+1.0"),
};

// The number is 1 in each row and single blanks part the words. The closing ":>" matters for
// unreadable rows: without it the line would pass as a remark and be left alone instead of marked.
// An empty coefficient leaves just three words.
std::string periodLine(const PeriodCase &c)
{
    return std::string("1 ") + c.start + " " + c.end + " " + c.coefficient + ":>";
}

// Rows print as their names, not as bytes.
void PrintTo(const PeriodCase &c, std::ostream *os)
{
    *os << c.name;
}

// Both tests below run over the same rows, first through the reader and the arithmetic, then
// through a whole run, so a new row has to be right for both.
class PeriodTable : public testing::TestWithParam<PeriodCase>
{
};

TEST_P(PeriodTable, ReadsAndComputes)
{
    const PeriodCase &c = GetParam();
    ProtocolPeriod period;
    const LineReading reading = ReadProtocolLine(periodLine(c), period);
    if (!c.readable) {
        // The reading must be Unreadable and not merely something other than Period, since this is
        // what gets the line marked. The period is not looked at after a refusal.
        EXPECT_EQ(reading, LineReading::Unreadable);
        return;
    }
    ASSERT_EQ(reading, LineReading::Period);
    // The text is kept as typed, "15e-1" included, because the rebuilt line shows it again.
    EXPECT_EQ(period.coefficientText, c.coefficient);

    // Three days at 1.5 show the two roundings side by side: 4.5 days go to the even 4, while
    // 0/0/3 plus its half 0/0/2 gives 0/0/5.
    const PeriodResults results = ComputePeriod(period);
    EXPECT_EQ(results.dayCount, c.dayCount);
    EXPECT_EQ(results.base, c.base);
    EXPECT_EQ(results.extra, c.extra);
    EXPECT_EQ(results.length, c.length);

    // A length has no sign, so the test itself has to choose between adding and subtracting.
    // SubtractYMD's return value is left aside here because the difference is written even when it
    // is false, as in 0/0/0 less 0/0/5 = -1/11/25.
    YearsMonthsDays after;
    if (period.k > 0)
        after = AddYMD(c.before, results.length);
    else
        SubtractYMD(c.before, results.length, after);
    // The day count already has its sign, so it is simply added in both cases: 2177 + -10 = 2167.
    EXPECT_EQ(c.daysBefore + results.dayCount, c.daysAfter);
    EXPECT_EQ(after, c.after);
}

// The same period as the only line of a protocol: its results land in the head line's
// columns, and its totals in the result line.
TEST_P(PeriodTable, RunWritesResultColumns)
{
    const PeriodCase &c = GetParam();
    const std::string line = periodLine(c);
    const std::string lines[] = { line };
    const TotalsRun run = RunTotals(lines);
    // The period's line, then the rule and the result line.
    ASSERT_EQ(run.lines.size(), 3u);
    const TotalsLine &out = run.lines[0];
    EXPECT_EQ(out.source, 0u);
    if (!c.readable) {
        EXPECT_EQ(out.kind, TotalsLine::Kind::ErrorMarked);
        // The line ends with its marker, so nothing is cut and the mark is simply appended.
        EXPECT_EQ(out.text, line + "  Error");
        EXPECT_EQ(run.totalDaysText, "0");
        EXPECT_EQ(run.yearsMonthsDaysText, "   0/ 0/ 0");
        return;
    }
    ASSERT_EQ(out.kind, TotalsLine::Kind::Rebuilt);
    // The number, dates and coefficient fill offsets 0 to 35 for these rows, so the marker falls
    // at 36 and the results start at 39.
    EXPECT_EQ(out.text.substr(36, 3), ":> ");
    // Columns 40-45 hold the day count and 48-57 the years/months/days, unless a longer
    // number pushes the rest of the line to the right.
    long count = 0;
    int y = 0, m = 0, d = 0, used = 0;
    // %d and %ld skip leading blanks, so padded fields such as "4/ 6/ 2" are read too. %n stores
    // how many characters were consumed and does not add to the returned count, hence 4 and not 5.
    ASSERT_EQ(std::sscanf(out.text.c_str() + 39, "%ld %d/%d/%d%n", &count, &y, &m, &d, &used), 4)
        << out.text;
    EXPECT_EQ(count, c.dayCount) << out.text;
    EXPECT_EQ((YearsMonthsDays { y, m, d }), c.length) << out.text;
    // 18 is six places for the day count, two blanks, four for the years and three each for "/mm"
    // and "/dd". A count like 4611369 or a year number like 12625 is wider than its field, so the
    // check is skipped there.
    if (std::to_string(c.dayCount).size() <= 6 && std::to_string(c.length.years).size() <= 4) {
        EXPECT_EQ(used, 18) << out.text;
    }
    // Starts right behind the days. If the line ends there the offset equals its length, and
    // substr returns an empty string.
    const std::string rest = out.text.substr(39 + static_cast<std::size_t>(used));

    // Every one-and-a-half period has an extra (at least a day), every other none; the
    // breakdown shows exactly for the former.
    const auto plain = [](YearsMonthsDays v) {
        // The breakdown is written without padding, "3/0/1" rather than "3/ 0/ 1", so the column
        // text cannot be reused for it.
        return std::to_string(v.years) + "/" + std::to_string(v.months) + "/"
            + std::to_string(v.days);
    };
    EXPECT_EQ(rest, c.extra == kZero ? "" : " :=(" + plain(c.base) + " + " + plain(c.extra) + ")");

    // A run starts from zero totals, so rows that begin with an earlier total cannot be compared
    // here; ReadsAndComputes covers their step.
    if (c.before == kZero && c.daysBefore == 0) {
        EXPECT_EQ(run.totalDays, c.daysAfter);
        EXPECT_EQ(run.total, c.after);
        const std::string &result = run.lines[2].text;
        // stol skips the padding and stops at the blank after the count, so the years/months/days
        // behind it do not disturb it.
        EXPECT_EQ(std::stol(result.substr(39)), c.daysAfter) << result;
        EXPECT_EQ(run.totalDaysText, std::to_string(c.daysAfter));
    }
}

// Row names turn into test names and must stay unique within the table, with letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Periods, PeriodTable, testing::ValuesIn(kPeriods),
    [](const testing::TestParamInfo<PeriodCase> &info) { return std::string(info.param.name); });

// Feeds the same two dates to YMDBetweenDates and PeriodLengthYMD, which differ by the end day. In
// these rows lengthOk is true exactly where status is DateOk.
struct BetweenCase
{
    const char *name;
    std::uint16_t y1, m1, d1, y2, m2, d2;
    DateStatus status;
    YearsMonthsDays between; // end day not counted
    bool lengthOk;
    YearsMonthsDays length; // end day counted
};

// A borrowed month always counts 30 days: from 31.03 to 01.04 the days are 1 - 31 + 30 = 0, so the
// length is 0/0/1 although the period touches two days. Counting the end day can carry on: 0/11/30
// becomes 0/11/31, then 0/12/1, then 1/0/1. Here twelve months do turn into a year, unlike in
// AddYMD. The start date is checked before the end date, so its error wins.
const BetweenCase kBetween[] = {
    { "same_day", 2000, 5, 5, 2000, 5, 5, DateOk, { 0, 0, 0 }, true, { 0, 0, 1 } },
    { "day_borrow_counts_thirty", 2000, 3, 31, 2000, 4, 1, DateOk, { 0, 0, 0 }, true, { 0, 0, 1 } },
    { "day_and_month_borrow", 2000, 12, 31, 2001, 1, 30, DateOk, { 0, 0, 29 }, true, { 0, 0, 30 } },
    { "thirty_one_days_carry_a_month", 2000, 1, 1, 2000, 1, 31, DateOk, { 0, 0, 30 }, true,
        { 0, 1, 1 } },
    { "twelve_months_carry_a_year", 2000, 1, 1, 2000, 12, 31, DateOk, { 0, 11, 30 }, true,
        { 1, 0, 1 } },
    { "year_before_1583_is_fine", 1000, 6, 1, 1001, 5, 31, DateOk, { 0, 11, 30 }, true,
        { 1, 0, 1 } },
    { "end_before_start_is_not_checked", 2001, 1, 1, 2000, 1, 1, DateOk, { -1, 0, 0 }, true,
        { -1, 0, 1 } },
    { "bad_start_day", 2000, 2, 30, 2000, 3, 1, DateBadDay, {}, false, {} },
    { "bad_start_month_before_bad_end", 2000, 13, 1, 2000, 2, 30, DateBadMonth, {}, false, {} },
    { "bad_end_month", 2000, 1, 1, 2000, 0, 1, DateBadMonth, {}, false, {} },
    { "bad_end_leap_day", 1900, 1, 1, 1900, 2, 29, DateBadDay, {}, false, {} },
};

// Rows print as their names, not as bytes.
void PrintTo(const BetweenCase &c, std::ostream *os)
{
    *os << c.name;
}

class BetweenTable : public testing::TestWithParam<BetweenCase>
{
};

TEST_P(BetweenTable, YMDBetweenDatesAndPeriodLength)
{
    const BetweenCase &c = GetParam();
    // The nines would show through if a call left its output untouched. Rows with a bad date
    // expect zeros, so a failing call must clear the output as well.
    YearsMonthsDays between { 9, 9, 9 };
    EXPECT_EQ(YMDBetweenDates(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2, between), c.status);
    EXPECT_EQ(between, c.between);
    YearsMonthsDays length { 9, 9, 9 };
    EXPECT_EQ(PeriodLengthYMD(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2, length), c.lengthOk);
    EXPECT_EQ(length, c.length);
}

INSTANTIATE_TEST_SUITE_P(Dates, BetweenTable, testing::ValuesIn(kBetween),
    [](const testing::TestParamInfo<BetweenCase> &info) { return std::string(info.param.name); });

// Each pair is both added and subtracted, so one row pins the carries and the borrows for the same
// operands.
struct ArithmeticCase
{
    const char *name;
    YearsMonthsDays a;
    YearsMonthsDays b;
    YearsMonthsDays sum;
    YearsMonthsDays difference;
    // False in the rows where a year has to be borrowed and a has none. The difference is still
    // written then. Negative years alone do not make it false: 1/0/0 less 3/0/0 is -2/0/0 with
    // true, because nothing was borrowed.
    bool differenceOk;
};

// Months carry only above 12 and days only above 30, so 0/12/30 is a settled value. For 61 days
// two carries leave 0/2/1. A difference short of days takes 30 from a month; with no month left it
// takes a year and puts back 11 months, so 1/0/0 less 0/0/5 is 0/11/25.
const ArithmeticCase kArithmetic[] = {
    { "nothing", {}, {}, {}, {}, true },
    { "exactly_12_months_and_30_days_stay", { 0, 6, 15 }, { 0, 6, 15 }, { 0, 12, 30 }, { 0, 0, 0 },
        true },
    { "13_months_carry", { 0, 7, 0 }, { 0, 6, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, true },
    { "days_carry_into_exactly_12_months", { 0, 11, 20 }, { 0, 0, 20 }, { 0, 12, 10 }, { 0, 11, 0 },
        true },
    { "days_carry_into_13_months", { 0, 12, 20 }, { 0, 0, 20 }, { 1, 1, 10 }, { 0, 12, 0 }, true },
    { "sixty_one_days_carry_twice", { 0, 0, 30 }, { 0, 0, 31 }, { 0, 2, 1 }, { -1, 11, 29 },
        false },
    { "borrow_day_from_month", { 2, 3, 1 }, { 0, 0, 5 }, { 2, 3, 6 }, { 2, 2, 26 }, true },
    { "borrow_month_from_year", { 2, 3, 10 }, { 0, 5, 0 }, { 2, 8, 10 }, { 1, 10, 10 }, true },
    { "borrow_day_with_no_month_takes_eleven", { 1, 0, 0 }, { 0, 0, 5 }, { 1, 0, 5 }, { 0, 11, 25 },
        true },
    { "five_days_from_nothing", {}, { 0, 0, 5 }, { 0, 0, 5 }, { -1, 11, 25 }, false },
    { "month_from_nothing", {}, { 0, 1, 0 }, { 0, 1, 0 }, { -1, 11, 0 }, false },
    { "more_years_than_there_are_is_no_borrow", { 1, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 }, { -2, 0, 0 },
        true },
    { "negative_total_goes_further_down", { -1, 11, 25 }, { 0, 0, 30 }, { -1, 12, 25 },
        { -1, 10, 25 }, true },
};

// Rows print as their names, not as bytes.
void PrintTo(const ArithmeticCase &c, std::ostream *os)
{
    *os << c.name;
}

class ArithmeticTable : public testing::TestWithParam<ArithmeticCase>
{
};

TEST_P(ArithmeticTable, AddAndSubtract)
{
    const ArithmeticCase &c = GetParam();
    EXPECT_EQ(AddYMD(c.a, c.b), c.sum);
    YearsMonthsDays difference;
    // Return value and difference are checked separately, since a false result still comes with a
    // defined difference.
    EXPECT_EQ(SubtractYMD(c.a, c.b, difference), c.differenceOk);
    EXPECT_EQ(difference, c.difference);
}

INSTANTIATE_TEST_SUITE_P(YearsMonthsDays, ArithmeticTable, testing::ValuesIn(kArithmetic),
    [](const testing::TestParamInfo<ArithmeticCase> &info) {
        return std::string(info.param.name);
    });

// The carries of AddYMD are the loops' results even for fields far beyond any period.
TEST(AddYMD, HugeFieldsCarryLikeTheLoops)
{
    // 25 months are 2/1, but 24 stop at 1/12 because exactly twelve do not carry. A plain division
    // by 12 would give 2/0 here, and 3/0 instead of 2/30 for the 90 days below.
    EXPECT_EQ(AddYMD({ 0, 25, 0 }, {}), (YearsMonthsDays { 2, 1, 0 }));
    EXPECT_EQ(AddYMD({ 0, 24, 0 }, {}), (YearsMonthsDays { 1, 12, 0 }));
    EXPECT_EQ(AddYMD({ 0, 0, 90 }, {}), (YearsMonthsDays { 0, 2, 30 }));
    EXPECT_EQ(AddYMD({ 0, 0, 91 }, {}), (YearsMonthsDays { 0, 3, 1 }));
    // The largest 32-bit day count, added to zeros so that the first sum itself cannot overflow.
    // Only the settled ranges are checked: days end in 1 to 30 and months in 1 to 12, never at 0
    // once something was carried.
    const YearsMonthsDays huge = AddYMD({ 0, 0, 2147483647 }, {});
    EXPECT_GE(huge.days, 1);
    EXPECT_LE(huge.days, 30);
    EXPECT_GE(huge.months, 1);
    EXPECT_LE(huge.months, 12);
}

// Takes the base length and the coefficient without its sign, as the half is the same for added
// and subtracted periods.
struct HalfCase
{
    const char *name;
    YearsMonthsDays base;
    double magnitude;
    YearsMonthsDays extra;
};

// Each field is halved by itself and what is left over moves down: an odd year gives 6 months, an
// odd month 15 days, and an odd day rounds up. So 1/1/1 yields 0/6/16, that is 15 days for the
// month and 1 for the day. The single-rate class includes its bound 1.01, and HalfOfYMD does not
// refuse a magnitude such as 7.0; that is left to the line reader.
const HalfCase kHalves[] = {
    { "once_gives_nothing", { 3, 5, 7 }, 1.0, {} },
    { "bound_1_01_gives_nothing", { 3, 5, 7 }, 1.01, {} },
    { "odd_year_gives_six_months", { 3, 0, 2 }, 1.5, { 1, 6, 1 } },
    { "odd_month_gives_fifteen_days", { 0, 3, 2 }, 1.5, { 0, 1, 16 } },
    { "odd_days_round_up", { 0, 0, 29 }, 1.5, { 0, 0, 15 } },
    { "all_odd", { 1, 1, 1 }, 1.5, { 0, 6, 16 } },
    { "even_all", { 2, 2, 2 }, 1.5, { 1, 1, 1 } },
    { "magnitude_beyond_classes_still_halves", { 2, 2, 2 }, 7.0, { 1, 1, 1 } },
};

// Rows print as their names, not as bytes.
void PrintTo(const HalfCase &c, std::ostream *os)
{
    *os << c.name;
}

class HalfTable : public testing::TestWithParam<HalfCase>
{
};

TEST_P(HalfTable, HalfOfYMD)
{
    const HalfCase &c = GetParam();
    EXPECT_EQ(HalfOfYMD(c.base, c.magnitude), c.extra);
}

INSTANTIATE_TEST_SUITE_P(Halves, HalfTable, testing::ValuesIn(kHalves),
    [](const testing::TestParamInfo<HalfCase> &info) { return std::string(info.param.name); });

TEST(RoundHalfToEven, HalvesGoToTheEvenNeighbour)
{
    // The halves are exact in binary, so they truly test the tie rule, and values just beside them
    // show that nothing else is drawn to the even side. 362.34 and 369.66 are 366 days times 0.99
    // and 1.01. For -0.5 a result of negative zero would pass too, as it compares equal to 0.
    const struct
    {
        double value;
        double rounded;
    } cases[] = {
        { 0.5, 0 },
        { 1.5, 2 },
        { 2.5, 2 },
        { 4.5, 4 },
        { 7.5, 8 },
        { 10.5, 10 },
        { -0.5, 0 },
        { -1.5, -2 },
        { -4.5, -4 },
        { 4.4999, 4 },
        { 4.5001, 5 },
        { -4.5001, -5 },
        { 362.34, 362 },
        { 369.66, 370 },
        { 3.0, 3 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundHalfToEven(c.value), c.rounded) << c.value;
}

// The widths are in bytes, so the result line's 57 also proves that its Cyrillic word takes one
// byte per letter. They are 39 up to the totals and 18 for the totals; the marker at offset 36
// puts them under the figures of the period lines.
TEST(ProtocolLines, FixedLinesHaveTheirWidths)
{
    EXPECT_EQ(ProtocolHeadLine().size(), 59u);
    EXPECT_EQ(ProtocolRuleLine().size(), 59u);
    EXPECT_EQ(ResultRuleLine().size(), 59u);
    EXPECT_EQ(ResultLine(0, {}).size(), 57u);
    EXPECT_EQ(ResultLine(0, {}).substr(0, 39).find(":> "), 36u);
}

// The width is a minimum and the sign uses up one place of it. A longer number is written in full,
// never cut, so 12625 years move the rest of the text one place to the right.
TEST(ProtocolLines, RightAlignedNumbersPushWhenLonger)
{
    EXPECT_EQ(RightAligned(7, 4), "   7");
    EXPECT_EQ(RightAligned(-7, 4), "  -7");
    EXPECT_EQ(RightAligned(12345, 4), "12345");
    EXPECT_EQ(YearsMonthsDaysText({ -1, 11, 25 }), "  -1/11/25");
    EXPECT_EQ(YearsMonthsDaysText({ 12625, 6, 2 }), "12625/ 6/ 2");
}

} // namespace
} // namespace kalvix
