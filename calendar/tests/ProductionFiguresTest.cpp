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
