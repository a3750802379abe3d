// Leaves and working days on "Вычисления" over the production calendar, through the real
// widgets: on a fresh data folder every year the built-in calendar knows reads as its fill,
// a leave leaves out holidays proper only, and nothing is written by a count; year files
// filled before transferred days off had a line of their own, or marked by hand, count and
// save as they always did.

#include "CalcPage.h"
#include "Form1.h"
#include "RadioGroup.h"
#include "SpinEdit.h"
#include "TestFileSystem.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTabWidget>

#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// The holidays proper of the built-in data, read here from its CSV file and not through the
// program: every date of kind "holiday". A day off moved by a transfer ("dayoff") is a day
// of a leave like any other.
const QSet<QDate> &BuiltInHolidaysProper()
{
    static const QSet<QDate> holidays = [] {
        QSet<QDate> dates;
        QFile file(QStringLiteral(KALVIX_CALENDAR_DATA));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the built-in calendar's data");
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(',');
            if (fields.size() >= 2 && fields[1].trimmed() == "holiday")
                dates.insert(QDate::fromString(QString::fromLatin1(fields[0]), Qt::ISODate));
        }
        return dates;
    }();
    return holidays;
}

// The last day of a leave of n calendar days from start, holidays proper not counted.
QDate LeaveEnd(QDate day, int n)
{
    for (;;) {
        if (!BuiltInHolidaysProper().contains(day) && --n == 0)
            return day;
        day = day.addDays(1);
    }
}

QString text(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Lines of a year's file as the fill wrote them before transferred days off were listed
// apart: the built-in year without its "~>" lines.
QByteArray FilledBefore(const QByteArray &filled)
{
    QByteArray old;
    for (const QByteArray &line : filled.split('\n')) {
        if (!line.isEmpty() && !line.contains("~>"))
            old += line + '\n';
    }
    return old;
}

const QString kMenuHint = QStringLiteral("Правая кнопка мыши - МЕНЮ.");

} // namespace

class CalcLeaveTest : public QObject
{
    Q_OBJECT

private:
    void start()
    {
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
    }

    // A count on "Вычисления" as the clerk makes it: the mode, the condition with "Без
    // праздников", the fields, then F3; gives the result field.
    QString count(int mode, int condition, const QString &date1, int days, const QString &date2)
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(mode);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(condition);
        control<QCheckBox>(m_form, "CheckBox1")->setChecked(true);
        control<QLineEdit>(m_form, "Edit1")->setText(date1);
        control<TSpinEdit>(m_form, "SpinEdit1")->setValue(days);
        control<QLineEdit>(m_form, "Edit2")->setText(date2);
        if (!ActivateWindow(m_form.get()))
            return QStringLiteral("(window not active)");
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
        return control<QLineEdit>(m_form, "EditRes")->text();
    }
    QString leaveEnd(const QDate &start, int days)
    {
        return count(0, 0, text(start), days, QString());
    }
    QString bottomBar() const { return child<QLabel>(m_form.get(), "Label10")->text(); }

    QByteArray file(const QString &name) const
    {
        QFile year(m_fixture->filePath(name));
        return year.open(QIODevice::ReadOnly) ? year.readAll() : QByteArray();
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile year(m_fixture->filePath(name));
        QVERIFY(year.open(QIODevice::WriteOnly));
        QCOMPARE(year.write(bytes), bytes.size());
    }

    // The holidays page's calendar on a day, and F7 (mark) or F8 (unmark) pressed on it.
    void pressOnDay(const QDate &date, Qt::Key key)
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        auto *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        calendar->setShownDate(date);
        QVERIFY(ActivateWindow(m_form.get()));
        calendar->setFocus();
        QTest::keyClick(calendar, key);
    }

    // The year's file as the menu's fill writes it on a fresh folder.
    QByteArray filledYear(int year)
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(year, 6, 15));
        BoxAnswerer boxes;
        control<QAction>(m_form, "NFillYear")->trigger();
        return file(QStringLiteral("YE%1.czu").arg(year));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
        start();
    }

    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    void leavesOverTheBuiltInYears_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("days");
        for (int year = 2013; year <= 2027; ++year) {
            QTest::addRow("new year %d", year) << QDate(year - 1, 12, 28) << 14;
            QTest::addRow("may %d", year) << QDate(year, 4, 28) << 21;
        }
    }

    // "Все дни" with "Без праздников": the leave's last day, and the days back from it.
    void leavesOverTheBuiltInYears()
    {
        QFETCH(QDate, start);
        QFETCH(int, days);
        const DirectorySnapshot before = SnapshotDirectory(m_fixture->path());
        const QDate end = LeaveEnd(start, days);
        QCOMPARE(leaveEnd(start, days), text(end));
        QCOMPARE(count(1, 0, text(start), 0, text(end)), QString::number(days));
        QCOMPARE(SnapshotDirectory(m_fixture->path()), before);
    }

    void countsOnAFreshFolderWriteNothing()
    {
        const DirectorySnapshot before = SnapshotDirectory(m_fixture->path());
        // "Без суббот и воскресений": 31.12.2026 is a day off, 1-8 January holidays.
        QCOMPARE(
            count(0, 3, QStringLiteral("30.12.2026"), 5, QString()), QStringLiteral("14.01.2027"));
        QCOMPARE(count(1, 3, QStringLiteral("01.01.2019"), 0, QStringLiteral("31.12.2019")),
            QStringLiteral("247"));
        // A leave over 31.12.2026, a day off moved from a Sunday of January: a day of it.
        QCOMPARE(leaveEnd(QDate(2026, 12, 20), 28), QStringLiteral("24.01.2027"));
        QCOMPARE(leaveEnd(QDate(2026, 1, 1), 14), QStringLiteral("22.01.2026"));
        // The six-day week: 22.02.2027, moved from Saturday the 20th, is a working day.
        QCOMPARE(count(1, 1, QStringLiteral("01.02.2027"), 0, QStringLiteral("28.02.2027")),
            QStringLiteral("23"));
        QCOMPARE(bottomBar(), kMenuHint);
        QCOMPARE(SnapshotDirectory(m_fixture->path()), before);
        // The year shown on the holidays page reads as the fill too, and is not written.
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(2026, 1, 15));
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(2026, 2, 15));
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(23));
        QCOMPARE(
            count(0, 0, QStringLiteral("20.12.2026"), 28, QString()), QStringLiteral("24.01.2027"));
        QCOMPARE(SnapshotDirectory(m_fixture->path()), before);
    }

    void yearsWithoutHolidaysAreNamed()
    {
        QCOMPARE(leaveEnd(QDate(2027, 12, 20), 28), QStringLiteral("16.01.2028"));
        QCOMPARE(bottomBar(), UnmarkedYearsNote({ 2028 }));
        QVERIFY(bottomBar().startsWith(QStringLiteral("Праздники 2028 года не отмечены: ")));
        QCOMPARE(count(1, 3, QStringLiteral("01.12.2011"), 0, QStringLiteral("31.01.2013")),
            QStringLiteral("300"));
        QCOMPARE(bottomBar(), UnmarkedYearsNote({ 2011, 2012 }));
        QVERIFY(bottomBar().startsWith(QStringLiteral("Праздники 2011–2012 годов не отмечены")));
        // A count inside known years, or one that counts holidays, says nothing.
        QCOMPARE(leaveEnd(QDate(2026, 5, 1), 1), QStringLiteral("02.05.2026"));
        QCOMPARE(bottomBar(), kMenuHint);
        QCOMPARE(leaveEnd(QDate(2027, 12, 20), 28), QStringLiteral("16.01.2028"));
        QCOMPARE(bottomBar(), UnmarkedYearsNote({ 2028 }));
        control<QCheckBox>(m_form, "CheckBox1")->setChecked(false);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(1);
        QVERIFY(ActivateWindow(m_form.get()));
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
        QCOMPARE(bottomBar(), kMenuHint);
        // A year file, even an empty one, is a year the clerk has seen.
        write(QStringLiteral("YE2028.czu"), QByteArray());
        QCOMPARE(leaveEnd(QDate(2027, 12, 20), 28), QStringLiteral("16.01.2028"));
        QCOMPARE(bottomBar(), kMenuHint);
    }

    // The published case, on a year the clerk filled from the menu.
    void publishedLeaveOf2016OnAFilledYear()
    {
        QVERIFY(file(QStringLiteral("YE2016.czu")).isEmpty());
        const QByteArray filled = filledYear(2016);
        QVERIFY2(filled.contains("05:> 1 2 3 9\r\n"), filled.constData());
        QVERIFY2(filled.contains("05~> 2 3\r\n"), filled.constData());
        QCOMPARE(leaveEnd(QDate(2016, 4, 25), 17), QStringLiteral("13.05.2016"));
    }

    // The first mark in a year without a file writes it whole: a fill with the change on
    // top; the unmark gives back the fill's bytes.
    void firstMarkWritesTheYearAsAFillWould()
    {
        pressOnDay(QDate(2026, 6, 15), Qt::Key_F7);
        const QByteArray marked = file(QStringLiteral("YE2026.czu"));
        QVERIFY2(marked.contains("06:> 12 15\r\n"), marked.constData());
        pressOnDay(QDate(2026, 6, 15), Qt::Key_F8);
        const QByteArray unmarked = file(QStringLiteral("YE2026.czu"));
        // What the menu's fill of 2026 writes on a folder of its own.
        cleanup();
        init();
        QCOMPARE(unmarked, filledYear(2026));
    }

    void oldYearFilesCountAndSaveAsBefore_data()
    {
        QTest::addColumn<bool>("handMarked");
        QTest::newRow("filled before") << false;
        QTest::newRow("marked by hand") << true;
    }

    void oldYearFilesCountAndSaveAsBefore()
    {
        QFETCH(bool, handMarked);
        const QByteArray year2026 = handMarked
            ? QByteArray("01:> 1 2 3 4 5 6 7 8 9\r\n05:> 1 9 11\r\n12:> 31\r\n")
            : FilledBefore(filledYear(2026));
        const QByteArray year2027 = handMarked
            ? QByteArray("01:> 1 2 3 4 5 6 7 8\r\n02:> 22 23\r\n05:> 1 3 9 10\r\n")
            : FilledBefore(filledYear(2027));
        cleanup();
        m_fixture = std::make_unique<WindowFixture>();
        QVERIFY(m_fixture->isValid());
        write(QStringLiteral("YE2026.czu"), year2026);
        write(QStringLiteral("YE2027.czu"), year2027);
        start();
        // Every holiday there is a holiday proper, and the six-day week moves nothing.
        QCOMPARE(leaveEnd(QDate(2026, 12, 20), 28), QStringLiteral("25.01.2027"));
        QCOMPARE(leaveEnd(QDate(2026, 1, 1), 14), QStringLiteral("23.01.2026"));
        QCOMPARE(count(1, 1, QStringLiteral("01.02.2027"), 0, QStringLiteral("28.02.2027")),
            QStringLiteral("22"));
        QCOMPARE(count(1, 1, QStringLiteral("01.05.2027"), 0, QStringLiteral("31.05.2027")),
            QStringLiteral("23"));
        QCOMPARE(
            count(0, 3, QStringLiteral("30.12.2026"), 5, QString()), QStringLiteral("14.01.2027"));
        QCOMPARE(file(QStringLiteral("YE2026.czu")), year2026);
        // A mark and its unmark give the file back byte for byte.
        pressOnDay(QDate(2026, 5, 15), Qt::Key_F7);
        QVERIFY(file(QStringLiteral("YE2026.czu")).contains("05:> 1 9 11 15\r\n"));
        pressOnDay(QDate(2026, 5, 15), Qt::Key_F8);
        QCOMPARE(file(QStringLiteral("YE2026.czu")), year2026);
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(CalcLeaveTest)
#include "CalcLeaveTest.moc"
