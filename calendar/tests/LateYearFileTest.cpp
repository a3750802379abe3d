// The year files on a share that stops answering, played by a job of the data folder's
// thread that waits on a latch the test opens: the store's calls go on without their jobs,
// keep the marks unsaved, never write an empty month over the file, and take the results
// when the share answers again; what a late save could not write is carried, not lost.

#include "FolderThread.h"
#include "HolidayYearStore.h"
#include "QtTestMain.h"
#include "StoppedFolder.h"
#include "TestFileSystem.h"
#include "TestHolidays.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLockFile>
#include <QTest>

#include <future>
#include <memory>

using namespace kalvix;
using namespace std::chrono_literals;
using kalvix::testing::Days;
using kalvix::testing::ReadBytes;
using kalvix::testing::WriteBytes;
using StoppedFolder = kalvix::testing::StoppedFolderOf<kalvix::FolderThread>;

namespace {

constexpr std::uint16_t kYear = 2031;
constexpr std::uint16_t kMarch = 3;
constexpr std::uint16_t kApril = 4;

} // namespace

class LateYearFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<kalvix::testing::ScratchDirectory>();
        QVERIFY(m_folder->isValid());
        m_file = m_folder->path() + QStringLiteral("/YE2031.czu");
        m_shown = 0;
        m_failures.clear();
    }

    void cleanup()
    {
        QVERIFY(FolderThread::instance().waitForIdle(10s));
        QCoreApplication::processEvents();
        m_folder.reset();
    }

    void aLateSaveKeepsTheMarksUnsavedAndSavesThemAllWhenTheShareAnswers()
    {
        WriteBytes(m_file, "03:> 8\r\n");
        HolidayYearStore store;
        load(store, kMarch);
        auto share = std::make_unique<StoppedFolder>();
        mark(store, { 3, 8 });
        QVERIFY(!store.SaveHolidays());
        QVERIFY(store.HasUnsavedChanges());
        // A mark made meanwhile waits for the save that is out: no second one is sent.
        mark(store, { 3, 5, 8 });
        QVERIFY(!store.SaveHolidays());
        QVERIFY(store.IsWaitingForFolder());
        QCOMPARE(ReadBytes(m_file), std::string("03:> 8\r\n"));
        // The save that is out, and what changed since it went out, both wait for the share.
        const std::vector<MonthMarksChange> unsaved = store.UnsavedMonthChanges();
        QCOMPARE(unsaved.size(), std::size_t(2));
        QCOMPARE(unsaved[0].Marks.Holidays, Days({ 3, 8 }));
        QCOMPARE(unsaved[1].Read.Holidays, Days({ 3, 8 }));
        QCOMPARE(unsaved[1].Marks.Holidays, Days({ 3, 5, 8 }));

        share->answer();
        QTRY_COMPARE(ReadBytes(m_file), std::string("03:> 3 5 8\r\n"));
        QTRY_VERIFY(!store.IsWaitingForFolder());
        QVERIFY(!store.HasUnsavedChanges());
        QVERIFY(store.UnsavedMonthChanges().empty());
        QCOMPARE(store.Holidays(), Days({ 3, 5, 8 }));
        QVERIFY(m_shown > 0);
        QVERIFY(m_failures.isEmpty());
    }

    void aLateLoadHoldsNoMarksTakesNoneAndWritesNothingUntilItComes()
    {
        WriteBytes(m_file, "03:> 8\r\n04:> 2\r\n");
        HolidayYearStore store;
        load(store, kMarch);
        auto share = std::make_unique<StoppedFolder>();
        load(store, kApril);
        QVERIFY(store.IsLoading());
        QCOMPARE(store.Holidays(), HolidaySet(0));
        QVERIFY(!store.LinesSaveable());
        QVERIFY(!store.SaveHolidays());
        QVERIFY(!store.FollowYearFile());
        share->answer();
        QTRY_VERIFY(!store.IsLoading());
        QCOMPARE(store.Holidays(), Days({ 2 }));
        QVERIFY(store.LinesSaveable());
        QVERIFY(!store.HasUnsavedChanges());
        QCOMPARE(ReadBytes(m_file), std::string("03:> 8\r\n04:> 2\r\n"));
    }

    // A save of the month, or a change of the whole file (a fill), out when the month is left.
    void aMonthLeftWhileItsWriteIsOutGetsItsLaterMarksBackWhenEnteredAgain_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<HolidaySet>("later");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("a save") << false << Days({ 3, 4, 8 }) << QByteArray("03:> 3 8\r\n")
                                << QByteArray("03:> 3 4 8\r\n");
        QTest::newRow("a fill") << true << Days({ 4, 8 }) << QByteArray("filled\r\n03:> 8\r\n")
                                << QByteArray("filled\r\n03:> 4 8\r\n");
    }

    void aMonthLeftWhileItsWriteIsOutGetsItsLaterMarksBackWhenEnteredAgain()
    {
        QFETCH(bool, fill);
        QFETCH(HolidaySet, later);
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, saved);
        WriteBytes(m_file, "03:> 8\r\n");
        HolidayYearStore store;
        load(store, kMarch);
        auto share = std::make_unique<StoppedFolder>();
        if (fill) {
            QVERIFY(!store.ChangeYearFile(
                [](std::vector<std::string> &lines) { lines.insert(lines.begin(), "filled"); },
                kMarch, 31));
        } else {
            mark(store, { 3, 8 });
            QVERIFY(!store.SaveHolidays());
        }
        store.setHolidays(later); // after the write went out
        store.StoreMonthLine(store.LoadedMonth());
        load(store, kApril);
        share->answer();
        QTRY_VERIFY(!store.IsWaitingForFolder());
        QCOMPARE(ReadBytes(m_file), written.toStdString());
        // The marks made since are carried, unsaved, to the next load of March, and saved
        // from there.
        QCOMPARE(store.UnsavedMonthChanges().size(), std::size_t(1));
        load(store, kMarch);
        QCOMPARE(store.Holidays(), later);
        QTRY_COMPARE(ReadBytes(m_file), saved.toStdString());
        QVERIFY(!store.HasUnsavedChanges());
    }

    void aLateSaveErrorGoesToTheHookAndItsMarksStayUnsaved()
    {
        WriteBytes(m_file, "03:> 8\r\n");
        HolidayYearStore store;
        load(store, kMarch);
        store.setLockTimes({ 60000, 100 });
        QLockFile other(m_file + QStringLiteral(".lock"));
        QVERIFY(other.tryLock(0));
        auto share = std::make_unique<StoppedFolder>();
        mark(store, { 3, 8 });
        QVERIFY(!store.SaveHolidays());
        share->answer();
        QTRY_COMPARE(m_failures.size(), 1);
        QVERIFY2(m_failures[0].contains(QStringLiteral("другая копия программы")),
            qPrintable(m_failures[0]));
        QVERIFY(store.HasUnsavedChanges());
        QCOMPARE(ReadBytes(m_file), std::string("03:> 8\r\n"));
        other.unlock();
        QVERIFY(store.SaveHolidays());
        QCOMPARE(ReadBytes(m_file), std::string("03:> 3 8\r\n"));
    }

    void aFailedLateSaveOfAMonthLeftIsCarriedInTheOrderItsMarksWereMade()
    {
        // Marked, sent, then unmarked again before the month was left: the unmark is the
        // clerk's last word, whatever became of the save.
        WriteBytes(m_file, "03:> 8\r\n");
        HolidayYearStore store;
        load(store, kMarch);
        store.setLockTimes({ 60000, 100 });
        auto other = std::make_unique<QLockFile>(m_file + QStringLiteral(".lock"));
        QVERIFY(other->tryLock(0));
        auto share = std::make_unique<StoppedFolder>();
        mark(store, { 3, 8 });
        QVERIFY(!store.SaveHolidays());
        mark(store, { 8 });
        load(store, kApril);
        share->answer();
        QTRY_COMPARE(m_failures.size(), 1);
        QTRY_VERIFY(!store.IsWaitingForFolder());
        other.reset();
        load(store, kMarch);
        QCOMPARE(store.Holidays(), Days({ 8 }));
        QVERIFY(!store.HasUnsavedChanges());
        QVERIFY(store.UnsavedMonthChanges().empty());
    }

    void aFollowIsNeverQueuedBehindAJobThatIsOut()
    {
        WriteBytes(m_file, "03:> 8\r\n");
        HolidayYearStore store;
        load(store, kMarch);
        HolidayYearStore other;
        load(other, kMarch);
        other.setHolidays(Days({ 8, 9 }));
        QVERIFY(other.SaveHolidays());
        auto share = std::make_unique<StoppedFolder>();
        mark(store, { 3, 8 });
        QVERIFY(!store.SaveHolidays());
        QVERIFY(!store.FollowYearFile());
        share->answer();
        QTRY_VERIFY(!store.IsWaitingForFolder());
        // The save brought the other copy's mark along.
        QCOMPARE(store.Holidays(), Days({ 3, 8, 9 }));
        QCOMPARE(ReadBytes(m_file), std::string("03:> 3 8 9\r\n"));
    }

    void aLateFollowOfAMonthLeftShowsNothingOfIt()
    {
        WriteBytes(m_file, "03:> 8\r\n04:> 2\r\n");
        HolidayYearStore store;
        load(store, kMarch);
        auto share = std::make_unique<StoppedFolder>();
        QVERIFY(!store.FollowYearFile());
        load(store, kApril);
        WriteBytes(m_file, "03:> 8 9\r\n04:> 2\r\n");
        share->answer();
        QTRY_VERIFY(!store.IsWaitingForFolder());
        QCOMPARE(store.Holidays(), Days({ 2 }));
        QVERIFY(!store.HasUnsavedChanges());
    }

    void putBackChangesAreUnsavedMarksOfTheirMonth()
    {
        WriteBytes(m_file, "03:> 8 9\r\n");
        HolidayYearStore store;
        load(store, kApril);
        // The year file as the store names it (on Windows with its folder upper-cased).
        MonthMarksChange kept { store.LinesPath(), kYear, kMarch, 31, {}, {} };
        kept.Read.Holidays = Days({ 8 });
        kept.Marks.Holidays = Days({ 3, 8 });
        store.PutBackChange(kept);
        QVERIFY(!store.HasUnsavedChanges()); // April is not its month
        load(store, kMarch);
        // On top of the file as it is now: the other copy's 9th stays.
        QCOMPARE(store.Holidays(), Days({ 3, 8, 9 }));
        QTRY_COMPARE(ReadBytes(m_file), std::string("03:> 3 8 9\r\n"));
    }

private:
    void load(HolidayYearStore &store, std::uint16_t month)
    {
        store.setLateHooks({ [this] { ++m_shown; },
            [this](std::exception_ptr error) {
                try {
                    std::rethrow_exception(error);
                } catch (const std::exception &failure) {
                    m_failures.push_back(QString::fromUtf8(failure.what()));
                }
            } });
        store.setHolidayNameDirDays(m_folder->path());
        store.setLoadedMonth(kYear, month);
        store.LoadHolidays(
            kYear, month, static_cast<std::uint16_t>(QDate(kYear, month, 1).daysInMonth()));
    }

    static void mark(HolidayYearStore &store, std::initializer_list<unsigned> days)
    {
        store.setHolidays(Days(days));
        store.StoreMonthLine(store.LoadedMonth());
    }

    std::unique_ptr<kalvix::testing::ScratchDirectory> m_folder;
    QString m_file;
    int m_shown = 0;
    QStringList m_failures;
};

KALVIX_TEST_MAIN(QCoreApplication, LateYearFileTest)

#include "LateYearFileTest.moc"
