// The grid calendar on its own: the shown date and its setters, the grid's layout, mouse
// and keyboard selection, the refresh and painting hooks.

#include "TCalendar.h"

#include "TestApplication.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

namespace kalvix {
namespace {

using testing::ErrorOf;

// Records the hooks: "refresh <date>" for RefreshCalendar, "change <date>" for OnChange, and
// every PaintDayCell call with the canvas it received.
class ProbeCalendar : public TCalendar
{
public:
    // One recorded paint: the cell, its state flags and the canvas colours as they stood on entry
    // to the hook. `drawing` is false when the canvas had no painter, which is how a call made
    // only to compute colours differs from a real paint.
    struct PaintCall
    {
        int col;
        int row;
        TGridDrawState state;
        TColor brush;
        TColor font;
        bool drawing;
    };

    // Listens to its own `OnChange` signal, so the signal and the virtual refresh end up in one
    // list and their relative order can be checked. The entry takes the date at the moment the
    // signal fires.
    ProbeCalendar()
    {
        QObject::connect(this, &TCalendar::OnChange, this, [this] {
            log.push_back(QStringLiteral("change ") + ShownDate().toString(Qt::ISODate));
        });
    }

    // Hook entries in call order. Tests clear it after their setup, so that the comparison covers
    // just the step under test.
    QStringList log;
    // Optional callback run inside each refresh; empty means nothing extra happens. Tests make it
    // throw to simulate a refresh that fails.
    std::function<void()> duringRefresh;
    // Grows with every paint and every canvas request, so it has to be cleared before calls are
    // counted.
    std::vector<PaintCall> paints;

protected:
    void RefreshCalendar() override
    {
        // Logged before the callback runs, so a refresh that throws still leaves its entry. The
        // date read here is already the new one, since the setters assign it before refreshing.
        log.push_back(QStringLiteral("refresh ") + ShownDate().toString(Qt::ISODate));
        // A throw from the callback leaves this override at once and skips the base refresh below.
        if (duringRefresh)
            duringRefresh();
        TCalendar::RefreshCalendar();
    }

    void PaintDayCell(int col, int row, const QRect &rect, TGridDrawState state) override
    {
        // The canvas is captured before the base implementation runs, so the colours are those
        // prepared by the caller of the hook and not something the base painting set.
        paints.push_back({ col, row, state, Canvas().BrushColor, Canvas().FontColor,
            Canvas().Painter != nullptr });
        TCalendar::PaintDayCell(col, row, rect, state);
    }
};

// The exact log of one successful date move: a single refresh, then a single change, both already
// carrying the new date. Comparing whole lists also catches a repeated or reordered hook.
QStringList RefreshThenChange(const QDate &date)
{
    const QString iso = date.toString(Qt::ISODate);
    return { QStringLiteral("refresh ") + iso, QStringLiteral("change ") + iso };
}

} // namespace

// Qt Test runs the private slots as tests and pairs each one with the slot of the same name plus
// `_data`, which supplies its rows; renaming one of a pair means renaming the other. Tests that
// need a calendar build their own, so no state passes from one to the next.
class TCalendarTest : public QObject
{
    Q_OBJECT

private slots:
    void startsOnToday();
    void setDatePart_data();
    void setDatePart();
    void yearBeyond9999Fails();
    void shownDateAlwaysFires();
    void shownDateRejected_data();
    void shownDateRejected();
    void nextAndPreviousMonth_data();
    void nextAndPreviousMonth();
    void useCurrentDateShowsToday();
    void firstOfMonthInRowOne_data();
    void firstOfMonthInRowOne();
    void everyMonthFillsTheGridInOrder();
    void headerNames_data();
    void headerNames();
    void startOfWeekRefreshesWithoutChange();
    void mouseSelection_data();
    void mouseSelection();
    void keyboardSelection_data();
    void keyboardSelection();
    void refusedChangeKeepsTheOldDate();
    void otherRefreshErrorKeepsTheNewDate();
    void paintingPreparesTheCanvas();
    void colourConversion_data();
    void colourConversion();
};

// Pins the defaults that later tests rely on: `UseCurrentDate` is on, weeks start on Sunday (0)
// and input is allowed.
void TCalendarTest::startsOnToday()
{
    TCalendar calendar;
    QCOMPARE(calendar.ShownDate(), QDate::currentDate());
    QVERIFY(calendar.UseCurrentDate());
    QCOMPARE(calendar.StartOfWeek(), 0);
    QVERIFY(!calendar.ReadOnly());
}

// Each row sets one part of a date. A row whose `expected` equals `start` means the value must be
// ignored, with no hook called; there is no separate column for that.
void TCalendarTest::setDatePart_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("value");
    QTest::addColumn<QDate>("expected");

    const QDate feb3(1999, 2, 3);
    // String literals streamed into a row are stored as QString, which matches the `part` column.
    QTest::newRow("day to 15") << feb3 << "day" << 15 << QDate(1999, 2, 15);
    QTest::newRow("day to last of month") << feb3 << "day" << 28 << QDate(1999, 2, 28);
    QTest::newRow("day 0 ignored") << feb3 << "day" << 0 << feb3;
    QTest::newRow("negative day ignored") << feb3 << "day" << -5 << feb3;
    // The day setter ignores a day the month lacks: 29 is refused in February 1999, which has 28
    // days. Clamping applies just when the month or year changes under an existing day.
    QTest::newRow("day beyond february ignored") << feb3 << "day" << 29 << feb3;
    QTest::newRow("day 45 ignored") << feb3 << "day" << 45 << feb3;
    QTest::newRow("same day does nothing") << feb3 << "day" << 3 << feb3;
    QTest::newRow("month to june") << feb3 << "month" << 6 << QDate(1999, 6, 3);
    QTest::newRow("month 0 ignored") << feb3 << "month" << 0 << feb3;
    QTest::newRow("month 13 ignored") << feb3 << "month" << 13 << feb3;
    QTest::newRow("same month does nothing") << feb3 << "month" << 2 << feb3;
    // A month change keeps the day if it exists and otherwise takes the last day of the new month:
    // 31 January becomes 28 February, not 3 March.
    QTest::newRow("31 january to february clamps to 28")
        << QDate(1999, 1, 31) << "month" << 2 << QDate(1999, 2, 28);
    QTest::newRow("31 march to april clamps to 30")
        << QDate(1999, 3, 31) << "month" << 4 << QDate(1999, 4, 30);
    QTest::newRow("31 january to february of a leap year clamps to 29")
        << QDate(2000, 1, 31) << "month" << 2 << QDate(2000, 2, 29);
    QTest::newRow("year to 2005") << feb3 << "year" << 2005 << QDate(2005, 2, 3);
    // The year setter clamps too: 2001 has no 29 February, so the day drops to 28 and the month
    // stays.
    QTest::newRow("29 february 2000 to 2001 clamps to 28")
        << QDate(2000, 2, 29) << "year" << 2001 << QDate(2001, 2, 28);
    QTest::newRow("year 0 ignored") << feb3 << "year" << 0 << feb3;
    QTest::newRow("negative year ignored") << feb3 << "year" << -1999 << feb3;
    QTest::newRow("same year does nothing") << feb3 << "year" << 1999 << feb3;
    // Years 1 and 9999 are the accepted limits. Below 1 the setter ignores the value, while above
    // 9999 it throws, which has a test of its own.
    QTest::newRow("year 1 is shown") << feb3 << "year" << 1 << QDate(1, 2, 3);
    QTest::newRow("year 9999 is shown") << feb3 << "year" << 9999 << QDate(9999, 2, 3);
}

void TCalendarTest::setDatePart()
{
    QFETCH(QDate, start);
    QFETCH(QString, part);
    QFETCH(int, value);
    QFETCH(QDate, expected);

    ProbeCalendar calendar;
    // The whole-date setter leaves `UseCurrentDate` on, so the check below confirms the starting
    // state. Without it, the later check that a part setter turned the flag off would prove
    // nothing.
    calendar.setShownDate(start);
    calendar.log.clear();
    QVERIFY(calendar.UseCurrentDate());
    if (part == QLatin1String("day"))
        calendar.setDay(value);
    else if (part == QLatin1String("month"))
        calendar.setMonth(value);
    else
        calendar.setYear(value);

    QCOMPARE(calendar.ShownDate(), expected);
    // Ignored and unchanged values share this branch: no log entry and the flag still on. An
    // effective change gives one refresh and one change, and turns the flag off.
    if (expected == start) {
        QCOMPARE(calendar.log, QStringList());
        QVERIFY2(calendar.UseCurrentDate(), "an ignored value changes nothing");
    } else {
        QCOMPARE(calendar.log, RefreshThenChange(expected));
        QVERIFY(!calendar.UseCurrentDate());
    }
}

// Year 10000 raises an error where year 0 is silently ignored. The failure comes before any hook
// runs and leaves the shown date as it was.
void TCalendarTest::yearBeyond9999Fails()
{
    ProbeCalendar calendar;
    calendar.setShownDate(QDate(1999, 2, 3));
    calendar.log.clear();
    QCOMPARE(ErrorOf([&] { calendar.setYear(10000); }),
        QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(calendar.ShownDate(), QDate(1999, 2, 3));
    QCOMPARE(calendar.log, QStringList());
}

void TCalendarTest::shownDateAlwaysFires()
{
    ProbeCalendar calendar;
    calendar.setShownDate(1999, 2, 3);
    calendar.log.clear();
    // Same date again on purpose. The part setters do nothing for an unchanged value, but the
    // whole-date setter refreshes and signals regardless.
    calendar.setShownDate(1999, 2, 3);
    QCOMPARE(calendar.log, RefreshThenChange(QDate(1999, 2, 3)));
    QVERIFY2(calendar.UseCurrentDate(), "a whole-date move leaves UseCurrentDate alone");
    calendar.log.clear();
    calendar.setShownDate(QDate(2004, 12, 31));
    QCOMPARE(calendar.log, RefreshThenChange(QDate(2004, 12, 31)));
}

// Impossible dates and years outside 1 to 9999. Unlike the part setters, which ignore a day or
// month of 0, the whole-date setter throws for each of these rows.
void TCalendarTest::shownDateRejected_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("29 february of a common year") << 2001 << 2 << 29;
    QTest::newRow("31 april") << 1999 << 4 << 31;
    QTest::newRow("day 0") << 1999 << 4 << 0;
    QTest::newRow("month 13") << 1999 << 13 << 1;
    QTest::newRow("month 0") << 1999 << 0 << 1;
    QTest::newRow("year 0") << 0 << 1 << 1;
    // QDate itself accepts the year 10000 and the year -1, so for these two rows the QDate
    // overload has to apply the calendar's own year range and cannot lean on `isValid()`.
    QTest::newRow("year 10000") << 10000 << 1 << 1;
    QTest::newRow("negative year") << -1 << 1 << 1;
}

void TCalendarTest::shownDateRejected()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    ProbeCalendar calendar;
    calendar.setShownDate(1999, 2, 3);
    calendar.log.clear();
    // Both overloads must fail with the same message. The log is checked after the two calls, so
    // neither may have reached a hook.
    QCOMPARE(ErrorOf([&] { calendar.setShownDate(year, month, day); }),
        QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(ErrorOf([&] { calendar.setShownDate(QDate(year, month, day)); }),
        QStringLiteral("Invalid argument to date encode"));
    QCOMPARE(calendar.ShownDate(), QDate(1999, 2, 3));
    QCOMPARE(calendar.log, QStringList());
}

void TCalendarTest::nextAndPreviousMonth_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QDate>("expected"); // invalid: the move fails

    QTest::newRow("next keeps the day") << QDate(1999, 1, 15) << true << QDate(1999, 2, 15);
    QTest::newRow("next from 31 january takes 28 february")
        << QDate(1999, 1, 31) << true << QDate(1999, 2, 28);
    QTest::newRow("next from 31 january 2000 takes 29 february")
        << QDate(2000, 1, 31) << true << QDate(2000, 2, 29);
    // December wraps to January and carries the year: 31 December 1999 gives 31 January 2000, with
    // the day kept because January also has 31 days.
    QTest::newRow("next from december enters january")
        << QDate(1999, 12, 31) << true << QDate(2000, 1, 31);
    QTest::newRow("previous from 31 march takes 29 february 2000")
        << QDate(2000, 3, 31) << false << QDate(2000, 2, 29);
    QTest::newRow("previous from january enters december")
        << QDate(2000, 1, 10) << false << QDate(1999, 12, 10);
    // The two ends of the range: a step to January 10000 or to December of year 0 has to fail. The
    // November 9999 row shows that the last permitted step still works.
    QTest::newRow("next from december 9999 fails") << QDate(9999, 12, 5) << true << QDate();
    QTest::newRow("previous from january of year 1 fails") << QDate(1, 1, 5) << false << QDate();
    QTest::newRow("next from november 9999 still works")
        << QDate(9999, 11, 30) << true << QDate(9999, 12, 30);
}

void TCalendarTest::nextAndPreviousMonth()
{
    QFETCH(QDate, start);
    QFETCH(bool, forward);
    QFETCH(QDate, expected);
    ProbeCalendar calendar;
    calendar.setShownDate(start);
    calendar.log.clear();
    // `ErrorOf` yields "(no error)" when nothing is thrown, so one call serves both the rows that
    // succeed and the rows that fail.
    const QString error = ErrorOf([&] {
        if (forward)
            calendar.ShowNextMonth();
        else
            calendar.ShowPreviousMonth();
    });
    if (expected.isValid()) {
        QCOMPARE(error, QStringLiteral("(no error)"));
        QCOMPARE(calendar.ShownDate(), expected);
        QCOMPARE(calendar.log, RefreshThenChange(expected));
    } else {
        // A failed step leaves the start date in place and calls no hook.
        QCOMPARE(error, QStringLiteral("Invalid argument to date encode"));
        QCOMPARE(calendar.ShownDate(), start);
        QCOMPARE(calendar.log, QStringList());
    }
}

void TCalendarTest::useCurrentDateShowsToday()
{
    ProbeCalendar calendar;
    // Picks a day other than the current one, because setting the same day is ignored and would
    // leave `UseCurrentDate` on. Days 1 and 2 exist in every month, so the value is accepted
    // whatever today is.
    calendar.setDay(calendar.Day() == 1 ? 2 : 1);
    QVERIFY(!calendar.UseCurrentDate());
    calendar.log.clear();
    // Turning the flag on moves the calendar back to today at once, through the usual refresh and
    // change.
    calendar.setUseCurrentDate(true);
    QVERIFY(calendar.UseCurrentDate());
    QCOMPARE(calendar.ShownDate(), QDate::currentDate());
    QCOMPARE(calendar.log, RefreshThenChange(QDate::currentDate()));
}

// `startOfWeek` counts from Sunday = 0 to Saturday = 6, and `firstColumn` is how many days the 1st
// lies after the start of its week.
void TCalendarTest::firstOfMonthInRowOne_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("startOfWeek");
    QTest::addColumn<int>("firstColumn");

    // Weekdays of these 1sts are known facts, not computed by the grid's own rule.
    QTest::newRow("february 1999 starts on a monday") << 1999 << 2 << 1 << 0;
    // Sunday is 0 and the week starts at 1, so the column is (0 - 1 + 7) % 7 = 6: the 1st sits
    // alone at the end of row one.
    QTest::newRow("august 1999 starts on a sunday, weeks from monday") << 1999 << 8 << 1 << 6;
    QTest::newRow("august 1999, weeks from sunday") << 1999 << 8 << 0 << 0;
    QTest::newRow("january 2000 starts on a saturday") << 2000 << 1 << 1 << 5;
    QTest::newRow("january 2000, weeks from saturday") << 2000 << 1 << 6 << 0;
    QTest::newRow("march 2026 starts on a sunday") << 2026 << 3 << 1 << 6;
    QTest::newRow("october 1582 starts on a friday (proleptic)") << 1582 << 10 << 1 << 4;
    QTest::newRow("january of year 1 starts on a monday") << 1 << 1 << 1 << 0;
    QTest::newRow("december 9999 starts on a wednesday") << 9999 << 12 << 1 << 2;
}

void TCalendarTest::firstOfMonthInRowOne()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, startOfWeek);
    QFETCH(int, firstColumn);
    TCalendar calendar;
    calendar.setStartOfWeek(startOfWeek);
    calendar.setShownDate(year, month, 1);
    QCOMPARE(calendar.DayCellText(firstColumn, 1), QStringLiteral("1"));
    // The cells left of the 1st must be blank, not filled with the end of the previous month. With
    // `firstColumn` 0 the loop has nothing to check.
    for (int col = 0; col < firstColumn; ++col)
        QCOMPARE(calendar.DayCellText(col, 1), QString());
    // Starts from -1, which is no valid cell, so a `CellOfDay` that reported success without
    // setting its outputs would fail the comparison.
    int col = -1;
    int row = -1;
    QVERIFY(calendar.CellOfDay(1, col, row));
    QCOMPARE(col, firstColumn);
    QCOMPARE(row, 1);
}

// Walks 51 years of months for each of the seven week starts and checks `DayCellText` and
// `CellOfDay` against each other: the text gives the day in a cell, and the lookup of that day
// must lead back to the same cell.
void TCalendarTest::everyMonthFillsTheGridInOrder()
{
    TCalendar calendar;
    for (int startOfWeek = 0; startOfWeek < 7; ++startOfWeek) {
        calendar.setStartOfWeek(startOfWeek);
        for (int year = 1990; year <= 2040; ++year) {
            for (int month = 1; month <= 12; ++month) {
                calendar.setShownDate(year, month, 1);
                int expected = 0; // the day the next non-empty cell must hold
                bool seenFirst = false;
                // Row 0 holds the weekday names, so days begin at row 1. Six rows of seven are
                // enough for the longest layout: 6 blanks and 31 days take 37 of 42 cells.
                for (int row = 1; row < TCalendar::RowCount; ++row) {
                    for (int col = 0; col < TCalendar::ColCount; ++col) {
                        const QString text = calendar.DayCellText(col, row);
                        if (text.isEmpty()) {
                            // A blank is allowed before the 1st or after the last day. Once a day
                            // has been met, a blank is accepted only if the count has reached the
                            // month's length.
                            QVERIFY2(!seenFirst || expected == calendar.DaysInShownMonth(),
                                "no gap inside the month");
                            continue;
                        }
                        if (!seenFirst)
                            QCOMPARE(row, 1);
                        seenFirst = true;
                        // The increment comes before the comparison, so the first filled cell is
                        // compared with 1, and `expected` then holds the number of days met so
                        // far.
                        QCOMPARE(text.toInt(), ++expected);
                        int dayCol = -1;
                        int dayRow = -1;
                        QVERIFY(calendar.CellOfDay(expected, dayCol, dayRow));
                        QCOMPARE(dayCol, col);
                        QCOMPARE(dayRow, row);
                    }
                }
                // Catches a month cut short at the end of the grid, which the blank-cell check
                // would miss if no blank followed. The braces turn the day count into an int, as
                // `QCOMPARE` wants equal types.
                QCOMPARE(expected, int { calendar.DaysInShownMonth() });
            }
        }
    }
}

// The same seven names rotated: the name in column 0 is that of the day given by `startOfWeek`,
// and the others follow in order.
void TCalendarTest::headerNames_data()
{
    QTest::addColumn<int>("startOfWeek");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("weeks from monday")
        << 1 << QString::fromUtf8(u8"Пн Вт Ср Чт Пт Сб Вс").split(QLatin1Char(' '));
    QTest::newRow("weeks from sunday")
        << 0 << QString::fromUtf8(u8"Вс Пн Вт Ср Чт Пт Сб").split(QLatin1Char(' '));
    QTest::newRow("weeks from saturday")
        << 6 << QString::fromUtf8(u8"Сб Вс Пн Вт Ср Чт Пт").split(QLatin1Char(' '));
}

void TCalendarTest::headerNames()
{
    QFETCH(int, startOfWeek);
    QFETCH(QStringList, names);
    TCalendar calendar;
    calendar.setStartOfWeek(startOfWeek);
    QStringList shown;
    for (int col = 0; col < TCalendar::ColCount; ++col)
        shown << calendar.DayCellText(col, 0);
    QCOMPARE(shown, names);
}

void TCalendarTest::startOfWeekRefreshesWithoutChange()
{
    ProbeCalendar calendar;
    calendar.setShownDate(1999, 2, 3);
    calendar.log.clear();
    calendar.setStartOfWeek(1);
    // A new week start rearranges the grid but leaves the date alone, hence a refresh with no
    // change entry.
    QCOMPARE(calendar.log, QStringList { QStringLiteral("refresh 1999-02-03") });
    calendar.log.clear();
    // Three calls that must do nothing: the value already set, then one step past each end of the
    // range 0 to 6.
    calendar.setStartOfWeek(1);
    calendar.setStartOfWeek(7);
    calendar.setStartOfWeek(-1);
    QCOMPARE(calendar.log, QStringList());
    QCOMPARE(calendar.StartOfWeek(), 1);
}

// Rows expecting day 3 are those where the click must have no effect, as 3 is the day shown at the
// start.
void TCalendarTest::mouseSelection_data()
{
    QTest::addColumn<QString>("target"); // "day N", "header", "before first", "after last"
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("expectedDay");
    QTest::newRow("click the 15th") << "day 15" << false << 15;
    QTest::newRow("click the 1st") << "day 1" << false << 1;
    QTest::newRow("click the last day") << "day 28" << false << 28;
    QTest::newRow("click a header cell") << "header" << false << 3;
    QTest::newRow("click the empty cell before the 1st") << "before first" << false << 3;
    QTest::newRow("click an empty cell after the last") << "after last" << false << 3;
    QTest::newRow("read-only ignores the click") << "day 15" << true << 3;
}

void TCalendarTest::mouseSelection()
{
    QFETCH(QString, target);
    QFETCH(bool, readOnly);
    QFETCH(int, expectedDay);

    ProbeCalendar calendar;
    calendar.setStartOfWeek(1);
    // With six blanks in row 1, day 2 opens row 2 and day 28 lands at index 6 + 27 = 33, which is
    // column 5 of row 5. So column 2 of row 1 and the whole of row 6 are blank, as the targets
    // below need.
    calendar.setShownDate(2026, 2, 3); // 1 February 2026 is a Sunday: column 6
    // Set after the date, so the setup does not depend on how the setters treat a read-only
    // calendar.
    calendar.setReadOnly(readOnly);
    calendar.resize(350, 280);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.log.clear();

    int col = 0;
    int row = 0;
    // `mid(4)` drops the "day " prefix and leaves the number. The other targets use fixed cells
    // that hold no day in this month.
    if (target.startsWith(QLatin1String("day ")))
        QVERIFY(calendar.CellOfDay(target.mid(4).toInt(), col, row));
    else if (target == QLatin1String("header"))
        col = 3, row = 0;
    else if (target == QLatin1String("before first"))
        col = 2, row = 1;
    else
        col = 6, row = 6;
    // Guards the fixed cells: if the layout changed and one of them held a day, the test would
    // stop here instead of clicking the wrong thing.
    if (!target.startsWith(QLatin1String("day ")))
        QVERIFY(calendar.DayCellText(col, row).isEmpty() || row == 0);

    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(col, row).center());
    QCOMPARE(int { calendar.Day() }, expectedDay);
    // A selection logs two entries, refresh and change. An ignored click logs none, so clicking a
    // blank cell may not even cause a refresh.
    QCOMPARE(calendar.log.size(), expectedDay == 3 ? 0 : 2);
}

// All rows play in February 1999, which has 28 days; arrow keys may not leave the month.
void TCalendarTest::keyboardSelection_data()
{
    QTest::addColumn<int>("startDay");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("expectedDay");
    QTest::newRow("right moves a day on") << 10 << int { Qt::Key_Right } << false << 11;
    // The key is converted to int because a value streamed into a row must have exactly the type
    // declared for its column.
    QTest::newRow("left moves a day back") << 10 << int { Qt::Key_Left } << false << 9;
    QTest::newRow("down moves a week on") << 10 << int { Qt::Key_Down } << false << 17;
    QTest::newRow("up moves a week back") << 10 << int { Qt::Key_Up } << false << 3;
    QTest::newRow("home goes to the 1st") << 10 << int { Qt::Key_Home } << false << 1;
    QTest::newRow("end goes to the last day") << 10 << int { Qt::Key_End } << false << 28;
    QTest::newRow("left stops at the 1st") << 1 << int { Qt::Key_Left } << false << 1;
    QTest::newRow("right stops at the last day") << 28 << int { Qt::Key_Right } << false << 28;
    // A week on from 25 would be day 32, so the selection stays at 25 and is not clamped to 28.
    // With weeks from Sunday, 28 even lies one grid row lower, so what counts is whether the day
    // below exists, not whether this is the last row.
    QTest::newRow("down stops in the last week") << 25 << int { Qt::Key_Down } << false << 25;
    // Above the 5th lies the header row; 5 - 7 is no day, so the selection stays and does not jump
    // to the 1st.
    QTest::newRow("up stops in the first week") << 5 << int { Qt::Key_Up } << false << 5;
    QTest::newRow("read-only ignores the keys") << 10 << int { Qt::Key_Right } << true << 10;
    QTest::newRow("other keys do nothing") << 10 << int { Qt::Key_A } << false << 10;
}

void TCalendarTest::keyboardSelection()
{
    QFETCH(int, startDay);
    QFETCH(int, key);
    QFETCH(bool, readOnly);
    QFETCH(int, expectedDay);

    ProbeCalendar calendar;
    calendar.setShownDate(1999, 2, startDay);
    calendar.setReadOnly(readOnly);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    calendar.setFocus();
    calendar.log.clear();
    QTest::keyClick(&calendar, static_cast<Qt::Key>(key));
    QCOMPARE(int { calendar.Day() }, expectedDay);
    // A key that slipped into a neighbouring month could still show a plausible day number, so the
    // month is checked as well.
    QCOMPARE(calendar.Month(), std::uint16_t { 2 });
    QCOMPARE(calendar.log.size(), expectedDay == startDay ? 0 : 2);
}

// `ShownDateChangeRefused` thrown during the refresh undoes the move: the old date returns,
// `OnChange` stays silent, and the error still reaches the caller.
void TCalendarTest::refusedChangeKeepsTheOldDate()
{
    ProbeCalendar calendar;
    calendar.setStartOfWeek(1);
    calendar.setShownDate(1999, 2, 3);
    calendar.log.clear();
    // Installed after the setup, and limited to March, so only the refresh for the attempted date
    // throws. It can test `Month()` because the new date is in place before the refresh.
    calendar.duringRefresh = [&] {
        if (calendar.Month() == 3)
            throw ShownDateChangeRefused("Cannot create file /x/YE1999.czu");
    };
    QCOMPARE(
        ErrorOf([&] { calendar.setMonth(3); }), QStringLiteral("Cannot create file /x/YE1999.czu"));
    QCOMPARE(calendar.ShownDate(), QDate(1999, 2, 3));
    QVERIFY2(calendar.UseCurrentDate(), "the refused change leaves UseCurrentDate as it was");
    // A single entry: the return to February makes no second call to `RefreshCalendar`, so an
    // override is not told about the restored date.
    QCOMPARE(calendar.log, QStringList { QStringLiteral("refresh 1999-03-03") });
    QVERIFY2(calendar.DayCellText(0, 1) == QStringLiteral("1"),
        "the grid shows february (from a monday) again");
}

// Any other error type is no veto. The new date stays and `OnChange` still fires, yet the caller
// receives the exception; the type thrown, not its message, decides between the two outcomes.
void TCalendarTest::otherRefreshErrorKeepsTheNewDate()
{
    ProbeCalendar calendar;
    calendar.setShownDate(1999, 2, 3);
    calendar.log.clear();
    calendar.duringRefresh = [&] {
        if (calendar.Month() == 3)
            throw Error("Cannot open file /x/YE1999.czu");
    };
    QCOMPARE(
        ErrorOf([&] { calendar.setMonth(3); }), QStringLiteral("Cannot open file /x/YE1999.czu"));
    QCOMPARE(calendar.ShownDate(), QDate(1999, 3, 3));
    QCOMPARE(calendar.log, RefreshThenChange(QDate(1999, 3, 3)));
}

// Checks that each cell reaches the hook with its brush and font already chosen from the palette
// by cell kind: header, selected or plain.
void TCalendarTest::paintingPreparesTheCanvas()
{
    ProbeCalendar calendar;
    QPalette palette = calendar.palette();
    // Six different colours, so that using the wrong palette role shows up as a mismatch.
    palette.setColor(QPalette::Base, QColor(250, 250, 240));
    palette.setColor(QPalette::Text, QColor(10, 20, 30));
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    palette.setColor(QPalette::Button, QColor(200, 200, 200));
    palette.setColor(QPalette::ButtonText, QColor(1, 2, 3));
    calendar.setPalette(palette);
    calendar.setShownDate(1999, 2, 10);
    calendar.resize(350, 280);

    calendar.paints.clear();
    // `grab()` renders the widget into a pixmap without showing it, and paints the whole grid: 7
    // columns by 7 rows, header included, gives the 49 calls.
    const QImage image = calendar.grab().toImage();
    QCOMPARE(calendar.paints.size(), std::size_t { 49 });
    int selectedCol = 0;
    int selectedRow = 0;
    QVERIFY(calendar.CellOfDay(10, selectedCol, selectedRow));
    for (const ProbeCalendar::PaintCall &call : calendar.paints) {
        QVERIFY(call.drawing);
        const bool header = call.row == 0;
        const bool selected = call.col == selectedCol && call.row == selectedRow;
        // The casts to bool give both sides the same type for `QCOMPARE`. Fixed marks the header
        // row, and Selected marks just the cell of the shown day.
        QCOMPARE(bool(call.state & TGridDrawStateFlag::Fixed), header);
        QCOMPARE(bool(call.state & TGridDrawStateFlag::Selected), selected);
        const QColor brush = header ? QColor(200, 200, 200)
            : selected              ? QColor(0, 0, 128)
                                    : QColor(250, 250, 240);
        QCOMPARE(QColorFromTColor(call.brush), brush);
        const QColor font = header ? QColor(1, 2, 3)
            : selected             ? QColor(255, 255, 0)
                                   : QColor(10, 20, 30);
        QCOMPARE(QColorFromTColor(call.font), font);

        // The base fills the cell with the brush colour.
        const QRect rect = calendar.CellRect(call.col, call.row);
        // Samples a point a little inside the corner, clear of the cell's edge.
        QCOMPARE(image.pixelColor(rect.topLeft() + QPoint(4, 4)), brush);
    }

    // Asking for a cell's canvas runs the same hook without drawing.
    calendar.paints.clear();
    // Because it goes through `PaintDayCell`, an override that changes colours affects this result
    // too. The missing painter tells the override that nothing is being drawn.
    const TCanvas canvas = calendar.CellCanvas(selectedCol, selectedRow);
    QCOMPARE(calendar.paints.size(), std::size_t { 1 });
    QVERIFY(!calendar.paints.front().drawing);
    QCOMPARE(QColorFromTColor(canvas.BrushColor), QColor(0, 0, 128));
}

// TColor keeps red in the lowest byte, then green, then blue, the reverse of the usual RRGGBB
// reading. So 0x123456 has red 0x56, green 0x34 and blue 0x12.
void TCalendarTest::colourConversion_data()
{
    QTest::addColumn<uint>("tcolor");
    QTest::addColumn<QColor>("color");
    QTest::newRow("black") << 0u << QColor(0, 0, 0);
    QTest::newRow("red is the lowest byte") << 255u << QColor(255, 0, 0);
    QTest::newRow("green") << 0xFF00u << QColor(0, 255, 0);
    QTest::newRow("blue is the third byte") << 0xFF0000u << QColor(0, 0, 255);
    QTest::newRow("white") << 16777215u << QColor(255, 255, 255);
    QTest::newRow("mixed") << 0x123456u << QColor(0x56, 0x34, 0x12);
}

void TCalendarTest::colourConversion()
{
    QFETCH(uint, tcolor);
    QFETCH(QColor, color);
    // Both directions are checked per row, so the two conversions must be exact inverses for these
    // values.
    QCOMPARE(QColorFromTColor(tcolor), color);
    QCOMPARE(uint { TColorFromQColor(color) }, tcolor);
}

} // namespace kalvix

// The test class is declared in a .cpp file, so the moc include below has to stay: it supplies the
// meta-object through which Qt Test finds the slots.
KALVIX_CALENDAR_TEST_MAIN(kalvix::TCalendarTest)
#include "TCalendarTest.moc"
