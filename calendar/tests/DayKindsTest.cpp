// The grid's part in the counting: the shown month's statistics, counted on the marks in
// memory against an independent count over real dates, what the grid says of a marked day,
// and what it hands the work calendar for a count over other months: its year files and
// the shown month as it holds it. A count over the calendar moves, repaints and writes
// nothing.

#include "zuCalend.h"

#include "HolidayModel.h"
#include "TestApplication.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <random>

namespace kalvix {

using testing::CountsText;
using testing::DirectorySnapshot;
using testing::ErrorOf;
using testing::HolidayModel;
using testing::kNoFlags;
using testing::kWeekends;
using testing::PaintCounter;
using testing::SnapshotDirectory;
using testing::WriteBytes;

class DayKindsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void february1999WithoutHolidays();
    void monthsAgainstBruteForce();
    void statisticsCountTheMarksNotSavedYet();
    void workingWeekendsInNovember2025();
    void countOverTheCalendarMovesNothing();
    void countReadsTheFilesTheCalendarReads();
    void shownMonthThatCouldNotBeReadIsNotHeld();

private:
    QString path(const QString &name) const { return m_dir + name; }
    std::unique_ptr<zuCalendar> calendarAt(const QDate &date);

    std::unique_ptr<testing::ScratchDirectory> m_scratch;
    QString m_dir;
};

void DayKindsTest::init()
{
    m_scratch = std::make_unique<testing::ScratchDirectory>();
    QVERIFY(m_scratch->isValid());
    m_dir = m_scratch->dir();
    QVERIFY(QDir(m_scratch->path()).mkdir(QStringLiteral("cwd")));
    QVERIFY(QDir::setCurrent(path(QStringLiteral("cwd"))));
}

void DayKindsTest::cleanup()
{
    m_scratch.reset();
}

std::unique_ptr<zuCalendar> DayKindsTest::calendarAt(const QDate &date)
{
    auto calendar = std::make_unique<zuCalendar>();
    calendar->setHolidayYesAutoSaveToFile(false);
    calendar->setHolidayNameDirDays(m_dir);
    calendar->setShownDate(date);
    calendar->LoadHolidays();
    return calendar;
}

void DayKindsTest::february1999WithoutHolidays()
{
    auto calendar = calendarAt(QDate(1999, 2, 10));
    std::int32_t counters[7] = { -1, -1, -1, -1, -1, -1, -1 };
    calendar->CountMonthDayKinds(
        counters[0], counters[1], counters[2], counters[3], counters[4], counters[5], counters[6]);
    QCOMPARE(std::vector<std::int32_t>(counters, counters + 7),
        (std::vector<std::int32_t> { 20, 4, 4, 0, 0, 0, 0 }));
}

void DayKindsTest::monthsAgainstBruteForce()
{
    std::mt19937 random(7);
    HolidayModel model;
    model.randomYears(random, 1998, 2001, { 2000 }, m_dir);
    auto calendar = calendarAt(QDate(1998, 1, 1));
    for (QDate month(1998, 1, 1); month.year() <= 2001; month = month.addMonths(1)) {
        calendar->setShownDate(month);
        const QDate last(month.year(), month.month(), month.daysInMonth());
        QVERIFY2(CountsText(calendar->CountMonthDayKinds()) == CountsText(model.range(month, last)),
            qPrintable(month.toString(Qt::ISODate)));
    }
}

void DayKindsTest::statisticsCountTheMarksNotSavedYet()
{
    WriteBytes(path("YE1999.czu"), "02:> 1\r\n");
    auto calendar = calendarAt(QDate(1999, 2, 6));
    QCOMPARE(CountsText(calendar->CountMonthDayKinds()), QStringLiteral("20/4/4/1/1/0/0"));
    QVERIFY(calendar->MarkDayHoliday()); // Saturday 6, stored, not saved
    QCOMPARE(CountsText(calendar->CountMonthDayKinds()), QStringLiteral("20/4/4/2/1/1/0"));
    const std::optional<HeldMonthMarks> held = calendar->HeldMonth();
    QVERIFY(held);
    QCOMPARE(held->Year, std::uint16_t { 1999 });
    QCOMPARE(held->Month, std::uint16_t { 2 });
    QCOMPARE(held->Marks.Holidays, HolidayBit(1) | HolidayBit(6));
    QCOMPARE(testing::ReadBytes(path("YE1999.czu")), std::string("02:> 1\r\n"));
}

// November 2025 as the decree has it: 01.11, a Saturday, is a (shortened) working day;
// 03.11 and 04.11 are days off.
void DayKindsTest::workingWeekendsInNovember2025()
{
    WriteBytes(path(QStringLiteral("YE2025.czu")), "11:> 3 4\r\n11+> 1\r\n11-> 1\r\n");
    auto calendar = calendarAt(QDate(2025, 11, 10));
    QCOMPARE(CountsText(calendar->CountMonthDayKinds()), QStringLiteral("21/4/5/2/2/0/0"));
    QVERIFY(calendar->IsWorkingWeekend(1));
    QVERIFY(calendar->IsShortWorkingDay(1));

    // A holiday on the working Saturday wins: it is a Saturday holiday again.
    WriteBytes(path(QStringLiteral("YE2025.czu")), "11:> 1 3 4\r\n11+> 1\r\n11-> 1\r\n");
    calendar->LoadHolidays();
    QCOMPARE(CountsText(calendar->CountMonthDayKinds()), QStringLiteral("20/5/5/3/2/1/0"));
    QVERIFY(!calendar->IsWorkingWeekend(1));
    QVERIFY(!calendar->IsShortWorkingDay(1));
}

// A count over many months with what the calendar hands the work calendar: the shown date
// stays, no change or refresh is heard, the grid is not repainted, no file is written, and
// the shown month's mark that is not saved yet is counted and kept.
void DayKindsTest::countOverTheCalendarMovesNothing()
{
    std::mt19937 random(5);
    HolidayModel model;
    model.randomYears(random, 1998, 2002, {}, m_dir);
    auto calendar = calendarAt(QDate(1999, 6, 15));
    calendar->setHolidayYesAutoSaveToFile(true);
    const bool wasHoliday = calendar->IsHoliday(15);
    QVERIFY(wasHoliday ? calendar->UnmarkDayHoliday() : calendar->MarkDayHoliday());
    const HolidaySet shown = calendar->Holidays();
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    QTest::qWait(20);
    PaintCounter paints(calendar.get());
    QSignalSpy changes(calendar.get(), &TCalendar::OnChange);
    int refreshes = 0;
    calendar->setBeforeUpDate([&](QObject *) { ++refreshes; });

    WorkCalendar days(calendar->YearFileReader(), calendar->HeldMonth());
    QVERIFY(days.StepCountedDaysForward(kWeekends, { 1998, 3, 1 }, 700));
    QVERIFY(days.StepCountedDaysBack(kNoFlags, { 2002, 12, 31 }, 900));
    const DayKindCounts june = days.CountRangeDayKinds({ 1999, 6, 1 }, { 1999, 6, 30 });
    QCOMPARE(ErrorOf([&] {
        days.StepCountedDaysForward(kNoFlags, { 9999, 12, 1 }, 100);
    }),
        QStringLiteral("Invalid argument to date encode"));
    QCoreApplication::processEvents();
    QTest::qWait(20);

    QCOMPARE(CountsText(june), CountsText(calendar->CountMonthDayKinds()));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(refreshes, 0);
    QCOMPARE(paints.count, 0);
    QCOMPARE(calendar->ShownDate(), QDate(1999, 6, 15));
    QVERIFY(!calendar->SaveSuspended());
    QCOMPARE(calendar->Holidays(), shown);
    QVERIFY(calendar->Store().HasUnsavedChanges());
    QCOMPARE(SnapshotDirectory(m_dir), before);
    calendar->setHolidayYesAutoSaveToFile(false);
}

// The work calendar reads the calendar's folder with its extension, the folder given
// without its separator and the extension with blanks, as the calendar's loads read them.
void DayKindsTest::countReadsTheFilesTheCalendarReads()
{
    WriteBytes(path("YE1999.txt"), "01:> 4\r\n03:> 8\r\n");
    WriteBytes(path("YE1999.czu"), "01:> 5\r\n");
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayNameDirDays(m_scratch->path() + QStringLiteral(" "));
    calendar->setHolidayFileExtDays(QStringLiteral(" txt "));
    calendar->LoadHolidays();
    QVERIFY(calendar->IsHoliday(8));
    WorkCalendar days(calendar->YearFileReader(), calendar->HeldMonth());
    QCOMPARE(days.MonthMarks(1999, 1).Holidays, HolidayBit(4));
    QCOMPARE(days.MonthMarks(1999, 3).Holidays, HolidayBit(8));
}

// A shown month whose year file could not be read is held by nobody: a count that reaches
// its year reads the file, and fails on it as the load did, and the calendar stays as it is.
void DayKindsTest::shownMonthThatCouldNotBeReadIsNotHeld()
{
    WriteBytes(path("YE1999.czu"), "12:> 31\r\n");
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("YE2000.czu")));
    auto calendar = calendarAt(QDate(1999, 6, 15));
    QVERIFY(calendar->HeldMonth());
    QCOMPARE(ErrorOf([&] { calendar->setShownDate(QDate(2000, 3, 1)); }),
        QStringLiteral("Cannot open file ")
            + testing::HolidayFileInMessage(m_dir, QStringLiteral("YE2000.czu")));
    QCOMPARE(calendar->ShownDate(), QDate(2000, 3, 1));
    QVERIFY(!calendar->HeldMonth());
    WorkCalendar days(calendar->YearFileReader(), calendar->HeldMonth());
    QCOMPARE(ErrorOf([&] {
        days.StepCountedDaysForward(kWeekends, { 1999, 12, 1 }, 40);
    }),
        QStringLiteral("Cannot open file ")
            + testing::HolidayFileInMessage(m_dir, QStringLiteral("YE2000.czu")));
    QCOMPARE(calendar->ShownDate(), QDate(2000, 3, 1));
    QCOMPARE(calendar->LoadedYear(), std::uint16_t { 2000 });
    QVERIFY(!calendar->Store().LinesSaveable());
}

} // namespace kalvix

KALVIX_CALENDAR_TEST_MAIN(kalvix::DayKindsTest)
#include "DayKindsTest.moc"
