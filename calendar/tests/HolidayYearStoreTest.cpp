// The store of one year's lines against real files: what a load reads, what a save writes
// byte for byte, and every way a load or a save fails.

#include "HolidayYearStore.h"

#include "Error.h"
#include "HolidayYearStoreFixture.h"
#include "ProductionCalendar.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace kalvix {
namespace {

using testing::Days;
using testing::DirectorySnapshot;
using testing::ReadBytes;
using testing::SnapshotDirectory;
using testing::WriteBytes;

// The hand-written fixture: a Windows-1251 heading, the January line "1:> 9,1;x 40", a
// February 29 in a common year, two March lines, a non-number month part, a blank line,
// LF-only and CR-only line ends, skipped day words, and a last line without an end.
std::string FixtureBytes()
{
    return ReadBytes(QStringLiteral(KALVIX_CALENDAR_FIXTURES "/YE1999.czu"));
}

TEST_F(HolidayYearStoreTest, HandWrittenFileReadMonthByMonth)
{
    WriteBytes(path("YE1999.czu"), FixtureBytes());
    struct Row
    {
        const char *name;
        std::uint16_t month;
        HolidaySet days;
    } rows[] = {
        { "january_mixed_delimiters", 1, Days({ 1, 9 }) },
        { "february_29_in_common_year", 2, 0 },
        { "march_first_line_only", 3, Days({ 8 }) },
        { "april_has_no_line", 4, 0 },
        { "may_line_ended_by_lf", 5, Days({ 1, 2, 9 }) },
        { "june_line_ended_by_cr", 6, Days({ 12 }) },
        { "july_skipped_words", 7, Days({ 4, 31 }) },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        HolidayYearStore store;
        loadShown(store, 1999, row.month);
        EXPECT_EQ(store.Holidays(), row.days);
        EXPECT_EQ(store.YearLines().size(), 11u);
    }
}

TEST_F(HolidayYearStoreTest, SaveReplacesTheMonthLineInPlaceAndKeepsEveryOtherLine)
{
    const std::string original = FixtureBytes();
    WriteBytes(path("YE1999.czu"), original);
    struct Row
    {
        const char *name;
        std::uint16_t month;
        HolidaySet setBeforeSave;
        std::string replaced; // the line as it stands in the fixture
        std::string written; // what stands there after the save, or at the end
    } rows[] = {
        { "january_rewritten_in_written_form", 1, Days({ 1, 9 }), "1:> 9,1;x 40", "01:> 1 9" },
        { "february_29_dropped", 2, 0, "02:> 29", "02:>" },
        { "first_march_line_replaced", 3, Days({ 8, 10 }), "03:> 8", "03:> 8 10" },
        { "april_appended", 4, Days({ 30 }), "", "04:> 30" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(path("YE1999.czu"), original);
        HolidayYearStore store;
        loadShown(store, 1999, row.month);
        store.setHolidays(row.setBeforeSave);
        ASSERT_TRUE(store.SaveHolidays());

        std::vector<std::string> expected = SplitYearFileText(original);
        if (row.replaced.empty())
            expected.push_back(row.written);
        else
            *std::find(expected.begin(), expected.end(), row.replaced) = row.written;
        EXPECT_EQ(ReadBytes(path("YE1999.czu")), JoinYearFileLines(expected));
    }
}

TEST_F(HolidayYearStoreTest, SavedFileEndsEveryLineWithCrLfWhateverItWasReadWith)
{
    struct Row
    {
        const char *name;
        std::string bytes;
    } rows[] = {
        { "lf_only", "01:> 1\n02:> 2\n" },
        { "cr_only", "01:> 1\r02:> 2\r" },
        { "crlf_without_last_end", "01:> 1\r\n02:> 2" },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(path("YE2000.czu"), row.bytes);
        HolidayYearStore store;
        loadShown(store, 2000, 2);
        EXPECT_EQ(store.Holidays(), Days({ 2 }));
        ASSERT_TRUE(store.SaveHolidays());
        EXPECT_EQ(ReadBytes(path("YE2000.czu")), "01:> 1\r\n02:> 2\r\n");
    }
}

TEST_F(HolidayYearStoreTest, YearWithoutFileLoadsNothingAndFirstSaveCreatesIt)
{
    HolidayYearStore store;
    loadShown(store, 2001, 3);
    EXPECT_EQ(store.Holidays(), 0u);
    EXPECT_TRUE(store.YearLines().empty());
    EXPECT_FALSE(QFile::exists(path("YE2001.czu")));
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(path("YE2001.czu")), "03:>\r\n");
}

// Whether leaving the month would only create an empty year file: only a month without
// marks of any kind, in a year whose file does not exist and whose lines are empty.
TEST_F(HolidayYearStoreTest, NothingToSaveOnlyWithoutMarksLinesAndFile)
{
    struct Row
    {
        const char *name;
        void (*mark)(HolidayYearStore &);
        bool nothing;
    };
    const Row rows[] = {
        { "no marks", [](HolidayYearStore &) {}, true },
        { "a holiday", [](HolidayYearStore &s) { s.setHolidays(Days({ 8 })); }, false },
        { "a working Saturday", [](HolidayYearStore &s) { s.setWorkingDays(Days({ 3 })); }, false },
        { "a shortened day", [](HolidayYearStore &s) { s.setShortDays(Days({ 7 })); }, false },
        { "a decree day", [](HolidayYearStore &s) { s.setDecreeDays(Days({ 30 })); }, false },
        { "another month's line", [](HolidayYearStore &s) { s.StoreMonthLine(4); }, false },
    };
    for (const Row &row : rows) {
        HolidayYearStore store;
        loadShown(store, 2001, 3);
        row.mark(store);
        EXPECT_EQ(store.HoldsNothingToSave(), row.nothing) << row.name;
    }
    // A file that exists is written as before, even empty.
    WriteBytes(path("YE2002.czu"), "");
    HolidayYearStore store;
    loadShown(store, 2002, 3);
    EXPECT_FALSE(store.HoldsNothingToSave());
}

// A file of the last round's form, with working Saturdays and shortened days, reads and
// saves byte for byte as before: no decree line is added where there are no decree days.
TEST_F(HolidayYearStoreTest, FileWithoutDecreeDaysSavesAsBefore)
{
    const std::string bytes = "; 2025\r\n11:> 3 4\r\n11+> 1\r\n11-> 1\r\n12:> 31\r\n";
    WriteBytes(path("YE2025.czu"), bytes);
    for (const std::uint16_t month : { 11, 12, 1 }) {
        HolidayYearStore store;
        loadShown(store, 2025, month);
        EXPECT_EQ(store.DecreeDays(), 0u);
        ASSERT_TRUE(store.SaveHolidays());
        const std::string expected = month == 1 ? bytes + "01:>\r\n" : bytes;
        EXPECT_EQ(ReadBytes(path("YE2025.czu")), expected) << month;
        WriteBytes(path("YE2025.czu"), bytes);
    }
}

TEST_F(HolidayYearStoreTest, DecreeDaysReadAndSavedInTheirOwnLine)
{
    // The line form of the decree days, beside a holiday and a shortened day on one of them.
    WriteBytes(path("YE2020.czu"), "; 2020\r\n04:>\r\n04!> 1 2 30\r\n04-> 30\r\n");
    HolidayYearStore store;
    loadShown(store, 2020, 4);
    EXPECT_EQ(store.Holidays(), 0u);
    EXPECT_EQ(store.DecreeDays(), Days({ 1, 2, 30 }));
    EXPECT_EQ(store.ShortDays(), Days({ 30 }));
    EXPECT_TRUE(store.IsDecreeDay(30));
    EXPECT_FALSE(store.IsDecreeDay(3));
    store.setDecreeDays(Days({ 1, 30 }));
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(path("YE2020.czu")), "; 2020\r\n04:>\r\n04!> 1 30\r\n04-> 30\r\n");
    // A month without decree days gets no such line.
    loadShown(store, 2020, 5);
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(path("YE2020.czu")), "; 2020\r\n04:>\r\n04!> 1 30\r\n04-> 30\r\n05:>\r\n");
}

TEST_F(HolidayYearStoreTest, IsHolidayOfDayZeroAndAbove31IsFalse)
{
    HolidayYearStore store;
    store.setHolidays(~HolidaySet { 0 });
    EXPECT_FALSE(store.IsHoliday(0));
    EXPECT_TRUE(store.IsHoliday(1));
    EXPECT_TRUE(store.IsHoliday(31));
    EXPECT_FALSE(store.IsHoliday(32));
    EXPECT_FALSE(store.IsHoliday(65535));
}

TEST_F(HolidayYearStoreTest, SuspendedSaveWritesNothing)
{
    WriteBytes(path("YE1999.czu"), "01:> 1\r\n");
    HolidayYearStore store;
    loadShown(store, 1999, 1);
    store.setHolidays(Days({ 2 }));
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    store.setSaveSuspended(true);
    EXPECT_FALSE(store.SaveHolidays());
    EXPECT_EQ(SnapshotDirectory(m_dir), before);
    EXPECT_EQ(store.YearLines(), std::vector<std::string>({ "01:> 1" }))
        << "a suspended save stores no line either";
}

TEST_F(HolidayYearStoreTest, DirectoryAndExtensionNormalisedInPlaceByLoadAndSave)
{
    HolidayYearStore store;
    store.setHolidayNameDirDays(QStringLiteral("  ") + m_scratch.path() + QStringLiteral("  "));
    store.setHolidayFileExtDays(QStringLiteral(" txtx "));
    store.setLoadedMonth(2002, 5);
    store.LoadHolidays(2002, 5, 31);
    EXPECT_EQ(store.HolidayNameDirDays().toStdString(), m_dir.toStdString());
    EXPECT_EQ(store.HolidayFileExtDays().toStdString(), "txt");
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_TRUE(QFile::exists(path("YE2002.txt")));
}

TEST_F(HolidayYearStoreTest, EmptyDirectoryUsesTheBareNameInTheCurrentDirectory)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_scratch.path()));
    WriteBytes(path("YE2003.czu"), "06:> 5\r\n");
    HolidayYearStore store;
    store.setLoadedMonth(2003, 6);
    store.LoadHolidays(2003, 6, 30);
    EXPECT_EQ(store.Holidays(), Days({ 5 }));
    // Remembered as an absolute path, so that a later change of the current directory
    // cannot send the lines elsewhere.
    EXPECT_EQ(store.LinesPath(), QFileInfo(QStringLiteral("YE2003.czu")).absoluteFilePath());
    QDir::setCurrent(previous);
}

TEST_F(HolidayYearStoreTest, LinesGoBackToTheDirectoryTheyCameFrom)
{
    QDir(m_dir).mkdir(QStringLiteral("a"));
    QDir(m_dir).mkdir(QStringLiteral("b"));
    WriteBytes(path("a/YE2004.czu"), "01:> 1\r\nfrom a\r\n");
    WriteBytes(path("b/YE2004.czu"), "01:> 2\r\nfrom b\r\n");
    const DirectorySnapshot bBefore = SnapshotDirectory(path("b"));

    HolidayYearStore store;
    store.setHolidayNameDirDays(path("a"));
    store.setLoadedMonth(2004, 1);
    store.LoadHolidays(2004, 1, 31);
    store.setHolidays(Days({ 1, 3 }));
    store.setHolidayNameDirDays(path("b"));
    ASSERT_TRUE(store.SaveHolidays());

    EXPECT_EQ(ReadBytes(path("a/YE2004.czu")), "01:> 1 3\r\nfrom a\r\n");
    EXPECT_EQ(SnapshotDirectory(path("b")), bBefore) << "b's year file must not get a's lines";
    QString b = path("b");
    NormalizeHolidayDirectory(b);
    EXPECT_EQ(store.HolidayNameDirDays().toStdString(), b.toStdString());

    // Once loaded from b, saves go to b.
    store.LoadHolidays(2004, 1, 31);
    EXPECT_EQ(store.Holidays(), Days({ 2 }));
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(path("b/YE2004.czu")), "01:> 2\r\nfrom b\r\n");
}

TEST_F(HolidayYearStoreTest, ExtensionChangeBetweenLoadAndSaveKeepsTheLinesWithTheirFile)
{
    WriteBytes(path("YE2004.czu"), "02:> 1\r\n");
    HolidayYearStore store;
    loadShown(store, 2004, 2);
    store.setHolidayFileExtDays(QStringLiteral("txt"));
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(path("YE2004.czu")), "02:> 1\r\n");
    EXPECT_FALSE(QFile::exists(path("YE2004.txt")));
}

TEST_F(HolidayYearStoreTest, NothingLoadedYetSavesNothing)
{
    WriteBytes(path("YE2005.czu"), "01:> 1\r\n02:> 2\r\n");
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    HolidayYearStore store;
    store.setHolidayNameDirDays(m_dir);
    store.setLoadedMonth(2005, 1);
    EXPECT_FALSE(store.SaveHolidays());
    EXPECT_EQ(SnapshotDirectory(m_dir), before);
}

// ---------------------------------------------------------------------------------------
// Loads that fail.

TEST_F(HolidayYearStoreTest, UnreadableFileFailsTheLoadWithItsFullPath)
{
    // A directory where the year file should be: it exists but cannot be read, even by root.
    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("YE2006.czu")));
    HolidayYearStore store;
    store.setHolidays(Days({ 4 }));
    store.setHolidayNameDirDays(m_dir);
    store.setLoadedMonth(2006, 1);
    try {
        store.LoadHolidays(2006, 1, 31);
        FAIL() << "the load must fail";
    } catch (const Error &error) {
        EXPECT_EQ(error.what(), Message("Cannot open file ", path("YE2006.czu")));
    }
    EXPECT_EQ(store.Holidays(), 0u);
    EXPECT_TRUE(store.YearLines().empty());
    EXPECT_FALSE(store.LinesSaveable());
}

TEST_F(HolidayYearStoreTest, RelativePathInMessagesIsMadeAbsolute)
{
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_scratch.path()));
    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("YE2006.czu")));
    HolidayYearStore store;
    store.setLoadedMonth(2006, 1);
    try {
        store.LoadHolidays(2006, 1, 31);
        ADD_FAILURE() << "the load must fail";
    } catch (const Error &error) {
        EXPECT_EQ(error.what(),
            Message("Cannot open file ",
                QDir::current().absoluteFilePath(QStringLiteral("YE2006.czu"))));
    }
    QDir::setCurrent(previous);
}

TEST_F(HolidayYearStoreTest, AfterAFailedLoadNoSaveWritesThatYearUntilALoadSucceeds)
{
    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("YE2007.czu")));
    HolidayYearStore store;
    store.setHolidayNameDirDays(m_dir);
    store.setLoadedMonth(2007, 3);
    EXPECT_THROW(store.LoadHolidays(2007, 3, 31), Error);

    // The obstacle goes away and the file is readable again; the emptied lines in memory
    // must still not replace it.
    ASSERT_TRUE(QDir(m_dir).rmdir(QStringLiteral("YE2007.czu")));
    WriteBytes(path("YE2007.czu"), "01:> 1\r\n02:> 2\r\n03:> 3\r\n");
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    store.setHolidays(Days({ 9 }));
    EXPECT_FALSE(store.SaveHolidays());
    EXPECT_EQ(SnapshotDirectory(m_dir), before);

    store.LoadHolidays(2007, 3, 31);
    EXPECT_EQ(store.Holidays(), Days({ 3 }));
    store.setHolidays(Days({ 3, 9 }));
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(path("YE2007.czu")), "01:> 1\r\n02:> 2\r\n03:> 3 9\r\n");
}

// ---------------------------------------------------------------------------------------
// Saves that fail: the error names the full path, the old file stays whole, no temporary
// file is left behind, the memory keeps its holidays, and a later save still writes them.
// (Those that need a read-only or full file system: HolidayYearStorePosixTest.cpp.)

TEST_F(FailingSaveTest, MissingDirectory)
{
    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("gone")));
    HolidayYearStore store;
    store.setHolidayNameDirDays(path("gone"));
    store.setLoadedMonth(2008, 4);
    store.LoadHolidays(2008, 4, 30);
    ASSERT_TRUE(QDir(m_dir).rmdir(QStringLiteral("gone")));
    store.setHolidays(Days({ 7 }));

    QString gone = path("gone");
    NormalizeHolidayDirectory(gone);
    expectCannotCreate(store, gone + QStringLiteral("YE2008.czu"));
    EXPECT_EQ(store.Holidays(), Days({ 7 }));
    EXPECT_EQ(store.YearLines(), std::vector<std::string>({ "04:> 7" }));
    EXPECT_EQ(store.LoadedYear(), 2008);
    EXPECT_EQ(store.LoadedMonth(), 4);

    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("gone")));
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(path("gone/YE2008.czu")), "04:> 7\r\n");
}

TEST_F(FailingSaveTest, DirectoryWhereTheFileShouldBe)
{
    HolidayYearStore store;
    loadShown(store, 2009, 1);
    ASSERT_TRUE(QDir(m_dir).mkdir(QStringLiteral("YE2009.czu")));
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    expectCannotCreate(store, path("YE2009.czu"));
    EXPECT_EQ(SnapshotDirectory(m_dir), before);
}

// ---------------------------------------------------------------------------------------
// Any content reads to an end.

TEST_F(HolidayYearStoreTest, HostileContentReadsToAnEnd)
{
    std::string binary;
    std::uint32_t state = 12345;
    for (int i = 0; i < 256 * 1024; ++i) {
        state = state * 1103515245 + 12345;
        binary += static_cast<char>(state >> 24);
    }
    std::string manyWords = "08:>";
    for (int i = 0; i < 100000; ++i)
        manyWords += (i % 3 == 0) ? ",8" : " 9";
    struct Row
    {
        const char *name;
        std::string bytes;
        HolidaySet august;
    } rows[] = {
        { "random_binary", binary, 0 },
        { "binary_then_month_line", binary + "\r\n08:> 15\r\n", Days({ 15 }) },
        { "hundred_thousand_words", manyWords, Days({ 8, 9 }) },
        { "megabyte_line_without_end", "08:> 3 " + std::string(1 << 20, '7'), Days({ 3 }) },
        { "no_line_ends_at_all", std::string(1 << 20, 'x'), 0 },
        { "only_line_ends", std::string(100000, '\n'), 0 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(path("YE2013.czu"), row.bytes);
        HolidayYearStore store;
        loadShown(store, 2013, 8);
        EXPECT_EQ(store.Holidays(), row.august);
        // Whatever was read goes back byte for byte, apart from line ends and the month.
        ASSERT_TRUE(store.SaveHolidays());
        std::vector<std::string> expected = SplitYearFileText(row.bytes);
        PutMonthLine(expected, 8, row.august);
        EXPECT_EQ(ReadBytes(path("YE2013.czu")), JoinYearFileLines(expected));
    }
}

// A year without a file that the built-in calendar knows loads as its fill; nothing is
// written for it until a mark changes, and then the file is what a fill followed by that
// change writes. A file that exists, even an empty one, is read as it is.
TEST_F(HolidayYearStoreTest, BuiltInYearWithoutAFileLoadsAsItsFill)
{
    YearDayMarks builtIn;
    ASSERT_TRUE(BuiltInYearMarks(2026, builtIn));
    std::vector<std::string> fill;
    PutYearDayMarks(fill, builtIn);

    HolidayYearStore store;
    loadShown(store, 2026, 1);
    EXPECT_EQ(store.YearLines(), fill);
    EXPECT_EQ(store.Holidays(), Days({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ(store.TransferredDaysOff(), Days({ 9 }));
    EXPECT_FALSE(store.HoldsNothingToSave());
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    EXPECT_FALSE(store.SaveHolidays());
    EXPECT_EQ(SnapshotDirectory(m_dir), before);

    // The clerk takes 9 January off the holidays: the whole year is written, as the fill
    // followed by that change writes it.
    store.setHolidays(store.Holidays() & ~Days({ 9 }));
    ASSERT_TRUE(store.SaveHolidays());
    std::vector<std::string> expected = fill;
    MonthDayMarks january = builtIn.Months[0];
    january.Holidays &= ~Days({ 9 });
    january.TransferredDaysOff = 0;
    PutMonthMarks(expected, 1, january);
    EXPECT_EQ(ReadBytes(path("YE2026.czu")), JoinYearFileLines(expected));
    EXPECT_NE(ReadBytes(path("YE2026.czu")).find("01:> 1 2 3 4 5 6 7 8\r\n01~>\r\n02:> 23"),
        std::string::npos);

    // An empty file is a year left without holidays.
    WriteBytes(path("YE2027.czu"), "");
    HolidayYearStore empty;
    loadShown(empty, 2027, 1);
    EXPECT_EQ(empty.Holidays(), 0u);
    EXPECT_TRUE(empty.YearLines().empty());
    // A year the built-in calendar does not know loads empty, as it always did.
    HolidayYearStore unknown;
    loadShown(unknown, 2031, 1);
    EXPECT_TRUE(unknown.YearLines().empty());
    EXPECT_TRUE(unknown.HoldsNothingToSave());
}

} // namespace
} // namespace kalvix
