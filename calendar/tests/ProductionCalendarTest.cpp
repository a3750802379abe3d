// The lines of working Saturdays/Sundays, shortened days and decree days in a year file, and
// the built-in production calendar.

#include "ProductionCalendar.h"

#include "HolidayYearFile.h"
#include "TestHolidays.h"

#include <QDate>
#include <QFile>

#include <map>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kalvix {
namespace {

using testing::Days;

// ---------------------------------------------------------------------------------------
// Mark lines.

struct MarkLineRow
{
    const char *name;
    std::string line;
    bool working;
    bool shortened;
    bool decree;
    std::int32_t month;
    bool transferred = false;
};

void PrintTo(const MarkLineRow &row, std::ostream *os)
{
    *os << row.name;
}

class MarkLineTest : public ::testing::TestWithParam<MarkLineRow>
{
};

TEST_P(MarkLineTest, TakesOnlyItsOwnKind)
{
    const MarkLineRow &row = GetParam();
    const std::pair<DayMarkKind, bool> kinds[] = { { DayMarkKind::WorkingWeekend, row.working },
        { DayMarkKind::Shortened, row.shortened }, { DayMarkKind::Decree, row.decree },
        { DayMarkKind::TransferredDayOff, row.transferred } };
    for (const auto &[kind, expected] : kinds) {
        std::int32_t month = 0;
        std::string dayPart;
        EXPECT_EQ(ReadDayMarkLine(row.line, kind, month, dayPart), expected) << DayMarkText(kind);
        if (expected) {
            EXPECT_EQ(month, row.month);
        }
    }
    // No mark line is ever a month line, so readers of month lines pass it by.
    std::int32_t lineMonth = 0;
    std::string dayPart;
    if (row.working || row.shortened || row.decree || row.transferred) {
        EXPECT_FALSE(ReadMonthLine(row.line, lineMonth, dayPart));
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, MarkLineTest,
    ::testing::Values(MarkLineRow { "working as written", "11+> 1", true, false, false, 11 },
        MarkLineRow { "shortened as written", "11-> 1 3", false, true, false, 11 },
        MarkLineRow { "decree as written", "04!> 1 2 3", false, false, true, 4 },
        MarkLineRow { "blanks around", "   2 +>  20 ", true, false, false, 2 },
        MarkLineRow { "decree blanks around", "  5 !>6;7 ", false, false, true, 5 },
        MarkLineRow { "empty day part", "04->", false, true, false, 4 },
        MarkLineRow { "hex month", "$B+> 1", true, false, false, 11 },
        MarkLineRow { "first mark decides", "11-> 1 +> 2", false, true, false, 11 },
        MarkLineRow { "decree mark first decides", "11!> 1 +> 2 -> 3", false, false, true, 11 },
        MarkLineRow { "decree mark later", "11+> 1 !> 2", true, false, false, 11 },
        MarkLineRow {
            "a month line is never a mark line", "11:> 4 +> 1 !> 2", false, false, false, 0 },
        MarkLineRow { "month part no number", "Ноябрь+> 1", false, false, false, 0 },
        MarkLineRow { "decree month part no number", "Апрель!> 1", false, false, false, 0 },
        MarkLineRow { "transferred as written", "01~> 9", false, false, false, 1, true },
        MarkLineRow { "transferred blanks around", "  5 ~>3;10 ", false, false, false, 5, true },
        MarkLineRow {
            "transferred mark first decides", "12~> 31 -> 30", false, false, false, 12, true },
        MarkLineRow { "transferred mark later", "12-> 30 ~> 31", false, true, false, 12 },
        MarkLineRow { "a month line with a tilde", "01:> 1 ~> 9", false, false, false, 0 },
        MarkLineRow { "transferred no month part", "~> 9", false, false, false, 0 },
        MarkLineRow { "no month part", "+> 1", false, false, false, 0 },
        MarkLineRow { "heading", "Рабочие субботы!", false, false, false, 0 }),
    [](const auto &info) {
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(MarkLines, MonthLineReadersGiveTheSameHolidaysWithThem)
{
    const std::vector<std::string> plain = { "11:> 3 4", "02:> 23" };
    const std::vector<std::string> marked = { "11:> 3 4", "11~> 3", "11+> 1", "11-> 1", "02:> 23",
        "02-> 22", "02+> 1 2", "11!> 2 5" };
    for (std::uint16_t month = 1; month <= 12; ++month)
        EXPECT_EQ(FindMonthHolidays(marked, month, 30), FindMonthHolidays(plain, month, 30));
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::WorkingWeekend, 11, 30), Days({ 1 }));
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::Shortened, 11, 30), Days({ 1 }));
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::Shortened, 2, 28), Days({ 22 }));
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::WorkingWeekend, 2, 28), Days({ 1, 2 }));
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::WorkingWeekend, 3, 31), 0u);
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::Decree, 11, 30), Days({ 2, 5 }));
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::Decree, 2, 28), 0u);
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::TransferredDayOff, 11, 30), Days({ 3 }));
    EXPECT_EQ(FindMonthDayMarks(marked, DayMarkKind::TransferredDayOff, 2, 28), 0u);
}

// The moved days off of a month are some of its holidays: a line that names other days
// gives only those the month line holds, and they are written so.
TEST(MarkLines, TransferredDaysOffAreOnlyAmongTheHolidays)
{
    std::vector<std::string> lines = { "01:> 1 2 9", "01~> 2 9 10", "02~> 22" };
    MonthDayMarks january = FindMonthMarks(lines, 1, 31);
    EXPECT_EQ(january.Holidays, Days({ 1, 2, 9 }));
    EXPECT_EQ(january.TransferredDaysOff, Days({ 2, 9 }));
    EXPECT_EQ(FindMonthMarks(lines, 2, 28).TransferredDaysOff, 0u) << "February has no holiday";

    january.TransferredDaysOff = Days({ 9, 20 });
    PutMonthMarks(lines, 1, january);
    EXPECT_EQ(lines, (std::vector<std::string> { "01:> 1 2 9", "01~> 9", "02~> 22" }));
}

TEST(MarkLines, WithoutMarksTheLinesStayAsTheyAre)
{
    const std::vector<std::string> before = { "Праздники", "01:> 1 7", "02:>" };
    std::vector<std::string> lines = before;
    PutMonthDayMarks(lines, DayMarkKind::WorkingWeekend, 1, 0);
    PutMonthDayMarks(lines, DayMarkKind::Shortened, 2, 0);
    PutMonthDayMarks(lines, DayMarkKind::Shortened, 5, 0);
    EXPECT_EQ(lines, before);
}

TEST(MarkLines, NewLinesFollowTheirMonthAndOldOnesAreReplacedInPlace)
{
    std::vector<std::string> lines = { "; heading", "11:> 3 4", "12:> 31" };
    PutMonthDayMarks(lines, DayMarkKind::Shortened, 11, Days({ 1 }));
    PutMonthDayMarks(lines, DayMarkKind::WorkingWeekend, 11, Days({ 1 }));
    PutMonthDayMarks(lines, DayMarkKind::WorkingWeekend, 5, Days({ 9, 2 }));
    PutMonthDayMarks(lines, DayMarkKind::Decree, 11, Days({ 2 }));
    PutMonthDayMarks(lines, DayMarkKind::TransferredDayOff, 11, Days({ 3 }));
    EXPECT_EQ(lines,
        (std::vector<std::string> { "; heading", "11:> 3 4", "11-> 1", "11+> 1", "11!> 2", "11~> 3",
            "12:> 31", "05+> 2 9" }));

    // A month written anew lists its moved days off right after its holidays.
    lines = { "; heading" };
    MonthDayMarks november;
    november.Holidays = Days({ 3, 4 });
    november.TransferredDaysOff = Days({ 3 });
    november.WorkingDays = Days({ 1 });
    november.ShortDays = Days({ 1 });
    PutMonthMarks(lines, 11, november);
    EXPECT_EQ(lines,
        (std::vector<std::string> { "; heading", "11:> 3 4", "11~> 3", "11+> 1", "11-> 1" }));

    // A second line of the kind stays unread and unchanged; the first becomes empty.
    lines = { "11+>1", "11:> 4", "11+> 2" };
    PutMonthDayMarks(lines, DayMarkKind::WorkingWeekend, 11, 0);
    EXPECT_EQ(lines, (std::vector<std::string> { "11+>", "11:> 4", "11+> 2" }));
}

TEST(MarkLines, YearMarksRoundTripThroughLines)
{
    YearDayMarks marks;
    ASSERT_TRUE(BuiltInYearMarks(2025, marks));
    std::vector<std::string> lines = { "; kept", "11:> 30" };
    PutYearDayMarks(lines, marks);
    EXPECT_EQ(lines.front(), "; kept");
    EXPECT_EQ(ReadYearDayMarks(lines, 2025), marks);
    const auto november = std::find(lines.begin(), lines.end(), "11:> 3 4");
    ASSERT_NE(november, lines.end()) << "November's line is replaced where it stood";
    EXPECT_EQ(november - lines.begin(), 1);
    EXPECT_EQ(*(november + 1), "11~> 3") << "the 3rd, moved from Saturday the 1st";
    EXPECT_EQ(*(november + 2), "11+> 1");
    EXPECT_EQ(*(november + 3), "11-> 1");
}

// ---------------------------------------------------------------------------------------
// The built-in data.

TEST(BuiltInData, HoldsEveryYearOfTheDecrees)
{
    YearDayMarks marks;
    for (std::uint16_t year = 2013; year <= 2027; ++year)
        EXPECT_TRUE(BuiltInYearMarks(year, marks)) << year;
    EXPECT_FALSE(BuiltInYearMarks(2012, marks));
    EXPECT_FALSE(BuiltInYearMarks(2028, marks));

    ASSERT_TRUE(BuiltInYearMarks(2025, marks));
    const MonthDayMarks &november = marks.Months[10];
    EXPECT_EQ(november.Holidays, Days({ 3, 4 }));
    // 01.11.2025 is a shortened Saturday, so a working day too.
    EXPECT_EQ(november.WorkingDays, Days({ 1 }));
    EXPECT_EQ(november.ShortDays, Days({ 1 }));
    ASSERT_TRUE(BuiltInYearMarks(2027, marks));
    EXPECT_TRUE(marks.Months[1].WorkingDays & HolidayBit(20)) << "20.02.2027 is a working Saturday";
}

// Every dayoff of the data, and nothing else, is a transferred day off, and stays a holiday
// to every count. Read here from the data's own lines, not through the reader under test.
TEST(BuiltInData, TransferredDaysOffAreTheDaysOffOfTheData)
{
    QFile file(QStringLiteral(":/kalvix/production-calendar-ru.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<std::uint16_t, std::array<HolidaySet, 12>> dayOffs;
    int listed = 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith("20") || !line.contains(",dayoff"))
            continue;
        const QDate date = QDate::fromString(QString::fromLatin1(line.left(10)), Qt::ISODate);
        ASSERT_TRUE(date.isValid()) << line.toStdString();
        dayOffs[std::uint16_t(date.year())][std::size_t(date.month() - 1)]
            |= HolidayBit(unsigned(date.day()));
        ++listed;
    }
    EXPECT_GT(listed, 60);
    for (std::uint16_t year = 2013; year <= 2027; ++year) {
        YearDayMarks marks;
        ASSERT_TRUE(BuiltInYearMarks(year, marks));
        for (std::size_t month = 0; month < 12; ++month) {
            const MonthDayMarks &m = marks.Months[month];
            EXPECT_EQ(m.TransferredDaysOff, dayOffs[year][month]) << year << "-" << month + 1;
            EXPECT_EQ(m.TransferredDaysOff & ~m.Holidays, 0u) << year << "-" << month + 1;
        }
    }
    YearDayMarks marks;
    ASSERT_TRUE(BuiltInYearMarks(2026, marks));
    EXPECT_EQ(marks.Months[0].Holidays, Days({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ(marks.Months[0].TransferredDaysOff, Days({ 9 }));
    EXPECT_EQ(marks.Months[2].TransferredDaysOff, Days({ 9 }));
    EXPECT_EQ(marks.Months[4].TransferredDaysOff, Days({ 11 }));
    EXPECT_EQ(marks.Months[11].TransferredDaysOff, Days({ 31 }));
}

TEST(BuiltInData, NamesTheDateATransferredDayOffCameFrom)
{
    struct Row
    {
        const char *name;
        std::uint16_t year, month, day;
        std::optional<std::uint32_t> from;
    };
    const Row rows[] = {
        { "new year's saturday", 2026, 1, 9, DateKey(2026, 1, 3) },
        { "into the next year's eve", 2026, 12, 31, DateKey(2026, 1, 4) },
        { "a holiday's sunday", 2026, 5, 11, DateKey(2026, 5, 9) },
        { "a working saturday's", 2027, 2, 22, DateKey(2027, 2, 20) },
        { "no date in the note", 2013, 3, 10, std::nullopt },
        { "a holiday proper", 2026, 1, 1, std::nullopt },
        { "an ordinary day", 2026, 7, 1, std::nullopt },
        { "a year not built in", 2028, 1, 10, std::nullopt },
    };
    for (const Row &row : rows)
        EXPECT_EQ(BuiltInDayOffMovedFrom(row.year, row.month, row.day), row.from) << row.name;
}

TEST(BuiltInData, MovedFromDateOfANote)
{
    struct Row
    {
        const char *note;
        std::optional<std::uint32_t> from;
    };
    const Row rows[] = {
        { "from 2026-01-03", DateKey(2026, 1, 3) },
        { "from 2024-02-29", DateKey(2024, 2, 29) },
        { "from 2025-02-29", std::nullopt },
        { "from 2026-1-3", std::nullopt },
        { "from 2026-01-03 and more", std::nullopt },
        { "2026-01-03", std::nullopt },
        { "Новогодние каникулы", std::nullopt },
        { "", std::nullopt },
    };
    for (const Row &row : rows)
        EXPECT_EQ(MovedFromDateOfNote(row.note), row.from) << row.note;
}

TEST(BuiltInData, DecreeDaysAreAKindOfTheirOwn)
{
    YearDayMarks marks;
    ASSERT_TRUE(BuiltInYearMarks(2020, marks));
    const MonthDayMarks &april = marks.Months[3];
    EXPECT_EQ(april.Holidays, 0u);
    EXPECT_EQ(april.DecreeDays, ((HolidaySet { 1 } << 30) - 1) << 1) << "the whole of April";
    // 30.04.2020 stands twice: a decree day and a shortened one.
    EXPECT_EQ(april.ShortDays, Days({ 30 }));
    EXPECT_EQ(marks.Months[2].DecreeDays, Days({ 30, 31 }));
    EXPECT_EQ(marks.Months[4].DecreeDays, Days({ 6, 7, 8 }));
    EXPECT_EQ(marks.Months[4].ShortDays, Days({ 8 }));
    EXPECT_EQ(marks.Months[4].Holidays, Days({ 1, 2, 3, 4, 5, 9, 10, 11 }));
    EXPECT_EQ(marks.Months[5].DecreeDays, Days({ 24 }));
    EXPECT_EQ(marks.Months[6].DecreeDays, Days({ 1 }));
    ASSERT_TRUE(BuiltInYearMarks(2021, marks));
    EXPECT_EQ(marks.Months[4].DecreeDays, Days({ 4, 5, 6, 7 }));
    EXPECT_EQ(marks.Months[10].DecreeDays, Days({ 1, 2, 3 }));
    EXPECT_EQ(marks.Months[9].DecreeDays, Days({ 30, 31 }));
    EXPECT_EQ(marks.Months[10].ShortDays, Days({ 3 }));
    EXPECT_EQ(marks.Months[10].Holidays, Days({ 4, 5 }));
    ASSERT_TRUE(BuiltInYearMarks(2025, marks));
    for (const MonthDayMarks &month : marks.Months)
        EXPECT_EQ(month.DecreeDays, 0u);
}

TEST(BuiltInData, NamesTheDecreeOfADay)
{
    struct Row
    {
        std::uint16_t year, month, day;
        const char *name;
    };
    const Row rows[] = {
        { 2020, 3, 30, "Указ Президента от 25.03.2020 №206" },
        { 2020, 4, 30, "Указ Президента от 02.04.2020 №239" },
        { 2020, 7, 1, "Указ Президента от 01.06.2020 №354" },
        { 2021, 11, 3, "Указ Президента от 20.10.2021 №595" },
        { 2020, 5, 1, "" }, // a holiday
        { 2025, 11, 4, "" },
    };
    for (const Row &row : rows)
        EXPECT_EQ(BuiltInDecreeName(row.year, row.month, row.day), QString::fromUtf8(row.name))
            << row.year << "-" << row.month << "-" << row.day;
}

TEST(BuiltInData, DecreeNameOfANote)
{
    EXPECT_EQ(
        DecreeNameOfNote(QStringLiteral("Нерабочий день (Указ Президента от 29.05.2020 №345)")),
        QStringLiteral("Указ Президента от 29.05.2020 №345"));
    EXPECT_EQ(DecreeNameOfNote(QStringLiteral("Указ №1")), QStringLiteral("Указ №1"));
    EXPECT_EQ(DecreeNameOfNote(QStringLiteral("День России")), QString());
    EXPECT_EQ(DecreeNameOfNote(QString()), QString());
}

struct CsvRow
{
    const char *name;
    std::string text;
    bool ok;
};

void PrintTo(const CsvRow &row, std::ostream *os)
{
    *os << row.name;
}

class CsvTest : public ::testing::TestWithParam<CsvRow>
{
};

TEST(Csv, DaysOffAreTransferredAndKeepTheirFromDate)
{
    std::map<std::uint16_t, YearDayMarks> years;
    std::map<std::uint32_t, std::uint32_t> movedFrom;
    QString error;
    ASSERT_TRUE(ReadProductionCalendarCsv("2026-01-03,holiday,\"Новогодние каникулы\"\n"
                                          "2026-01-09,dayoff,\"from 2026-01-03\"\n"
                                          "2026-03-09,dayoff,from 2026-03-08\n"
                                          "2013-05-10,dayoff,\n",
        years, error, nullptr, &movedFrom))
        << error.toStdString();
    EXPECT_EQ(years[2026].Months[0].Holidays, Days({ 3, 9 }));
    EXPECT_EQ(years[2026].Months[0].TransferredDaysOff, Days({ 9 }));
    EXPECT_EQ(years[2026].Months[2].TransferredDaysOff, Days({ 9 }));
    EXPECT_EQ(years[2013].Months[4].TransferredDaysOff, Days({ 10 }));
    EXPECT_EQ(movedFrom,
        (std::map<std::uint32_t, std::uint32_t> { { DateKey(2026, 1, 9), DateKey(2026, 1, 3) },
            { DateKey(2026, 3, 9), DateKey(2026, 3, 8) } }));

    EXPECT_FALSE(ReadProductionCalendarCsv(
        "2026-01-09,dayoff,\"from 2026-01-03\"\nbad\n", years, error, nullptr, &movedFrom));
    EXPECT_TRUE(movedFrom.empty()) << "a refused text gives no dates";
}

TEST_P(CsvTest, ReadsOnlyDatesOfKnownKinds)
{
    std::map<std::uint16_t, YearDayMarks> years;
    QString error;
    EXPECT_EQ(ReadProductionCalendarCsv(GetParam().text, years, error), GetParam().ok);
    EXPECT_EQ(error.isEmpty(), GetParam().ok) << error.toStdString();
    EXPECT_EQ(years.empty(), !GetParam().ok);
}

INSTANTIATE_TEST_SUITE_P(Texts, CsvTest,
    ::testing::Values(CsvRow { "comments_heading_and_days",
                          "# note\r\ndate,kind,note\r\n2025-11-04,holiday,\"a, b\"\r\n"
                          "2025-11-01,shortened,\n",
                          true },
        CsvRow {
            "a_date_twice", "2020-04-30,nonworking,\"x (Указ 1)\"\n2020-04-30,shortened,\n", true },
        CsvRow { "unknown_kind", "2025-11-04,feast,\n", false },
        CsvRow { "no_such_day", "2025-02-29,holiday,\n", false },
        CsvRow { "not_a_date", "04.11.2025,holiday,\n", false },
        CsvRow { "no_kind", "2025-11-04\n", false }));

} // namespace
} // namespace kalvix
