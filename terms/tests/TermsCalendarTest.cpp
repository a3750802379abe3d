// The date arithmetic under the rules: months and their ends, work days over the calendar,
// the years an answer guessed, and how an answer is written.

#include "TermsCalendar.h"
#include "TermsAnswer.h"
#include "TermsTestCalendar.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace kalvix;
using namespace kalvix::terms;
using namespace kalvix::terms::testing;

namespace {

TEST(DayKindTest, Art112ListMatchesEveryDayOfALeapYear)
{
    const std::set<int> list
        = { 101, 102, 103, 104, 105, 106, 107, 108, 223, 308, 501, 509, 612, 1104 };
    for (std::uint16_t month = 1; month <= 12; ++month) {
        for (std::uint16_t day = 1; day <= 31; ++day)
            EXPECT_EQ(IsArt112Holiday(month, day), list.count(month * 100 + day) > 0)
                << day << "." << month;
    }
}

TEST(DayKindTest, TestCalendarTellsTransferredDaysOffFromHolidaysProper)
{
    const struct
    {
        const char *date;
        DayKind kind;
    } rows[] = {
        { "09.05.2026", DayKind::HolidayProper }, // a Saturday
        { "11.05.2026", DayKind::TransferredDayOff },
        { "31.12.2026", DayKind::TransferredDayOff },
        { "03.01.2026", DayKind::HolidayProper },
        { "06.04.2020", DayKind::DecreeNonWorking },
        { "30.04.2020", DayKind::DecreeNonWorking }, // also shortened
        { "20.02.2027", DayKind::WorkingWeekend }, // also shortened
        { "30.04.2026", DayKind::Shortened },
        { "16.05.2026", DayKind::Saturday },
        { "17.05.2026", DayKind::Sunday },
        { "18.05.2026", DayKind::WorkingDay },
        { "09.05.2028", DayKind::HolidayProper }, // a year without a calendar
        { "10.05.2028", DayKind::WorkingDay },
    };
    for (const auto &row : rows)
        EXPECT_EQ(BuiltInCalendar().KindOf(D(row.date)), row.kind) << row.date;
    EXPECT_TRUE(BuiltInCalendar().IsCalendarKnown(2027));
    EXPECT_FALSE(BuiltInCalendar().IsCalendarKnown(2028));
    EXPECT_FALSE(BuiltInCalendar().IsFiveDayWorkingDay(D("11.05.2026")));
    EXPECT_TRUE(BuiltInCalendar().IsFiveDayWorkingDay(D("06.04.2020")));
    EXPECT_TRUE(BuiltInCalendar().IsAnnualLeaveDay(D("11.05.2026")));
    EXPECT_FALSE(BuiltInCalendar().IsAnnualLeaveDay(D("09.05.2026")));
}

TEST(TermsCalendarTest, MonthsFromAMonthEnd)
{
    const struct
    {
        const char *name;
        const char *date;
        int months;
        const char *clamped;
        const char *dayAfter;
    } rows[] = {
        { "plain", "16.03.2026", 2, "16.05.2026", "16.05.2026" },
        { "31 January to February", "31.01.2026", 1, "28.02.2026", "01.03.2026" },
        { "31 January to a leap February", "31.01.2028", 1, "29.02.2028", "01.03.2028" },
        { "29 February a year on", "29.02.2024", 12, "28.02.2025", "01.03.2025" },
        { "31 December two months on", "31.12.2025", 2, "28.02.2026", "01.03.2026" },
        { "31 March back one", "31.03.2026", -1, "28.02.2026", "01.03.2026" },
        { "across years", "08.12.2025", 1, "08.01.2026", "08.01.2026" },
    };
    for (const auto &row : rows) {
        EXPECT_EQ(AddMonthsClamped(D(row.date), row.months), D(row.clamped)) << row.name;
        EXPECT_EQ(DayAfterMonths(D(row.date), row.months), D(row.dayAfter)) << row.name;
    }
}

TEST(TermsCalendarTest, DayStepsMatchChrono)
{
    namespace chr = std::chrono;
    const CivilDate start = D("25.12.2019");
    const chr::sys_days base = chr::sys_days(chr::year(2019) / 12 / 25);
    for (int n = -800; n <= 800; n += 7) {
        const chr::year_month_day expected(base + chr::days(n));
        const CivilDate got = AddDays(start, n);
        EXPECT_EQ(got.Year, static_cast<int>(expected.year())) << n;
        EXPECT_EQ(got.Month, static_cast<unsigned>(expected.month())) << n;
        EXPECT_EQ(got.Day, static_cast<unsigned>(expected.day())) << n;
        EXPECT_EQ(DaysFrom(start, got), n);
    }
    EXPECT_EQ(DaysInclusive(D("01.01.2026"), D("31.12.2026")), 365);
    EXPECT_EQ(DaysInclusive(D("02.01.2026"), D("01.01.2026")), 0);
    EXPECT_EQ(SharedDays(D("25.12.2025"), D("10.01.2026"), D("01.01.2026"), D("31.01.2026")), 10);
    EXPECT_EQ(SharedDays(D("01.02.2026"), D("10.02.2026"), D("01.01.2026"), D("31.01.2026")), 0);
}

TEST(TermsCalendarTest, WorkDaysSkipEveryNonWorkingDayAndNoteUnknownYears)
{
    const struct
    {
        const char *name;
        const char *date;
        const char *before; // WorkDayOnOrBefore
        const char *after; // WorkDayOnOrAfter
    } rows[] = {
        { "working day stays", "18.05.2026", "18.05.2026", "18.05.2026" },
        { "holiday on a Friday", "01.05.2026", "30.04.2026", "04.05.2026" },
        { "transferred day off", "11.05.2026", "08.05.2026", "12.05.2026" },
        { "New Year holidays", "03.01.2026", "30.12.2025", "12.01.2026" },
        { "working Saturday", "20.02.2027", "20.02.2027", "20.02.2027" },
        { "decree days of April 2020", "15.04.2020", "27.03.2020", "12.05.2020" },
    };
    for (const auto &row : rows) {
        TermsCalendar calendar(BuiltInCalendar());
        EXPECT_EQ(calendar.WorkDayOnOrBefore(D(row.date)), D(row.before)) << row.name;
        EXPECT_EQ(calendar.WorkDayOnOrAfter(D(row.date)), D(row.after)) << row.name;
        EXPECT_TRUE(calendar.TakeUnknownYears().empty()) << row.name;
    }
    TermsCalendar calendar(BuiltInCalendar());
    EXPECT_EQ(calendar.NextWorkDayAfter(D("31.12.2027")), D("10.01.2028"));
    EXPECT_EQ(calendar.TakeUnknownYears(), std::set<std::uint16_t>({ 2028 }));
    EXPECT_TRUE(calendar.TakeUnknownYears().empty());
    // A holiday proper is known in any year: asking for it notes nothing.
    EXPECT_TRUE(calendar.IsHolidayProper(D("09.05.2030")));
    EXPECT_TRUE(calendar.TakeUnknownYears().empty());
}

TEST(TermsAnswerTest, TextsOfCountsDatesAndLines)
{
    const struct
    {
        std::int64_t count;
        const char *text;
    } days[] = { { 1, "1 день" }, { 2, "2 дня" }, { 4, "4 дня" }, { 5, "5 дней" },
        { 11, "11 дней" }, { 12, "12 дней" }, { 14, "14 дней" }, { 21, "21 день" },
        { 22, "22 дня" }, { 111, "111 дней" }, { 0, "0 дней" } };
    for (const auto &row : days)
        EXPECT_EQ(Utf8(DaysText(row.count)), row.text);
    EXPECT_EQ(HundredthsText(1633), "16,33");
    EXPECT_EQ(HundredthsText(1400), "14,00");
    EXPECT_EQ(HundredthsText(5), "0,05");
    EXPECT_EQ(HundredthsText(-1167), "-11,67");

    TermAnswer answer;
    answer.AddDate(Cp1251("Последний день отпуска"), D("18.05.2026"));
    answer.AddValue(Cp1251("Праздники в отпуске"), "09.05.2026").Notes.push_back("note");
    answer.Missing = { Cp1251("первый день болезни"), "x" };
    answer.AddStep("step");
    answer.Basis = Cp1251("ст. 120 ТК РФ");
    std::vector<std::string> lines;
    for (const std::string &line : AnswerLines(answer))
        lines.push_back(Utf8(line));
    EXPECT_EQ(lines,
        std::vector<std::string>({ "Последний день отпуска: 18.05.2026 (понедельник)",
            "Праздники в отпуске: 09.05.2026", "note", "Не заполнено: первый день болезни; x", "",
            "step", "", "Основание: ст. 120 ТК РФ" }));
    EXPECT_EQ(Utf8(UnknownCalendarNotes({ 2028 }).at(0)),
        "Календарь 2028 года не утвержден: дата может сдвинуться");
}

} // namespace
