// The year files of the counts read on the data folder's thread: a folder that answers is
// read as it is at every count; one that stops answering (played by StoppedFolder) is
// answered from what this process last read of the file, or else from the built-in
// production calendar, with the folder said not to answer at once; with neither the count
// gets no holidays at all but CalendarNotAnswering; and the read that came late serves the
// counts after it.

#include "HolidayYearReader.h"

#include "FolderThread.h"
#include "ProductionCalendar.h"
#include "QtTestMain.h"
#include "RegularFile.h"
#include "StoppedFolder.h"
#include "TestFileSystem.h"
#include "WorkCalendar.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

using namespace kalvix;
using testing::WriteBytes;
using StoppedFolder = kalvix::testing::StoppedFolderOf<kalvix::FolderThread>;

namespace {

// The January holidays of a year as the reader answers them, as "5 6" (empty for none).
QString januaryHolidays(HolidayYearReader &reader, std::uint16_t year)
{
    const HolidaySet set = reader.MonthMarks(year, 1).Holidays;
    QStringList days;
    for (unsigned day = 1; day <= 31; ++day) {
        if (set & HolidayBit(day))
            days << QString::number(day);
    }
    return days.join(QLatin1Char(' '));
}

QString builtInJanuary(std::uint16_t year)
{
    YearDayMarks marks;
    if (!BuiltInYearMarks(year, marks))
        return QStringLiteral("(not built in)");
    QStringList days;
    for (unsigned day = 1; day <= 31; ++day) {
        if (marks.Months[0].Holidays & HolidayBit(day))
            days << QString::number(day);
    }
    return days.join(QLatin1Char(' '));
}

} // namespace

class YearReaderWaitTest : public QObject
{
    Q_OBJECT

    testing::ScratchDirectory m_scratch;

    QString yearFile(int year) const
    {
        return m_scratch.dir() + QStringLiteral("YE%1.czu").arg(year);
    }
    HolidayYearReader reader() const { return HolidayYearReader(m_scratch.dir(), QString()); }

private slots:
    void init()
    {
        QVERIFY(m_scratch.isValid());
        for (const QString &name : QDir(m_scratch.path()).entryList(QDir::Files))
            QFile::remove(m_scratch.dir() + name);
        ForgetYearFileReads();
        QVERIFY(FolderThread::instance().waitForIdle(std::chrono::seconds(10)));
        QTRY_VERIFY(FolderThread::instance().isAnswering());
    }

    void aFolderThatAnswersIsReadAtEveryCount()
    {
        WriteBytes(yearFile(2031), "01:> 5\r\n");
        HolidayYearReader first = reader();
        QCOMPARE(januaryHolidays(first, 2031), QStringLiteral("5"));
        WriteBytes(yearFile(2031), "01:> 6\r\n");
        HolidayYearReader second = reader();
        QCOMPARE(januaryHolidays(second, 2031), QStringLiteral("6"));
        QVERIFY(!second.AnsweredWithoutTheFolder());
        QVERIFY(FolderThread::instance().isAnswering());
    }

    void aStoppedFolderIsAnsweredFromWhatWasRead_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QByteArray>("before"); // the file at the read before, "-" none
        QTest::addColumn<bool>("readBefore");
        QTest::addColumn<QByteArray>("now"); // the file while the folder does not answer
        QTest::addColumn<QString>("january");
        QTest::addColumn<int>("source");

        const auto file = static_cast<int>(HolidayYearReader::YearSource::File);
        const auto none = static_cast<int>(HolidayYearReader::YearSource::None);
        const auto builtIn = static_cast<int>(HolidayYearReader::YearSource::BuiltIn);
        QTest::newRow("its lines as they were read")
            << 2031 << QByteArray("01:> 5\r\n") << true << QByteArray("01:> 6\r\n") << "5" << file;
        QTest::newRow("no file, as it was read")
            << 2031 << QByteArray("-") << true << QByteArray("01:> 6\r\n") << "" << none;
        QTest::newRow("what was read over the built-in calendar")
            << 2026 << QByteArray("01:> 6\r\n") << true << QByteArray("01:> 7\r\n") << "6" << file;
        QTest::newRow("nothing read: the built-in calendar")
            << 2026 << QByteArray("-") << false << QByteArray("01:> 7\r\n") << builtInJanuary(2026)
            << builtIn;
    }

    void aStoppedFolderIsAnsweredFromWhatWasRead()
    {
        QFETCH(int, year);
        QFETCH(QByteArray, before);
        QFETCH(bool, readBefore);
        QFETCH(QByteArray, now);
        QFETCH(QString, january);
        QFETCH(int, source);
        const auto y = static_cast<std::uint16_t>(year);

        if (before != "-")
            WriteBytes(yearFile(year), before.toStdString());
        if (readBefore) {
            HolidayYearReader earlier = reader();
            earlier.YearLines(y);
            QVERIFY(!earlier.AnsweredWithoutTheFolder());
        }
        WriteBytes(yearFile(year), now.toStdString());

        StoppedFolder stopped;
        HolidayYearReader late = reader();
        QCOMPARE(januaryHolidays(late, y), january);
        QCOMPARE(static_cast<int>(late.SourceOf(y)), source);
        QVERIFY(late.AnsweredWithoutTheFolder());
        // Said at once, not only once the folder has kept a job for two seconds.
        QVERIFY(!FolderThread::instance().isAnswering());

        QVERIFY(stopped.answer());
        QTRY_VERIFY(FolderThread::instance().isAnswering());
    }

    void nothingToStandInGivesNoHolidaysButTheFolderNotAnswering()
    {
        WriteBytes(yearFile(2031), "01:> 5\r\n");
        StoppedFolder stopped;
        for (const bool asCalendar : { false, true }) {
            try {
                if (asCalendar) {
                    WorkCalendar calendar(reader());
                    calendar.IsCalendarKnown(2031);
                } else {
                    HolidayYearReader late = reader();
                    late.YearLines(2031);
                }
                QFAIL("answered without the year's holidays");
            } catch (const CalendarNotAnswering &notAnswering) {
                QCOMPARE(notAnswering.year(), 2031);
                QCOMPARE(QString::fromUtf8(notAnswering.what()),
                    QStringLiteral("Папка данных не отвечает: файл %1 не прочитан.")
                        .arg(DisplayPath(reader().YearFilePath(2031))));
            }
        }
    }

    void theLateReadServesTheCountsAfterIt()
    {
        WriteBytes(yearFile(2031), "01:> 5\r\n");
        {
            StoppedFolder stopped;
            HolidayYearReader late = reader();
            QVERIFY_THROWS_EXCEPTION(CalendarNotAnswering, late.YearLines(2031));
            // The read stays out; it comes when the folder answers.
        }
        WriteBytes(yearFile(2031), "01:> 6\r\n");
        {
            StoppedFolder stopped;
            HolidayYearReader late = reader();
            QCOMPARE(januaryHolidays(late, 2031), QStringLiteral("5"));
        }
        HolidayYearReader fresh = reader();
        QCOMPARE(januaryHolidays(fresh, 2031), QStringLiteral("6"));
        QVERIFY(!fresh.AnsweredWithoutTheFolder());
    }
};

KALVIX_TEST_MAIN(QCoreApplication, YearReaderWaitTest)

#include "YearReaderWaitTest.moc"
