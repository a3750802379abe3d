// The work calendar against real year files: each day's kind, the counts of a month and of
// a range, and the steps over counted days, against an independent count over QDate's days
// (HolidayModel) and the named cases; a month held by the caller in place of its file; the
// failures; and that nothing is ever written.

#include "WorkCalendar.h"

#include "Error.h"
#include "HolidayModel.h"
#include "HolidayYearStore.h"
#include "ProductionFigures.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace kalvix {
namespace {

using testing::CountsText;
using testing::Days;
using testing::DirectorySnapshot;
using testing::FlagsText;
using testing::HolidayModel;
using testing::kNoFlags;
using testing::kWeekends;
using testing::SnapshotDirectory;
using testing::WriteBytes;

constexpr DayCountFlags kAll = DayCountFlags(kWeekends) | DayCountFlag::ExcludeHolidays;

CivilDate dateOf(const QDate &date)
{
    return { std::uint16_t(date.year()), std::uint16_t(date.month()), std::uint16_t(date.day()) };
}

QDate qDateOf(const CivilDate &date)
{
    return QDate(date.Year, date.Month, date.Day);
}

std::string text(const QString &value)
{
    return value.toStdString();
}

// The message of the kalvix::Error the action throws, or "(no error)".
std::string errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.what();
    }
    return "(no error)";
}

class WorkCalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        m_dir = m_scratch.dir();
    }

    QString path(const QString &name) const { return m_dir + name; }

    // A folder of its own for a row of a table, holding "YE1999.czu=01:> 4|YE2000.czu=...".
    QString folderWith(const std::string &files)
    {
        const QString name = QString::number(++m_folders);
        if (!QDir(m_dir).mkdir(name))
            ADD_FAILURE() << "cannot make a folder";
        const QString folder = m_dir + name + QLatin1Char('/');
        for (const QString &file :
            QString::fromStdString(files).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const QStringList parts = file.split(QLatin1Char('='));
            WriteBytes(folder + parts[0], parts[1].toStdString() + "\r\n");
        }
        return folder;
    }

    WorkCalendar calendar(std::optional<HeldMonthMarks> held = {}) const
    {
        return calendarOf(m_dir, std::move(held));
    }
    static WorkCalendar calendarOf(const QString &folder, std::optional<HeldMonthMarks> held = {})
    {
        return WorkCalendar(HolidayYearReader(folder, QString()), std::move(held));
    }

    testing::ScratchDirectory m_scratch;
    QString m_dir;
    int m_folders = 0;
};

TEST_F(WorkCalendarTest, February1999WithoutHolidays)
{
    EXPECT_EQ(text(CountsText(calendar().CountMonthDayKinds(1999, 2))), "20/4/4/0/0/0/0");
}

TEST_F(WorkCalendarTest, CountDayKindsLimitsTheDays)
{
    WriteBytes(path("YE1999.czu"), "02:> 1 6 7\r\n");
    // February 1999 starts on a Monday; marked: 1 (Monday), 6 (Saturday), 7 (Sunday).
    const struct
    {
        const char *name;
        int first;
        int last;
        const char *counts;
    } rows[] = {
        { "whole month", 1, 28, "20/4/4/3/1/1/1" },
        { "first below 1 and last beyond the month", 0, 40, "20/4/4/3/1/1/1" },
        { "first week", 1, 7, "5/1/1/3/1/1/1" },
        { "last below first counts the last day", 5, 3, "1/0/0/0/0/0/0" },
        { "single sunday", 7, 7, "0/0/1/1/0/0/1" },
        { "first beyond the month counts the last day", 29, 31, "0/0/1/0/0/0/0" },
        { "nothing below day 1", -5, 0, "0/0/0/0/0/0/0" },
    };
    WorkCalendar days = calendar();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text(CountsText(days.CountDayKinds(1999, 2, row.first, row.last))), row.counts);
    }
}

TEST_F(WorkCalendarTest, NamedSteps)
{
    const DayCountFlags sundays = DayCountFlag::ExcludeSundays;
    const DayCountFlags holidays = DayCountFlag::ExcludeHolidays;
    const struct
    {
        const char *name;
        const char *files;
        DayCountFlags flags;
        QDate start;
        int n;
        bool forward;
        QDate expected;
    } rows[] = {
        { "monday 4 january 1999 plus 5 working days is friday 8", "", kWeekends, QDate(1999, 1, 4),
            5, true, QDate(1999, 1, 8) },
        { "plus 6 working days is monday 11", "", kWeekends, QDate(1999, 1, 4), 6, true,
            QDate(1999, 1, 11) },
        { "n = 0 keeps a sunday that does not count", "", kWeekends, QDate(1999, 1, 3), 0, true,
            QDate(1999, 1, 3) },
        { "n = 1 from a sunday is the next monday", "", kWeekends, QDate(1999, 1, 3), 1, true,
            QDate(1999, 1, 4) },
        { "n = 1 from a day that counts is that day", "", kNoFlags, QDate(1999, 1, 3), 1, true,
            QDate(1999, 1, 3) },
        { "start on a marked holiday, holidays left out", "YE1999.czu=01:> 4", holidays,
            QDate(1999, 1, 4), 1, true, QDate(1999, 1, 5) },
        { "without sundays a saturday counts", "", sundays, QDate(1999, 1, 2), 2, true,
            QDate(1999, 1, 4) },
        { "across the year end", "", kWeekends, QDate(1999, 12, 30), 3, true, QDate(2000, 1, 3) },
        { "across the year end with a holiday in the next year's file", "YE2000.czu=01:> 3", kAll,
            QDate(1999, 12, 30), 3, true, QDate(2000, 1, 4) },
        { "holiday on a sunday changes nothing when sundays do not count", "YE1999.czu=01:> 10",
            kAll, QDate(1999, 1, 8), 2, true, QDate(1999, 1, 11) },
        { "back from friday 8 january 5 working days is monday 4", "", kWeekends, QDate(1999, 1, 8),
            5, false, QDate(1999, 1, 4) },
        { "back n = 1 from a saturday is the friday", "", kWeekends, QDate(1999, 1, 9), 1, false,
            QDate(1999, 1, 8) },
        { "back across the year end with holidays in both files",
            "YE1999.czu=12:> 31|YE2000.czu=01:> 3", kAll, QDate(2000, 1, 4), 3, false,
            QDate(1999, 12, 29) },
        { "back from 31 march of a month of 31 days", "", kNoFlags, QDate(1999, 3, 31), 31, false,
            QDate(1999, 3, 1) },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WorkCalendar days = calendarOf(folderWith(row.files));
        const auto result = row.forward
            ? days.StepCountedDaysForward(row.flags, dateOf(row.start), row.n)
            : days.StepCountedDaysBack(row.flags, dateOf(row.start), row.n);
        ASSERT_TRUE(result);
        EXPECT_EQ(qDateOf(*result), row.expected);
    }
}

TEST_F(WorkCalendarTest, StepsOfZeroOrBelowReadNothing)
{
    // Any read of 1999 would fail: a folder stands where its year file would.
    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("YE1999.czu")));
    WorkCalendar days = calendar();
    for (bool forward : { true, false }) {
        SCOPED_TRACE(forward ? "forward" : "back");
        const auto step = [&](const CivilDate &start, std::int32_t n) {
            return forward ? days.StepCountedDaysForward(kWeekends, start, n)
                           : days.StepCountedDaysBack(kWeekends, start, n);
        };
        EXPECT_FALSE(step({ 1999, 1, 3 }, -1));
        EXPECT_EQ(step({ 1999, 1, 3 }, 0), (CivilDate { 1999, 1, 3 }));
        // N = 0 gives back whatever it was given, as the calculation hands it on.
        EXPECT_EQ(step({ 0, 0, 0 }, 0), (CivilDate { 0, 0, 0 }));
    }
}

TEST_F(WorkCalendarTest, NamedRanges)
{
    const struct
    {
        const char *name;
        const char *files;
        QDate first;
        QDate last;
        const char *counts;
    } rows[] = {
        { "monday to monday with the saturday between marked", "YE1999.czu=01:> 9",
            QDate(1999, 1, 4), QDate(1999, 1, 11), "6/1/1/1/0/1/0" },
        { "a marked saturday and sunday", "YE1999.czu=01:> 9 10", QDate(1999, 1, 9),
            QDate(1999, 1, 10), "0/1/1/2/0/1/1" },
        { "one monday", "", QDate(1999, 1, 4), QDate(1999, 1, 4), "1/0/0/0/0/0/0" },
        { "one saturday, not marked", "", QDate(1999, 1, 9), QDate(1999, 1, 9), "0/1/0/0/0/0/0" },
        { "one marked saturday", "YE1999.czu=01:> 9", QDate(1999, 1, 9), QDate(1999, 1, 9),
            "0/1/0/1/0/1/0" },
        { "across a year end, both years' files read", "YE1999.czu=12:> 24 31|YE2000.czu=01:> 1 7",
            QDate(1999, 12, 20), QDate(2000, 1, 10), "16/3/3/4/3/1/0" },
        { "a year without a file contributes no holidays", "YE2000.czu=12:> 25",
            QDate(2000, 12, 20), QDate(2001, 1, 10), "16/3/3/1/1/0/0" },
        { "february 1999 whole", "", QDate(1999, 2, 1), QDate(1999, 2, 28), "20/4/4/0/0/0/0" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        WorkCalendar days = calendarOf(folderWith(row.files));
        EXPECT_EQ(text(CountsText(days.CountRangeDayKinds(dateOf(row.first), dateOf(row.last)))),
            row.counts);
    }
}

TEST_F(WorkCalendarTest, MonthsAgainstBruteForce)
{
    std::mt19937 random(7);
    HolidayModel model;
    model.randomYears(random, 1998, 2001, { 2000 }, m_dir);
    WorkCalendar days = calendar();
    for (QDate month(1998, 1, 1); month.year() <= 2001; month = month.addMonths(1)) {
        SCOPED_TRACE(text(month.toString(Qt::ISODate)));
        const QDate last(month.year(), month.month(), month.daysInMonth());
        EXPECT_EQ(text(CountsText(days.CountMonthDayKinds(
                      std::uint16_t(month.year()), std::uint16_t(month.month())))),
            text(CountsText(model.range(month, last))));
    }
}

TEST_F(WorkCalendarTest, RangesAgainstBruteForce)
{
    for (int seed : { 1, 2, 3 }) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        HolidayModel model;
        model.randomYears(random, 1998, 2003, { 2001 }, m_dir);
        WorkCalendar days = calendar();
        const QDate origin(1997, 11, 1); // ranges may begin before the first file
        std::uniform_int_distribution<int> startOffset(0, 6 * 365);
        std::uniform_int_distribution<int> length(0, 500);
        for (int i = 0; i < 150; ++i) {
            const QDate first = origin.addDays(startOffset(random));
            const QDate last = first.addDays(length(random));
            SCOPED_TRACE(text(
                first.toString(Qt::ISODate) + QStringLiteral("..") + last.toString(Qt::ISODate)));
            ASSERT_EQ(text(CountsText(days.CountRangeDayKinds(dateOf(first), dateOf(last)))),
                text(CountsText(model.range(first, last))));
        }
    }
}

TEST_F(WorkCalendarTest, StepsAgainstBruteForce)
{
    for (int seed : { 11, 12, 13 }) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        HolidayModel model;
        model.randomYears(random, 1998, 2003, { 2000 }, m_dir);
        WorkCalendar days = calendar();
        std::uniform_int_distribution<int> startOffset(0, 6 * 365);
        std::uniform_int_distribution<int> count(1, 400);
        std::uniform_int_distribution<int> flagBits(0, 7);
        for (int i = 0; i < 200; ++i) {
            const QDate start = QDate(1998, 1, 1).addDays(startOffset(random));
            const int n = count(random);
            const auto flags = DayCountFlags::fromInt(flagBits(random));
            const bool forward = i % 2 == 0;
            SCOPED_TRACE(text(QStringLiteral("%1 %2 %3 %4")
                                  .arg(start.toString(Qt::ISODate), forward ? "+" : "-")
                                  .arg(n)
                                  .arg(FlagsText(flags))));
            const auto result = forward ? days.StepCountedDaysForward(flags, dateOf(start), n)
                                        : days.StepCountedDaysBack(flags, dateOf(start), n);
            ASSERT_TRUE(result);
            ASSERT_EQ(qDateOf(*result), model.step(flags, start, n, forward));
        }
    }
}

// The caller's month stands in for its year file: the grid's shown month with a mark not
// saved yet counts as it is shown, the other months as their files hold them.
TEST_F(WorkCalendarTest, HeldMonthStandsInForItsFile)
{
    WriteBytes(path("YE1999.czu"), "01:> 4\r\n02:> 1\r\n");
    const HeldMonthMarks held { 1999, 1, MonthDayMarks { Days({ 5 }), 0, 0, 0 } };
    WorkCalendar days = calendar(held);
    EXPECT_EQ(days.MonthMarks(1999, 1).Holidays, Days({ 5 }));
    EXPECT_EQ(days.MonthMarks(1999, 2).Holidays, Days({ 1 }));
    EXPECT_FALSE(days.Day({ 1999, 1, 4 }).Holiday);
    EXPECT_TRUE(days.Day({ 1999, 1, 5 }).Holiday);
    // Monday 4 counts, Tuesday 5 does not: the 4th working day from the 4th is Friday 8.
    EXPECT_EQ(days.StepCountedDaysForward(kAll, { 1999, 1, 4 }, 4), (CivilDate { 1999, 1, 8 }));
    EXPECT_EQ(text(CountsText(days.CountRangeDayKinds({ 1999, 1, 1 }, { 1999, 2, 28 }))),
        "41/9/9/2/2/0/0");
    // The same month of another year is no held month.
    WriteBytes(path("YE2000.czu"), "01:> 4\r\n");
    EXPECT_EQ(days.MonthMarks(2000, 1).Holidays, Days({ 4 }));
    // Nor is any month without a held one.
    EXPECT_EQ(calendar().MonthMarks(1999, 1).Holidays, Days({ 4 }));
}

TEST_F(WorkCalendarTest, CountsWriteNoFile)
{
    std::mt19937 random(5);
    HolidayModel model;
    model.randomYears(random, 1998, 2002, {}, m_dir);
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    // A held month with a mark its file lacks: counting never stores it anywhere.
    WorkCalendar days
        = calendar(HeldMonthMarks { 1999, 6, MonthDayMarks { Days({ 1, 15 }), 0, 0, 0 } });
    EXPECT_TRUE(days.StepCountedDaysForward(kWeekends, { 1998, 3, 1 }, 700));
    EXPECT_TRUE(days.StepCountedDaysBack(kNoFlags, { 2002, 12, 31 }, 900));
    days.CountRangeDayKinds({ 1998, 1, 1 }, { 2002, 12, 31 });
    EXPECT_TRUE(days.StepCountedDaysForward(kWeekends, { 1999, 6, 1 }, 3));
    EXPECT_EQ(SnapshotDirectory(m_dir), before);
}

TEST_F(WorkCalendarTest, InvalidDatesAndTheCalendarsEndsFail)
{
    const std::string dateEncode = "Invalid argument to date encode";
    WorkCalendar days = calendar();
    const struct
    {
        const char *name;
        std::function<void()> count;
    } rows[] = {
        { "step past december 9999",
            [&] {
                days.StepCountedDaysForward(kNoFlags, { 9999, 12, 1 }, 100);
            } },
        // January 1583 holds fewer than 20 working days up to the 10th, and no day before
        // 1583 counts: the step runs back to January of year 1.
        { "step back before year 1",
            [&] {
                days.StepCountedDaysBack(kWeekends, { 1583, 1, 10 }, 20);
            } },
        // The range count enters the month after the last before it stops.
        { "range ending in december 9999",
            [&] {
                days.CountRangeDayKinds({ 9999, 12, 1 }, { 9999, 12, 31 });
            } },
        { "step from year 0",
            [&] {
                days.StepCountedDaysForward(kNoFlags, { 0, 1, 1 }, 1);
            } },
        { "step from 29 february of a common year",
            [&] {
                days.StepCountedDaysBack(kNoFlags, { 1999, 2, 29 }, 1);
            } },
        { "range from year 10000",
            [&] {
                days.CountRangeDayKinds({ 10000, 1, 1 }, { 10000, 1, 2 });
            } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(errorOf(row.count), dateEncode);
    }
    EXPECT_EQ(text(CountsText(days.CountRangeDayKinds({ 9999, 11, 1 }, { 9999, 11, 30 }))),
        "22/4/4/0/0/0/0");
}

TEST_F(WorkCalendarTest, UnreadableYearFileMidStep)
{
    WriteBytes(path("YE1999.czu"), "12:> 31\r\n");
    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("YE2000.czu")));
    const std::string cannotOpen = "Cannot open file "
        + text(testing::HolidayFileInMessage(m_dir, QStringLiteral("YE2000.czu")));
    WorkCalendar days = calendar();
    EXPECT_EQ(errorOf([&] {
        days.StepCountedDaysForward(kWeekends, { 1999, 12, 1 }, 40);
    }),
        cannotOpen);
    // The range count reads the year of the month after its last one too.
    EXPECT_EQ(errorOf([&] {
        days.CountRangeDayKinds({ 1999, 12, 1 }, { 1999, 12, 31 });
    }),
        cannotOpen);
    // What lies before the unreadable year is counted.
    EXPECT_EQ(
        days.StepCountedDaysForward(kWeekends, { 1999, 12, 1 }, 22), (CivilDate { 1999, 12, 30 }));
}

// The reader names the files as the calendar's store does, so that a count reads the file a
// load of the shown month reads.
TEST_F(WorkCalendarTest, ReaderNamesTheStoresFiles)
{
    for (const QString &extension :
        { QString(), QStringLiteral(" txt "), QStringLiteral("abcd") }) {
        SCOPED_TRACE(text(extension));
        HolidayYearStore store;
        store.setHolidayNameDirDays(m_scratch.path() + QStringLiteral(" "));
        store.setHolidayFileExtDays(extension);
        store.LoadHolidays(1999, 3, 31);
        const HolidayYearReader reader(m_scratch.path() + QStringLiteral(" "), extension);
        EXPECT_EQ(text(reader.YearFilePath(1999)), text(store.LinesPath()));
    }
}

// November 2025 as the decree has it: 01.11, a Saturday, is a (shortened) working day;
// 03.11 and 04.11 are days off.
TEST_F(WorkCalendarTest, WorkingWeekendsInNovember2025)
{
    WriteBytes(path("YE2025.czu"), "11:> 3 4\r\n11+> 1\r\n11-> 1\r\n");
    WorkCalendar days = calendar();
    EXPECT_EQ(text(CountsText(days.CountMonthDayKinds(2025, 11))), "21/4/5/2/2/0/0");
    // Without Saturdays and Sundays, leaving out holidays: the range gives 21 - 2 = 19.
    const DayKindCounts range = days.CountRangeDayKinds({ 2025, 11, 1 }, { 2025, 11, 30 });
    EXPECT_EQ(range.WorkDays - range.Holidays, 19);
    EXPECT_EQ(days.StepCountedDaysForward(kAll, { 2025, 10, 31 }, 2), (CivilDate { 2025, 11, 1 }));
    EXPECT_EQ(days.StepCountedDaysForward(kAll, { 2025, 10, 31 }, 3), (CivilDate { 2025, 11, 5 }));

    // A holiday on the working Saturday wins: it is a Saturday holiday again.
    WriteBytes(path("YE2025.czu"), "11:> 1 3 4\r\n11+> 1\r\n11-> 1\r\n");
    WorkCalendar again = calendar();
    EXPECT_EQ(text(CountsText(again.CountMonthDayKinds(2025, 11))), "20/5/5/3/2/1/0");
    EXPECT_FALSE(again.Day({ 2025, 11, 1 }).IsWorkingWeekend());
    EXPECT_FALSE(again.Day({ 2025, 11, 1 }).IsShortWorkingDay());
}

// Random holidays, working days (on any weekday: on Monday to Friday they change nothing)
// and shortened days over some years, against a count over QDate's days in which a marked
// Saturday or Sunday that is no holiday is a working day.
TEST_F(WorkCalendarTest, MarkedDaysAgainstBruteForce)
{
    for (int seed : { 21, 22 }) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> percent(0, 99);
        std::map<int, std::array<HolidaySet, 3>> months; // holidays, working, shortened
        for (int year = 2023; year <= 2026; ++year) {
            std::string bytes;
            for (int month = 1; month <= 12; ++month) {
                std::array<HolidaySet, 3> &m = months[year * 100 + month];
                for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day) {
                    for (HolidaySet &set : m)
                        if (percent(random) < 15)
                            set |= HolidayBit(unsigned(day));
                }
                bytes += FormatMonthLine(std::uint16_t(month), m[0]) + "\r\n";
                bytes += FormatDayMarkLine(DayMarkKind::WorkingWeekend, std::uint16_t(month), m[1])
                    + "\r\n";
                bytes += FormatDayMarkLine(DayMarkKind::Shortened, std::uint16_t(month), m[2])
                    + "\r\n";
            }
            WriteBytes(path(QStringLiteral("YE%1.czu").arg(year)), bytes);
        }
        const auto has = [&](const QDate &d, int kind) {
            return (months[d.year() * 100 + d.month()][std::size_t(kind)]
                       & HolidayBit(unsigned(d.day())))
                != 0;
        };
        // 1..5 working day, 6 Saturday, 7 Sunday, as counted.
        const auto kindOf = [&](const QDate &d) {
            const int weekday = d.dayOfWeek();
            return weekday >= 6 && has(d, 1) && !has(d, 0) ? 1 : weekday;
        };
        const auto counts = [&](DayCountFlags flags, const QDate &d) {
            const int kind = kindOf(d);
            if ((kind == 6 && flags.testFlag(DayCountFlag::ExcludeSaturdays))
                || (kind == 7 && flags.testFlag(DayCountFlag::ExcludeSundays)))
                return false;
            return !(flags.testFlag(DayCountFlag::ExcludeHolidays) && has(d, 0));
        };

        WorkCalendar days = calendar();
        std::uniform_int_distribution<int> offset(0, 3 * 365);
        std::uniform_int_distribution<int> length(0, 120);
        std::uniform_int_distribution<int> flagBits(0, 7);
        for (int i = 0; i < 100; ++i) {
            const QDate first = QDate(2023, 3, 1).addDays(offset(random));
            const QDate last = first.addDays(length(random));
            SCOPED_TRACE(text(first.toString(Qt::ISODate)));
            DayKindCounts expected;
            for (QDate d = first; d <= last; d = d.addDays(1)) {
                const int kind = kindOf(d);
                const bool holiday = has(d, 0);
                (kind <= 5          ? expected.WorkDays
                        : kind == 6 ? expected.Saturdays
                                    : expected.Sundays)
                    += 1;
                (kind <= 5          ? expected.WorkDayHolidays
                        : kind == 6 ? expected.SaturdayHolidays
                                    : expected.SundayHolidays)
                    += holiday;
                expected.Holidays += holiday;
            }
            ASSERT_EQ(text(CountsText(days.CountRangeDayKinds(dateOf(first), dateOf(last)))),
                text(CountsText(expected)));

            const auto flags = DayCountFlags::fromInt(flagBits(random));
            const int n = 1 + length(random);
            int counted = 0;
            QDate want = first;
            for (;; want = want.addDays(1))
                if (counts(flags, want) && ++counted == n)
                    break;
            const auto result = days.StepCountedDaysForward(flags, dateOf(first), n);
            ASSERT_TRUE(result);
            ASSERT_EQ(qDateOf(*result), want);
        }
    }
}

// Each day's kind from its weekday and its marks. Friday 6, Saturday 7 and Sunday 8 June
// 2025, and a day of 1582, which has no weekday.
TEST_F(WorkCalendarTest, DayKinds)
{
    using enum CountedDayKind;
    const DayCountFlags sat = DayCountFlag::ExcludeSaturdays;
    const DayCountFlags sun = DayCountFlag::ExcludeSundays;
    const DayCountFlags hol = DayCountFlag::ExcludeHolidays;
    const struct
    {
        const char *name;
        CivilDate date;
        MonthDayMarks marks; // holidays, working, shortened, decree
        CountedDayKind kind;
        bool working;
        bool workingWeekend;
        bool shortWorking;
        bool decreeNonWorking;
        DayCountFlags excludedBy; // any of these flags makes the day not count
    } rows[] = {
        { "plain friday", { 2025, 6, 6 }, {}, WorkDay, true, false, false, false, {} },
        { "friday holiday", { 2025, 6, 6 }, { Days({ 6 }), 0, 0, 0 }, WorkDay, false, false, false,
            false, hol },
        { "friday marked working changes nothing", { 2025, 6, 6 }, { 0, Days({ 6 }), 0, 0 },
            WorkDay, true, false, false, false, {} },
        { "shortened friday", { 2025, 6, 6 }, { 0, 0, Days({ 6 }), 0 }, WorkDay, true, false, true,
            false, {} },
        { "decree friday is a working day", { 2025, 6, 6 }, { 0, 0, 0, Days({ 6 }) }, WorkDay, true,
            false, false, true, {} },
        { "decree friday that is a holiday", { 2025, 6, 6 }, { Days({ 6 }), 0, 0, Days({ 6 }) },
            WorkDay, false, false, false, false, hol },
        { "plain saturday", { 2025, 6, 7 }, {}, Saturday, false, false, false, false, sat },
        { "working saturday", { 2025, 6, 7 }, { 0, Days({ 7 }), 0, 0 }, WorkDay, true, true, false,
            false, {} },
        { "shortened working saturday", { 2025, 6, 7 }, { 0, Days({ 7 }), Days({ 7 }), 0 }, WorkDay,
            true, true, true, false, {} },
        { "shortened saturday not marked working", { 2025, 6, 7 }, { 0, 0, Days({ 7 }), 0 },
            Saturday, false, false, false, false, sat },
        { "holiday on a working saturday wins", { 2025, 6, 7 }, { Days({ 7 }), Days({ 7 }), 0, 0 },
            Saturday, false, false, false, false, sat | hol },
        { "plain sunday", { 2025, 6, 8 }, {}, Sunday, false, false, false, false, sun },
        { "sunday holiday", { 2025, 6, 8 }, { Days({ 8 }), 0, 0, 0 }, Sunday, false, false, false,
            false, sun | hol },
        { "working sunday", { 2025, 6, 8 }, { 0, Days({ 8 }), 0, 0 }, WorkDay, true, true, false,
            false, {} },
        // No weekday: never counted; only a holiday makes it a day off, as the year's report
        // reads it.
        { "a day of 1582", { 1582, 6, 6 }, {}, None, true, false, false, false, sat | sun | hol },
        { "a shortened day of 1582", { 1582, 6, 6 }, { 0, 0, Days({ 6 }), 0 }, None, true, false,
            false, false, sat | sun | hol },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CalendarDay day = ReadCalendarDay(row.date, row.marks);
        EXPECT_EQ(day.Kind, row.kind);
        EXPECT_EQ(day.IsWorkingDay(), row.working);
        EXPECT_EQ(day.IsWorkingWeekend(), row.workingWeekend);
        EXPECT_EQ(day.IsShortWorkingDay(), row.shortWorking);
        EXPECT_EQ(day.IsDecreeNonWorkingDay(), row.decreeNonWorking);
        for (int bits = 0; bits <= 7; ++bits) {
            const auto flags = DayCountFlags::fromInt(bits);
            SCOPED_TRACE(text(FlagsText(flags)));
            EXPECT_EQ(day.Counts(flags), row.kind != None && !(flags & row.excludedBy));
        }
    }
}

// Each day's kind as the rules of the Labour Code ask it, on a fresh folder (the built-in
// calendar), on year files marked by hand or filled before transferred days off had a line of
// their own, and in a year nobody knows.
TEST_F(WorkCalendarTest, KindsOfDaysAsTheLabourCodeAsksThem)
{
    const QString handMarked = folderWith("YE2026.czu=01:> 1 2 3 4 5 6 7 8 9\r\n12:> 31");
    const QString empty = folderWith("YE2026.czu=");
    const QString fresh = folderWith("");
    const struct
    {
        const char *name;
        QString folder;
        CivilDate date;
        DayKind kind;
    } rows[] = {
        { "new year holiday", fresh, { 2026, 1, 7 }, DayKind::HolidayProper },
        { "day off moved from a saturday", fresh, { 2026, 1, 9 }, DayKind::TransferredDayOff },
        { "day off moved from a january sunday", fresh, { 2026, 12, 31 },
            DayKind::TransferredDayOff },
        { "holiday on a saturday", fresh, { 2026, 5, 9 }, DayKind::HolidayProper },
        { "decree day", fresh, { 2020, 4, 1 }, DayKind::DecreeNonWorking },
        { "decree day on a saturday", fresh, { 2020, 4, 4 }, DayKind::DecreeNonWorking },
        { "working saturday", fresh, { 2024, 4, 27 }, DayKind::WorkingWeekend },
        { "shortened day", fresh, { 2026, 5, 8 }, DayKind::Shortened },
        { "saturday", fresh, { 2026, 1, 10 }, DayKind::Saturday },
        { "sunday", fresh, { 2026, 1, 11 }, DayKind::Sunday },
        { "working day", fresh, { 2026, 1, 12 }, DayKind::WorkingDay },
        { "hand-marked moved day is a holiday proper", handMarked, { 2026, 1, 9 },
            DayKind::HolidayProper },
        { "hand-marked 31 december", handMarked, { 2026, 12, 31 }, DayKind::HolidayProper },
        { "unmarked in a hand-marked year", handMarked, { 2026, 5, 1 }, DayKind::WorkingDay },
        { "an empty year file has no holidays", empty, { 2026, 1, 7 }, DayKind::WorkingDay },
        { "unknown year keeps art. 112", fresh, { 2031, 1, 7 }, DayKind::HolidayProper },
        { "unknown year: 4 november", fresh, { 2031, 11, 4 }, DayKind::HolidayProper },
        { "unknown year moves nothing", fresh, { 2031, 1, 9 }, DayKind::WorkingDay },
        { "unknown year: saturday", fresh, { 2031, 1, 11 }, DayKind::Saturday },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const WorkCalendar days = calendarOf(row.folder);
        EXPECT_EQ(days.KindOf(row.date), row.kind);
        EXPECT_EQ(days.IsAnnualLeaveDay(row.date), row.kind != DayKind::HolidayProper);
        // The norms of working time: a decree day counts as its weekday would unmarked.
        const QDate date(row.date.Year, row.date.Month, row.date.Day);
        const bool fiveDayWorking = row.kind == DayKind::WorkingDay
            || row.kind == DayKind::Shortened || row.kind == DayKind::WorkingWeekend
            || (row.kind == DayKind::DecreeNonWorking && date.dayOfWeek() <= 5);
        EXPECT_EQ(days.IsFiveDayWorkingDay(row.date), fiveDayWorking);
    }

    const WorkCalendar freshDays = calendarOf(fresh);
    EXPECT_TRUE(freshDays.IsCalendarKnown(2013));
    EXPECT_TRUE(freshDays.IsCalendarKnown(2027));
    EXPECT_FALSE(freshDays.IsCalendarKnown(2012));
    EXPECT_FALSE(freshDays.IsCalendarKnown(2028));
    EXPECT_TRUE(calendarOf(empty).IsCalendarKnown(2026));
    EXPECT_TRUE(calendarOf(folderWith("YE2028.czu=")).IsCalendarKnown(2028));
    // A month of 2028 marked in memory and not saved yet makes the year known.
    MonthDayMarks held;
    held.Holidays = Days({ 3 });
    EXPECT_TRUE(calendarOf(fresh, HeldMonthMarks { 2028, 1, held }).IsCalendarKnown(2028));
    EXPECT_FALSE(calendarOf(fresh, HeldMonthMarks { 2028, 1, {} }).IsCalendarKnown(2028));
}

// The counts over the built-in calendar on a fresh folder, with the cases the labour
// inspectorate and the official calendars publish.
TEST_F(WorkCalendarTest, LeavesAndWorkingDaysOverTheBuiltInCalendar)
{
    const DayCountFlags leave = DayCountFlag::ExcludeHolidays;
    const DayCountFlags sixDayWeek = DayCountFlag::ExcludeSundays | DayCountFlag::ExcludeHolidays;
    const QString fresh = folderWith("");
    const struct
    {
        const char *name;
        DayCountFlags flags;
        CivilDate start;
        std::int32_t days;
        CivilDate end;
        bool startCounts = true; // the step back from the end reaches the start
    } steps[] = {
        { "leave over the new year, 31.12 a day of it", leave, { 2026, 12, 20 }, 28,
            { 2027, 1, 24 } },
        { "leave from 1 january, 9.01 a day of it", leave, { 2026, 1, 1 }, 14, { 2026, 1, 22 },
            false },
        { "published leave of 2016", leave, { 2016, 4, 25 }, 17, { 2016, 5, 13 } },
        { "leave over the may holiday on a saturday", leave, { 2026, 5, 4 }, 7, { 2026, 5, 11 } },
        { "five-day week over the new year", kAll, { 2026, 12, 30 }, 5, { 2027, 1, 14 } },
        { "six-day week: 22.02.2027 moved from a saturday works", sixDayWeek, { 2027, 2, 22 }, 1,
            { 2027, 2, 22 } },
        { "six-day week: the monday after sunday 9.05.2027 is off", sixDayWeek, { 2027, 5, 8 }, 2,
            { 2027, 5, 11 } },
        { "six-day week: 31.12.2026 moved from a january sunday works", sixDayWeek,
            { 2026, 12, 31 }, 1, { 2026, 12, 31 } },
    };
    WorkCalendar days = calendarOf(fresh);
    for (const auto &row : steps) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(days.StepCountedDaysForward(row.flags, row.start, row.days), row.end);
        if (row.startCounts) {
            EXPECT_EQ(days.StepCountedDaysBack(row.flags, row.end, row.days), row.start);
        }
        EXPECT_EQ(days.CountCountedDays(row.flags, row.start, row.end), row.days);
    }
    EXPECT_EQ(days.CountCountedDays(kAll, { 2019, 1, 1 }, { 2019, 12, 31 }), 247);
    EXPECT_EQ(days.CountCountedDays(sixDayWeek, { 2027, 2, 1 }, { 2027, 2, 28 }), 23);
    // The six-day week's years: 52 Sundays off, the holidays proper on other days, and in
    // 2026 Monday 9 March for Sunday the 8th.
    EXPECT_EQ(days.CountCountedDays(sixDayWeek, { 2026, 1, 1 }, { 2026, 12, 31 }), 300);
    EXPECT_EQ(days.CountCountedDays(sixDayWeek, { 2027, 1, 1 }, { 2027, 12, 31 }), 300);
    // May 2027: 31 days, 5 Sundays, Saturday the 1st, and Monday the 10th for Sunday the 9th.
    EXPECT_EQ(days.CountCountedDays(sixDayWeek, { 2027, 5, 1 }, { 2027, 5, 31 }), 24);
    EXPECT_EQ(days.CountCountedDays(kAll, { 2027, 5, 1 }, { 2027, 5, 31 }), 19);
    EXPECT_TRUE(SnapshotDirectory(fresh).empty());
}

// Year files without the line of transferred days off (marked by hand, or filled before it
// existed) count as they always did: every holiday is one, the six-day week moves nothing.
TEST_F(WorkCalendarTest, YearFilesWithoutTransferredDaysOffCountAsBefore)
{
    const DayCountFlags leave = DayCountFlag::ExcludeHolidays;
    const DayCountFlags sixDayWeek = DayCountFlag::ExcludeSundays | DayCountFlag::ExcludeHolidays;
    WorkCalendar old = calendarOf(
        folderWith("YE2026.czu=12:> 31|YE2027.czu=01:> 1 2 3 4 5 6 7 8\r\n05:> 1 3 9 10"));
    EXPECT_EQ(old.StepCountedDaysForward(leave, { 2026, 12, 20 }, 28), (CivilDate { 2027, 1, 25 }));
    EXPECT_EQ(old.CountCountedDays(sixDayWeek, { 2027, 5, 1 }, { 2027, 5, 31 }), 23);
    // The same with the line: 3 May works in the six-day week, the 10th stays off.
    WorkCalendar filled = calendarOf(folderWith("YE2027.czu=05:> 1 3 9 10\r\n05~> 3 10"));
    EXPECT_EQ(filled.CountCountedDays(sixDayWeek, { 2027, 5, 1 }, { 2027, 5, 31 }), 24);
    EXPECT_EQ(filled.CountCountedDays(leave, { 2027, 5, 1 }, { 2027, 5, 31 }), 29);
    EXPECT_EQ(old.CountCountedDays(leave, { 2027, 5, 1 }, { 2027, 5, 31 }), 27);
}

// The working-day rule is one: the year's report gives a month the working days and the
// shortened working days that the counts give it, for random marks of every kind.
TEST_F(WorkCalendarTest, ReportAndCountsAgree)
{
    std::mt19937 random(31);
    std::uniform_int_distribution<int> percent(0, 99);
    for (std::uint16_t year : { std::uint16_t { 1999 }, std::uint16_t { 2024 } }) {
        YearDayMarks marks;
        marks.Year = year;
        for (std::uint16_t month = 1; month <= 12; ++month) {
            MonthDayMarks &m = marks.Months[month - 1];
            for (unsigned day = 1; day <= unsigned(QDate(year, month, 1).daysInMonth()); ++day) {
                for (HolidaySet *set : { &m.Holidays, &m.WorkingDays, &m.ShortDays, &m.DecreeDays })
                    if (percent(random) < 20)
                        *set |= HolidayBit(day);
            }
        }
        const auto rows = ProductionReportRows(marks);
        for (std::uint16_t month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            const MonthDayMarks &m = marks.Months[month - 1];
            const int length = QDate(year, month, 1).daysInMonth();
            const DayKindCounts counts = CountDayKinds(year, month, m, 1, length);
            EXPECT_EQ(rows[month - 1].WorkingDays, counts.WorkDays - counts.WorkDayHolidays);
            int shortWorking = 0;
            for (int day = 1; day <= length; ++day)
                shortWorking
                    += ReadCalendarDay({ year, month, std::uint16_t(day) }, m).IsShortWorkingDay();
            EXPECT_EQ(rows[month - 1].ShortWorkingDays, shortWorking);
        }
    }
}

} // namespace
} // namespace kalvix
