// Several copies of the program on one folder: the merge of a month's marks, two stores on
// one year file as two clerks, and the year file's short lock (held, left behind by a save
// that was killed, left behind on another computer).

#include "HolidayYearStore.h"

#include "SharedFileRead.h"
#include "TestFileSystem.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

namespace kalvix {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

HolidaySet Days(std::initializer_list<unsigned> days)
{
    HolidaySet set = 0;
    for (unsigned day : days)
        set |= HolidayBit(day);
    return set;
}

struct MergeRow
{
    const char *name;
    HolidaySet inFile;
    HolidaySet read;
    HolidaySet current;
    HolidaySet merged;
};

const MergeRow kMergeRows[] = {
    { "no change keeps the file", Days({ 1, 8 }), Days({ 1 }), Days({ 1 }), Days({ 1, 8 }) },
    { "marked since is added", Days({ 8 }), Days({}), Days({ 3 }), Days({ 3, 8 }) },
    { "unmarked since is taken away", Days({ 3, 8 }), Days({ 3 }), Days({}), Days({ 8 }) },
    { "the same mark in the file already", Days({ 3 }), Days({}), Days({ 3 }), Days({ 3 }) },
    { "the same unmark in the file already", Days({}), Days({ 3 }), Days({}), Days({}) },
    { "unmarked in the file, marked here: here wins", Days({}), Days({}), Days({ 5 }),
        Days({ 5 }) },
    { "marked in the file, unmarked here: here wins", Days({ 5 }), Days({ 5 }), Days({}),
        Days({}) },
    // The 9th, unmarked by another copy and not changed here, stays unmarked.
    { "mixed", Days({ 1, 2, 30 }), Days({ 1, 9 }), Days({ 9, 17 }), Days({ 2, 17, 30 }) },
};

class MergeMonthMarksTest : public ::testing::TestWithParam<MergeRow>
{
};

// Every kind of mark merges alike, each on its own: the row's sets in one kind, other days
// in the others, which stay as the file has them. Transferred days off are days among the
// holidays: while they are merged every day is a holiday in all three, and they keep only
// the days the merged holidays hold.
TEST_P(MergeMonthMarksTest, EveryKindOnItsOwn)
{
    const MergeRow &row = GetParam();
    const HolidaySet everyDay = Days({ 1, 2, 3, 5, 8, 9, 17, 20, 30, 31 });
    for (const MonthMarkKind &kind : MonthMarkKinds()) {
        const bool transferred = kind.Days == &MonthDayMarks::TransferredDaysOff;
        MonthDayMarks inFile;
        MonthDayMarks read;
        MonthDayMarks current;
        for (const MonthMarkKind &other : MonthMarkKinds()) {
            inFile.*other.Days = read.*other.Days = current.*other.Days = Days({ 31 });
            inFile.*other.Days |= Days({ 20 });
        }
        if (transferred)
            inFile.Holidays = read.Holidays = current.Holidays = everyDay;
        inFile.*kind.Days = row.inFile;
        read.*kind.Days = row.read;
        current.*kind.Days = row.current;
        const MonthDayMarks merged = MergeMonthMarks(inFile, read, current);
        const HolidaySet holidays = transferred     ? everyDay
            : kind.Days == &MonthDayMarks::Holidays ? row.merged
                                                    : Days({ 20, 31 });
        for (const MonthMarkKind &other : MonthMarkKinds()) {
            HolidaySet expected = &other == &kind ? row.merged : Days({ 20, 31 });
            if (other.Days == &MonthDayMarks::Holidays)
                expected = holidays;
            else if (other.Days == &MonthDayMarks::TransferredDaysOff)
                expected &= holidays;
            EXPECT_EQ(merged.*other.Days, expected) << row.name;
        }
    }
}

// A holiday one copy unmarked is no transferred day off after the merge, whatever the
// other copy's line says; a holiday marked by hand never becomes one.
TEST(MergeMonthMarks, TransferredDaysOffStayAmongTheHolidays)
{
    MonthDayMarks inFile;
    inFile.Holidays = Days({ 1, 9 });
    inFile.TransferredDaysOff = Days({ 9 });
    MonthDayMarks read = inFile;
    MonthDayMarks current = inFile;
    current.Holidays = Days({ 1, 4 });
    current.TransferredDaysOff = 0;
    MonthDayMarks merged = MergeMonthMarks(inFile, read, current);
    EXPECT_EQ(merged.Holidays, Days({ 1, 4 }));
    EXPECT_EQ(merged.TransferredDaysOff, 0u);

    // This copy never saw the line; the other copy unmarked the 9th since.
    read = {};
    read.Holidays = Days({ 1, 9 });
    current = read;
    current.Holidays |= Days({ 4 });
    inFile.Holidays = Days({ 1 });
    inFile.TransferredDaysOff = Days({ 9 });
    merged = MergeMonthMarks(inFile, read, current);
    EXPECT_EQ(merged.Holidays, Days({ 1, 4 }));
    EXPECT_EQ(merged.TransferredDaysOff, 0u);
}

INSTANTIATE_TEST_SUITE_P(Rows, MergeMonthMarksTest, ::testing::ValuesIn(kMergeRows));

struct ShapeRow
{
    const char *name;
    const char *bytes;
    YearFileShape shape;
};

const ShapeRow kShapeRows[] = {
    { "nothing", "", { true, true } },
    { "as the program writes it", "01:> 1 7\r\n01~> 7\r\n11+> 1\r\n04!> 1\r\n05->\r\n",
        { true, true } },
    { "last line without an end", "01:> 1 7\r\n12:> 31", { false, true } },
    { "last line ended by a lone LF", "01:> 1\n", { false, true } },
    { "a month line cut to its number", "01:> 1 7\r\n12\r\n", { true, false } },
    { "a heading of the department's own", "; department\r\n01:> 1\r\n", { true, false } },
};

class YearFileShapeTest : public ::testing::TestWithParam<ShapeRow>
{
};

TEST_P(YearFileShapeTest, OfTheText)
{
    EXPECT_EQ(YearFileTextShape(GetParam().bytes), GetParam().shape) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Rows, YearFileShapeTest, ::testing::ValuesIn(kShapeRows));

TEST(YearFileShape, AReadIsCutOnlyWhereItLostWhatTheFileHad)
{
    const YearFileShape written { true, true };
    const YearFileShape handMade { false, false };
    EXPECT_TRUE(KeepsShape(written, written));
    EXPECT_FALSE(KeepsShape({ false, true }, written));
    EXPECT_FALSE(KeepsShape({ true, false }, written));
    EXPECT_TRUE(KeepsShape({ false, false }, handMade));
    EXPECT_TRUE(KeepsShape({ true, false }, { true, false }));
    EXPECT_EQ(WrittenYearFileShape({ "; department", "03:> 8" }), (YearFileShape { true, false }));
}

// A year the built-in calendar does not know: without a file it holds no marks.
constexpr std::uint16_t kYear = 2031;
constexpr std::uint16_t kMonth = 3;

class SharedYearFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scratch.isValid());
        m_dir = m_scratch.dir();
        m_file = m_dir + QStringLiteral("YE2031.czu");
    }

    // A clerk's copy: a store showing the month, loaded from the shared folder.
    void load(HolidayYearStore &store, std::uint16_t month = kMonth)
    {
        // Every job is waited for whole, as a window waits for a share that answers: these
        // tests run no event loop, which a job gone late would hand its result over through.
        store.setPatience(std::chrono::seconds(30));
        store.setHolidayNameDirDays(m_dir);
        store.setLoadedMonth(kYear, month);
        store.LoadHolidays(kYear, month, DaysIn(month));
    }

    static std::uint16_t DaysIn(std::uint16_t month)
    {
        return static_cast<std::uint16_t>(QDate(kYear, month, 1).daysInMonth());
    }

    static void mark(HolidayYearStore &store, std::initializer_list<unsigned> days)
    {
        store.setHolidays(store.Holidays() | Days(days));
    }

    testing::ScratchDirectory m_scratch;
    QString m_dir;
    QString m_file;
};

TEST_F(SharedYearFileTest, TwoClerksMarkingDifferentDaysBothKeepTheirMarks)
{
    WriteBytes(m_file, "; department calendar\r\n03:> 8\r\n");
    HolidayYearStore first;
    HolidayYearStore second;
    load(first);
    load(second);
    mark(first, { 2 });
    mark(second, { 5 });
    ASSERT_TRUE(first.SaveHolidays());
    ASSERT_TRUE(second.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "; department calendar\r\n03:> 2 5 8\r\n");
    // The later save took in the earlier one; the earlier copy sees it when it follows.
    EXPECT_EQ(second.Holidays(), Days({ 2, 5, 8 }));
    EXPECT_FALSE(second.HasUnsavedChanges());
    EXPECT_EQ(first.Holidays(), Days({ 2, 8 }));
    EXPECT_TRUE(first.FollowYearFile());
    EXPECT_EQ(first.Holidays(), Days({ 2, 5, 8 }));
    EXPECT_FALSE(first.FollowYearFile());
}

// Two clerks marking other days of one kind both keep their marks, for every kind the year
// file holds, and the other kinds' lines stay as they were.
TEST_F(SharedYearFileTest, EveryKindOfMarkKeepsBothClerksDays)
{
    struct KindRow
    {
        const char *name;
        HolidaySet MonthDayMarks::*days;
        const char *before; // the file both read
        const char *merged; // the file after both saves
    };
    constexpr const char *kMarked = "03:> 8\r\n03+> 14\r\n03-> 6\r\n03!> 30\r\n";
    const KindRow rows[] = {
        { "holidays", &MonthDayMarks::Holidays, kMarked,
            "03:> 2 5 8\r\n03+> 14\r\n03-> 6\r\n03!> 30\r\n" },
        { "working Saturdays and Sundays", &MonthDayMarks::WorkingDays, kMarked,
            "03:> 8\r\n03+> 2 5 14\r\n03-> 6\r\n03!> 30\r\n" },
        { "shortened days", &MonthDayMarks::ShortDays, kMarked,
            "03:> 8\r\n03+> 14\r\n03-> 2 5 6\r\n03!> 30\r\n" },
        { "decree days", &MonthDayMarks::DecreeDays, kMarked,
            "03:> 8\r\n03+> 14\r\n03-> 6\r\n03!> 2 5 30\r\n" },
        // Only holidays can be transferred days off.
        { "transferred days off", &MonthDayMarks::TransferredDaysOff,
            "03:> 2 5 8 9\r\n03~> 9\r\n03+> 14\r\n", "03:> 2 5 8 9\r\n03~> 2 5 9\r\n03+> 14\r\n" },
    };
    // Every kind of the file has its row here.
    ASSERT_EQ(std::size(rows), MonthMarkKinds().size());
    for (const KindRow &row : rows) {
        WriteBytes(m_file, row.before);
        HolidayYearStore first;
        HolidayYearStore second;
        load(first);
        load(second);
        const auto markOfKind = [&row](HolidayYearStore &store, unsigned day) {
            MonthDayMarks marks = store.Marks();
            marks.*row.days |= HolidayBit(day);
            store.setHolidays(marks.Holidays);
            store.setWorkingDays(marks.WorkingDays);
            store.setShortDays(marks.ShortDays);
            store.setDecreeDays(marks.DecreeDays);
            store.setTransferredDaysOff(marks.TransferredDaysOff);
        };
        markOfKind(first, 2);
        markOfKind(second, 5);
        ASSERT_TRUE(first.SaveHolidays()) << row.name;
        ASSERT_TRUE(second.SaveHolidays()) << row.name;
        EXPECT_EQ(ReadBytes(m_file), row.merged) << row.name;
    }
}

// One copy read the month from a hand-marked file; another wrote the month with its moved
// days off since (a fill). The first copy's marks by hand go on top of the other's line,
// and its unmark of a moved day off takes the day off that line too.
TEST_F(SharedYearFileTest, AMonthWithMovedDaysOffMergesWithACopyThatReadItWithout)
{
    WriteBytes(m_file, "; department calendar\r\n03:> 8\r\n");
    HolidayYearStore handMarking;
    HolidayYearStore filling;
    load(handMarking);
    load(filling);
    filling.setHolidays(Days({ 8, 9 }));
    filling.setTransferredDaysOff(Days({ 9 }));
    ASSERT_TRUE(filling.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "; department calendar\r\n03:> 8 9\r\n03~> 9\r\n");

    mark(handMarking, { 2 });
    ASSERT_TRUE(handMarking.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "; department calendar\r\n03:> 2 8 9\r\n03~> 9\r\n");
    EXPECT_EQ(handMarking.TransferredDaysOff(), Days({ 9 }));
    EXPECT_FALSE(handMarking.IsTransferredDayOff(2)) << "a mark by hand is a holiday proper";

    handMarking.setHolidays(handMarking.Holidays() & ~Days({ 9 }));
    EXPECT_EQ(handMarking.TransferredDaysOff(), 0u);
    ASSERT_TRUE(handMarking.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "; department calendar\r\n03:> 2 8\r\n03~>\r\n");

    // The copy that still holds the 9th as moved changed nothing of it: the unmark stays.
    mark(filling, { 5 });
    ASSERT_TRUE(filling.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "; department calendar\r\n03:> 2 5 8\r\n03~>\r\n");
    EXPECT_EQ(filling.TransferredDaysOff(), 0u);
}

TEST_F(SharedYearFileTest, TheSameChangeTwiceIsTheSameAndOppositeChangesTheLaterWins)
{
    HolidayYearStore first;
    HolidayYearStore second;
    load(first);
    load(second);
    mark(first, { 7 });
    mark(second, { 7 });
    ASSERT_TRUE(first.SaveHolidays());
    ASSERT_TRUE(second.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 7\r\n");

    // The first unmarks the 7th, the second marks the 9th meanwhile and saves later: the
    // 7th stays unmarked, since the second never changed it.
    first.setHolidays(first.Holidays() & ~Days({ 7 }));
    mark(second, { 9 });
    ASSERT_TRUE(first.SaveHolidays());
    ASSERT_TRUE(second.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 9\r\n");

    // Opposite changes of one day: the later save wins, in either order.
    ASSERT_TRUE(first.FollowYearFile());
    second.setHolidays(second.Holidays() & ~Days({ 9 }));
    ASSERT_TRUE(second.SaveHolidays());
    mark(first, { 9 }); // already marked in its memory: no change, the file's unmark stays
    ASSERT_TRUE(first.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:>\r\n");
    mark(first, { 9 });
    ASSERT_TRUE(first.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 9\r\n");
}

// A save writes back the other months as the file holds them now, not as the copy once read
// them, and leaves every line it does not change byte for byte.
TEST_F(SharedYearFileTest, OtherMonthsAndForeignLinesComeFromTheFileAsItIsNow)
{
    WriteBytes(m_file, "heading\r\n03:> 8\r\n4:>  1,2\r\n11+> 7\r\n");
    HolidayYearStore march;
    HolidayYearStore april;
    load(march, 3);
    load(april, 4);
    april.setHolidays(Days({ 1, 2, 13 }));
    ASSERT_TRUE(april.SaveHolidays());
    mark(march, { 9 });
    ASSERT_TRUE(march.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "heading\r\n03:> 8 9\r\n04:> 1 2 13\r\n11+> 7\r\n");

    // Following, a copy takes the other months as the file holds them now as well.
    april.setHolidays(Days({ 1 }));
    ASSERT_TRUE(april.SaveHolidays());
    EXPECT_FALSE(march.FollowYearFile());
    EXPECT_EQ(march.YearLines(),
        (std::vector<std::string> { "heading", "03:> 8 9", "04:> 1", "11+> 7" }));
}

TEST_F(SharedYearFileTest, FollowingKeepsTheUnsavedMarksOnTop)
{
    WriteBytes(m_file, "03:> 8\r\n");
    HolidayYearStore first;
    HolidayYearStore second;
    load(first);
    load(second);
    first.setHolidays(Days({ 1 })); // the 8th unmarked, the 1st marked, neither saved
    second.setHolidays(Days({ 8, 20 }));
    ASSERT_TRUE(second.SaveHolidays());
    EXPECT_TRUE(first.FollowYearFile());
    EXPECT_EQ(first.Holidays(), Days({ 1, 20 }));
    EXPECT_TRUE(first.HasUnsavedChanges());
    ASSERT_TRUE(first.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 1 20\r\n");
}

TEST_F(SharedYearFileTest, ALockThatCannotBeHadInTimeWritesNothingAndKeepsTheMarks)
{
    WriteBytes(m_file, "03:> 8\r\n");
    HolidayYearStore store;
    load(store);
    store.setLockTimes({ 60000, 100 });
    QLockFile other(m_file + QStringLiteral(".lock"));
    ASSERT_TRUE(other.tryLock(0));
    mark(store, { 3 });
    try {
        store.SaveHolidays();
        ADD_FAILURE() << "the save must wait for the lock in vain";
    } catch (const YearFileBusy &error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("YE2031.czu"), std::string::npos) << text;
        EXPECT_NE(text.find("другая копия программы"), std::string::npos) << text;
    }
    EXPECT_EQ(ReadBytes(m_file), "03:> 8\r\n");
    EXPECT_EQ(store.Holidays(), Days({ 3, 8 }));
    EXPECT_TRUE(store.HasUnsavedChanges());
    other.unlock();
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 3 8\r\n");
    EXPECT_FALSE(QFile::exists(m_file + QStringLiteral(".lock")));
}

#ifndef _WIN32
// A lock as a save leaves it when it is killed while holding it: taken in a child process
// that ends without giving it back (fork: POSIX; on Windows the lock of another computer
// below covers the take-over).
void leaveLockBehind(const QString &path)
{
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(path);
        _exit(lock.tryLock(0) ? 0 : 1); // no destructor runs: the lock stays
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(path));
}

TEST_F(SharedYearFileTest, ALockLeftByAKilledSaveIsTakenOver)
{
    const QString lockPath = m_file + QStringLiteral(".lock");
    leaveLockBehind(lockPath);
    HolidayYearStore store;
    load(store);
    mark(store, { 4 });
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 4\r\n");
    EXPECT_FALSE(QFile::exists(lockPath));
}

#endif

// Left on another computer, its process cannot be asked about: it is taken over once it is
// older than the stale time, within the save's wait.
TEST_F(SharedYearFileTest, ALockLeftOnAnotherComputerIsTakenOverAfterItsStaleTime)
{
    const QString lockPath = m_file + QStringLiteral(".lock");
#ifndef _WIN32
    leaveLockBehind(lockPath);
#else
    WriteBytes(lockPath, "4242\nkalvix\nthis-pc\n"); // as Qt writes it: pid, program, host
#endif
    std::string info = ReadBytes(lockPath);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < info.size(); start = end + 1) {
        end = info.find('\n', start);
        if (end == std::string::npos)
            end = info.size();
        lines.push_back(info.substr(start, end - start));
    }
    ASSERT_GE(lines.size(), 3u);
    lines[2] = "clerks-pc-2"; // pid, program, host name
    info.clear();
    for (const std::string &line : lines)
        info += line + "\n";
    WriteBytes(lockPath, info);

    HolidayYearStore store;
    load(store);
    store.setLockTimes({ 300, 5000 });
    mark(store, { 6 });
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 6\r\n");
    EXPECT_FALSE(QFile::exists(lockPath));
}

// The fill of a year replaces the whole year in the file as it is now.
TEST_F(SharedYearFileTest, ChangingTheWholeYearStartsFromTheFileAsItIsNow)
{
    WriteBytes(m_file, "03:> 8\r\n");
    HolidayYearStore store;
    HolidayYearStore other;
    load(store);
    load(other, 5);
    other.setHolidays(Days({ 9 }));
    ASSERT_TRUE(other.SaveHolidays());
    ASSERT_TRUE(store.ChangeYearFile(
        [](std::vector<std::string> &lines) { lines.insert(lines.begin(), "filled"); }, kMonth,
        DaysIn(kMonth)));
    EXPECT_EQ(ReadBytes(m_file), "filled\r\n03:> 8\r\n05:> 9\r\n");
    EXPECT_EQ(store.Holidays(), Days({ 8 }));
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// A read that the client's cache cut short (another copy's save replaced the file, the
// cache still gives the old length), as the store would see it through such a share: the
// save is refused and keeps the marks, and goes through once the file reads whole.
struct CutReadRow
{
    const char *name;
    const char *loaded;
    const char *cut;
};

class CutReadTest : public SharedYearFileTest, public ::testing::WithParamInterface<CutReadRow>
{
};

TEST_P(CutReadTest, RefusesTheSaveAndKeepsTheMarks)
{
    const CutReadRow &row = GetParam();
    WriteBytes(m_file, row.loaded);
    HolidayYearStore store;
    load(store);
    WriteBytes(m_file, row.cut);
    mark(store, { 3 });
    try {
        store.SaveHolidays();
        ADD_FAILURE() << "a cut read must refuse the save";
    } catch (const YearFileBusy &error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("YE2031.czu"), std::string::npos) << text;
        EXPECT_NE(text.find("не целиком"), std::string::npos) << text;
    }
    EXPECT_EQ(ReadBytes(m_file), row.cut);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.Holidays() & Days({ 3 }), Days({ 3 }));
    // Following the cut file shows nothing of it either.
    EXPECT_FALSE(store.FollowYearFile());
    // Whole again, with another copy's mark of the 9th: both are kept.
    WriteBytes(m_file, "03:> 8 9\r\n05:> 1 2\r\n");
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 3 8 9\r\n05:> 1 2\r\n");
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("YE2031.czu") }));
}

const CutReadRow kCutReadRows[] = {
    { "last line without an end", "03:> 8\r\n05:> 1 2\r\n", "03:> 8\r\n05:> 1" },
    { "a cut line written back", "03:> 8\r\n05:> 1 2\r\n", "03:> 8\r\n05\r\n" },
};

INSTANTIATE_TEST_SUITE_P(Rows, CutReadTest, ::testing::ValuesIn(kCutReadRows));

// A hand-made file is asked nothing it never had: no last line end, lines of its own.
TEST_F(SharedYearFileTest, AHandMadeFileSavesAsBefore)
{
    WriteBytes(m_file, "; department\r\n03:> 8");
    HolidayYearStore store;
    load(store);
    mark(store, { 3 });
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "; department\r\n03:> 3 8\r\n");
    WriteBytes(m_file, "; department\r\n03:> 3 8 9\r\n");
    mark(store, { 4 });
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "; department\r\n03:> 3 4 8 9\r\n");
}

// The reads that no cache can answer for, on a folder of this computer: the same bytes as
// a read by the name, nothing left beside the file, and "no such file" as it is.
TEST_F(SharedYearFileTest, AFreshReadGivesTheFileAndLeavesNothing)
{
    WriteBytes(m_file, "03:> 8\r\n");
    QByteArray bytes;
    ASSERT_EQ(ReadFileFreshly(m_file, bytes), FileReadResult::Read);
    EXPECT_EQ(bytes, "03:> 8\r\n");
    EXPECT_FALSE(IsMissingOnServer(m_file));
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("YE2031.czu") }));
    const QString missing = m_dir + QStringLiteral("YE2027.czu");
    EXPECT_EQ(ReadFileFreshly(missing, bytes), FileReadResult::Missing);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(IsMissingOnServer(missing));
    EXPECT_FALSE(QFile::exists(missing));
}

#ifndef _WIN32
// Windows neither dates nor removes a lock file its holder keeps open, so neither case
// can arise there.

// A lock of a live process of this computer is never taken over, however old it looks: its
// holder may only be waiting for a share that stopped answering.
TEST_F(SharedYearFileTest, ALiveHoldersLockIsNeverTakenOverByItsAge)
{
    WriteBytes(m_file, "03:> 8\r\n");
    const QString lockPath = m_file + QStringLiteral(".lock");
    QLockFile holder(lockPath);
    ASSERT_TRUE(holder.tryLock(0));
    {
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    HolidayYearStore store;
    load(store);
    store.setLockTimes({ 100, 600 });
    mark(store, { 3 });
    EXPECT_THROW(store.SaveHolidays(), YearFileBusy);
    EXPECT_EQ(ReadBytes(m_file), "03:> 8\r\n");
    EXPECT_TRUE(store.HasUnsavedChanges());
    holder.unlock();
    ASSERT_TRUE(store.SaveHolidays());
    EXPECT_EQ(ReadBytes(m_file), "03:> 3 8\r\n");
}

// A holder whose lock another computer's copy took over while this one hung: it finds out
// before its rename, reads the file again and merges once more, or gives up with a box
// and leaves the other's lock alone.
class LockTakenOverTest : public SharedYearFileTest
{
protected:
    // Under the lock, the hang: another computer's copy takes the lock over and saves the
    // 9th of March; on the first takeOvers tries only.
    void save(HolidayYearStore &store, int takeOvers)
    {
        int tries = 0;
        store.setLockTimes({ 200, 3000 });
        store.ChangeYearFile(
            [&](std::vector<std::string> &lines) {
                if (tries++ < takeOvers) {
                    ASSERT_TRUE(QFile::remove(m_lock));
                    WriteBytes(m_lock, kOthersLock);
                    WriteBytes(m_file, "03:> 8 9\r\n");
                }
                PutMonthLine(lines, 5, Days({ 1 }));
            },
            kMonth, DaysIn(kMonth));
    }

    static constexpr const char *kOthersLock = "4242\nkalvix\nclerks-pc-2\n";
    QString m_lock = QString();
};

TEST_F(LockTakenOverTest, TheHolderMergesAgain)
{
    m_lock = m_file + QStringLiteral(".lock");
    WriteBytes(m_file, "03:> 8\r\n");
    HolidayYearStore store;
    load(store);
    save(store, 1);
    EXPECT_EQ(ReadBytes(m_file), "03:> 8 9\r\n05:> 1\r\n");
    EXPECT_EQ(store.Holidays(), Days({ 8, 9 }));
    EXPECT_FALSE(QFile::exists(m_lock));
}

TEST_F(LockTakenOverTest, ATakeOverEveryTimeGivesUpAndLeavesTheOthersLock)
{
    m_lock = m_file + QStringLiteral(".lock");
    WriteBytes(m_file, "03:> 8\r\n");
    HolidayYearStore store;
    load(store);
    try {
        save(store, 100);
        ADD_FAILURE() << "a lock taken over every time must give the save up";
    } catch (const YearFileBusy &error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("блокировку взяла другая копия"), std::string::npos) << text;
    }
    EXPECT_EQ(ReadBytes(m_file), "03:> 8 9\r\n");
    EXPECT_EQ(ReadBytes(m_lock), kOthersLock);
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral("YE2031.czu"), QStringLiteral("YE2031.czu.lock") }));
}

#endif

} // namespace
} // namespace kalvix
