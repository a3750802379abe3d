#pragma once

// The work calendar: what every count of the program reads of a date, over any range of
// dates. It answers each day's kind, counts the kinds of days of a month or of a range, and
// steps a number of counted days forward or back.
//
// It reads the year files through a HolidayYearReader and never writes one; a year without
// a file that the built-in production calendar knows reads as that calendar's fill. One
// month may be held by the caller (the grid's shown month, with marks not saved yet): that
// month is taken as held, every other month as its year file holds it. A count therefore
// needs no save before it, and moves no calendar on the screen.
//
// A count runs month by month, each month with the marks of its own year file, as the
// grid's month-by-month walks of old did, and fails where they failed: "Cannot open file
// <path>" for a year file that exists and cannot be read, "Invalid argument to date encode"
// for a start date the calendar cannot show and for a step past December 9999 or before
// January of year 1. No widgets here.

#include "DayKind.h"
#include "HolidayYearFile.h"
#include "HolidayYearReader.h"

#include <QFlags>

#include <cstdint>
#include <optional>

namespace kalvix {

// The days that do not count in the steps. Holidays are left out as the condition asks:
// - every day (ExcludeHolidays alone), the days of an annual leave: holidays proper only,
//   since a day off moved by a transfer is a day of the leave (Labour Code art. 120);
// - without Sundays (the six-day week), the transfers made for the five-day week do not
//   apply: a transferred day off is a working day, and a holiday proper on a Sunday moves the
//   day off to the next working day (art. 112 part 2; not the holidays of 1-8 January).
//   That move is made only in a year whose calendar tells transferred days off apart, so
//   year files marked by hand or filled before count as they always did;
// - without Saturdays, or both, every holiday and transferred day off is left out.
enum class DayCountFlag : unsigned {
    ExcludeSaturdays = 0x1,
    ExcludeSundays = 0x2,
    ExcludeHolidays = 0x4,
};
Q_DECLARE_FLAGS(DayCountFlags, DayCountFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(DayCountFlags)

// The seven day-kind counters, in their fixed order. Holidays is always the sum of the last
// three; a holiday is counted under its weekday kind too.
struct DayKindCounts
{
    std::int32_t WorkDays = 0;
    std::int32_t Saturdays = 0;
    std::int32_t Sundays = 0;
    std::int32_t Holidays = 0;
    std::int32_t WorkDayHolidays = 0;
    std::int32_t SaturdayHolidays = 0;
    std::int32_t SundayHolidays = 0;

    DayKindCounts &operator+=(const DayKindCounts &other);
    friend bool operator==(const DayKindCounts &, const DayKindCounts &) = default;
};

// The kind a day is counted under: Monday to Friday, and a Saturday or Sunday marked
// working that is no holiday, are working days; a day before 1583 has no weekday and no
// kind, and is never counted.
enum class CountedDayKind : std::uint8_t { None, WorkDay, Saturday, Sunday };

// What one date is. Every count asks this and nothing else, so a new kind of day is one
// more field here, read in ReadCalendarDay.
struct CalendarDay
{
    CountedDayKind Kind = CountedDayKind::None;
    std::int32_t Weekday = 0; // 1 Monday .. 7 Sunday; below 1 before 1583
    bool Holiday = false; // a holiday is counted under its kind too
    bool Shortened = false; // marked as a shortened day
    bool Decree = false; // marked as a decree's paid non-working day
    bool Transferred = false; // a holiday that is a day off moved there by a transfer

    // The working-day rule of the counts and of the year's report: no holiday, and not a
    // Saturday or Sunday unless one marked working. A decree day and a shortened day change
    // nothing, as the official norms of working time count them; a day without a weekday
    // (before 1583) is a day off only when it is a holiday.
    bool IsWorkingDay() const
    {
        return !Holiday && Kind != CountedDayKind::Saturday && Kind != CountedDayKind::Sunday;
    }
    // A Saturday or Sunday marked working and no holiday.
    bool IsWorkingWeekend() const { return Kind == CountedDayKind::WorkDay && Weekday >= 6; }
    // A shortened day that is a working day with a weekday.
    bool IsShortWorkingDay() const
    {
        return Shortened && Kind != CountedDayKind::None && IsWorkingDay();
    }
    // A decree's paid non-working day that is no holiday.
    bool IsDecreeNonWorkingDay() const { return Decree && !Holiday; }
    // The kind of the day as the rules of the Labour Code ask it (DayKind.h).
    DayKind KindOfDay() const;
    // Whether the day counts in a step: it has a kind, its kind is not left out, and it is
    // no holiday when holidays are left out (a transferred day off is none where Saturdays
    // count, see DayCountFlag). A working Saturday or Sunday always counts.
    bool Counts(DayCountFlags flags) const;
};

// The day of a month with the month's marks.
CalendarDay ReadCalendarDay(const CivilDate &date, const MonthDayMarks &marks);

// The day kinds of one month from its first to its last day, with the month's marks. A
// first day below 1 becomes 1 and a last day beyond the month the month's last; when the
// last day is then below the first, the last day alone is counted (nothing below day 1).
DayKindCounts CountDayKinds(
    std::uint16_t year, std::uint16_t month, const MonthDayMarks &marks, int firstDay, int lastDay);

// A month's marks as the caller holds them, taken in place of what its year file says.
struct HeldMonthMarks
{
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    MonthDayMarks Marks;
};

class WorkCalendar : public DayKindSource
{
public:
    explicit WorkCalendar(HolidayYearReader years, std::optional<HeldMonthMarks> held = {});

    // The marks of a month: the held month as held, any other as its year file holds them.
    MonthDayMarks MonthMarks(std::uint16_t year, std::uint16_t month) const;
    // What a date of the calendar's years is.
    CalendarDay Day(const CivilDate &date);

    // A year whose calendar is known: it has a year file (even an empty one), the built-in
    // production calendar holds it, or the held month of it holds marks. Elsewhere KindOf
    // gives the holidays of art. 112 on a plain five-day week, and the counts see no
    // holidays at all, as they always did in a year without a file.
    DayKind KindOf(const CivilDate &date) const override;
    bool IsCalendarKnown(std::uint16_t year) const override;
    // Whether the year's marks tell transferred days off apart from holidays proper.
    bool TellsTransferredDaysOff(std::uint16_t year);

    // The day kinds of a month, limited as the free CountDayKinds limits them.
    DayKindCounts CountDayKinds(std::uint16_t year, std::uint16_t month, int firstDay, int lastDay);
    DayKindCounts CountMonthDayKinds(std::uint16_t year, std::uint16_t month);
    // The day kinds from the first date to the last, both included; the caller makes sure
    // the first is not later than the last. The month after the last is entered too (its
    // year file read), as the month-by-month count always did.
    DayKindCounts CountRangeDayKinds(const CivilDate &first, const CivilDate &last);

    // The N-th counted day from the start date on (back): the start date is the first day
    // looked at, so with N = 1 it is the start date when that counts. Nothing for a
    // negative N; N = 0 gives the start date, whatever it is, and reads nothing.
    std::optional<CivilDate> StepCountedDaysForward(
        DayCountFlags flags, const CivilDate &start, std::int32_t N);
    std::optional<CivilDate> StepCountedDaysBack(
        DayCountFlags flags, const CivilDate &start, std::int32_t N);

    // The counted days from the first date to the last, both included, as the steps count
    // them; 0 when the last is before the first. Enters the month after the last as
    // CountRangeDayKinds does.
    std::int32_t CountCountedDays(
        DayCountFlags flags, const CivilDate &first, const CivilDate &last);

private:
    enum class Direction { Forward, Back };
    // Whether a day of a step counts: CalendarDay::Counts and, in the six-day week without
    // holidays, the day off moved from a holiday proper on a Sunday.
    bool counts(const CivilDate &date, const CalendarDay &day, DayCountFlags flags);
    // The day after a holiday proper that fell on a Sunday, over the holidays proper that
    // follow it (art. 112 part 2), outside 1-8 January.
    bool isDayOffAfterSundayHoliday(const CivilDate &date);
    std::optional<CivilDate> stepCountedDays(
        Direction direction, DayCountFlags flags, const CivilDate &start, std::int32_t N);

    // The reader keeps the lines of the year read last, so a const question still reads.
    mutable HolidayYearReader m_years;
    std::optional<HeldMonthMarks> m_held;
};

} // namespace kalvix
