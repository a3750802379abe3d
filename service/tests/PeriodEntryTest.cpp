// Entering one period: the checks of the two date texts, the messages and where the focus
// goes, the line written, and the next start date offered.

#include "PeriodEntry.h"
#include "Cp1251.h"
#include "ProtocolLines.h"
#include "ProtocolTotals.h"
#include "__Date.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kalvix {
namespace {

// The table's two-digit years are the classic examples of the window that ends with 2015.
class ClassicTwoDigitYearWindow : public ::testing::Environment
{
public:
    // Runs once before the first test of the whole program. With the window ending in 2015, the
    // years 16 to 99 mean 1916 to 1999 and 00 to 15 mean 2000 to 2015. The setting is shared by
    // the tests of the program, so a test that moves it has to set it back.
    void SetUp() override { SetTwoDigitYearWindowEnd(2015); }
};
// The initialiser is what matters: it registers the environment before the tests are run.
// GoogleTest owns the object from then on, so nothing here may delete it.
const auto *const kClassicWindow
    = ::testing::AddGlobalTestEnvironment(new ClassicTwoDigitYearWindow);

// The argument is the date as the message quotes it, without the blanks typed around it: "  abc "
// is refused as abc, and three blanks as an empty text.
std::string invalid(const char *text)
{
    return std::string(u8"Бестолочь! Это=\""_w1251) + text
        + std::string(u8"\" НЕ корректная Дата !"_w1251);
}

// Has to stand above kEntries, which copies it while being initialised.
const std::string kReversed(u8"Бестолочь! Вероятно перепутаны Начальная и Конечная Даты !!!"_w1251);

struct EntryCase
{
    const char *name;
    const char *date1;
    const char *date2;
    // 0 writes a plus and 1 a minus; -1, nothing selected, writes a plus too.
    int operation; // RadioGroup3's index
    bool half; // CheckBox2
    std::int32_t countBefore;
    EntryOutcome outcome;
    std::string message;
    EntryFocus focus;
    std::string line;
    // Expected in editDate1: the day after the end of an entered period, and empty after a
    // refusal.
    std::string nextStart;
};

// The line's number is the count before plus one, in four columns after a blank, so 10000 moves
// the rest one place to the right. In the row reversed through two-digit years 15 is 2015 but 16
// is 1916, so the end lies before the start. Refusals have an order: both texts pass the first
// check before either is split, so 01.01.2000x with nonsense blames the end, while x with y blames
// the start.
const EntryCase kEntries[] = {
    { "first_period_of_the_worked_protocol", "01.09.1995", "31.08.1998", 0, true, 0,
        EntryOutcome::Entered, "", EntryFocus::EditDate1, "    1  01.09.1995  31.08.1998   +1.5:>",
        "01.09.1998" },
    { "subtracted_once", "01.03.1999", "10.03.1999", 1, false, 2, EntryOutcome::Entered, "",
        EntryFocus::EditDate1, "    3  01.03.1999  10.03.1999   -1.0:>", "11.03.1999" },
    { "subtracted_one_and_a_half", "01.03.1999", "10.03.1999", 1, true, 0, EntryOutcome::Entered,
        "", EntryFocus::EditDate1, "    1  01.03.1999  10.03.1999   -1.5:>", "11.03.1999" },
    { "no_operation_selected_adds", "01.03.1999", "10.03.1999", -1, false, 0, EntryOutcome::Entered,
        "", EntryFocus::EditDate1, "    1  01.03.1999  10.03.1999   +1.0:>", "11.03.1999" },
    { "equal_dates_are_one_day", "29.02.2000", "29.02.2000", 0, false, 0, EntryOutcome::Entered, "",
        EntryFocus::EditDate1, "    1  29.02.2000  29.02.2000   +1.0:>", "01.03.2000" },
    { "two_digit_years_written_with_four", "01.01.99", "15.03.05", 0, false, 0,
        EntryOutcome::Entered, "", EntryFocus::EditDate1, "    1  01.01.1999  15.03.2005   +1.0:>",
        "16.03.2005" },
    { "two_digit_year_16_is_1916", "01.01.16", "02.01.16", 0, false, 0, EntryOutcome::Entered, "",
        EntryFocus::EditDate1, "    1  01.01.1916  02.01.1916   +1.0:>", "03.01.1916" },
    { "blanks_around_the_texts", "  01.01.2000 ", " 31.01.2000  ", 0, false, 0,
        EntryOutcome::Entered, "", EntryFocus::EditDate1, "    1  01.01.2000  31.01.2000   +1.0:>",
        "01.02.2000" },
    { "other_separators", "01/01/2000", "31-01-2000", 0, false, 0, EntryOutcome::Entered, "",
        EntryFocus::EditDate1, "    1  01.01.2000  31.01.2000   +1.0:>", "01.02.2000" },
    { "next_start_crosses_the_year", "01.12.1999", "31.12.1999", 0, false, 0, EntryOutcome::Entered,
        "", EntryFocus::EditDate1, "    1  01.12.1999  31.12.1999   +1.0:>", "01.01.2000" },
    { "next_start_is_a_leap_day", "01.02.2000", "28.02.2000", 0, false, 0, EntryOutcome::Entered,
        "", EntryFocus::EditDate1, "    1  01.02.2000  28.02.2000   +1.0:>", "29.02.2000" },
    // The day after 9999 has a five-digit year, written whole.
    { "last_four_digit_year", "01.12.9999", "31.12.9999", 0, false, 0, EntryOutcome::Entered, "",
        EntryFocus::EditDate1, "    1  01.12.9999  31.12.9999   +1.0:>", "01.01.10000" },
    { "numbering_continues", "01.01.2000", "01.01.2000", 0, false, 41, EntryOutcome::Entered, "",
        EntryFocus::EditDate1, "   42  01.01.2000  01.01.2000   +1.0:>", "02.01.2000" },
    { "number_10000_shifts_the_line", "01.01.2000", "01.01.2000", 0, false, 9999,
        EntryOutcome::Entered, "", EntryFocus::EditDate1, " 10000  01.01.2000  01.01.2000   +1.0:>",
        "02.01.2000" },

    { "start_not_a_date", "32.01.2000", "31.01.2000", 0, false, 5, EntryOutcome::BadStartDate,
        invalid("32.01.2000"), EntryFocus::EditDate1, "", "" },
    { "start_quoted_without_blanks", "  abc ", "31.01.2000", 0, false, 5,
        EntryOutcome::BadStartDate, invalid("abc"), EntryFocus::EditDate1, "", "" },
    { "start_empty", "", "31.01.2000", 0, false, 5, EntryOutcome::BadStartDate, invalid(""),
        EntryFocus::EditDate1, "", "" },
    { "start_before_1583", "31.12.1582", "31.01.2000", 0, false, 5, EntryOutcome::BadStartDate,
        invalid("31.12.1582"), EntryFocus::EditDate1, "", "" },
    { "start_checked_before_end", "x", "y", 0, false, 5, EntryOutcome::BadStartDate, invalid("x"),
        EntryFocus::EditDate1, "", "" },
    { "end_not_a_date", "01.01.2000", "29.02.2001", 0, false, 5, EntryOutcome::BadEndDate,
        invalid("29.02.2001"), EntryFocus::EditDate2, "", "" },
    { "end_empty", "01.01.2000", "   ", 0, false, 5, EntryOutcome::BadEndDate, invalid(""),
        EntryFocus::EditDate2, "", "" },
    // A tail behind the year passes IsDateText but does not split: refused as no date.
    { "start_with_a_tail_is_no_date", "01.01.2000x", "31.01.2000", 0, false, 5,
        EntryOutcome::BadStartDate, invalid("01.01.2000x"), EntryFocus::EditDate1, "", "" },
    { "end_with_a_tail_is_no_date", "01.01.2000", "31.01.2000 r", 0, false, 5,
        EntryOutcome::BadEndDate, invalid("31.01.2000 r"), EntryFocus::EditDate2, "", "" },
    { "signed_day_is_no_date", "-1.01.2000", "31.01.2000", 0, false, 5, EntryOutcome::BadStartDate,
        invalid("-1.01.2000"), EntryFocus::EditDate1, "", "" },
    { "both_checked_before_splitting", "01.01.2000x", "nonsense", 0, false, 5,
        EntryOutcome::BadEndDate, invalid("nonsense"), EntryFocus::EditDate2, "", "" },
    { "reversed_dates", "02.01.2000", "01.01.2000", 0, false, 5, EntryOutcome::DatesReversed,
        kReversed, EntryFocus::EditDate1, "", "" },
    { "reversed_through_two_digit_years", "01.01.15", "31.12.16", 0, false, 5,
        EntryOutcome::DatesReversed, kReversed, EntryFocus::EditDate1, "", "" },
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// struct's raw bytes.
void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.name;
}

class EntryTable : public testing::TestWithParam<EntryCase>
{
};

TEST_P(EntryTable, EntersOrRefuses)
{
    const EntryCase &c = GetParam();
    const PeriodEntry entry = EnterPeriod(c.date1, c.date2, c.operation, c.half, c.countBefore);
    EXPECT_EQ(entry.outcome, c.outcome);
    EXPECT_EQ(entry.message, c.message);
    EXPECT_EQ(entry.focus, c.focus);
    EXPECT_EQ(entry.line, c.line);
    EXPECT_EQ(entry.editDate1, c.nextStart);
    EXPECT_EQ(entry.editDate2, "");
    if (c.outcome == EntryOutcome::Entered)
        EXPECT_EQ(entry.periodCount, c.countBefore + 1);
    else
        EXPECT_EQ(entry.periodCount, c.countBefore); // a refusal changes nothing
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryTable, testing::ValuesIn(kEntries),
    [](const testing::TestParamInfo<EntryCase> &info) { return std::string(info.param.name); });

// A session at the page: each next start comes from the last entry, with its two-digit
// year read back through the window, and the protocol totals as the worked one.
TEST(EntrySession, NextStartDatesChainAndTotal)
{
    // The head and the rule take places 0 and 1, so the second period entered is protocol[3].
    std::vector<std::string> protocol
        = { std::string(ProtocolHeadLine()), std::string(ProtocolRuleLine()) };
    std::int32_t count = 0;
    std::string start = "01.09.1995";
    const struct
    {
        const char *end;
        int operation;
        bool half;
    } steps[] = { { "31.08.1998", 0, true }, { "15.02.2000", 0, false } };
    for (const auto &step : steps) {
        const PeriodEntry entry = EnterPeriod(start, step.end, step.operation, step.half, count);
        ASSERT_EQ(entry.outcome, EntryOutcome::Entered) << start;
        protocol.push_back(entry.line);
        // Count and the offered start are what one entry passes on to the next; without them the
        // second period would again be number 1 and start in 1995.
        count = entry.periodCount;
        start = entry.editDate1;
    }
    EXPECT_EQ(protocol[3], "    2  01.09.1998  15.02.2000   +1.0:>");
    EXPECT_EQ(start, "16.02.2000");
    // The start is typed here and is not the one offered: the subtracted days lie inside the
    // second period.
    const PeriodEntry third = EnterPeriod("01.03.1999", "10.03.1999", 1, false, count);
    protocol.push_back(third.line);
    // 1096 days at 1.5 are 1644, the second period adds 533 and the third takes 10 away: 2167.
    EXPECT_EQ(RunTotals(protocol).totalDaysText, "2167");
    EXPECT_EQ(RunTotals(protocol).yearsMonthsDaysText, "   5/11/ 7");
}

// In 2026 (the window ends with 2045) a period typed with two-digit years stays in the
// 2020s, and so does every start offered after it: the offer carries its four digits.
TEST(EntrySession, OfferedStartsKeepTheirCenturyIn2026)
{
    // With this window 20 and 25 mean 2020 and 2025; with 2015 as its end they would be 1920 and
    // 1925. The setting would outlast the test, so it goes back to 2015 before the third entry.
    SetTwoDigitYearWindowEnd(2045);
    const PeriodEntry first = EnterPeriod("01.01.20", "15.03.20", 0, false, 0);
    ASSERT_EQ(first.outcome, EntryOutcome::Entered);
    EXPECT_EQ(first.line, "    1  01.01.2020  15.03.2020   +1.0:>");
    EXPECT_EQ(first.editDate1, "16.03.2020");
    // The start is the offer with its four digits, the end is typed with two; only the end needs
    // the window.
    const PeriodEntry second = EnterPeriod(first.editDate1, "31.12.25", 0, false, 1);
    ASSERT_EQ(second.outcome, EntryOutcome::Entered);
    EXPECT_EQ(second.line, "    2  16.03.2020  31.12.2025   +1.0:>");
    EXPECT_EQ(second.editDate1, "01.01.2026");
    // Even when the window moves on, the offered text means the same day.
    SetTwoDigitYearWindowEnd(2015);
    const PeriodEntry third = EnterPeriod(second.editDate1, "31.01.2026", 0, false, 2);
    EXPECT_EQ(third.line, "    3  01.01.2026  31.01.2026   +1.0:>");
    std::vector<std::string> protocol = { std::string(ProtocolHeadLine()),
        std::string(ProtocolRuleLine()), first.line, second.line, third.line };
    // The 75 days are 31 + 29 + 15, as 2020 is a leap year; 2117 are the 291 days left of 2020 and
    // the 1826 of the five years after it. The totals run with the window back at 2015 and still
    // agree, because the lines hold four-digit years.
    EXPECT_EQ(RunTotals(protocol).totalDaysText, std::to_string(75 + 2117 + 31));
}

// An offer need not be a date that can be entered: the day after 31.12.9999 is written with a
// five-digit year and then refused as a start.
TEST(EntrySession, OfferedStartAfterYear9999IsRefusedNext)
{
    const PeriodEntry entry = EnterPeriod("01.12.9999", "31.12.9999", 0, false, 0);
    ASSERT_EQ(entry.editDate1, "01.01.10000");
    const PeriodEntry next = EnterPeriod(entry.editDate1, "02.01.2000", 0, false, 1);
    EXPECT_EQ(next.outcome, EntryOutcome::BadStartDate);
    EXPECT_EQ(next.message, invalid("01.01.10000"));
    // The refusal hands back the count it was given, so number 2 stays free for the next good
    // entry.
    EXPECT_EQ(next.periodCount, 1);
}

} // namespace
} // namespace kalvix
