// zuCalendar against real year files: when it loads and saves, moment by moment; marking;
// the colours of its cells; and what it does when a year file cannot be read or written.

#include "zuCalend.h"

#include "Cp1251.h"
#include "Cp1251Codec.h"
#include "HolidayYearFile.h"
#include "RegularFile.h"
#include "TestApplication.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace kalvix {
namespace {

using testing::Days;
using testing::DirectorySnapshot;
using testing::ErrorOf;
using testing::PaintCounter;
using testing::ReadBytes;
using testing::SnapshotDirectory;
using testing::WriteBytes;

} // namespace

class zuCalendarTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void constructionLoadsTodayFromTheCurrentDirectory();
    void constructionLoadFailureIsReportedFromTheEventLoop();
    void settingTheDirectoryLoadsNothingUntilTheHostLoads();
    void hostLoadRepaintsTheGrid();
    void monthChange_data();
    void monthChange();
    void sameYearFileIsReadAgainOnEveryMonthChange();
    void anotherDayOfTheSameMonthLoadsAndSavesNothing();
    void leavingAMonthWritesAFileOnlyForMarksOrAnExistingFile();
    void marksAreStoredButNotSaved();
    void addHoliday_data();
    void addHoliday();
    void removeHoliday_data();
    void removeHoliday();
    void markAndUnmarkByHandGiveTheFileBack_data();
    void markAndUnmarkByHandGiveTheFileBack();
    void movedDaysOffAreNeverMadeByHand();
    void beforeUpDateFiresBeforeTheNewMonthIsLoaded();
    void destructionSaves_data();
    void destructionSaves();
    void destructionSaveErrorGoesToTheHandler();
    void failedSaveKeepsTheOldMonth();
    void failedLoadShowsTheNewMonthAndProtectsItsFile();
    void failingHookRefusesTheMonthChange();
    void saveAloneTrimsTheExtension();
    void directoryChangeKeepsLinesWithTheirDirectory();
    void directoryNormalisedAndNonWindows1251PathKept();
    void extensionProperty();
    void cellColours_data();
    void cellColours();
    void paintedPixels();
    void colourSetterRepaintsOnlyOnAChange_data();
    void colourSetterRepaintsOnlyOnAChange();
    void dayOfWeekText_data();
    void dayOfWeekText();
    void dayHint_data();
    void dayHint();
    void transferredDayOffHint_data();
    void transferredDayOffHint();

private:
    QString path(const QString &name) const { return m_dir + name; }
    // A calendar showing date, its holidays loaded from m_dir, automatic saving on, and
    // nothing written on the way there.
    std::unique_ptr<zuCalendar> calendarAt(const QDate &date);

    std::unique_ptr<testing::ScratchDirectory> m_scratch;
    QString m_dir;
};

void zuCalendarTest::init()
{
    m_scratch = std::make_unique<testing::ScratchDirectory>();
    QVERIFY(m_scratch->isValid());
    m_dir = m_scratch->dir();
    // The construction load reads the bare file name: keep it inside the scratch directory.
    QVERIFY(QDir(m_scratch->path()).mkdir(QStringLiteral("cwd")));
    QVERIFY(QDir::setCurrent(path(QStringLiteral("cwd"))));
    testing::ErrorCatchingApplication::takeErrors();
}

void zuCalendarTest::cleanup()
{
    m_scratch.reset();
}

std::unique_ptr<zuCalendar> zuCalendarTest::calendarAt(const QDate &date)
{
    auto calendar = std::make_unique<zuCalendar>();
    calendar->setHolidayYesAutoSaveToFile(false);
    calendar->setHolidayNameDirDays(m_dir);
    calendar->setShownDate(date);
    calendar->LoadHolidays();
    calendar->setHolidayYesAutoSaveToFile(true);
    return calendar;
}

void zuCalendarTest::constructionLoadsTodayFromTheCurrentDirectory()
{
    const QDate today = QDate::currentDate();
    const QString name = QStringLiteral("YE%1.czu").arg(today.year());
    const std::string monthLine
        = QStringLiteral("%1:> 1 %2").arg(today.month()).arg(today.daysInMonth()).toStdString();
    WriteBytes(path(QStringLiteral("cwd/")) + name, "heading\r\n" + monthLine + "\r\n");
    const DirectorySnapshot before = SnapshotDirectory(path(QStringLiteral("cwd")));

    zuCalendar calendar;
    QCOMPARE(calendar.ShownDate(), today);
    QVERIFY(calendar.UseCurrentDate());
    QCOMPARE(calendar.Holidays(), Days({ 1, unsigned(today.daysInMonth()) }));
    QCOMPARE(calendar.LoadedYear(), std::uint16_t(today.year()));
    QCOMPARE(calendar.LoadedMonth(), std::uint16_t(today.month()));
    QCOMPARE(calendar.YearLines().size(), std::size_t { 2 });

    // The published properties start at their defaults.
    QCOMPARE(calendar.HolidayColor(), TColor { 16777215 });
    QCOMPARE(calendar.HolidayBkColor(), TColor { 255 });
    QCOMPARE(calendar.HolidayNameDirDays(), QString());
    QCOMPARE(calendar.HolidayFileExtDays(), QString());
    QVERIFY(calendar.HolidayYesAutoSaveToFile());
    QCOMPARE(calendar.SaturdayColor(), TColor { 0 });
    QCOMPARE(calendar.SaturdayBkColor(), TColor { 16777215 });
    QCOMPARE(calendar.SundayColor(), TColor { 255 });
    QCOMPARE(calendar.SundayBkColor(), TColor { 16777215 });
    QCOMPARE(calendar.TransferredDayOffColor(), TColor { 0x00009C });
    QCOMPARE(calendar.TransferredDayOffBkColor(), TColor { 0xCCCCFF });
    // The legend and the report start from the same colours as the grid.
    QVERIFY(calendar.Looks() == DayKindLooks {});
    QVERIFY(!calendar.BeforeUpDate());
    QCOMPARE(calendar.StartOfWeek(), 1);
    QVERIFY(!calendar.SaveSuspended());

    QCOMPARE(SnapshotDirectory(path(QStringLiteral("cwd"))), before);
    QCOMPARE(SnapshotDirectory(m_dir).count(QStringLiteral("cwd")), std::size_t { 1 });
}

void zuCalendarTest::constructionLoadFailureIsReportedFromTheEventLoop()
{
    const QString name = QStringLiteral("YE%1.czu").arg(QDate::currentDate().year());
    QVERIFY(QDir(path(QStringLiteral("cwd"))).mkdir(name));
    {
        zuCalendar calendar;
        QCOMPARE(calendar.Holidays(), HolidaySet { 0 });
        QVERIFY(testing::ErrorCatchingApplication::takeErrors().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(testing::ErrorCatchingApplication::takeErrors(),
            QStringList { QStringLiteral("Cannot open file ")
                + DisplayPath(path(QStringLiteral("cwd/")) + name) });
        // Destruction with automatic saving on must not put the emptied lines in place of
        // the file that could not be read.
    }
    QVERIFY(QFileInfo(path(QStringLiteral("cwd/")) + name).isDir());
}

void zuCalendarTest::settingTheDirectoryLoadsNothingUntilTheHostLoads()
{
    const QDate today = QDate::currentDate();
    const QString name = QStringLiteral("YE%1.czu").arg(today.year());
    WriteBytes(path(QStringLiteral("cwd/")) + name,
        QStringLiteral("%1:> 2\r\n").arg(today.month()).toStdString());
    WriteBytes(path(name), QStringLiteral("%1:> 3\r\n").arg(today.month()).toStdString());
    const DirectorySnapshot before = SnapshotDirectory(m_dir);

    zuCalendar calendar;
    QCOMPARE(calendar.Holidays(), Days({ 2 }));
    calendar.setHolidayNameDirDays(m_dir);
    QCOMPARE(calendar.Holidays(), Days({ 2 }));
    calendar.LoadHolidays();
    QCOMPARE(calendar.Holidays(), Days({ 3 }));
    QCOMPARE(SnapshotDirectory(m_dir), before);
}

void zuCalendarTest::hostLoadRepaintsTheGrid()
{
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayYesAutoSaveToFile(false);
    calendar->resize(350, 280);
    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    int col = 0;
    int row = 0;
    QVERIFY(calendar->CellOfDay(9, col, row));
    const QPoint inside = calendar->CellRect(col, row).topLeft() + QPoint(4, 4);
    QVERIFY(calendar->grab().toImage().pixelColor(inside) != QColor(Qt::red));

    WriteBytes(path("YE1999.czu"), "03:> 9\r\n");
    PaintCounter paints(calendar.get());
    calendar->LoadHolidays();
    QTRY_VERIFY(paints.count > 0);
    QCOMPARE(calendar->grab().toImage().pixelColor(inside), QColor(Qt::red));
}

void zuCalendarTest::monthChange_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QDate>("shown");
    QTest::addColumn<HolidaySet>("holidays");

    struct Move
    {
        const char *name;
        QDate shown;
        HolidaySet holidays;
    };
    const Move moves[] = {
        { "setMonth", QDate(1999, 4, 10), Days({ 7 }) },
        { "setYear", QDate(2000, 3, 10), Days({ 4 }) },
        { "ShowNextMonth", QDate(1999, 4, 10), Days({ 7 }) },
        { "ShowPreviousMonth", QDate(1999, 2, 10), 0 },
        { "setShownDate", QDate(2000, 1, 15), Days({ 3 }) },
    };
    for (const Move &move : moves) {
        for (bool autoSave : { true, false }) {
            const QByteArray row = QByteArray(move.name)
                + (autoSave ? " with automatic saving" : " without automatic saving");
            QTest::newRow(row.constData())
                << QString::fromLatin1(move.name) << autoSave << move.shown << move.holidays;
        }
    }
}

void zuCalendarTest::monthChange()
{
    QFETCH(QString, move);
    QFETCH(bool, autoSave);
    QFETCH(QDate, shown);
    QFETCH(HolidaySet, holidays);

    const std::string year1999 = "heading\r\n03:> 5\r\n04:> 7\r\n";
    const std::string year2000 = "01:> 3\r\n03:> 4\r\n";
    WriteBytes(path("YE1999.czu"), year1999);
    WriteBytes(path("YE2000.czu"), year2000);
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayYesAutoSaveToFile(autoSave);
    QCOMPARE(calendar->Holidays(), Days({ 5 }));
    QVERIFY(calendar->AddHoliday(6));
    QSignalSpy changes(calendar.get(), &TCalendar::OnChange);

    if (move == QLatin1String("setMonth"))
        calendar->setMonth(shown.month());
    else if (move == QLatin1String("setYear"))
        calendar->setYear(shown.year());
    else if (move == QLatin1String("ShowNextMonth"))
        calendar->ShowNextMonth();
    else if (move == QLatin1String("ShowPreviousMonth"))
        calendar->ShowPreviousMonth();
    else
        calendar->setShownDate(shown);

    QCOMPARE(calendar->ShownDate(), shown);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(calendar->Holidays(), holidays);
    QCOMPARE(calendar->LoadedYear(), std::uint16_t(shown.year()));
    QCOMPARE(calendar->LoadedMonth(), std::uint16_t(shown.month()));
    // The month left is written in place with its unsaved mark, before the month entered
    // is read, or the file is left alone.
    QCOMPARE(ReadBytes(path("YE1999.czu")),
        autoSave ? std::string("heading\r\n03:> 5 6\r\n04:> 7\r\n") : year1999);
    QCOMPARE(ReadBytes(path("YE2000.czu")), year2000);
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::sameYearFileIsReadAgainOnEveryMonthChange()
{
    WriteBytes(path("YE1999.czu"), "03:> 5\r\n04:> 7\r\n");
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayYesAutoSaveToFile(false);
    WriteBytes(path("YE1999.czu"), "03:> 5\r\n04:> 8 9\r\n");
    calendar->setMonth(4);
    QCOMPARE(calendar->Holidays(), Days({ 8, 9 }));
    WriteBytes(path("YE1999.czu"), "03:> 1\r\n04:> 8 9\r\n");
    calendar->setMonth(3);
    QCOMPARE(calendar->Holidays(), Days({ 1 }));
}

void zuCalendarTest::anotherDayOfTheSameMonthLoadsAndSavesNothing()
{
    WriteBytes(path("YE1999.czu"), "03:> 5\r\n");
    auto calendar = calendarAt(QDate(1999, 3, 10));
    QVERIFY(calendar->AddHoliday(6));
    // Another program changes the file: a load would show it, a save would overwrite it.
    WriteBytes(path("YE1999.czu"), "03:> 20\r\n");
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    QSignalSpy changes(calendar.get(), &TCalendar::OnChange);

    calendar->setDay(11);
    calendar->setShownDate(1999, 3, 31);
    QTest::keyClick(calendar.get(), Qt::Key_Home);

    QCOMPARE(changes.count(), 3);
    QCOMPARE(calendar->Holidays(), Days({ 5, 6 }));
    QCOMPARE(SnapshotDirectory(m_dir), before);
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::leavingAMonthWritesAFileOnlyForMarksOrAnExistingFile()
{
    auto calendar = calendarAt(QDate(2001, 3, 1));
    QVERIFY(!QFile::exists(path("YE2001.czu")));
    // Nothing marked, no file: leaving creates none.
    calendar->ShowNextMonth();
    QVERIFY(!QFile::exists(path("YE2001.czu")));
    // A mark stored but not saved: leaving writes it into a new file.
    QVERIFY(calendar->AddHoliday(5));
    calendar->ShowNextMonth();
    QCOMPARE(ReadBytes(path("YE2001.czu")), std::string("04:> 5\r\n"));
    // The file exists now: every month left is written as before, marked or not.
    calendar->ShowNextMonth();
    QCOMPARE(ReadBytes(path("YE2001.czu")), std::string("04:> 5\r\n05:>\r\n"));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::marksAreStoredButNotSaved()
{
    WriteBytes(path("YE1999.czu"), "05:> 1 2\r\n");
    auto calendar = calendarAt(QDate(1999, 5, 9));
    const DirectorySnapshot before = SnapshotDirectory(m_dir);
    QVERIFY(calendar->MarkDayHoliday());
    QCOMPARE(calendar->YearLines(), std::vector<std::string> { "05:> 1 2 9" });
    QVERIFY(calendar->IsHoliday(9));
    QCOMPARE(SnapshotDirectory(m_dir), before);

    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path("YE1999.czu")), std::string("05:> 1 2 9\r\n"));
    QVERIFY(calendar->UnmarkDayHoliday());
    QCOMPARE(calendar->YearLines(), std::vector<std::string> { "05:> 1 2" });
    QCOMPARE(ReadBytes(path("YE1999.czu")), std::string("05:> 1 2 9\r\n"));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::addHoliday_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<HolidaySet>("after");
    // April 1999 (30 days) with the 5th marked.
    QTest::newRow("a new day is marked") << 6 << true << Days({ 5, 6 });
    QTest::newRow("the last day of the month is marked") << 30 << true << Days({ 5, 30 });
    QTest::newRow("day 0 is refused") << 0 << false << Days({ 5 });
    QTest::newRow("day 31 of a 30-day month is refused") << 31 << false << Days({ 5 });
    QTest::newRow("a marked day is refused") << 5 << false << Days({ 5 });
}

void zuCalendarTest::addHoliday()
{
    QFETCH(int, day);
    QFETCH(bool, accepted);
    QFETCH(HolidaySet, after);
    WriteBytes(path("YE1999.czu"), "4:> 5\r\n");
    auto calendar = calendarAt(QDate(1999, 4, 1));
    int refreshes = 0;
    calendar->setBeforeUpDate([&](QObject *) { ++refreshes; });
    const std::vector<std::string> linesBefore = calendar->YearLines();

    QCOMPARE(calendar->AddHoliday(std::uint16_t(day)), accepted);
    QCOMPARE(calendar->Holidays(), after);
    QCOMPARE(refreshes, accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(calendar->YearLines(), std::vector<std::string> { FormatMonthLine(4, after) });
    else
        QCOMPARE(calendar->YearLines(), linesBefore);
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::removeHoliday_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<HolidaySet>("after");
    QTest::newRow("a marked day is unmarked") << 5 << true << Days({ 30 });
    QTest::newRow("the last day is unmarked") << 30 << true << Days({ 5 });
    QTest::newRow("a day not marked is refused") << 6 << false << Days({ 5, 30 });
    QTest::newRow("day 0 is refused") << 0 << false << Days({ 5, 30 });
    QTest::newRow("day 31 of a 30-day month is refused") << 31 << false << Days({ 5, 30 });
}

void zuCalendarTest::removeHoliday()
{
    QFETCH(int, day);
    QFETCH(bool, accepted);
    QFETCH(HolidaySet, after);
    WriteBytes(path("YE1999.czu"), "04:> 5 30\r\n");
    auto calendar = calendarAt(QDate(1999, 4, 1));
    int refreshes = 0;
    calendar->setBeforeUpDate([&](QObject *) { ++refreshes; });

    QCOMPARE(calendar->RemoveHoliday(std::uint16_t(day)), accepted);
    QCOMPARE(calendar->Holidays(), after);
    QCOMPARE(refreshes, accepted ? 1 : 0);
    QCOMPARE(calendar->YearLines(), std::vector<std::string> { FormatMonthLine(4, after) });
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::markAndUnmarkByHandGiveTheFileBack_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("marked"); // the file after the 4th of May is marked
    // As a fill wrote May 2026 before moved days off had a line of their own: a mark and an
    // unmark change the month line only, and add no line.
    QTest::newRow("filled without moved days off")
        << QByteArray("01:> 1 2 3 4 5 6 7 8 9\r\n04:>\r\n04-> 30\r\n05:> 1 9 11\r\n05-> 8\r\n")
        << QByteArray("01:> 1 2 3 4 5 6 7 8 9\r\n04:>\r\n04-> 30\r\n05:> 1 4 9 11\r\n05-> 8\r\n");
    QTest::newRow("marked by hand") << QByteArray("; праздники\r\n05:> 1 9\r\n12:> 31\r\n")
                                    << QByteArray("; праздники\r\n05:> 1 4 9\r\n12:> 31\r\n");
    QTest::newRow("filled with moved days off")
        << QByteArray("05:> 1 9 11\r\n05~> 11\r\n05-> 8\r\n")
        << QByteArray("05:> 1 4 9 11\r\n05~> 11\r\n05-> 8\r\n");
}

// The holidays page saves after every mark and unmark.
void zuCalendarTest::markAndUnmarkByHandGiveTheFileBack()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, marked);
    WriteBytes(path("YE2026.czu"), file.toStdString());
    auto calendar = calendarAt(QDate(2026, 5, 4));
    QVERIFY(calendar->AddHoliday(4));
    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path("YE2026.czu")), marked.toStdString());
    QVERIFY(!calendar->IsTransferredDayOff(4));
    QVERIFY(calendar->RemoveHoliday(4));
    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path("YE2026.czu")), file.toStdString());
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::movedDaysOffAreNeverMadeByHand()
{
    WriteBytes(path("YE2026.czu"), "05:> 1 9 11\r\n05~> 11\r\n05-> 8\r\n");
    auto calendar = calendarAt(QDate(2026, 5, 4));
    QCOMPARE(calendar->TransferredDaysOff(), Days({ 11 }));
    QVERIFY(calendar->IsTransferredDayOff(11));
    QVERIFY(calendar->IsHoliday(11));
    QVERIFY(!calendar->IsTransferredDayOff(9));

    // Unmarked, the 11th leaves the line too; marked again by hand, it is a holiday proper.
    QVERIFY(calendar->RemoveHoliday(11));
    QCOMPARE(calendar->TransferredDaysOff(), HolidaySet { 0 });
    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path("YE2026.czu")), std::string("05:> 1 9\r\n05~>\r\n05-> 8\r\n"));
    QVERIFY(calendar->AddHoliday(11));
    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path("YE2026.czu")), std::string("05:> 1 9 11\r\n05~>\r\n05-> 8\r\n"));
    QVERIFY(!calendar->IsTransferredDayOff(11));

    // A line that lists a day the month line lacks makes no holiday of it, and loses it when
    // the month is stored.
    WriteBytes(path("YE2026.czu"), "05:> 1 9\r\n05~> 9 12\r\n");
    calendar->setMonth(6);
    calendar->setMonth(5);
    QCOMPARE(calendar->Holidays(), Days({ 1, 9 }));
    QCOMPARE(calendar->TransferredDaysOff(), Days({ 9 }));
    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path("YE2026.czu")), std::string("05:> 1 9\r\n05~> 9\r\n06:>\r\n"));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::beforeUpDateFiresBeforeTheNewMonthIsLoaded()
{
    WriteBytes(path("YE1999.czu"), "03:> 5\r\n04:> 7\r\n");
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayYesAutoSaveToFile(false);
    QStringList seen;
    calendar->setBeforeUpDate([&](QObject *sender) {
        QCOMPARE(sender, calendar.get());
        seen << QStringLiteral("%1 shown, holidays %2, loaded month %3")
                    .arg(calendar->ShownDate().toString(Qt::ISODate))
                    .arg(calendar->Holidays())
                    .arg(calendar->LoadedMonth());
    });
    calendar->setMonth(4);
    calendar->setDay(2);
    calendar->setStartOfWeek(0);
    QCOMPARE(seen,
        (QStringList {
            QStringLiteral("1999-04-10 shown, holidays %1, loaded month 3").arg(Days({ 5 })),
            QStringLiteral("1999-04-02 shown, holidays %1, loaded month 4").arg(Days({ 7 })),
            QStringLiteral("1999-04-02 shown, holidays %1, loaded month 4").arg(Days({ 7 })) }));
}

void zuCalendarTest::destructionSaves_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::newRow("with automatic saving the shown month is written") << true;
    QTest::newRow("without automatic saving nothing is written") << false;
}

void zuCalendarTest::destructionSaves()
{
    QFETCH(bool, autoSave);
    WriteBytes(path("YE1999.czu"), "06:> 1\r\n");
    auto calendar = calendarAt(QDate(1999, 6, 3));
    QVERIFY(calendar->MarkDayHoliday());
    calendar->setHolidayYesAutoSaveToFile(autoSave);
    calendar.reset();
    QCOMPARE(ReadBytes(path("YE1999.czu")), std::string(autoSave ? "06:> 1 3\r\n" : "06:> 1\r\n"));
}

void zuCalendarTest::destructionSaveErrorGoesToTheHandler()
{
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("sub")));
    QStringList reported;
    zuCalendar::setDestructorErrorHandler(
        [&](const std::exception &error) { reported << QString::fromUtf8(error.what()); });
    {
        zuCalendar calendar;
        calendar.setHolidayNameDirDays(path(QStringLiteral("sub")));
        calendar.LoadHolidays();
        // A change to save: the current year may be one the built-in calendar knows, whose
        // fill is never written while it is unchanged.
        QVERIFY(calendar.IsHoliday(calendar.Day()) ? calendar.UnmarkDayHoliday()
                                                   : calendar.MarkDayHoliday());
        QVERIFY(QDir(m_dir).rmdir(QStringLiteral("sub")));
    }
    zuCalendar::setDestructorErrorHandler(nullptr);
    QCOMPARE(reported,
        QStringList { QStringLiteral("Cannot create file ")
            + testing::HolidayFileInMessage(path(QStringLiteral("sub")),
                QStringLiteral("YE%1.czu").arg(QDate::currentDate().year())) });
}

void zuCalendarTest::failedSaveKeepsTheOldMonth()
{
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("sub")));
    auto calendar = std::make_unique<zuCalendar>();
    calendar->setHolidayYesAutoSaveToFile(false);
    calendar->setHolidayNameDirDays(path(QStringLiteral("sub")));
    calendar->setShownDate(1999, 3, 10);
    calendar->LoadHolidays();
    calendar->setHolidayYesAutoSaveToFile(true);
    QVERIFY(calendar->AddHoliday(6));
    QVERIFY(QDir(m_dir).rmdir(QStringLiteral("sub")));
    QSignalSpy changes(calendar.get(), &TCalendar::OnChange);

    QCOMPARE(ErrorOf([&] { calendar->setMonth(4); }),
        QStringLiteral("Cannot create file ")
            + testing::HolidayFileInMessage(
                path(QStringLiteral("sub")), QStringLiteral("YE1999.czu")));
    QCOMPARE(calendar->ShownDate(), QDate(1999, 3, 10));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(calendar->Holidays(), Days({ 6 }));
    QCOMPARE(calendar->LoadedMonth(), std::uint16_t { 3 });
    QCOMPARE(calendar->YearLines(), std::vector<std::string> { "03:> 6" });

    QCOMPARE(ErrorOf([&] { calendar->ShowNextMonth(); }),
        QStringLiteral("Cannot create file ")
            + testing::HolidayFileInMessage(
                path(QStringLiteral("sub")), QStringLiteral("YE1999.czu")));
    QCOMPARE(calendar->ShownDate(), QDate(1999, 3, 10));

    // Once the directory is back, the same move saves the marks and goes on.
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("sub")));
    calendar->setMonth(4);
    QCOMPARE(calendar->ShownDate(), QDate(1999, 4, 10));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(ReadBytes(path(QStringLiteral("sub/YE1999.czu"))), std::string("03:> 6\r\n"));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::failedLoadShowsTheNewMonthAndProtectsItsFile()
{
    WriteBytes(path("YE1999.czu"), "03:> 5\r\n");
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("YE2000.czu")));
    auto calendar = calendarAt(QDate(1999, 3, 10));
    QSignalSpy changes(calendar.get(), &TCalendar::OnChange);

    QCOMPARE(ErrorOf([&] { calendar->setYear(2000); }),
        QStringLiteral("Cannot open file ")
            + testing::HolidayFileInMessage(m_dir, QStringLiteral("YE2000.czu")));
    QCOMPARE(calendar->ShownDate(), QDate(2000, 3, 10));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(calendar->Holidays(), HolidaySet { 0 });
    QCOMPARE(calendar->LoadedYear(), std::uint16_t { 2000 });
    QCOMPARE(ReadBytes(path("YE1999.czu")), std::string("03:> 5\r\n"));

    // A mark there could never be saved, so it is refused rather than shown and lost.
    QVERIFY(!calendar->AddHoliday(9));
    QCOMPARE(calendar->Holidays(), HolidaySet { 0 });
    // The file becomes readable; leaving the month must not write the emptied lines over it.
    QVERIFY(QDir(m_dir).rmdir(QStringLiteral("YE2000.czu")));
    WriteBytes(path("YE2000.czu"), "01:> 1\r\n03:> 2\r\n04:> 3\r\n");
    QVERIFY(!calendar->SaveHolidays());
    calendar->setMonth(4);
    QCOMPARE(ReadBytes(path("YE2000.czu")), std::string("01:> 1\r\n03:> 2\r\n04:> 3\r\n"));
    QCOMPARE(calendar->Holidays(), Days({ 3 }));

    // Loaded for real now: saving works again.
    QVERIFY(calendar->AddHoliday(4));
    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path("YE2000.czu")), std::string("01:> 1\r\n03:> 2\r\n04:> 3 4\r\n"));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::failingHookRefusesTheMonthChange()
{
    // Whatever fails before the month entered is loaded keeps the month left shown, so its
    // holidays can never be stored under the month entered.
    WriteBytes(path("YE1999.czu"), "03:> 5\r\n04:> 7\r\n");
    auto calendar = calendarAt(QDate(1999, 3, 10));
    bool fail = true;
    calendar->setBeforeUpDate([&fail](QObject *) {
        if (std::exchange(fail, false))
            throw std::runtime_error("hook failed");
    });
    QCOMPARE(ErrorOf([&] { calendar->setMonth(4); }), QStringLiteral("hook failed"));
    QCOMPARE(calendar->ShownDate(), QDate(1999, 3, 10));
    QVERIFY(calendar->AddHoliday(20));
    calendar->setMonth(4);
    QCOMPARE(calendar->Holidays(), Days({ 7 }));
    QCOMPARE(ReadBytes(path("YE1999.czu")), std::string("03:> 5 20\r\n04:> 7\r\n"));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::saveAloneTrimsTheExtension()
{
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayFileExtDays(QStringLiteral(" txt "));
    calendar->SaveHolidays();
    QCOMPARE(calendar->HolidayFileExtDays(), QStringLiteral("txt"));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::directoryChangeKeepsLinesWithTheirDirectory()
{
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("a")));
    QVERIFY(QDir(m_dir).mkdir(QStringLiteral("b")));
    WriteBytes(path("a/YE1999.czu"), "03:> 5\r\n");
    WriteBytes(path("b/YE1999.czu"), "03:> 1\r\n04:> 9\r\n");
    auto calendar = std::make_unique<zuCalendar>();
    calendar->setHolidayYesAutoSaveToFile(false);
    calendar->setHolidayNameDirDays(path(QStringLiteral("a")));
    calendar->setShownDate(1999, 3, 10);
    calendar->LoadHolidays();
    calendar->setHolidayYesAutoSaveToFile(true);
    QVERIFY(calendar->AddHoliday(6));

    calendar->setHolidayNameDirDays(path(QStringLiteral("b")));
    calendar->setMonth(4);
    QCOMPARE(ReadBytes(path("a/YE1999.czu")), std::string("03:> 5 6\r\n"));
    QCOMPARE(ReadBytes(path("b/YE1999.czu")), std::string("03:> 1\r\n04:> 9\r\n"));
    QCOMPARE(calendar->Holidays(), Days({ 9 }));

    calendar->setMonth(3);
    QCOMPARE(ReadBytes(path("b/YE1999.czu")), std::string("03:> 1\r\n04:> 9\r\n"));
    QCOMPARE(calendar->Holidays(), Days({ 1 }));
    calendar->setHolidayYesAutoSaveToFile(false);
}

void zuCalendarTest::directoryNormalisedAndNonWindows1251PathKept()
{
    const QString unusual = QString::fromUtf8(u8"日本 праздники");
    QVERIFY(QDir(m_dir).mkdir(unusual));
    WriteBytes(path(unusual + QStringLiteral("/YE1999.czu")), "07:> 4\r\n");
    auto calendar = std::make_unique<zuCalendar>();
    calendar->setHolidayYesAutoSaveToFile(false);
    calendar->setHolidayNameDirDays(QStringLiteral("  ") + path(unusual) + QStringLiteral(" "));
    calendar->setShownDate(1999, 7, 1);
    calendar->LoadHolidays();
    // Trimmed and completed; where the separator is the backslash also upper-cased, the
    // characters Windows-1251 lacks kept as they are.
    const QString completed = NativeDirectoryStyle() == DirectoryStyle::Slash
        ? path(unusual + QStringLiteral("/"))
        : path(unusual).toUpper() + QStringLiteral("\\");
    QCOMPARE(calendar->HolidayNameDirDays(), completed);
    QCOMPARE(calendar->Holidays(), Days({ 4 }));
    QVERIFY(calendar->MarkDayHoliday());
    QVERIFY(calendar->SaveHolidays());
    QCOMPARE(ReadBytes(path(unusual + QStringLiteral("/YE1999.czu"))), std::string("07:> 1 4\r\n"));
}

void zuCalendarTest::extensionProperty()
{
    WriteBytes(path("YE1999.txt"), "07:> 4\r\n");
    auto calendar = std::make_unique<zuCalendar>();
    calendar->setHolidayYesAutoSaveToFile(false);
    calendar->setHolidayNameDirDays(m_dir);
    calendar->setHolidayFileExtDays(QStringLiteral(" txtx "));
    calendar->setShownDate(1999, 7, 1);
    calendar->LoadHolidays();
    QCOMPARE(calendar->HolidayFileExtDays(), QStringLiteral("txt"));
    QCOMPARE(calendar->HolidayFileName(1999), QStringLiteral("YE1999.txt"));
    QCOMPARE(calendar->Holidays(), Days({ 4 }));
}

// March 1999 starts on a Monday: Saturdays 6, 13, 20, 27; Sundays 7, 14, 21, 28. Marked:
// 8 (Monday), 10 (Wednesday), 14 (Sunday), 20 (Saturday).
void zuCalendarTest::cellColours_data()
{
    QTest::addColumn<int>("shownDay");
    QTest::addColumn<QString>("cell"); // "day N", "header", "empty"
    QTest::addColumn<bool>("ownColours");
    QTest::addColumn<QString>("expected"); // "grid", "selection", "header" or "#bbggrr,#bbggrr"

    for (bool own : { false, true }) {
        const char *suffix = own ? ", colours set" : ", default colours";
        const auto colours
            = [own](TColor defaultBk, TColor defaultFont, TColor ownBk, TColor ownFont) {
                  return QStringLiteral("%1,%2")
                      .arg(own ? ownBk : defaultBk, 6, 16, QLatin1Char('0'))
                      .arg(own ? ownFont : defaultFont, 6, 16, QLatin1Char('0'));
              };
        const auto row = [suffix](const char *name) { return QByteArray(name) + suffix; };
        QTest::newRow(row("plain weekday keeps the grid's colours"))
            << 10 << "day 9" << own << "grid";
        QTest::newRow(row("saturday"))
            << 10 << "day 6" << own << colours(0xFFFFFF, 0x000000, 0x00AA00, 0x0000AA);
        QTest::newRow(row("sunday"))
            << 10 << "day 7" << own << colours(0xFFFFFF, 0x0000FF, 0x00BB00, 0x0000BB);
        QTest::newRow(row("holiday on a weekday"))
            << 10 << "day 8" << own << colours(0x0000FF, 0xFFFFFF, 0xCC0000, 0x00CCCC);
        QTest::newRow(row("holiday on a sunday"))
            << 10 << "day 14" << own << colours(0x0000FF, 0xFFFFFF, 0xCC0000, 0x00CCCC);
        QTest::newRow(row("holiday on a saturday"))
            << 10 << "day 20" << own << colours(0x0000FF, 0xFFFFFF, 0xCC0000, 0x00CCCC);
        QTest::newRow(row("selected holiday keeps the selection colours"))
            << 10 << "day 10" << own << "selection";
        QTest::newRow(row("selected saturday keeps the selection colours"))
            << 13 << "day 13" << own << "selection";
        QTest::newRow(row("selected holiday on a sunday keeps the selection colours"))
            << 14 << "day 14" << own << "selection";
        QTest::newRow(row("header row")) << 10 << "header" << own << "header";
        QTest::newRow(row("empty cell")) << 10 << "empty" << own << "grid";
    }
}

void zuCalendarTest::cellColours()
{
    QFETCH(int, shownDay);
    QFETCH(QString, cell);
    QFETCH(bool, ownColours);
    QFETCH(QString, expected);

    WriteBytes(path("YE1999.czu"), "03:> 8 10 14 20\r\n");
    auto calendar = calendarAt(QDate(1999, 3, shownDay));
    calendar->setHolidayYesAutoSaveToFile(false);
    if (ownColours) {
        calendar->setSaturdayBkColor(0x00AA00);
        calendar->setSaturdayColor(0x0000AA);
        calendar->setSundayBkColor(0x00BB00);
        calendar->setSundayColor(0x0000BB);
        calendar->setHolidayBkColor(0xCC0000);
        calendar->setHolidayColor(0x00CCCC);
    }
    int col = 0;
    int row = 0;
    if (cell.startsWith(QLatin1String("day ")))
        QVERIFY(calendar->CellOfDay(cell.mid(4).toInt(), col, row));
    else if (cell == QLatin1String("header"))
        col = 5, row = 0;
    else
        col = 6, row = 6; // March 1999 ends on a Wednesday in row 5
    const TCanvas canvas = calendar->CellCanvas(col, row);

    const QPalette &palette = calendar->palette();
    QString actual = QStringLiteral("%1,%2")
                         .arg(canvas.BrushColor, 6, 16, QLatin1Char('0'))
                         .arg(canvas.FontColor, 6, 16, QLatin1Char('0'));
    const auto named = [&](QPalette::ColorRole bk, QPalette::ColorRole font) {
        return QStringLiteral("%1,%2")
            .arg(TColorFromQColor(palette.color(bk)), 6, 16, QLatin1Char('0'))
            .arg(TColorFromQColor(palette.color(font)), 6, 16, QLatin1Char('0'));
    };
    if (expected == QLatin1String("grid"))
        expected = named(QPalette::Base, QPalette::Text);
    else if (expected == QLatin1String("selection"))
        expected = named(QPalette::Highlight, QPalette::HighlightedText);
    else if (expected == QLatin1String("header"))
        expected = named(QPalette::Button, QPalette::ButtonText);
    QCOMPARE(actual, expected);
}

void zuCalendarTest::paintedPixels()
{
    // Monday the 22nd a day off moved there by a transfer.
    WriteBytes(path("YE1999.czu"), "03:> 8 10 14 20 22\r\n03~> 22\r\n");
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayYesAutoSaveToFile(false);
    QPalette palette = calendar->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 200)); // unlike the weekends' white
    palette.setColor(QPalette::Text, QColor(0, 0, 90));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    calendar->setPalette(palette);
    QFont font = calendar->font();
    font.setPixelSize(24);
    font.setBold(true);
    // Whole-pixel glyphs: every pixel of the text is the text colour whatever font the
    // machine has, not a blend that depends on its rasteriser.
    font.setStyleStrategy(QFont::NoAntialias);
    calendar->setFont(font);
    calendar->resize(420, 350);
    const QImage image = calendar->grab().toImage();

    struct Sample
    {
        const char *name;
        int day;
        QColor background;
        QColor text;
    } samples[] = {
        { "plain weekday", 9, QColor(255, 255, 200), QColor(0, 0, 90) },
        { "saturday", 6, Qt::white, Qt::black },
        { "sunday", 7, Qt::white, Qt::red },
        { "holiday on a sunday", 14, Qt::red, Qt::white },
        { "holiday on a saturday", 20, Qt::red, Qt::white },
        { "transferred day off", 22, QColor(0xFF, 0xCC, 0xCC), QColor(0x9C, 0, 0) },
        { "selected holiday", 10, QColor(0, 0, 128), QColor(255, 255, 0) },
    };
    for (const Sample &sample : samples) {
        int col = 0;
        int row = 0;
        QVERIFY(calendar->CellOfDay(sample.day, col, row));
        const QRect rect = calendar->CellRect(col, row);
        QVERIFY2(image.pixelColor(rect.topLeft() + QPoint(4, 4)) == sample.background, sample.name);
        int textPixels = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                textPixels += image.pixelColor(x, y) == sample.text;
        QVERIFY2(textPixels > 10, sample.name);
    }
}

void zuCalendarTest::colourSetterRepaintsOnlyOnAChange_data()
{
    QTest::addColumn<QString>("property");
    for (const char *name : { "HolidayColor", "HolidayBkColor", "SaturdayColor", "SaturdayBkColor",
             "SundayColor", "SundayBkColor", "TransferredDayOffColor", "TransferredDayOffBkColor" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void zuCalendarTest::colourSetterRepaintsOnlyOnAChange()
{
    QFETCH(QString, property);
    auto calendar = calendarAt(QDate(1999, 3, 10));
    calendar->setHolidayYesAutoSaveToFile(false);
    using Getter = TColor (zuCalendar::*)() const;
    using Setter = void (zuCalendar::*)(TColor);
    const std::map<QString, std::pair<Getter, Setter>> accessors = {
        { "HolidayColor", { &zuCalendar::HolidayColor, &zuCalendar::setHolidayColor } },
        { "HolidayBkColor", { &zuCalendar::HolidayBkColor, &zuCalendar::setHolidayBkColor } },
        { "SaturdayColor", { &zuCalendar::SaturdayColor, &zuCalendar::setSaturdayColor } },
        { "SaturdayBkColor", { &zuCalendar::SaturdayBkColor, &zuCalendar::setSaturdayBkColor } },
        { "SundayColor", { &zuCalendar::SundayColor, &zuCalendar::setSundayColor } },
        { "SundayBkColor", { &zuCalendar::SundayBkColor, &zuCalendar::setSundayBkColor } },
        { "TransferredDayOffColor",
            { &zuCalendar::TransferredDayOffColor, &zuCalendar::setTransferredDayOffColor } },
        { "TransferredDayOffBkColor",
            { &zuCalendar::TransferredDayOffBkColor, &zuCalendar::setTransferredDayOffBkColor } },
    };
    const auto [get, set] = accessors.at(property);

    calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(calendar.get()));
    PaintCounter paints(calendar.get());
    QTest::qWait(20);
    paints.count = 0;

    const TColor current = (calendar.get()->*get)();
    (calendar.get()->*set)(current);
    QTest::qWait(20);
    QCOMPARE(paints.count, 0);

    (calendar.get()->*set)(current ^ 0x101010);
    QCOMPARE((calendar.get()->*get)(), current ^ 0x101010);
    QTRY_VERIFY(paints.count > 0);
}

void zuCalendarTest::dayOfWeekText_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("text");
    const auto bytes
        = [](std::string_view text) { return QByteArray(text.data(), qsizetype(text.size())); };
    QTest::newRow("monday") << QDate(1999, 3, 1) << bytes(u8"понедельник"_w1251);
    QTest::newRow("tuesday") << QDate(1999, 3, 2) << bytes(u8"вторник"_w1251);
    QTest::newRow("wednesday") << QDate(1999, 3, 3) << bytes(u8"среда"_w1251);
    QTest::newRow("thursday") << QDate(1999, 3, 4) << bytes(u8"четверг"_w1251);
    QTest::newRow("friday") << QDate(1999, 3, 5) << bytes(u8"пятница"_w1251);
    QTest::newRow("saturday 1 january 2000") << QDate(2000, 1, 1) << bytes(u8"суббота"_w1251);
    QTest::newRow("sunday") << QDate(1999, 3, 7) << bytes(u8"воскресенье"_w1251);
    QTest::newRow("before 1583 has no weekday") << QDate(1582, 12, 31) << QByteArray();
}

void zuCalendarTest::dayOfWeekText()
{
    QFETCH(QDate, date);
    QFETCH(QByteArray, text);
    auto calendar = calendarAt(date);
    calendar->setHolidayYesAutoSaveToFile(false);
    const std::string shown = calendar->DayOfWeekText();
    QCOMPARE(QByteArray(shown.data(), qsizetype(shown.size())), text);
}

// What the hint says of a holiday: a transferred day off names the day it was moved from
// where the built-in data know it; a holiday marked by hand, or one the file lists as no
// moved day, is a holiday.
void zuCalendarTest::dayHint_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QByteArray>("yearFile");
    QTest::addColumn<QString>("hint");
    QTest::newRow("moved day off the built-in data know")
        << QDate(2026, 1, 9) << QByteArray("01:> 1 2 3 4 5 6 7 8 9\r\n01~> 9\r\n")
        << QStringLiteral("Выходной день, перенесённый с субботы 03.01.2026");
    QTest::newRow("a holiday proper beside it")
        << QDate(2026, 1, 8) << QByteArray("01:> 1 2 3 4 5 6 7 8 9\r\n01~> 9\r\n")
        << QStringLiteral("Праздник");
    QTest::newRow("the same day marked by hand is a holiday") << QDate(2026, 1,
        9) << QByteArray("01:> 1 2 3 4 5 6 7 8 9\r\n") << QStringLiteral("Праздник");
    QTest::newRow("moved day off the built-in data do not name")
        << QDate(2030, 5, 10) << QByteArray("05:> 1 9 10\r\n05~> 10\r\n")
        << QStringLiteral("Перенесённый выходной день");
    QTest::newRow("built-in dayoff without a from date")
        << QDate(2015, 1, 9) << QByteArray("01:> 1 2 3 4 5 6 7 8 9\r\n01~> 9\r\n")
        << QStringLiteral("Перенесённый выходной день");
}

void zuCalendarTest::dayHint()
{
    QFETCH(QDate, date);
    QFETCH(QByteArray, yearFile);
    QFETCH(QString, hint);
    WriteBytes(path(QStringLiteral("YE%1.czu").arg(date.year())), yearFile.toStdString());
    auto calendar = calendarAt(date);
    calendar->setHolidayYesAutoSaveToFile(false);
    const std::string shown = calendar->DayHint(static_cast<std::uint16_t>(date.day()));
    QCOMPARE(QStringFromCp1251(shown), hint);
}

void zuCalendarTest::transferredDayOffHint_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("hint");
    QTest::newRow("from a saturday")
        << 20260103 << QStringLiteral("Выходной день, перенесённый с субботы 03.01.2026");
    QTest::newRow("from a sunday")
        << 20230101 << QStringLiteral("Выходной день, перенесённый с воскресенья 01.01.2023");
    QTest::newRow("from a working day")
        << 20210224 << QStringLiteral("Выходной день, перенесённый со среды 24.02.2021");
    QTest::newRow("no date") << 0 << QStringLiteral("Перенесённый выходной день");
}

void zuCalendarTest::transferredDayOffHint()
{
    QFETCH(int, from);
    QFETCH(QString, hint);
    const auto movedFrom = from ? std::optional<std::uint32_t>(std::uint32_t(from)) : std::nullopt;
    QCOMPARE(QStringFromCp1251(TransferredDayOffHint(movedFrom)), hint);
}

} // namespace kalvix

KALVIX_CALENDAR_TEST_MAIN(kalvix::zuCalendarTest)
#include "zuCalendarTest.moc"
