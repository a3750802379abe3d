// The figures of the production calendar's year report, its texts and its CSV.

#include "ProductionFigures.h"

#include "ProductionCalendar.h"
#include "TestHolidays.h"

#include <QDate>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kalvix {
namespace {

using testing::Days;

// ---------------------------------------------------------------------------------------
// The report.

struct ReportRow
{
    std::uint16_t year;
    std::int32_t workingDays;
    const char *hours40;
    const char *hours36;
    const char *hours24;
};

void PrintTo(const ReportRow &row, std::ostream *os)
{
    *os << row.year;
}

class OfficialYearTest : public ::testing::TestWithParam<ReportRow>
{
};

// The built-in year written into year-file lines and read back gives the official norms;
// its decree days come back in their own lines.
TEST_P(OfficialYearTest, GivesTheOfficialTotals)
{
    const ReportRow &row = GetParam();
    YearDayMarks builtIn;
    ASSERT_TRUE(BuiltInYearMarks(row.year, builtIn));
    std::vector<std::string> lines;
    PutYearDayMarks(lines, builtIn);
    EXPECT_EQ(ReadYearDayMarks(lines, row.year), builtIn);
    const auto rows = ProductionReportRows(ReadYearDayMarks(lines, row.year));
    const ProductionFigures &year = rows[18];
    EXPECT_EQ(year.CalendarDays, QDate::isLeapYear(row.year) ? 366 : 365);
    EXPECT_EQ(year.WorkingDays, row.workingDays);
    EXPECT_EQ(year.DaysOff, year.CalendarDays - row.workingDays);
    EXPECT_EQ(HoursText(year.NormTenths[0]).toStdString(), row.hours40);
    EXPECT_EQ(HoursText(year.NormTenths[1]).toStdString(), row.hours36);
    EXPECT_EQ(HoursText(year.NormTenths[2]).toStdString(), row.hours24);
}

INSTANTIATE_TEST_SUITE_P(Years, OfficialYearTest,
    ::testing::Values(ReportRow { 2013, 247, "1970", "1772,4", "1179,6" },
        ReportRow { 2014, 247, "1970", "1772,4", "1179,6" },
        ReportRow { 2015, 247, "1971", "1773,4", "1180,6" },
        ReportRow { 2016, 247, "1974", "1776,4", "1183,6" },
        ReportRow { 2017, 247, "1973", "1775,4", "1182,6" },
        ReportRow { 2018, 247, "1970", "1772,4", "1179,6" },
        ReportRow { 2019, 247, "1970", "1772,4", "1179,6" },
        // The paid non-working days of 2020 and 2021 count as working days.
        ReportRow { 2020, 248, "1979", "1780,6", "1185,4" },
        ReportRow { 2021, 247, "1972", "1774,4", "1181,6" },
        ReportRow { 2022, 247, "1973", "1775,4", "1182,6" },
        ReportRow { 2023, 247, "1973", "1775,4", "1182,6" },
        ReportRow { 2024, 248, "1979", "1780,6", "1185,4" },
        ReportRow { 2025, 247, "1972", "1774,4", "1181,6" },
        ReportRow { 2026, 247, "1972", "1774,4", "1181,6" },
        ReportRow { 2027, 247, "1972", "1774,4", "1181,6" }),
    [](const auto &info) { return std::to_string(info.param.year); });

TEST(Report, QuartersAndHalvesAreSumsOfTheirMonths)
{
    YearDayMarks marks;
    ASSERT_TRUE(BuiltInYearMarks(2025, marks));
    const auto rows = ProductionReportRows(marks);
    // January 2025: 31 days, 17 working, 136 / 122,4 / 81,6 hours.
    EXPECT_EQ(rows[0].CalendarDays, 31);
    EXPECT_EQ(rows[0].WorkingDays, 17);
    EXPECT_EQ(rows[0].DaysOff, 14);
    EXPECT_EQ(HoursText(rows[0].NormTenths[1]), QStringLiteral("122,4"));
    // November 2025: 19 working days, the shortened Saturday an hour less.
    EXPECT_EQ(rows[10].WorkingDays, 19);
    EXPECT_EQ(HoursText(rows[10].NormTenths[0]), QStringLiteral("151"));
    const int sums[][3] = { { 12, 0, 2 }, { 13, 3, 5 }, { 15, 6, 8 }, { 16, 9, 11 } };
    for (const auto &sum : sums) {
        int working = 0;
        for (int m = sum[1]; m <= sum[2]; ++m)
            working += rows[static_cast<std::size_t>(m)].WorkingDays;
        EXPECT_EQ(rows[static_cast<std::size_t>(sum[0])].WorkingDays, working) << sum[0];
    }
    EXPECT_EQ(rows[14].WorkingDays, rows[12].WorkingDays + rows[13].WorkingDays);
    EXPECT_EQ(rows[17].WorkingDays, rows[15].WorkingDays + rows[16].WorkingDays);
    EXPECT_EQ(rows[18].NormTenths[0], rows[14].NormTenths[0] + rows[17].NormTenths[0]);
}

TEST(Report, AHolidayOnAMarkedDayWins)
{
    YearDayMarks marks;
    marks.Year = 2025;
    // 01.11.2025, a Saturday, marked working, shortened and holiday: a day off.
    marks.Months[10] = { Days({ 1 }), Days({ 1 }), Days({ 1 }), 0 };
    const auto rows = ProductionReportRows(marks);
    EXPECT_EQ(rows[10].WorkingDays, 20);
    EXPECT_EQ(rows[10].NormTenths[0], 20 * 80);
    // Shortened, not a holiday: working, an hour less.
    marks.Months[10] = { 0, Days({ 1 }), Days({ 1 }), 0 };
    EXPECT_EQ(ProductionReportRows(marks)[10].NormTenths[0], 21 * 80 - 10);
    EXPECT_EQ(ProductionReportRows(marks)[10].ShortWorkingDays, 1);
}

TEST(Report, DecreeDaysCountAsTheDaysTheyWouldBeUnmarked)
{
    YearDayMarks marks;
    marks.Year = 2020;
    // April 2020 without marks: 22 working days, 176 hours.
    const ProductionFigures plain = ProductionReportRows(marks)[3];
    // Every day of April a decree day, the 30th shortened too.
    marks.Months[3].DecreeDays = ((HolidaySet { 1 } << 30) - 1) << 1;
    marks.Months[3].ShortDays = Days({ 30 });
    const ProductionFigures april = ProductionReportRows(marks)[3];
    EXPECT_EQ(april.WorkingDays, plain.WorkingDays);
    EXPECT_EQ(april.WorkingDays, 22);
    EXPECT_EQ(april.ShortWorkingDays, 1);
    EXPECT_EQ(HoursText(april.NormTenths[0]), QStringLiteral("175"));
    // A holiday on a decree day wins.
    marks.Months[3].Holidays = Days({ 1 });
    EXPECT_EQ(ProductionReportRows(marks)[3].WorkingDays, 21);
}

TEST(Report, RowValuesAreTheFiguresAsNumbers)
{
    YearDayMarks marks;
    ASSERT_TRUE(BuiltInYearMarks(2025, marks));
    const ProductionFigures year = ProductionReportRows(marks)[18];
    const auto values = ProductionRowValues(year);
    const auto texts = ProductionRowTexts(year);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(QString::number(values[i], 'g', 10).replace('.', ','), texts[i]) << i;
}

TEST(Report, RowNamesNameTheHalvesLikeTheQuarters)
{
    const auto &names = ProductionReportRowNames();
    EXPECT_EQ(names[12], QStringLiteral("I квартал"));
    EXPECT_EQ(names[14], QStringLiteral("I полугодие"));
    EXPECT_EQ(names[17], QStringLiteral("II полугодие"));
    EXPECT_EQ(names[18], QStringLiteral("Год"));
}

// The CSV opens with the report's title, so that a sheet made from it names its year.
TEST(Report, CsvStartsWithTheTitleLine)
{
    YearDayMarks marks;
    ASSERT_TRUE(BuiltInYearMarks(2025, marks));
    const QStringList lines
        = ProductionReportCsv(2025, ProductionReportRows(marks)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2 + kReportRowCount + 1); // the last CR LF ends the last line
    EXPECT_EQ(lines[0], QStringLiteral("Производственный календарь на 2025 год"));
    EXPECT_EQ(lines[1],
        QStringLiteral(
            "Период;Календарных дней;Рабочих дней;Выходных и праздничных дней;"
            "Сокращённых дней;Норма часов (40 ч);Норма часов (36 ч);Норма часов (24 ч)"));
    EXPECT_EQ(lines[2 + 14].toStdString(), "I полугодие;181;117;64;3;933;839,4;558,6");
    EXPECT_EQ(lines.last(), QString());
}

struct ColumnLinesRow
{
    const char *name;
    const char *title;
    std::vector<const char *> lines;
};

void PrintTo(const ColumnLinesRow &row, std::ostream *os)
{
    *os << row.name;
}

class ColumnLinesTest : public ::testing::TestWithParam<ColumnLinesRow>
{
};

// A long title goes in two lines, never broken inside its parentheses.
TEST_P(ColumnLinesTest, BreaksNearTheMiddleOutsideParentheses)
{
    QStringList expected;
    for (const char *line : GetParam().lines)
        expected << QString::fromUtf8(line);
    EXPECT_EQ(ProductionReportColumnLines(QString::fromUtf8(GetParam().title)), expected);
}

INSTANTIATE_TEST_SUITE_P(Titles, ColumnLinesTest,
    ::testing::Values(ColumnLinesRow { "short", "Рабочих дней", { "Рабочих дней" } },
        ColumnLinesRow { "two_words", "Календарных дней", { "Календарных", "дней" } },
        ColumnLinesRow {
            "four_words", "Выходных и праздничных дней", { "Выходных и", "праздничных дней" } },
        ColumnLinesRow {
            "parentheses_kept_whole", "Норма часов (40 ч)", { "Норма часов", "(40 ч)" } },
        // The blank nearest the middle is inside the parentheses: the next one outside wins.
        ColumnLinesRow { "middle_inside_parentheses", "Норма (на 40 часов в неделю)",
            { "Норма", "(на 40 часов в неделю)" } },
        ColumnLinesRow { "one_long_word", "Продолжительность", { "Продолжительность" } },
        ColumnLinesRow {
            "only_blanks_in_parentheses", "Нормачасов(40 ч)", { "Нормачасов(40 ч)" } }),
    [](const auto &info) { return std::string(info.param.name); });

struct DayKindRow
{
    const char *name;
    std::uint16_t month;
    std::uint16_t day;
    DayKind kind;
};

void PrintTo(const DayKindRow &row, std::ostream *os)
{
    *os << row.name;
}

class ReportDayKindTest : public ::testing::TestWithParam<DayKindRow>
{
};

// The kinds the report's month grids show, from the built-in 2021 (transfers, a decree's
// days, a shortened working Saturday) with a hand mark on top.
TEST_P(ReportDayKindTest, FromTheYearsMarks)
{
    YearDayMarks marks;
    ASSERT_TRUE(BuiltInYearMarks(2021, marks));
    marks.Months[6].Holidays |= Days({ 15 }); // 15.07.2021 marked by hand
    EXPECT_EQ(ReportDayKind(marks, GetParam().month, GetParam().day), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Days2021, ReportDayKindTest,
    ::testing::Values(DayKindRow { "new_year", 1, 1, DayKind::HolidayProper },
        DayKindRow { "holiday_on_a_sunday", 5, 9, DayKind::HolidayProper },
        DayKindRow { "moved_from_a_saturday", 2, 22, DayKind::TransferredDayOff },
        DayKindRow { "moved_into_may", 5, 10, DayKind::TransferredDayOff },
        DayKindRow { "decree_day", 5, 5, DayKind::DecreeNonWorking },
        DayKindRow { "shortened_working_saturday", 2, 20, DayKind::WorkingWeekend },
        DayKindRow { "shortened_friday", 4, 30, DayKind::Shortened },
        DayKindRow { "saturday", 2, 6, DayKind::Saturday },
        DayKindRow { "sunday", 2, 7, DayKind::Sunday },
        DayKindRow { "working_day", 2, 8, DayKind::WorkingDay },
        DayKindRow { "marked_by_hand", 7, 15, DayKind::HolidayProper }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Report, HoursInRussianForm)
{
    EXPECT_EQ(HoursText(19720), QStringLiteral("1972"));
    EXPECT_EQ(HoursText(17744), QStringLiteral("1774,4"));
    EXPECT_EQ(HoursText(0), QStringLiteral("0"));
    EXPECT_EQ(HoursText(5), QStringLiteral("0,5"));
    EXPECT_EQ(HoursText(-15), QStringLiteral("-1,5"));
}

} // namespace
} // namespace kalvix
