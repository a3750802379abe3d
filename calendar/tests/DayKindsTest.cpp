// Counting day kinds and the month-by-month walks, against an independent count over real
// dates (QDate's weekdays, holiday sets kept beside the files they were written to), plus
// the named cases and what the walks must leave behind: the shown date, no written file.

#include "zuCalend.h"

#include "TestApplication.h"
#include "TestFileSystem.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <random>

namespace kalvix {
namespace {

using testing::DirectorySnapshot;
using testing::ErrorOf;
using testing::PaintCounter;
using testing::SnapshotDirectory;
using testing::WriteBytes;

constexpr DayCountFlags kNoFlags {};
constexpr DayCountFlags kWeekends
    = DayCountFlags(DayCountFlag::ExcludeSaturdays) | DayCountFlag::ExcludeSundays;

QString CountsText(const DayKindCounts &c)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
        .arg(c.WorkDays)
        .arg(c.Saturdays)
        .arg(c.Sundays)
        .arg(c.Holidays)
        .arg(c.WorkDayHolidays)
        .arg(c.SaturdayHolidays)
        .arg(c.SundayHolidays);
}

QString FlagsText(DayCountFlags flags)
{
    return QStringLiteral("%1%2%3")
        .arg(flags.testFlag(DayCountFlag::ExcludeSaturdays) ? "-sat" : "")
        .arg(flags.testFlag(DayCountFlag::ExcludeSundays) ? "-sun" : "")
        .arg(flags.testFlag(DayCountFlag::ExcludeHolidays) ? "-hol" : "");
}

// The holidays of some years, written to year files in the many forms a reader must
// accept, and counted by brute force over QDate's days.
class HolidayModel
{
public:
    bool isHoliday(const QDate &date) const
    {
        const auto it = m_months.find(date.year() * 100 + date.month());
        return it != m_months.end() && (it->second & HolidayBit(unsigned(date.day())));
    }

    // 1 Monday .. 7 Sunday; 0 for the days before 1583, which have no kind.
    static int kindOf(const QDate &date) { return date.year() < 1583 ? 0 : date.dayOfWeek(); }

    bool counts(DayCountFlags flags, const QDate &date) const
    {
        const int kind = kindOf(date);
        if (kind == 0 || (kind == 6 && flags.testFlag(DayCountFlag::ExcludeSaturdays))
            || (kind == 7 && flags.testFlag(DayCountFlag::ExcludeSundays)))
            return false;
        return !(flags.testFlag(DayCountFlag::ExcludeHolidays) && isHoliday(date));
    }

    DayKindCounts range(const QDate &first, const QDate &last) const
    {
        DayKindCounts c;
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            const int kind = kindOf(d);
            const bool holiday = isHoliday(d);
            if (kind == 0)
                continue;
            (kind <= 5 ? c.WorkDays : kind == 6 ? c.Saturdays : c.Sundays) += 1;
            (kind <= 5          ? c.WorkDayHolidays
                    : kind == 6 ? c.SaturdayHolidays
                                : c.SundayHolidays)
                += holiday;
            c.Holidays += holiday;
        }
        return c;
    }

    QDate step(DayCountFlags flags, const QDate &start, int n, bool forward) const
    {
        int counted = 0;
        for (QDate d = start;; d = d.addDays(forward ? 1 : -1)) {
            if (counts(flags, d) && ++counted == n)
                return d;
        }
    }

    void set(int year, int month, HolidaySet days) { m_months[year * 100 + month] = days; }

    // Random holidays for every month of the years, each year's file in its own shuffled
    // form: month lines in any order, written or hand-made, with junk words, duplicate later
    // lines for a month (never read), comments and mixed line ends. Years listed in
    // withoutFile get no file and no holidays.
    void randomYears(std::mt19937 &random, int firstYear, int lastYear,
        std::initializer_list<int> withoutFile, const QString &dir)
    {
        std::uniform_int_distribution<int> percent(0, 99);
        for (int year = firstYear; year <= lastYear; ++year) {
            if (std::find(withoutFile.begin(), withoutFile.end(), year) != withoutFile.end())
                continue;
            std::vector<int> months { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
            std::shuffle(months.begin(), months.end(), random);
            std::string bytes = "Holidays of the year\r\n";
            const char *ends[] = { "\r\n", "\n", "\r" };
            const char *delimiters[] = { " ", ",", ";", " , ", ";;", ",;" };
            for (int month : months) {
                const int length = QDate(year, month, 1).daysInMonth();
                HolidaySet days = 0;
                for (int day = 1; day <= length; ++day)
                    if (percent(random) < 12)
                        days |= HolidayBit(unsigned(day));
                set(year, month, days);
                std::string line;
                if (percent(random) < 40) {
                    line = FormatMonthLine(std::uint16_t(month), days);
                } else {
                    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a
                    // literal added to a temporary string.
                    line = percent(random) < 50 ? " +" : "";
                    line += std::to_string(month);
                    line += " :>";
                    for (int day = length; day >= 1; --day) {
                        if (!(days & HolidayBit(unsigned(day))))
                            continue;
                        line += delimiters[percent(random) % 6];
                        if (percent(random) < 20) {
                            line += '$';
                            line += QString::number(day, 16).toStdString();
                        } else {
                            line += std::to_string(day);
                        }
                        if (percent(random) < 15)
                            line += std::string(delimiters[percent(random) % 6]) + "x 0 "
                                + std::to_string(length + 1 + percent(random) % 5);
                    }
                }
                bytes += line + ends[percent(random) % 3];
                if (percent(random) < 10)
                    bytes += std::to_string(month) + ":> 1 2 3 4 5 6 7 8 9 10\r\n";
                if (percent(random) < 10)
                    bytes += "; a comment line\r\n";
            }
            WriteBytes(dir + QStringLiteral("YE%1.czu").arg(year), bytes);
        }
    }

private:
    std::map<int, HolidaySet> m_months;
};

} // namespace

class DayKindsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void february1999WithoutHolidays();
    void countDayKindsLimitsTheDays_data();
    void countDayKindsLimitsTheDays();
    void namedWalks_data();
    void namedWalks();
    void stepsOfZeroOrBelowLeaveTheCalendarAlone();
    void namedRanges_data();
    void namedRanges();
    void monthsAgainstBruteForce();
    void rangesAgainstBruteForce_data();
    void rangesAgainstBruteForce();
    void walksAgainstBruteForce_data();
    void walksAgainstBruteForce();
    void walksWriteNoYearFile();
    void walkRunsTheChangeHandlerPerMonthWithSavingSuspended();
    void walkDoesNotRepaintPerMonth();
    void walkPastYear9999Fails();
    void walkBeforeYear1Fails();
    void rangeEndingInDecember9999Fails();
    void unreadableYearFileMidWalk();
    void workingWeekendsInNovember2025();
    void markedDaysAgainstBruteForce_data();
    void markedDaysAgainstBruteForce();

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

void DayKindsTest::countDayKindsLimitsTheDays_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("counts");
    // February 1999 starts on a Monday; marked: 1 (Monday), 6 (Saturday), 7 (Sunday).
    QTest::newRow("whole month") << 1 << 28 << "20/4/4/3/1/1/1";
    QTest::newRow("first below 1 and last beyond the month") << 0 << 40 << "20/4/4/3/1/1/1";
    QTest::newRow("first week") << 1 << 7 << "5/1/1/3/1/1/1";
    QTest::newRow("last below first counts the last day") << 5 << 3 << "1/0/0/0/0/0/0";
    QTest::newRow("single sunday") << 7 << 7 << "0/0/1/1/0/0/1";
    QTest::newRow("first beyond the month counts the last day") << 29 << 31 << "0/0/1/0/0/0/0";
    QTest::newRow("nothing below day 1") << -5 << 0 << "0/0/0/0/0/0/0";
}

void DayKindsTest::countDayKindsLimitsTheDays()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, counts);
    WriteBytes(path("YE1999.czu"), "02:> 1 6 7\r\n");
    auto calendar = calendarAt(QDate(1999, 2, 10));
    QCOMPARE(CountsText(calendar->CountDayKinds(first, last)), counts);
}

void DayKindsTest::namedWalks_data()
{
    QTest::addColumn<QString>("files"); // "YE1999.czu=01:> 4|YE2000.czu=..."
    QTest::addColumn<int>("flags");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QDate>("expected");

    const int weekends = int(kWeekends);
    const int sundays = int(DayCountFlags(DayCountFlag::ExcludeSundays));
    const int holidays = int(DayCountFlags(DayCountFlag::ExcludeHolidays));
    const int all = weekends | holidays;
    QTest::newRow("monday 4 january 1999 plus 5 working days is friday 8")
        << "" << weekends << QDate(1999, 1, 4) << 5 << true << QDate(1999, 1, 8);
    QTest::newRow("plus 6 working days is monday 11")
        << "" << weekends << QDate(1999, 1, 4) << 6 << true << QDate(1999, 1, 11);
    QTest::newRow("n = 0 keeps a sunday that does not count")
        << "" << weekends << QDate(1999, 1, 3) << 0 << true << QDate(1999, 1, 3);
    QTest::newRow("n = 1 from a sunday is the next monday")
        << "" << weekends << QDate(1999, 1, 3) << 1 << true << QDate(1999, 1, 4);
    QTest::newRow("n = 1 from a day that counts is that day")
        << "" << 0 << QDate(1999, 1, 3) << 1 << true << QDate(1999, 1, 3);
    QTest::newRow("start on a marked holiday, holidays left out")
        << "YE1999.czu=01:> 4" << holidays << QDate(1999, 1, 4) << 1 << true << QDate(1999, 1, 5);
    QTest::newRow("without sundays a saturday counts")
        << "" << sundays << QDate(1999, 1, 2) << 2 << true << QDate(1999, 1, 4);
    QTest::newRow("across the year end")
        << "" << weekends << QDate(1999, 12, 30) << 3 << true << QDate(2000, 1, 3);
    QTest::newRow("across the year end with a holiday in the next year's file")
        << "YE2000.czu=01:> 3" << all << QDate(1999, 12, 30) << 3 << true << QDate(2000, 1, 4);
    QTest::newRow("holiday on a sunday changes nothing when sundays do not count")
        << "YE1999.czu=01:> 10" << all << QDate(1999, 1, 8) << 2 << true << QDate(1999, 1, 11);
    QTest::newRow("back from friday 8 january 5 working days is monday 4")
        << "" << weekends << QDate(1999, 1, 8) << 5 << false << QDate(1999, 1, 4);
    QTest::newRow("back n = 1 from a saturday is the friday")
        << "" << weekends << QDate(1999, 1, 9) << 1 << false << QDate(1999, 1, 8);
    QTest::newRow("back across the year end with holidays in both files")
        << "YE1999.czu=12:> 31|YE2000.czu=01:> 3" << all << QDate(2000, 1, 4) << 3 << false
        << QDate(1999, 12, 29);
    QTest::newRow("back from 31 march of a month of 31 days")
        << "" << 0 << QDate(1999, 3, 31) << 31 << false << QDate(1999, 3, 1);
}

void DayKindsTest::namedWalks()
{
    QFETCH(QString, files);
    QFETCH(int, flags);
    QFETCH(QDate, start);
    QFETCH(int, n);
    QFETCH(bool, forward);
    QFETCH(QDate, expected);
    for (const QString &file : files.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = file.split(QLatin1Char('='));
        WriteBytes(path(parts[0]), parts[1].toStdString() + "\r\n");
    }
    auto calendar = calendarAt(QDate(2005, 6, 15));
    std::uint16_t year = 1;
    std::uint16_t month = 1;
    std::uint16_t day = 1;
    const auto walkFlags = DayCountFlags::fromInt(flags);
    const bool ok = forward ? calendar->StepCountedDaysForward(
                        walkFlags, start.year(), start.month(), start.day(), year, month, day, n)
                            : calendar->StepCountedDaysBack(walkFlags, start.year(), start.month(),
                                start.day(), year, month, day, n);
    QVERIFY(ok);
    QCOMPARE(QDate(year, month, day), expected);
    QCOMPARE(calendar->ShownDate(), QDate(2005, 6, 15));
    QVERIFY(!calendar->SaveSuspended());
}

void DayKindsTest::stepsOfZeroOrBelowLeaveTheCalendarAlone()
{
    auto calendar = calendarAt(QDate(2005, 6, 15));
    QSignalSpy changes(calendar.get(), &TCalendar::OnChange);
    int refreshes = 0;
    calendar->setBeforeUpDate([&](QObject *) { ++refreshes; });
    for (bool forward : { true, false }) {
        std::uint16_t year = 7;
        std::uint16_t month = 7;
        std::uint16_t day = 7;
        const auto step = [&](std::int32_t n) {
            return forward
                ? calendar->StepCountedDaysForward(kWeekends, 1999, 1, 3, year, month, day, n)
                : calendar->StepCountedDaysBack(kWeekends, 1999, 1, 3, year, month, day, n);
        };
        QVERIFY(!step(-1));
        QCOMPARE(QDate(year, month, day), QDate());
        QCOMPARE(year, std::uint16_t { 0 });
        QVERIFY(step(0));
        QCOMPARE(QDate(year, month, day), QDate(1999, 1, 3));
    }
    QCOMPARE(changes.count(), 0);
    QCOMPARE(refreshes, 0);
    QCOMPARE(calendar->ShownDate(), QDate(2005, 6, 15));
}

void DayKindsTest::namedRanges_data()
{
    QTest::addColumn<QString>("files");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("counts");

    QTest::newRow("monday to monday with the saturday between marked")
        << "YE1999.czu=01:> 9" << QDate(1999, 1, 4) << QDate(1999, 1, 11) << "6/1/1/1/0/1/0";
    QTest::newRow("a marked saturday and sunday")
        << "YE1999.czu=01:> 9 10" << QDate(1999, 1, 9) << QDate(1999, 1, 10) << "0/1/1/2/0/1/1";
    QTest::newRow("one monday") << "" << QDate(1999, 1, 4) << QDate(1999, 1, 4) << "1/0/0/0/0/0/0";
    QTest::newRow("one saturday, not marked")
        << "" << QDate(1999, 1, 9) << QDate(1999, 1, 9) << "0/1/0/0/0/0/0";
    QTest::newRow("one marked saturday")
        << "YE1999.czu=01:> 9" << QDate(1999, 1, 9) << QDate(1999, 1, 9) << "0/1/0/1/0/1/0";
    QTest::newRow("across a year end, both years' files read")
        << "YE1999.czu=12:> 24 31|YE2000.czu=01:> 1 7" << QDate(1999, 12, 20) << QDate(2000, 1, 10)
        << "16/3/3/4/3/1/0";
    QTest::newRow("a year without a file contributes no holidays")
        << "YE2000.czu=12:> 25" << QDate(2000, 12, 20) << QDate(2001, 1, 10) << "16/3/3/1/1/0/0";
    QTest::newRow("february 1999 whole")
        << "" << QDate(1999, 2, 1) << QDate(1999, 2, 28) << "20/4/4/0/0/0/0";
}

void DayKindsTest::namedRanges()
{
    QFETCH(QString, files);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, counts);
    for (const QString &file : files.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList parts = file.split(QLatin1Char('='));
        WriteBytes(path(parts[0]), parts[1].toStdString() + "\r\n");
    }
    auto calendar = calendarAt(QDate(2005, 6, 15));
    std::int32_t c[7] = { -1, -1, -1, -1, -1, -1, -1 };
    calendar->CountRangeDayKinds(first.year(), first.month(), first.day(), last.year(),
        last.month(), last.day(), c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
    QCOMPARE(CountsText({ c[0], c[1], c[2], c[3], c[4], c[5], c[6] }), counts);
    QCOMPARE(calendar->ShownDate(), QDate(2005, 6, 15));
    QVERIFY(!calendar->SaveSuspended());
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

void DayKindsTest::rangesAgainstBruteForce_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : { 1, 2, 3 })
        QTest::newRow(QByteArray("seed ") + QByteArray::number(seed)) << seed;
}

void DayKindsTest::rangesAgainstBruteForce()
{
    QFETCH(int, seed);
    std::mt19937 random(seed);
    HolidayModel model;
    model.randomYears(random, 1998, 2003, { 2001 }, m_dir);
    auto calendar = calendarAt(QDate(2002, 7, 17));
    const QDate origin(1997, 11, 1); // ranges may begin before the first file
    std::uniform_int_distribution<int> startOffset(0, 6 * 365);
    std::uniform_int_distribution<int> length(0, 500);
    for (int i = 0; i < 150; ++i) {
        const QDate first = origin.addDays(startOffset(random));
        const QDate last = first.addDays(length(random));
        const DayKindCounts counts = calendar->CountRangeDayKinds(
            first.year(), first.month(), first.day(), last.year(), last.month(), last.day());
        const QString where
            = first.toString(Qt::ISODate) + QStringLiteral("..") + last.toString(Qt::ISODate);
        QVERIFY2(CountsText(counts) == CountsText(model.range(first, last)),
            qPrintable(where + QStringLiteral(": ") + CountsText(counts) + QStringLiteral(" vs ")
                + CountsText(model.range(first, last))));
        QCOMPARE(calendar->ShownDate(), QDate(2002, 7, 17));
    }
}

void DayKindsTest::walksAgainstBruteForce_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : { 11, 12, 13 })
        QTest::newRow(QByteArray("seed ") + QByteArray::number(seed)) << seed;
}

void DayKindsTest::walksAgainstBruteForce()
{
    QFETCH(int, seed);
    std::mt19937 random(seed);
    HolidayModel model;
    model.randomYears(random, 1998, 2003, { 2000 }, m_dir);
    auto calendar = calendarAt(QDate(2002, 7, 17));
    std::uniform_int_distribution<int> startOffset(0, 6 * 365);
    std::uniform_int_distribution<int> count(1, 400);
    std::uniform_int_distribution<int> flagBits(0, 7);
    for (int i = 0; i < 200; ++i) {
        const QDate start = QDate(1998, 1, 1).addDays(startOffset(random));
        const int n = count(random);
        const auto flags = DayCountFlags::fromInt(flagBits(random));
        const bool forward = i % 2 == 0;
        std::uint16_t year = 0;
        std::uint16_t month = 0;
        std::uint16_t day = 0;
        const bool ok = forward ? calendar->StepCountedDaysForward(
                            flags, start.year(), start.month(), start.day(), year, month, day, n)
                                : calendar->StepCountedDaysBack(flags, start.year(), start.month(),
                                    start.day(), year, month, day, n);
        QVERIFY(ok);
        const QDate expected = model.step(flags, start, n, forward);
        const QString where = QStringLiteral("%1 %2 %3 %4")
                                  .arg(start.toString(Qt::ISODate), forward ? "+" : "-")
                                  .arg(n)
                                  .arg(FlagsText(flags));
        QVERIFY2(QDate(year, month, day) == expected,
            qPrintable(where + QStringLiteral(": ") + QDate(year, month, day).toString(Qt::ISODate)
                + QStringLiteral(" vs ") + expected.toString(Qt::ISODate)));
        QCOMPARE(calendar->ShownDate(), QDate(2002, 7, 17));
        QVERIFY(!calendar->SaveSuspended());
    }
}

void DayKindsTest::walksWriteNoYearFile()
{
    std::mt19937 random(5);
    HolidayModel model;
    model.randomYears(random, 1998, 2002, {}, m_dir);
    auto calendar = calendarAt(QDate(1999, 6, 15));
    calendar->setHolidayYesAutoSaveToFile(true);
    // A mark that was stored but not saved: every walk leaves the month and drops it.
    const bool marked
        = calendar->IsHoliday(15) ? calendar->UnmarkDayHoliday() : calendar->MarkDayHoliday();
    QVERIFY(marked);
    const DirectorySnapshot before = SnapshotDirectory(m_dir);

    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
    QVERIFY(calendar->StepCountedDaysForward(kWeekends, 1998, 3, 1, y, m, d, 700));
    QVERIFY(calendar->StepCountedDaysBack(kNoFlags, 2002, 12, 31, y, m, d, 900));
    calendar->CountRangeDayKinds(1998, 1, 1, 2002, 12, 31);
    QVERIFY(calendar->StepCountedDaysForward(kWeekends, 1999, 6, 1, y, m, d, 3));

    QCOMPARE(SnapshotDirectory(m_dir), before);
    QCOMPARE(calendar->ShownDate(), QDate(1999, 6, 15));
    HolidaySet june = 0;
    for (int day = 1; day <= 30; ++day)
        june |= model.isHoliday(QDate(1999, 6, day)) ? HolidayBit(unsigned(day)) : 0;
    QCOMPARE(calendar->Holidays(), june);
    calendar->setHolidayYesAutoSaveToFile(false);
}

void DayKindsTest::walkRunsTheChangeHandlerPerMonthWithSavingSuspended()
{
    auto calendar = calendarAt(QDate(1999, 6, 15));
    QStringList seen;
    connect(calendar.get(), &TCalendar::OnChange, this, [&] {
        seen << calendar->ShownDate().toString(Qt::ISODate)
                + (calendar->SaveSuspended() ? QStringLiteral(" suspended") : QString());
    });
    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
    // 20 working days are left in January from the 4th, 20 in February: the 45th is 5 March.
    QVERIFY(calendar->StepCountedDaysForward(kWeekends, 1999, 1, 4, y, m, d, 45));
    QCOMPARE(QDate(y, m, d), QDate(1999, 3, 5));
    QCOMPARE(seen,
        (QStringList { "1999-01-04 suspended", "1999-02-04 suspended", "1999-03-04 suspended",
            "1999-06-15 suspended" }));
    QVERIFY(!calendar->SaveSuspended());

    seen.clear();
    calendar->CountRangeDayKinds(1999, 11, 20, 2000, 1, 5);
    QCOMPARE(seen,
        (QStringList { "1999-11-20 suspended", "1999-12-20 suspended", "2000-01-20 suspended",
            "2000-02-20 suspended", "1999-06-15 suspended" }));
}

void DayKindsTest::walkDoesNotRepaintPerMonth()
{
    auto calendar = calendarAt(QDate(1999, 6, 15));
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    QTest::qWait(20);
    PaintCounter paints(calendar.get());
    int months = 0;
    connect(calendar.get(), &TCalendar::OnChange, this, [&] { ++months; });
    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
    QVERIFY(calendar->StepCountedDaysForward(kWeekends, 1999, 1, 4, y, m, d, 2000));
    QVERIFY(months > 90);
    QCoreApplication::processEvents();
    QTest::qWait(20);
    QVERIFY2(paints.count <= 1, qPrintable(QString::number(paints.count)));
}

void DayKindsTest::walkPastYear9999Fails()
{
    auto calendar = calendarAt(QDate(2000, 5, 5));
    QStringList seen;
    connect(calendar.get(), &TCalendar::OnChange, this,
        [&] { seen << calendar->ShownDate().toString(Qt::ISODate); });
    std::uint16_t y = 7;
    std::uint16_t m = 7;
    std::uint16_t d = 7;
    QCOMPARE(
        ErrorOf([&] { calendar->StepCountedDaysForward(kNoFlags, 9999, 12, 1, y, m, d, 100); }),
        QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(calendar->ShownDate(), QDate(2000, 5, 5));
    QVERIFY(!calendar->SaveSuspended());
    QCOMPARE(seen, (QStringList { "9999-12-01", "2000-05-05" }));
    QCOMPARE(y, std::uint16_t { 0 });
}

void DayKindsTest::walkBeforeYear1Fails()
{
    auto calendar = calendarAt(QDate(2000, 5, 5));
    int changes = 0;
    connect(calendar.get(), &TCalendar::OnChange, this, [&] { ++changes; });
    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
    // January 1583 holds fewer than 20 working days up to the 10th, and no day before 1583
    // counts: the walk runs back to January of year 1.
    QCOMPARE(ErrorOf([&] { calendar->StepCountedDaysBack(kWeekends, 1583, 1, 10, y, m, d, 20); }),
        QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(calendar->ShownDate(), QDate(2000, 5, 5));
    QVERIFY(!calendar->SaveSuspended());
    // The start, every month from December 1582 back to January of year 1, and the way back.
    QCOMPARE(changes, 1 + 1582 * 12 + 1);
}

void DayKindsTest::rangeEndingInDecember9999Fails()
{
    // The range walk enters the month after the last before it stops.
    auto calendar = calendarAt(QDate(2000, 5, 5));
    QCOMPARE(ErrorOf([&] { calendar->CountRangeDayKinds(9999, 12, 1, 9999, 12, 31); }),
        QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(calendar->ShownDate(), QDate(2000, 5, 5));
    QVERIFY(!calendar->SaveSuspended());
    QCOMPARE(CountsText(calendar->CountRangeDayKinds(9999, 11, 1, 9999, 11, 30)),
        QStringLiteral("22/4/4/0/0/0/0"));
}

void DayKindsTest::unreadableYearFileMidWalk()
{
    WriteBytes(path("YE1999.czu"), "12:> 31\r\n");
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("YE2000.czu")));
    auto calendar = calendarAt(QDate(1999, 6, 15));
    std::uint16_t y = 0;
    std::uint16_t m = 0;
    std::uint16_t d = 0;
    QCOMPARE(
        ErrorOf([&] { calendar->StepCountedDaysForward(kWeekends, 1999, 12, 1, y, m, d, 40); }),
        QStringLiteral("Cannot open file ")
            + testing::HolidayFileInMessage(m_dir, QStringLiteral("YE2000.czu")));
    QCOMPARE(calendar->ShownDate(), QDate(1999, 6, 15));
    QVERIFY(!calendar->SaveSuspended());
    QCOMPARE(calendar->LoadedYear(), std::uint16_t { 1999 });
    QVERIFY(calendar->Store().LinesSaveable());
}

// November 2025 as the decree has it: 01.11, a Saturday, is a (shortened) working day;
// 03.11 and 04.11 are days off.
void DayKindsTest::workingWeekendsInNovember2025()
{
    WriteBytes(path(QStringLiteral("YE2025.czu")), "11:> 3 4\r\n11+> 1\r\n11-> 1\r\n");
    auto calendar = calendarAt(QDate(2025, 11, 10));
    QCOMPARE(CountsText(calendar->CountMonthDayKinds()), QStringLiteral("21/4/5/2/2/0/0"));
    // Without Saturdays and Sundays, leaving out holidays: the range gives 21 - 2 = 19.
    const DayKindCounts range = calendar->CountRangeDayKinds(2025, 11, 1, 2025, 11, 30);
    QCOMPARE(range.WorkDays - range.Holidays, 19);
    std::uint16_t year = 0, month = 0, day = 0;
    QVERIFY(
        calendar->StepCountedDaysForward(DayCountFlags(kWeekends) | DayCountFlag::ExcludeHolidays,
            2025, 10, 31, year, month, day, 2));
    QCOMPARE(QDate(year, month, day), QDate(2025, 11, 1));
    QVERIFY(
        calendar->StepCountedDaysForward(DayCountFlags(kWeekends) | DayCountFlag::ExcludeHolidays,
            2025, 10, 31, year, month, day, 3));
    QCOMPARE(QDate(year, month, day), QDate(2025, 11, 5));

    // A holiday on the working Saturday wins: it is a Saturday holiday again.
    WriteBytes(path(QStringLiteral("YE2025.czu")), "11:> 1 3 4\r\n11+> 1\r\n11-> 1\r\n");
    calendar->LoadHolidays();
    QCOMPARE(CountsText(calendar->CountMonthDayKinds()), QStringLiteral("20/5/5/3/2/1/0"));
    QVERIFY(!calendar->IsWorkingWeekend(1));
    QVERIFY(!calendar->IsShortWorkingDay(1));
}

void DayKindsTest::markedDaysAgainstBruteForce_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : { 21, 22 })
        QTest::newRow(QByteArray("seed ") + QByteArray::number(seed)) << seed;
}

// Random holidays, working days (on any weekday: on Monday to Friday they change nothing)
// and shortened days over some years, against a count over QDate's days in which a marked
// Saturday or Sunday that is no holiday is a working day.
void DayKindsTest::markedDaysAgainstBruteForce()
{
    QFETCH(int, seed);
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
            bytes += FormatDayMarkLine(DayMarkKind::Shortened, std::uint16_t(month), m[2]) + "\r\n";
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

    auto calendar = calendarAt(QDate(2024, 6, 12));
    std::uniform_int_distribution<int> offset(0, 3 * 365);
    std::uniform_int_distribution<int> length(0, 120);
    std::uniform_int_distribution<int> flagBits(0, 7);
    for (int i = 0; i < 100; ++i) {
        const QDate first = QDate(2023, 3, 1).addDays(offset(random));
        const QDate last = first.addDays(length(random));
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
        QCOMPARE(CountsText(calendar->CountRangeDayKinds(first.year(), first.month(), first.day(),
                     last.year(), last.month(), last.day())),
            CountsText(expected));

        const auto flags = DayCountFlags::fromInt(flagBits(random));
        const int n = 1 + length(random);
        int counted = 0;
        QDate want = first;
        for (;; want = want.addDays(1))
            if (counts(flags, want) && ++counted == n)
                break;
        std::uint16_t year = 0, month = 0, day = 0;
        QVERIFY(calendar->StepCountedDaysForward(
            flags, first.year(), first.month(), first.day(), year, month, day, n));
        QCOMPARE(QDate(year, month, day), want);
        QCOMPARE(calendar->ShownDate(), QDate(2024, 6, 12));
    }
}

} // namespace kalvix

KALVIX_CALENDAR_TEST_MAIN(kalvix::DayKindsTest)
#include "DayKindsTest.moc"
