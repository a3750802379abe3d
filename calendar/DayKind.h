#pragma once

// What a day is in the work calendar, as the rules of the Labour Code ask it: a holiday
// proper (art. 112) or a day off the government moved there, a paid non-working day of a
// decree, a Saturday or Sunday made a working day, a shortened working day, or a plain
// Saturday, Sunday or working day.
//
// A source answers for every date, unless the data folder keeps a year's file back (it does
// not answer, and nothing of that year was read before): then it throws CalendarNotAnswering
// rather than answer without the year's holidays. For a year whose calendar it does not know
// (no year file and no built-in data) it still knows the holidays proper, since art. 112
// fixes their dates, but no transfer: such a year reads as the holidays proper on a plain
// five-day week, and IsCalendarKnown says so, so that an answer whose date depends on the
// year's transfers can warn that it may move.
//
// Header only and without Qt: the work calendar implements it, the rules of terms/ use it.

#include "Error.h"
#include "__Date.h"

#include <cstdint>
#include <string>

namespace kalvix {

// In the order a day's kind is decided: a day with two marks is the first of them (a decree
// day that is also shortened is a decree day; a shortened working Saturday is a working
// weekend day).
enum class DayKind {
    HolidayProper,
    TransferredDayOff,
    DecreeNonWorking,
    WorkingWeekend,
    Shortened,
    Saturday,
    Sunday,
    WorkingDay,
};

// A date as one value, year, month and day as the date library takes them (its operations
// refuse a year before 1583). Ordered as the calendar orders the days.
struct CivilDate
{
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;

    // A date the calendar can show: a year from 1 to 9999, a month of it, a day of that
    // month (Gregorian rules, also before 1583).
    constexpr bool ok() const
    {
        if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1)
            return false;
        constexpr std::uint16_t lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
        const int length = lengths[Month - 1] + (Month == 2 && leap ? 1 : 0);
        return Day <= length;
    }

    // year x 10000 + month x 100 + day, the order of the days.
    constexpr std::uint32_t key() const { return Year * 10000u + Month * 100u + Day; }

    // Without <compare>: moc, which reads the headers of widgets that use dates, cannot
    // parse the standard library's concepts.
    friend constexpr bool operator==(const CivilDate &, const CivilDate &) = default;
    friend constexpr bool operator<(const CivilDate &a, const CivilDate &b)
    {
        return a.key() < b.key();
    }
    friend constexpr bool operator>(const CivilDate &a, const CivilDate &b) { return b < a; }
    friend constexpr bool operator<=(const CivilDate &a, const CivilDate &b) { return !(b < a); }
    friend constexpr bool operator>=(const CivilDate &a, const CivilDate &b) { return !(a < b); }
};

// Art. 112 part 1: 1-6 and 8 January (the New Year holidays), 7 January, 23 February,
// 8 March, 1 May, 9 May, 12 June, 4 November. The same in every year.
constexpr bool IsArt112Holiday(std::uint16_t month, std::uint16_t day)
{
    switch (month) {
    case 1:
        return day >= 1 && day <= 8;
    case 2:
        return day == 23;
    case 3:
        return day == 8;
    case 5:
        return day == 1 || day == 9;
    case 6:
        return day == 12;
    case 11:
        return day == 4;
    default:
        return false;
    }
}

class DayKindSource
{
public:
    virtual ~DayKindSource() = default;

    // The kind of a valid date from 1583 on.
    virtual DayKind KindOf(const CivilDate &date) const = 0;
    // Whether the transfers of the year are known: a year file or the built-in calendar.
    virtual bool IsCalendarKnown(std::uint16_t year) const = 0;

    // A day of an annual leave (art. 120): every day but a holiday proper, so a transferred
    // day off, a weekend and a decree day count as days of the leave.
    bool IsAnnualLeaveDay(const CivilDate &date) const
    {
        return KindOf(date) != DayKind::HolidayProper;
    }

    // A working day of the five-day week, as the norms of working time count them: a decree
    // non-working day counts as the day it would be unmarked (Monday to Friday one, a Saturday
    // or Sunday not), a working Saturday or Sunday is one.
    bool IsFiveDayWorkingDay(const CivilDate &date) const
    {
        switch (KindOf(date)) {
        case DayKind::DecreeNonWorking:
            return WeekDayOf(date.Day, date.Month, date.Year) <= 5;
        case DayKind::WorkingWeekend:
        case DayKind::Shortened:
        case DayKind::WorkingDay:
            return true;
        case DayKind::HolidayProper:
        case DayKind::TransferredDayOff:
        case DayKind::Saturday:
        case DayKind::Sunday:
            return false;
        }
        return false;
    }
};

// A source that cannot answer for a year now: its calendar lies in a data folder that did
// not answer in time, and nothing read of it before stands in. Thrown by KindOf and
// IsCalendarKnown; the caller says so instead of a figure, since a count must never use
// holidays it did not read. The message names what was not read.
class CalendarNotAnswering : public Error
{
public:
    CalendarNotAnswering(std::uint16_t year, const std::string &message)
        : Error(message)
        , m_year(year)
    {
    }
    std::uint16_t year() const { return m_year; }

private:
    std::uint16_t m_year = 0;
};

} // namespace kalvix
