// The "Праздники" page and the calculation that leaves out weekends and holidays, through
// the real widgets and with real year files in a program directory of the test's own.

#include "HolidaysPage.h"
#include "About.h"
#include "Application.h"
#include "AuthorDay.h"
#include "DataFolder.h"
#include "FolderThread.h"
#include "Form1.h"
#include "PopupMenu.h"
#include "RadioGroup.h"
#include "RegularFile.h"
#include "SpinEdit.h"
#include "TestFileSystem.h"
#include "WindowTest.h"
#include "zuCalend.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QWindow>

#include <map>
#include <memory>

using namespace kalvix;
using namespace kalvix::testing;

namespace {

// Every year file of a directory with its bytes and modification time.
std::map<QString, std::pair<QByteArray, QDateTime>> yearFiles(const QString &dir)
{
    // The map compares names, bytes and modification times together, so two equal maps mean that
    // no year file appeared, vanished or changed between the two calls. The time is there for a
    // file rewritten with the same bytes, which the bytes alone would not show. A file that cannot
    // be opened is left out of the map.
    std::map<QString, std::pair<QByteArray, QDateTime>> files;
    for (const QFileInfo &info : QDir(dir).entryInfoList({ "YE*" }, QDir::Files)) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            files[info.fileName()] = { file.readAll(), info.lastModified() };
    }
    return files;
}

} // namespace

// Only the private slots are run as tests; the methods in the plain private section are helpers,
// and a slot whose name ends in _data fills the table of the slot without that ending. Qt Test
// builds one object for the whole run, so the members carry over from test to test unless init()
// and cleanup() renew them. Because of Q_OBJECT in a .cpp file, the .moc has to be included after
// the class.
class HolidaysPageTest : public QObject
{
    Q_OBJECT

private:
    // The bytes go out as given, without text mode, so a test decides itself between "\r\n" and
    // "\n". WriteOnly empties a file that is there already. The file is closed when the helper
    // returns, and the program can read the lines from then on. A line such as "01:> 4 5" marks
    // the 4th and the 5th of January.
    void writeYearFile(int year, const QByteArray &lines)
    {
        // The name is joined straight onto m_appDir, which therefore has to end in a separator.
        QFile file(m_appDir + QStringLiteral("YE%1.czu").arg(year));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines);
    }

    // A missing file and an empty one both come back as an empty array, so a test that needs to
    // tell them apart has to list the directory instead, as typingAYearDigitByDigit() does.
    QByteArray yearFile(int year) const
    {
        QFile file(m_appDir + QStringLiteral("YE%1.czu").arg(year));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The window reads the folder as it starts, so a test that wants a year file known from the
    // beginning writes it first. A failed QVERIFY in here leaves only this helper, not the test
    // that called it.
    void startWindow()
    {
        m_form = m_fixture->startWindow();
        QVERIFY(m_form);
    }

    void activate() { QVERIFY(ActivateWindow(m_form.get())); }

    // Mode 0 takes date1 and the count and gives date2, mode 1 takes both dates and gives the
    // count, and mode 2 takes date2 and the count and gives date1. Condition 0 counts all days, 1
    // leaves out Sundays, 2 leaves out Saturdays and 3 leaves out both. All the fields are filled
    // on each call, the unused ones too, so nothing remains from a calculation before it.
    void calculate(int mode, int condition, bool withoutHolidays, const QString &date1,
        const QString &count, const QString &date2)
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(mode);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(condition);
        control<QCheckBox>(m_form, "CheckBox1")->setChecked(withoutHolidays);
        control<QLineEdit>(m_form, "Edit1")->setText(date1);
        control<TSpinEdit>(m_form, "SpinEdit1")->setText(count);
        control<QLineEdit>(m_form, "Edit2")->setText(date2);
        activate();
        QTest::keyClick(control<QLineEdit>(m_form, "Edit1"), Qt::Key_F3);
    }

    // The page is shown before the date is set, since showing it can read the year file again.
    // Setting a date in another month also leaves the month shown so far, and that can write a
    // line for it: in a year that has a file, leaving an unmarked March adds "03:>".
    void showOnCalendar(const QDate &date)
    {
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(date);
    }

    // Focus goes to the calendar for one more reason than the key: a spin edit that keeps the
    // focus would move the calendar when its value changes.
    void pressOnCalendar(Qt::Key key)
    {
        activate();
        control<zuCalendar>(m_form, "zuCalendar1")->setFocus();
        QTest::keyClick(control<zuCalendar>(m_form, "zuCalendar1"), key);
    }

    // The list holds the working days left after the marks, the two counts of weekend days, the
    // marks altogether, and then the marks on weekdays, on Saturdays and on Sundays. February 1999
    // gives 20, 4, 4, 0, 0, 0, 0. Marking Wednesday the 10th makes it 19, 4, 4, 1, 1, 0, 0, while
    // a marked Sunday leaves the 20 alone and adds to the fourth and the last value.
    QStringList statistics() const
    {
        QStringList values;
        for (QLineEdit *edit : { control<QLineEdit>(m_form, "Edit4"),
                 control<QLineEdit>(m_form, "Edit5"), control<QLineEdit>(m_form, "Edit6"),
                 control<QLineEdit>(m_form, "Edit7"), control<QLineEdit>(m_form, "Edit8"),
                 control<QLineEdit>(m_form, "Edit9"), control<QLineEdit>(m_form, "Edit10") })
            values << edit->text();
        return values;
    }

private slots:
    // Qt Test calls this before each test and before each row of a table, so marks and year files
    // of one row never reach the next. Today is Friday, 5 March 1999 for the program; the tests
    // that expect that date right after the start depend on it.
    void init()
    {
        m_fixture = std::make_unique<WindowFixture>(QDate(1999, 3, 5));
        QVERIFY(m_fixture->isValid());
        m_appDir = m_fixture->dataFolder();
        // The calendar reads today's month before it knows its directory: from the current
        // directory, which must not be the build tree.
        QDir::setCurrent(m_appDir);
    }

    // The window goes first, while the fixture that owns its folder still exists. This also runs
    // after a test that failed half way or has already closed its window, and resetting an empty
    // pointer does nothing.
    void cleanup()
    {
        m_form.reset();
        m_fixture.reset();
    }

    // One table serves the three modes. A column that the mode does not read is left empty, and
    // "result" is what EditRes shows: a date in modes 0 and 2, a number in mode 1. The first
    // column holds the bytes of the 1999 year file; when it is empty, no file is written.
    void walks_data()
    {
        QTest::addColumn<QByteArray>("holidays1999");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("withoutHolidays");
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("date2");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("wantCount");

        const QByteArray none;
        // The start date is itself the first day counted when it qualifies: 4, 5, 6, 7 and 8
        // January make five, so the result is the 8th and not the 9th.
        QTest::newRow("0: five working days from Monday") << none << 0 << 3 << true << "04.01.1999"
                                                          << "5"
                                                          << ""
                                                          << "08.01.1999"
                                                          << "5";
        // After the 8th the walk passes Saturday the 9th and Sunday the 10th without counting
        // them, and the sixth day is Monday the 11th.
        QTest::newRow("0: the sixth is next Monday") << none << 0 << 3 << true << "04.01.1999"
                                                     << "6"
                                                     << ""
                                                     << "11.01.1999"
                                                     << "6";
        // With a count of 0 nothing is walked, so the start comes back even though 3 January is a
        // Sunday and condition 1 leaves Sundays out. The next row shows the difference: a count of
        // 1 has to find a day that counts.
        QTest::newRow("0: zero keeps a Sunday that does not count")
            << none << 0 << 1 << false << "03.01.1999"
            << "0"
            << ""
            << "03.01.1999"
            << "0";
        QTest::newRow("0: one from a Sunday is Monday") << none << 0 << 1 << false << "03.01.1999"
                                                        << "1"
                                                        << ""
                                                        << "04.01.1999"
                                                        << "1";
        // The 4th and 5th are both marked, so the first day that counts is Wednesday the 6th. A
        // marked start is skipped just as a weekend start is.
        QTest::newRow("0: from a holiday, the next day that counts")
            << QByteArray("01:> 4 5\r\n") << 0 << 3 << true << "04.01.1999"
            << "1"
            << ""
            << "06.01.1999"
            << "1";
        // Condition 0 counts weekends, and only the mark takes a day out: 1, 3 and 4 January are
        // the three days, with the marked 2nd passed over.
        QTest::newRow("0: all days without holidays")
            << QByteArray("01:> 2\r\n") << 0 << 0 << true << "01.01.1999"
            << "3"
            << ""
            << "04.01.1999"
            << "3";
        // The mark on the 5th has no effect while the check box is off, so the result is the same
        // 8th as with no file at all.
        QTest::newRow("0: holidays counted when not left out")
            << QByteArray("01:> 5\r\n") << 0 << 3 << false << "04.01.1999"
            << "5"
            << ""
            << "08.01.1999"
            << "5";
        // The corrected 0 is written back into the count field, and from there the row behaves as
        // the zero row does: the result is the start date.
        QTest::newRow("0: negative count becomes 0") << none << 0 << 3 << true << "04.01.1999"
                                                     << "-3"
                                                     << ""
                                                     << "04.01.1999"
                                                     << "0";
        // A mark on a day that the condition already leaves out must not be taken off a second
        // time. From the 4th to the 11th there are 5 + 1 working days, and the marked Saturday the
        // 9th keeps it at 6, not 5.
        QTest::newRow("1: Monday to Monday with a marked Saturday")
            << QByteArray("01:> 9\r\n") << 1 << 3 << true << "04.01.1999"
            << ""
            << "11.01.1999"
            << "6"
            << "6";
        // This is the same rule at its lowest: neither day counts and both are marked. Taking the
        // marks off blindly would give -2.
        QTest::newRow("1: a marked weekend gives 0")
            << QByteArray("01:> 9 10\r\n") << 1 << 3 << true << "09.01.1999"
            << ""
            << "10.01.1999"
            << "0"
            << "0";
        // Six working days less the marked Wednesday the 6th make 5. The marked Saturday the 9th
        // in the same file changes nothing.
        QTest::newRow("1: a marked working day in the week is taken off")
            << QByteArray("01:> 6 9\r\n") << 1 << 3 << true << "04.01.1999"
            << ""
            << "11.01.1999"
            << "5"
            << "5";
        // This row and the next two show that a mark counts off according to the condition. Here
        // only Saturdays are left out: seven days less the 9th make 6, and the marked Sunday the
        // 10th is one of those, which leaves 5.
        QTest::newRow("1: a marked Sunday counts off where Sundays count")
            << QByteArray("01:> 10\r\n") << 1 << 2 << true << "04.01.1999"
            << ""
            << "10.01.1999"
            << "5"
            << "5";
        // Sundays are left out already, so seven days less the 10th make 6 and the mark on that
        // same day takes off nothing more.
        QTest::newRow("1: a marked Sunday is no day where Sundays do not count")
            << QByteArray("01:> 10\r\n") << 1 << 1 << true << "04.01.1999"
            << ""
            << "10.01.1999"
            << "6"
            << "6";
        // Sunday the 10th goes by the condition and Saturday the 9th by its mark, which leaves 5
        // of the seven days.
        QTest::newRow("1: a marked Saturday counts off where Saturdays count")
            << QByteArray("01:> 9\r\n") << 1 << 1 << true << "04.01.1999"
            << ""
            << "10.01.1999"
            << "5"
            << "5";
        // Both ends of the range belong to it, so equal dates give 1 on a day that counts, and 0
        // on one that does not, as in the two rows after this.
        QTest::newRow("1: the same working day is 1") << none << 1 << 3 << true << "04.01.1999"
                                                      << ""
                                                      << "04.01.1999"
                                                      << "1"
                                                      << "1";
        QTest::newRow("1: the same Saturday is 0") << none << 1 << 3 << true << "09.01.1999"
                                                   << ""
                                                   << "09.01.1999"
                                                   << "0"
                                                   << "0";
        QTest::newRow("1: the same marked Saturday is 0")
            << QByteArray("01:> 9\r\n") << 1 << 3 << true << "09.01.1999"
            << ""
            << "09.01.1999"
            << "0"
            << "0";
        QTest::newRow("1: without Sundays over a week") << none << 1 << 1 << false << "04.01.1999"
                                                        << ""
                                                        << "10.01.1999"
                                                        << "6"
                                                        << "6";
        QTest::newRow("1: without Saturdays over a week") << none << 1 << 2 << false << "04.01.1999"
                                                          << ""
                                                          << "10.01.1999"
                                                          << "6"
                                                          << "6";
        // All 31 days count except the three marked ones, 31 - 3 = 28. The marked 2nd and 3rd are
        // a weekend, which under condition 0 counts like other days.
        QTest::newRow("1: all days less holidays")
            << QByteArray("01:> 1 2 3\r\n") << 1 << 0 << true << "01.01.1999"
            << ""
            << "31.01.1999"
            << "28"
            << "28";
        // The walk back counts its start in the same way: 8, 7, 6, 5 and 4 January. It is the
        // mirror of the first row, with the two dates exchanged.
        QTest::newRow("2: back from Friday to Monday") << none << 2 << 3 << true << ""
                                                       << "5"
                                                       << "08.01.1999"
                                                       << "04.01.1999"
                                                       << "5";
        // With the 7th marked, the days counted are 8, 6, 5 and 4. The fifth is then looked for
        // beyond Sunday the 3rd and Saturday the 2nd, and is Friday the 1st.
        QTest::newRow("2: back over a holiday") << QByteArray("01:> 7\r\n") << 2 << 3 << true << ""
                                                << "5"
                                                << "08.01.1999"
                                                << "01.01.1999"
                                                << "5";
    }

    // The year file has to be there before the window starts. The box answerer is set up before it
    // as well, so that a message box from the start would be seen too, and the check for no boxes
    // covers start and calculation together.
    void walks()
    {
        QFETCH(QByteArray, holidays1999);
        if (!holidays1999.isEmpty())
            writeYearFile(1999, holidays1999);
        BoxAnswerer boxes;
        startWindow();
        QFETCH(int, mode);
        QFETCH(int, condition);
        QFETCH(bool, withoutHolidays);
        QFETCH(QString, date1);
        QFETCH(QString, count);
        QFETCH(QString, date2);
        // Taken after the start and just before the calculation, so that only what the calculation
        // does to the folder can make a difference.
        const auto filesBefore = yearFiles(m_appDir);
        calculate(mode, condition, withoutHolidays, date1, count, date2);
        QTEST(control<QLineEdit>(m_form, "EditRes")->text(), "result");
        QTEST(control<TSpinEdit>(m_form, "SpinEdit1")->text(), "wantCount");
        // The date found is also written into the date field that the mode left open: Edit2 in
        // mode 0 and Edit1 in mode 2. Mode 1 has no open date, and its answer goes into the count
        // field, which is checked above for each mode.
        if (mode == 0)
            QTEST(control<QLineEdit>(m_form, "Edit2")->text(), "result");
        if (mode == 2)
            QTEST(control<QLineEdit>(m_form, "Edit1")->text(), "result");
        QVERIFY(boxes.boxes().empty());
        // The walk puts the calendar back and writes no year file.
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(1999, 3, 5));
        // Saving may be suspended only while a calculation runs. Left suspended, it would keep
        // later marks from reaching the year file.
        QVERIFY(!control<zuCalendar>(m_form, "zuCalendar1")->SaveSuspended());
        QVERIFY(yearFiles(m_appDir) == filesBefore);
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text(), QStringLiteral("5, Март, 1999"));
    }

    // The working days of a month counted by mode 1 are what the page's statistics show,
    // and what the walk of mode 0 steps over: January 2026 with its official holidays.
    void rangeCountAgreesWithTheStatisticsAndTheWalk()
    {
        // January 2026 begins on a Thursday and has 22 weekdays. Of the nine marks, the 3rd and
        // 4th are a weekend, so seven weekdays go and 15 remain.
        writeYearFile(2026, "01:> 1 2 3 4 5 6 7 8 9\r\n");
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(2026, 1, 15));
        QCOMPARE(control<QLineEdit>(m_form, "Edit4")->text(), QStringLiteral("15"));
        calculate(1, 3, true, "01.01.2026", "", "31.01.2026");
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("15"));
        // The walk must use up the same 15 days: 12 to 16, 19 to 23 and 26 to 30 January. The 15th
        // is therefore Friday the 30th, and asking for 16 passes the weekend into February and
        // stops on Monday the 2nd.
        calculate(0, 3, true, "01.01.2026", "15", "");
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("30.01.2026"));
        calculate(0, 3, true, "01.01.2026", "16", "");
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("02.02.2026"));
        QVERIFY(boxes.boxes().empty());
    }

    // The range of seven days has one mark in each year, 31 December and 1 January, so 5 is right
    // only if both files were read. Reading just one of them would give 6.
    void rangeAcrossYearEndReadsBothFiles()
    {
        writeYearFile(1998, "12:> 31\r\n");
        writeYearFile(1999, "01:> 1\r\n");
        BoxAnswerer boxes;
        startWindow();
        calculate(1, 0, true, "28.12.1998", "", "03.01.1999");
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("5"));
        calculate(1, 0, true, "28.12.1998", "", "03.01.2000"); // no file for 2000
        // From 3 January 1999 to 3 January 2000 there are 365 more days, which makes 372 less the
        // same two marks, 370. A year without a file counts as one without holidays and raises no
        // box.
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QString::number(7 + 365 - 2));
        QVERIFY(boxes.boxes().empty());
    }

    // Each calculation here fails on its input and shows exactly one box, so the boxes can be
    // checked by index at the end. A date that cannot be worked out is shown as "?", and a count
    // as 0.
    void messagesOfTheHolidayCalculation()
    {
        BoxAnswerer boxes;
        startWindow();
        // Mode 2 reads only date2, so the message is about "abc"; the equally bad "x" in date1
        // raises none and is simply overwritten by the "?" of the result.
        calculate(2, 3, true, "x", "5", "abc");
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("?"));
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("?"));
        // The text is quoted in the message as typed, with its leading space, which is why the
        // expected box has a space after the equals sign.
        calculate(0, 1, true, " 1.1.99", "5", "");
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("?"));
        // Dates in the wrong order are an error and not a negative count. The 9 typed before is
        // replaced by 0, so no old number stands beside the message.
        calculate(1, 1, true, "05.01.1999", "9", "04.01.1999");
        QCOMPARE(control<TSpinEdit>(m_form, "SpinEdit1")->text(), QStringLiteral("0"));
        QCOMPARE(boxes.boxes().size(), std::size_t(3));
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Бестолочь. \"Дата2\"=abc НЕ корректна !"));
        QCOMPARE(
            boxes.boxes()[1].text, QStringLiteral("Бестолочь. \"Дата1\"= 1.1.99 НЕ корректна !"));
        QCOMPARE(boxes.boxes()[2].text,
            QStringLiteral("Бестолочь. \"Дата2\" меньше, чем \"Дата1\"  !!!"));
        for (const ShownBox &box : boxes.boxes())
            QCOMPARE(box.caption, QStringLiteral("Error"));
    }

    // Ten working days from 30 December 9999 lead beyond 31 December, and the date after that
    // cannot be encoded. What is tested is mostly the way out: one box, "?" in both fields, and
    // the calendar, the saving and the mouse cursor as they were before.
    void walkPastTheLastYearReportsTheError()
    {
        BoxAnswerer boxes;
        startWindow();
        calculate(0, 3, true, "30.12.9999", "10", "");
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("?"));
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("?"));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("Invalid argument to date encode"));
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(1999, 3, 5));
        QVERIFY(!control<zuCalendar>(m_form, "zuCalendar1")->SaveSuspended());
        // An override cursor left on the stack would stay over the whole application after the
        // error.
        QVERIFY(!QApplication::overrideCursor());
        // The program goes on: the next calculation by the same key works.
        calculate(0, 3, true, "04.01.1999", "5", "");
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("08.01.1999"));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

    // February 1999 has exactly four weeks, so its 20 weekdays and 4 of each weekend day are easy
    // to check by hand. The step from 5 March 1999 to 5 March 2000 keeps day and month, so the
    // header and the weekday label must follow a change of year alone.
    void headerAndStatistics()
    {
        BoxAnswerer boxes;
        startWindow();
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text(), QStringLiteral("5, Март, 1999"));
        QCOMPARE(control<QLabel>(m_form, "Label11")->text(), QStringLiteral("пятница"));
        showOnCalendar(QDate(1999, 2, 10));
        QCOMPARE(statistics(), (QStringList { "20", "4", "4", "0", "0", "0", "0" }));
        showOnCalendar(QDate(2000, 3, 5));
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text(), QStringLiteral("5, Март, 2000"));
        QCOMPARE(control<QLabel>(m_form, "Label11")->text(), QStringLiteral("воскресенье"));
    }

    // Both keys save at once: the file is read right after the key, with no change of month or
    // closing in between.
    void markAndUnmarkWithF7AndF8()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(1999, 2, 10)); // a Wednesday
        pressOnCalendar(Qt::Key_F7);
        QCOMPARE(statistics(), (QStringList { "19", "4", "4", "1", "1", "0", "0" }));
        // March, left without marks in a year without a file, wrote nothing.
        QCOMPARE(yearFile(1999), QByteArray("02:> 10\r\n"));
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(1999, 2, 13)); // a Saturday
        pressOnCalendar(Qt::Key_F7);
        // The marked Saturday raises the marks to 2 and the Saturday marks to 1, but the working
        // days stay 19, since a Saturday was not among them.
        QCOMPARE(statistics(), (QStringList { "19", "4", "4", "2", "1", "1", "0" }));
        pressOnCalendar(Qt::Key_F7); // already marked: saved and refreshed all the same
        QCOMPARE(statistics(), (QStringList { "19", "4", "4", "2", "1", "1", "0" }));
        pressOnCalendar(Qt::Key_F8);
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(1999, 2, 10));
        pressOnCalendar(Qt::Key_F8);
        QCOMPARE(statistics(), (QStringList { "20", "4", "4", "0", "0", "0", "0" }));
        // Taking away the last mark keeps the file and the month's line, now without days.
        QCOMPARE(yearFile(1999), QByteArray("02:>\r\n"));
        QVERIFY(boxes.boxes().empty());
    }

    // A right-click on a day selects it first, as a left click does, so that the menu's
    // "Праздник" marks the day under the mouse; outside the days it only opens the menu.
    void rightClickSelectsTheDayUnderTheMouse()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(1999, 2, 10));
        activate();
        zuCalendar *calendar = control<zuCalendar>(m_form, "zuCalendar1");
        QMenu *menu = control<TPopupMenu>(m_form, "PopupMenu3");
        // Through the window, as the platform delivers it: the press, then the menu.
        const auto rightClickAt = [&](const QPoint &inCalendar) {
            // The click goes to the native window and not to the calendar widget, so the point has
            // to be translated from calendar to window coordinates. Sent straight to the widget,
            // it would bypass the delivery that this test is about.
            QTest::mouseClick(m_form->windowHandle(), Qt::RightButton, {},
                calendar->mapTo(m_form.get(), inCalendar));
            QTRY_VERIFY(menu->isVisible());
        };
        int col = 0, row = 0;
        QVERIFY(calendar->CellOfDay(21, col, row));
        rightClickAt(calendar->CellRect(col, row).center());
        // The selection has to be made by the time the menu is visible, because the menu item
        // marks the selected day. Otherwise "Праздник" would mark the 10th, which was selected
        // before the click.
        QCOMPARE(calendar->Day(), 21);
        QCOMPARE(control<TSpinEdit>(m_form, "SEDay")->Value(), 21);
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text(), QStringLiteral("21, Февраль, 1999"));
        QTest::mouseClick(menu, Qt::LeftButton, {},
            menu->actionGeometry(control<QAction>(m_form, "N2")).center());
        QTRY_VERIFY(!menu->isVisible());
        QTRY_VERIFY(calendar->IsHoliday(21)); // a chosen item runs once its menu has closed
        QVERIFY(!calendar->IsHoliday(10));
        QCOMPARE(yearFile(1999), QByteArray("02:> 21\r\n"));
        // The 21st is a Sunday, so the working days stay 20 and the mark appears in the total and
        // in the Sunday count.
        QCOMPARE(statistics(), (QStringList { "20", "4", "4", "1", "0", "0", "1" }));

        // The weekday header and an empty cell select nothing.
        calendar->setDay(3);
        // Row 0 of the grid holds the weekday names. The 3rd was selected just before, so a wrong
        // selection would show as another day.
        rightClickAt(calendar->CellRect(3, 0).center());
        QCOMPARE(calendar->Day(), 3);
        menu->close();
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(calendar->CellOfDay(28, col, row));
        // Row 6 is the sixth row of days. The 28 days of February 1999 never reach that far,
        // whichever weekday the rows start with, so the cell is empty.
        rightClickAt(calendar->CellRect(6, 6).center());
        QCOMPARE(calendar->Day(), 3);
        menu->close();
        QVERIFY(boxes.boxes().empty());
    }

#ifdef Q_OS_UNIX
    // Saves that fail: a file-size limit of 0 bytes keeps every write off the disk (POSIX).
    // In a folder nothing can be written to, the month changes all the same while nothing
    // of the month left is unsaved: the error is shown, the spin edits, the header and the
    // statistics show the month entered.
    void monthChangeGoesOnWhenItsSaveFailsAndNothingIsUnsaved()
    {
        // March has a mark that is already in the file, so leaving the month tries to save but has
        // nothing to lose. April has one of its own, which proves that the statistics really are
        // those of the month entered.
        writeYearFile(1999, "03:> 8\r\n04:> 30\r\n");
        BoxAnswerer boxes;
        startWindow();
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        activate();
        {
            // The limit holds only to the end of this block. The key that needs the failing disk
            // is pressed inside it, and the checks come after normal writing is back.
            const FileSizeLimit nothingWritten(0);
            control<TSpinEdit>(m_form, "SEMonth")->setFocus();
            QTest::keyClick(control<TSpinEdit>(m_form, "SEMonth"), Qt::Key_Up);
        }
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].text,
            QStringLiteral("Cannot create file ") + m_appDir + QStringLiteral("YE1999.czu"));
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(1999, 4, 1));
        QCOMPARE(control<TSpinEdit>(m_form, "SEDay")->Value(), 1);
        QCOMPARE(control<TSpinEdit>(m_form, "SEMonth")->Value(), 4);
        QCOMPARE(control<TSpinEdit>(m_form, "SEYear")->Value(), 1999);
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text(), QStringLiteral("1, Апрель, 1999"));
        // April 1999 has 22 weekdays, and the marked 30th is a Friday, so 21 working days remain
        // and the mark is counted as a weekday one.
        QCOMPARE(statistics(), (QStringList { "21", "4", "4", "1", "1", "0", "0" }));
        // The failed save must leave the old file whole, neither emptied nor cut short.
        QCOMPARE(yearFile(1999), QByteArray("03:> 8\r\n04:> 30\r\n"));
    }

    // With a mark the file lacks, the change is refused, and the spin edits go back to the
    // month still shown, so that the next F7 marks the day they show.
    void refusedMonthChangeLeavesTheSpinEditsOnTheShownMonth()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(1999, 12, 20));
        activate();
        {
            const FileSizeLimit nothingWritten(0);
            // Marking through the calendar itself, not with F7, changes the month without saving
            // it. That makes the unsaved mark that the change of month then cannot write.
            QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->MarkDayHoliday()); // in memory only
            control<TSpinEdit>(m_form, "SEMonth")->setFocus();
            QTest::keyClick(control<TSpinEdit>(m_form, "SEMonth"), Qt::Key_Down);
            // The second key shows that the spin edit really went back to 12. Each of the two
            // presses tries to leave December, fails and shows its own box.
            QTest::keyClick(control<TSpinEdit>(m_form, "SEMonth"), Qt::Key_Down);
        }
        QCOMPARE(boxes.boxes().size(), std::size_t(2));
        for (const ShownBox &box : boxes.boxes())
            QVERIFY2(
                box.text.startsWith(QStringLiteral("Cannot create file ")), qPrintable(box.text));
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->Month(), 12);
        QCOMPARE(control<TSpinEdit>(m_form, "SEMonth")->Value(), 12);
        QCOMPARE(control<TSpinEdit>(m_form, "SEYear")->Value(), 1999);
        QCOMPARE(control<TSpinEdit>(m_form, "SEDay")->Value(),
            control<zuCalendar>(m_form, "zuCalendar1")->Day());
        // Only the part after the first comma, the month and the year, is compared with fixed
        // text. The day is checked above against the calendar's own.
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text().section(QLatin1Char(','), 1),
            QStringLiteral(" Декабрь, 1999"));
        QVERIFY(
            control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(20)); // the unsaved mark is kept
        // Once the folder can be written again, the mark is saved with the change of month.
        QTest::keyClick(control<TSpinEdit>(m_form, "SEMonth"), Qt::Key_Down);
        // The spin edit still has the focus and stands on 12, so one press down goes to November,
        // and leaving December writes the mark that was kept.
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->Month(), 11);
        QVERIFY(yearFile(1999).contains("12:> 20"));
    }

    // F7 and F8 whose save fails: after the error box the mark is taken back, so that the
    // grid, the statistics and the year file agree.
    void markWhoseSaveFailsIsTakenBack()
    {
        writeYearFile(1999, "02:> 11\r\n");
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(1999, 2, 10)); // a Wednesday
        const QStringList before = statistics();
        QCOMPARE(before, (QStringList { "19", "4", "4", "1", "1", "0", "0" }));
        const QByteArray fileBefore = yearFile(1999);
        // The start shows March, and going from there to February wrote the empty "03:>" line,
        // since 1999 has a file. The comparison below is therefore made with this text and not
        // with the line written at the top.
        QCOMPARE(fileBefore, QByteArray("02:> 11\r\n03:>\r\n"));
        {
            const FileSizeLimit nothingWritten(0);
            pressOnCalendar(Qt::Key_F7);
            QCOMPARE(boxes.boxes().size(), std::size_t(1));
            QVERIFY(!control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(10));
            QCOMPARE(statistics(), before);
            // Moving within February leaves no month, so nothing is saved here. The 11th is the
            // day marked in the file: F8 on it fails in the same way, and the mark has to come
            // back instead of going.
            control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(1999, 2, 11));
            pressOnCalendar(Qt::Key_F8);
            QCOMPARE(boxes.boxes().size(), std::size_t(2));
            QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(11));
            QCOMPARE(statistics(), before);
        }
        // With both changes taken back, nothing may be left for a later save to write, or a mark
        // the user saw disappear would turn up in the file.
        QVERIFY(!control<zuCalendar>(m_form, "zuCalendar1")->Store().HasUnsavedChanges());
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QVERIFY(boxes.boxes()[0].text.startsWith(QStringLiteral("Cannot create file ")));
        QCOMPARE(yearFile(1999), fileBefore);
        // Written again once the disk takes it.
        pressOnCalendar(Qt::Key_F8);
        // The calendar still stands on the 11th, so the key now removes that mark and both months
        // keep an empty line.
        QCOMPARE(yearFile(1999), QByteArray("02:>\r\n03:>\r\n"));
    }
#endif

    void f2ShowsToday()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(2003, 7, 20));
        pressOnCalendar(Qt::Key_F2);
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(1999, 3, 5));
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text(), QStringLiteral("5, Март, 1999"));
    }

    // Here the change runs from the calendar to the spin edits, whereas
    // spinArrowsMoveTheCalendar() tests the other direction. The three values must follow although
    // none of them has the focus.
    void clickOnADayMovesTheSpinEdits()
    {
        BoxAnswerer boxes;
        startWindow();
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        activate();
        int col = 0;
        int row = 0;
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->CellOfDay(15, col, row));
        QTest::mouseClick(control<zuCalendar>(m_form, "zuCalendar1"), Qt::LeftButton, {},
            control<zuCalendar>(m_form, "zuCalendar1")->CellRect(col, row).center());
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->Day(), 15);
        QCOMPARE(control<TSpinEdit>(m_form, "SEDay")->Value(), 15);
        QCOMPARE(control<TSpinEdit>(m_form, "SEMonth")->Value(), 3);
        QCOMPARE(control<TSpinEdit>(m_form, "SEYear")->Value(), 1999);
        QCOMPARE(control<QLineEdit>(m_form, "Edit3")->text(), QStringLiteral("15, Март, 1999"));
    }

    void spinArrowsMoveTheCalendar()
    {
        BoxAnswerer boxes;
        startWindow();
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        activate();
        // The focus is put on the calendar before its date is set, since a focused spin edit
        // counts as the user's own input and would move the calendar in turn.
        control<zuCalendar>(m_form, "zuCalendar1")->setFocus();
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(1999, 1, 31));
        QCOMPARE(control<TSpinEdit>(m_form, "SEDay")->Value(), 31);
        control<TSpinEdit>(m_form, "SEMonth")->setFocus();
        QTest::keyClick(control<TSpinEdit>(m_form, "SEMonth"), Qt::Key_Up);
        // A change of month or year goes to the 1st and does not keep the day, so 31 January never
        // becomes an impossible 31 February. The year step below does the same: 29 February 2000
        // becomes 1 February 2001.
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(1999, 2, 1));
        QCOMPARE(control<TSpinEdit>(m_form, "SEDay")->Value(), 1);

        control<zuCalendar>(m_form, "zuCalendar1")->setFocus();
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(2000, 2, 29));
        control<TSpinEdit>(m_form, "SEYear")->setFocus();
        QTest::keyClick(control<TSpinEdit>(m_form, "SEYear"), Qt::Key_Up);
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2001, 2, 1));

        control<TSpinEdit>(m_form, "SEDay")->setFocus();
        QTest::keyClick(control<TSpinEdit>(m_form, "SEDay"), Qt::Key_Up);
        // The day arrow, in contrast, keeps the month and year and moves by a single day.
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2001, 2, 2));
        // Unfocused spin edits do not move the calendar.
        control<zuCalendar>(m_form, "zuCalendar1")->setFocus();
        control<TSpinEdit>(m_form, "SEDay")->setValue(9);
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2001, 2, 2));
    }

    // The calendar follows each digit, so typing 2005 passes through the years 2, 20 and 200. None
    // of these stops may leave a year file behind, or one would appear for each half-typed year.
    void typingAYearDigitByDigit()
    {
        BoxAnswerer boxes;
        startWindow();
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        activate();
        QList<int> years;
        connect(control<zuCalendar>(m_form, "zuCalendar1"), &zuCalendar::OnChange, this,
            [&] { years << control<zuCalendar>(m_form, "zuCalendar1")->Year(); });
        control<TSpinEdit>(m_form, "SEYear")->setFocus();
        // Ctrl+A selects the old number, so the first digit replaces it and is not added to it.
        QTest::keyClick(control<TSpinEdit>(m_form, "SEYear"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control<TSpinEdit>(m_form, "SEYear"), "2005");
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2005, 3, 1));
        QVERIFY(years.contains(2) && years.contains(20) && years.contains(200));
        // The months left had no marks and their years no files: no year file was made.
        QCOMPARE(QDir(m_appDir).entryList({ QStringLiteral("YE*") }, QDir::Files), QStringList());
        // A year that has a file gets the month left written into it, as before.
        writeYearFile(2019, "01:> 1\r\n");
        QTest::keyClick(control<TSpinEdit>(m_form, "SEYear"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control<TSpinEdit>(m_form, "SEYear"), "2019");
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2019, 3, 1));
        QTest::keyClick(control<TSpinEdit>(m_form, "SEYear"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control<TSpinEdit>(m_form, "SEYear"), "2005");
        QCOMPARE(QDir(m_appDir).entryList({ QStringLiteral("YE*") }, QDir::Files),
            QStringList { QStringLiteral("YE2019.czu") });
        // March 2019 was shown and then left, and the year has a file, so its empty line is added
        // after the January one, which stays as it was.
        QCOMPARE(yearFile(2019), QByteArray("01:> 1\r\n03:>\r\n"));

        control<TSpinEdit>(m_form, "SEDay")->setFocus();
        QTest::keyClick(control<TSpinEdit>(m_form, "SEDay"), Qt::Key_A, Qt::ControlModifier);
        // Each digit is taken by itself: 4 is a day of March and is shown, while 45 is none and
        // changes nothing. The 0 typed next is refused in the same way, so the calendar stays on
        // the 4th.
        QTest::keyClicks(control<TSpinEdit>(m_form, "SEDay"), "45"); // 4 is shown, 45 is ignored
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->Day(), 4);
        QTest::keyClick(control<TSpinEdit>(m_form, "SEDay"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control<TSpinEdit>(m_form, "SEDay"), "0");
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->Day(), 4);
    }

    void calculationOverTheAuthorsDayLeavesThePageAlone()
    {
        // The calculation counts on the work calendar, not on the page's calendar: no month
        // it counts over is shown, so none greets, and the calendar and its spin edits keep
        // the shown date.
        BoxAnswerer boxes;
        startWindow();
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        activate();
        control<zuCalendar>(m_form, "zuCalendar1")->setFocus();
        control<QCheckBox>(m_form, "CheckBox1")->setChecked(true);
        control<TRadioGroup>(m_form, "RadioGroup1")->setItemIndex(0);
        control<TRadioGroup>(m_form, "RadioGroup2")->setItemIndex(3);
        const QDate start(2001, AuthorDayMonth, AuthorDayDay);
        control<QLineEdit>(m_form, "Edit1")->setText(start.toString("dd.MM.yyyy"));
        control<TSpinEdit>(m_form, "SpinEdit1")->setValue(40);
        int counted = 0;
        QDate expected = start;
        // The expected date is worked out without the program: dayOfWeek() runs from 1 for Monday
        // to 7 for Sunday, and no year file exists, so only weekends are skipped. The break comes
        // before the next step, which leaves the date on the 40th working day. From a Monday, for
        // example, that is the Friday 53 days later.
        for (;; expected = expected.addDays(1))
            if (expected.dayOfWeek() <= 5 && ++counted == 40)
                break;
        // The key is pressed on the calendar's own page, so the calculation runs while the
        // calendar is visible, where a change of its month would be noticed.
        QTest::keyClick(control<zuCalendar>(m_form, "zuCalendar1"), Qt::Key_F3);
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), expected.toString("dd.MM.yyyy"));
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(1999, 3, 5));
        QCOMPARE(control<TSpinEdit>(m_form, "SEDay")->Value(), 5);
        QCOMPARE(control<TSpinEdit>(m_form, "SEMonth")->Value(), 3);
        QCOMPARE(control<TSpinEdit>(m_form, "SEYear")->Value(), 1999);
    }

    // The year field holds 1900 to 2100, but the calendar goes further. For 1850 and 2300 the
    // field shows its nearest limit, and writing that limit must not pull the calendar back to it.
    void spinEditsWrittenInRangeAndIgnoredWhileInactive()
    {
        BoxAnswerer boxes;
        startWindow();
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        activate();
        control<zuCalendar>(m_form, "zuCalendar1")->setFocus();
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(1850, 6, 7));
        QCOMPARE(control<TSpinEdit>(m_form, "SEYear")->Value(), 1900);
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(2300, 6, 7));
        QCOMPARE(control<TSpinEdit>(m_form, "SEYear")->Value(), 2100);

        m_form->holidaysPage().setSpinEditsActive(false);
        control<TSpinEdit>(m_form, "SEMonth")->setFocus();
        // The field itself still goes from 6 to 7 while the page ignores it. That is why the same
        // key further down, once the page listens again, arrives at 8.
        QTest::keyClick(control<TSpinEdit>(m_form, "SEMonth"), Qt::Key_Up);
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2300, 6, 7));
        m_form->holidaysPage().setSpinEditsActive(true);
        QTest::keyClick(control<TSpinEdit>(m_form, "SEMonth"), Qt::Key_Up);
        // Only the month is taken from the edit. The year stays 2300 although the year field shows
        // 2100, so the calendar's own year is the one that counts here.
        QCOMPARE(control<zuCalendar>(m_form, "zuCalendar1")->ShownDate(), QDate(2300, 8, 1));
    }

    // Each button copies the shown date into one field: Button3 into date1 and Button4 into date2.
    // The weekday label beside date1 follows the text that was put in.
    void transferButtons()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(2000, 3, 5));
        QTest::mouseClick(control<QPushButton>(m_form, "Button3"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit1")->text(), QStringLiteral("05.03.2000"));
        QCOMPARE(control<QLabel>(m_form, "Label5")->text(), QStringLiteral("Воскресенье"));
        QTest::mouseClick(control<QPushButton>(m_form, "Button4"), Qt::LeftButton);
        QCOMPARE(control<QLineEdit>(m_form, "Edit2")->text(), QStringLiteral("05.03.2000"));
    }

    // The year does not matter, only the day and month. The step to the following day relies on
    // AuthorDayDay not being the last day of its month, since the date would not be valid
    // otherwise.
    void authorDayGreetsOncePerMove()
    {
        BoxAnswerer boxes;
        startWindow();
        showOnCalendar(QDate(2004, AuthorDayMonth, AuthorDayDay));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("В этот день у Автора - День Рождения"));
        showOnCalendar(QDate(2004, AuthorDayMonth, AuthorDayDay + 1));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

    void startUpOnAuthorDayGreets()
    {
        // This replaces the date set in init() and has to come before the window is created,
        // because the start shows today's month.
        TForm1::SetTodayForTesting(QDate(2026, AuthorDayMonth, AuthorDayDay));
        BoxAnswerer boxes;
        // The -1 stands for no window found at the time of the box, so it cannot be mistaken for a
        // page. The window is looked up among the top-level widgets because m_form is assigned
        // only after the start has finished.
        int pageAtGreeting = -1;
        boxes.setOnBox([&] {
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (auto *form = qobject_cast<TForm1 *>(window))
                    pageAtGreeting = control<QTabWidget>(form, "TN1")->currentIndex();
            }
        });
        startWindow();
        QCOMPARE(pageAtGreeting, 2); // before the calculation page is shown again
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].text, QStringLiteral("В этот день у Автора - День Рождения"));
        QCOMPARE(control<QTabWidget>(m_form, "TN1")->currentIndex(), 0);
    }

    // Two clerks on one folder, here two windows of one process: each sees what the other
    // saved (the folder's change signal, the activation, the page shown again), with its
    // own unsaved marks kept, and after both closed the file holds every mark.
    void theShownMonthFollowsTheOtherCopy()
    {
        // The two windows share one folder but have no other link, so whatever one learns of the
        // other goes through the year file. The comment line "; department" has to survive the
        // saves of both.
        BoxAnswerer boxes;
        writeYearFile(1999, "; department\r\n03:> 8\r\n");
        std::unique_ptr<TForm1> other = StartWindow(m_appDir);
        QVERIFY(other);
        control<QTabWidget>(other, "TN1")->setCurrentIndex(2);
        QCOMPARE(control<zuCalendar>(other, "zuCalendar1")->Month(), 3);
        startWindow();
        showOnCalendar(QDate(1999, 3, 10));
        pressOnCalendar(Qt::Key_F7);
        QCOMPARE(yearFile(1999), QByteArray("; department\r\n03:> 8 10\r\n"));

        // The other one is on the month too: the folder's signal brings the 10th in.
        QTRY_VERIFY_WITH_TIMEOUT(control<zuCalendar>(other, "zuCalendar1")->IsHoliday(10), 5000);
        QCOMPARE(control<QLineEdit>(other, "Edit7")->text(), QStringLiteral("2"));

        // Written behind the program's back, without a signal it could count on: the page
        // shown again and the activation read it.
        QVERIFY(ActivateWindow(other.get()));
        control<zuCalendar>(other, "zuCalendar1")->setFocus();
        control<zuCalendar>(other, "zuCalendar1")->setShownDate(QDate(1999, 3, 12));
        QTest::keyClick(control<zuCalendar>(other, "zuCalendar1"), Qt::Key_F7);
        // The line holds the marks of both windows: the other one's save kept the 10th, which the
        // first had written, and added the 12th.
        QCOMPARE(yearFile(1999), QByteArray("; department\r\n03:> 8 10 12\r\n"));
        // Leaving the page and coming back reads the file again. The third mark then appears here
        // with no key pressed in this window.
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(0);
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(12));
        QCOMPARE(control<QLineEdit>(m_form, "Edit7")->text(), QStringLiteral("3"));

        // Without the folder's signal, as on a share that sends none.
        delete other->findChild<QFileSystemWatcher *>();
        control<zuCalendar>(m_form, "zuCalendar1")->setShownDate(QDate(1999, 3, 8));
        pressOnCalendar(Qt::Key_F8);
        // With its watcher deleted, the other window can learn of the removed 8th only by becoming
        // active. A removal has to arrive as surely as a new mark.
        QVERIFY(ActivateWindow(other.get()));
        QVERIFY(!control<zuCalendar>(other, "zuCalendar1")->IsHoliday(8));
        QCOMPARE(control<QLineEdit>(other, "Edit7")->text(), QStringLiteral("2"));

        QVERIFY(other->close());
        other.reset();
        QVERIFY(m_form->close());
        m_form.reset();
        // Both windows once held the 8th as marked. Neither may put it back from memory on
        // closing, and the 10th and 12th, set in different windows, are both still there.
        QCOMPARE(yearFile(1999), QByteArray("; department\r\n03:> 10 12\r\n"));
        QVERIFY(boxes.boxes().empty());
    }

    // Another copy holds the year file's lock too long: the "Error" box says why, the file
    // is left as it was, and the mark stays shown and unsaved; the next save writes it.
    void aMarkWaitingForTheLockStaysUnsaved()
    {
        writeYearFile(1999, "03:> 8\r\n");
        BoxAnswerer boxes;
        startWindow();
        control<zuCalendar>(m_form, "zuCalendar1")->setYearFileLockTimes({ 60000, 100 });
        showOnCalendar(QDate(1999, 3, 10));
        // The test takes the lock itself in place of another copy, under the year file's name with
        // ".lock" added. A wait of 0 means that it either gets the lock at once or fails here.
        QLockFile held(m_appDir + "YE1999.czu.lock");
        QVERIFY(held.tryLock(0));
        pressOnCalendar(Qt::Key_F7);
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QVERIFY2(boxes.boxes()[0].text.contains(QStringLiteral("другая копия программы")),
            qPrintable(boxes.boxes()[0].text));
        QVERIFY(boxes.boxes()[0].text.contains(QStringLiteral("YE1999.czu")));
        QCOMPARE(yearFile(1999), QByteArray("03:> 8\r\n"));
        // This differs from markWhoseSaveFailsIsTakenBack(): there a failed write undoes the mark,
        // while here the file is only busy, so the mark is kept for the next save.
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(10));
        QCOMPARE(control<QLineEdit>(m_form, "Edit7")->text(), QStringLiteral("2"));
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->Store().HasUnsavedChanges());

        // A calculation counts them as they are shown, and saves nothing.
        calculate(1, 0, true, "01.03.1999", "0", "31.03.1999");
        // March has 31 days, and both the saved 8th and the unsaved 10th are left out, which gives
        // 29. Counting from the file alone would give 30.
        QCOMPARE(control<QLineEdit>(m_form, "EditRes")->text(), QStringLiteral("29"));
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(yearFile(1999), QByteArray("03:> 8\r\n"));
        control<QTabWidget>(m_form, "TN1")->setCurrentIndex(2);
        // Showing the page again reads the year file, which lacks the 10th. The unsaved mark has
        // to outlast that reading.
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->IsHoliday(10));
        QVERIFY(control<zuCalendar>(m_form, "zuCalendar1")->Store().HasUnsavedChanges());

        // The next save writes them: here the one of leaving the month.
        held.unlock();
        showOnCalendar(QDate(1999, 4, 10));
        QCOMPARE(yearFile(1999), QByteArray("03:> 8 10\r\n"));
        // Still the one box from the key: the save made on leaving March ran without a message.
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
    }

    // The menu points the next starts at another folder, as "--data" does; this run keeps
    // its own. A cancelled choice changes nothing.
    void dataFolderOfTheNextStarts()
    {
        // On Linux this moves the file that remembers the choice into the test's own folder, so
        // the settings of whoever runs the test are neither read nor changed.
        qputenv("XDG_CONFIG_HOME", (m_appDir + "config").toLocal8Bit());
#ifdef Q_OS_WIN
        // Qt asks Windows for %APPDATA%, whatever the environment says: its test mode keeps
        // the choice in a folder of its own, emptied here.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(DataFolderChoiceFile());
#endif
        const QString shared = m_appDir + "shared";
        QVERIFY(QDir().mkpath(shared));
        BoxAnswerer boxes;
        startWindow();
        QString answer;
        // The hook takes the place of the folder dialog. It holds the variable by reference, so
        // the same hook first answers with an empty string, which is a cancelled dialog, and later
        // with a folder.
        m_form->holidaysPage().FChooseDataFolder = [&answer] { return answer; };
        control<QAction>(m_form, "NDataFolder")->trigger();
        QVERIFY(boxes.boxes().empty());
        QCOMPARE(ChosenDataFolder(), QString());
        answer = shared + "/";
        control<QAction>(m_form, "NDataFolder")->trigger();
        // There is one box and it only informs. No year file was written in this test, and no
        // question about copying comes up, unlike in newDataFolderTakesTheCalendarAlong().
        QCOMPARE(boxes.boxes().size(), std::size_t(1));
        QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Information"));
        QCOMPARE(boxes.boxes()[0].text,
            QStringLiteral("Папка данных %1 будет использована со следующего запуска программы; "
                           "до тех пор праздники и настройки хранятся в папке %2.")
                .arg(DisplayPath(shared), DisplayPath(m_appDir)));
        // The answer ended in a slash, and the remembered choice does not.
        QCOMPARE(ChosenDataFolder(), shared);
        // The running program must go on with its old folder, or its marks would be split between
        // two places.
        QCOMPARE(m_form->AppDir(), m_appDir);
        // The same folder (on Windows the calendar spells it in capitals, with a backslash).
        QVERIFY(QDir(control<zuCalendar>(m_form, "zuCalendar1")->HolidayNameDirDays())
            == QDir(m_appDir));
        qunsetenv("XDG_CONFIG_HOME");
#ifdef Q_OS_WIN
        QFile::remove(DataFolderChoiceFile());
        QStandardPaths::setTestModeEnabled(false);
#endif
    }

    // Choosing a folder without year files offers to take the calendar along: the year
    // files and the settings of the folder in use, copied byte for byte, nothing there
    // overwritten. A folder that holds year files is used as it is.
    void newDataFolderTakesTheCalendarAlong_data()
    {
        // "chosenHolds" names a file put into the chosen folder beforehand, or is empty for none.
        // "offered" says whether the question about copying is expected; in the last row the
        // answer is Yes but must never be asked for.
        QTest::addColumn<QString>("chosenHolds");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("offered");
        QTest::newRow("empty, yes") << "" << int(QMessageBox::Yes) << true;
        QTest::newRow("empty, no") << "" << int(QMessageBox::No) << true;
        // A settings file alone does not stop the offer, since only year files count for it. The
        // year files are then copied while the folder's own settings stay.
        QTest::newRow("its own settings, yes") << "Kalvix.ini" << int(QMessageBox::Yes) << true;
        QTest::newRow("year files: used as it is")
            << "YE2030.czu" << int(QMessageBox::Yes) << false;
    }

    void newDataFolderTakesTheCalendarAlong()
    {
        QFETCH(QString, chosenHolds);
        QFETCH(int, answer);
        QFETCH(bool, offered);
        qputenv("XDG_CONFIG_HOME", (m_appDir + "config").toLocal8Bit());
#ifdef Q_OS_WIN
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(DataFolderChoiceFile());
#endif
        writeYearFile(1999, "03:> 8\r\n");
        // The line ends differ from those of the 1999 file on purpose: a copy that went through
        // text mode or rewrote the lines would show in one of the two.
        writeYearFile(2000, "01:> 1 2\n");
        QFile settings(m_appDir + "Kalvix.ini");
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[ANY]\r\nMode=2\r\n");
        settings.close();
        const QString chosen = m_appDir + "new/";
        QVERIFY(QDir().mkpath(chosen));
        if (!chosenHolds.isEmpty()) {
            QFile own(chosen + chosenHolds);
            QVERIFY(own.open(QIODevice::WriteOnly));
            own.write("its own\r\n");
        }
        startWindow();
        // What the start asked of the data folder and did not wait for (on a loaded machine
        // it goes on after the window is up) is done before the folder is chosen anew.
        QVERIFY(FolderThread::instance().waitForIdle(std::chrono::seconds(10)));
        m_form->holidaysPage().FChooseDataFolder = [&chosen] { return chosen; };
        // Copying needs both the question and a Yes, and the checks of the three files below all
        // start from this.
        const bool copies = offered && answer == int(QMessageBox::Yes);
        {
            // The answerer is given the button to press for this row. With a No the box still
            // appears and only the copying is left out.
            BoxAnswerer boxes(static_cast<QMessageBox::StandardButton>(answer));
            control<QAction>(m_form, "NDataFolder")->trigger();
            const std::size_t confirm = offered ? 1 : 0;
            // The closing information comes in all the rows, so there are two boxes with the
            // question and one without it. It is checked through back(), which fits both cases.
            QCOMPARE(boxes.boxes().size(), confirm + 1);
            if (confirm) {
                QCOMPARE(boxes.boxes()[0].caption, QStringLiteral("Confirm"));
                QCOMPARE(boxes.boxes()[0].text,
                    QStringLiteral("В папке %1 нет файлов праздников. Скопировать в неё "
                                   "праздники и настройки из папки %2?")
                        .arg(DisplayPath(m_appDir + "new"), DisplayPath(m_fixture->path())));
            }
            QCOMPARE(boxes.boxes().back().caption, QStringLiteral("Information"));
        }
        QCOMPARE(ChosenDataFolder(), QDir::cleanPath(chosen));
        // A missing file reads as "(none)", so it cannot be confused with one copied as empty.
        const auto readIn = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        };
        QCOMPARE(readIn(chosen + "YE1999.czu"), copies ? QByteArray("03:> 8\r\n") : "(none)");
        QCOMPARE(readIn(chosen + "YE2000.czu"), copies ? QByteArray("01:> 1 2\n") : "(none)");
        // There are three outcomes: a settings file already in the folder keeps its text whatever
        // the answer, otherwise a Yes brings the bytes from the old folder, and without copying
        // there is no file.
        QCOMPARE(readIn(chosen + "Kalvix.ini"),
            chosenHolds == "Kalvix.ini"
                ? QByteArray("its own\r\n")
                : (copies ? QByteArray("[ANY]\r\nMode=2\r\n") : QByteArray("(none)")));
        // The whole list is compared, so the settings must not have been copied into such a folder
        // either.
        if (chosenHolds == "YE2030.czu")
            QCOMPARE(QDir(chosen).entryList(QDir::Files), QStringList { "YE2030.czu" });
        qunsetenv("XDG_CONFIG_HOME");
#ifdef Q_OS_WIN
        QFile::remove(DataFolderChoiceFile());
        QStandardPaths::setTestModeEnabled(false);
#endif
    }

private:
    // The fixture owns the folder and has to outlive the window. Declared in this order, the
    // members are also destroyed window first, as cleanup() does it by hand.
    std::unique_ptr<WindowFixture> m_fixture;
    // The fixture's data folder with its closing separator, so a file name can be appended
    // directly.
    QString m_appDir;
    // Null until startWindow() and again after cleanup(). A test that closes the window to check
    // the last save resets it itself.
    std::unique_ptr<TForm1> m_form;
};

KALVIX_WINDOW_TEST_MAIN(HolidaysPageTest)

#include "HolidaysPageTest.moc"
