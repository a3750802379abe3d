#pragma once

// The date arithmetic the rules of the Labour Code need, on CivilDate values and over a
// DayKindSource: stepping by days, the corresponding date of a later month or year, the
// working days of the five-day week, and the years whose calendar an answer had to guess.
//
// The day arithmetic is the date library's (day numbers from 1583 on); nothing here
// counts days of its own.

#include "DayKind.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace kalvix::terms {

// CheckDate of the date library, and a year from 1583 on (the day numbers start there).
bool IsValidDate(const CivilDate &date);

// The date n days later (n may be negative). Preconditions: a valid date; the result stays
// within the years the date library steps through.
CivilDate AddDays(const CivilDate &date, std::int32_t n);
CivilDate NextDay(const CivilDate &date);
CivilDate PreviousDay(const CivilDate &date);
// Second minus first, in days.
std::int32_t DaysFrom(const CivilDate &first, const CivilDate &second);
// Days of [first, last], both counted; 0 when last is before first.
std::int32_t DaysInclusive(const CivilDate &first, const CivilDate &last);
// Days that [from, to] and [windowFrom, windowTo] share.
std::int32_t SharedDays(const CivilDate &from, const CivilDate &to, const CivilDate &windowFrom,
    const CivilDate &windowTo);

// The date with the same day number n months later, clamped to that month's last day when
// the month is shorter (31.01 + 1 month is 28.02 or 29.02).
CivilDate AddMonthsClamped(const CivilDate &date, std::int32_t months);
// The day after a span of n whole months from date, day 1 = date: the same day of the
// month n months later, or the first of the month after it when that month has no such
// day (31.01 + 1 month is 01.03, so the month ends on 28.02 or 29.02).
CivilDate DayAfterMonths(const CivilDate &date, std::int32_t months);

// 1 Monday .. 7 Sunday.
int WeekDayNumber(const CivilDate &date);
// "понедельник" .. "воскресенье" (Windows-1251), as a date is named inside a sentence.
std::string WeekDayText(const CivilDate &date);
// "18.05.2026"
std::string DateText(const CivilDate &date);
// "18.05.2026 (понедельник)"
std::string DateWithWeekDay(const CivilDate &date);

// The source's answers, with a note of every year whose transfers an answer depended on
// while the source does not know them.
class TermsCalendar
{
public:
    explicit TermsCalendar(const DayKindSource &source)
        : m_source(source)
    {
    }

    const DayKindSource &source() const { return m_source; }

    // A holiday proper: known in every year (art. 112), so no year is noted.
    bool IsHolidayProper(const CivilDate &date) const;
    DayKind KindOf(const CivilDate &date);
    // A day on which people of a five-day week come to work: a working day of the five-day
    // week that is no decree non-working day (on those the employer's staff did not work).
    bool IsWorkDay(const CivilDate &date);
    // The first such day after date, and the last one before it.
    CivilDate NextWorkDayAfter(const CivilDate &date);
    CivilDate LastWorkDayBefore(const CivilDate &date);
    // The date itself when it is a work day, else the work day before it (a deadline "not
    // later than" moves back) or after it.
    CivilDate WorkDayOnOrBefore(const CivilDate &date);
    CivilDate WorkDayOnOrAfter(const CivilDate &date);
    // The same where a decree non-working day on a weekday counts as a working day, as the
    // norms count it.
    CivilDate FiveDayWorkingDayOnOrAfter(const CivilDate &date);

    // The years looked at whose calendar the source does not know, since the last take.
    std::set<std::uint16_t> TakeUnknownYears();

private:
    void note(const CivilDate &date);

    const DayKindSource &m_source;
    std::set<std::uint16_t> m_unknownYears;
};

} // namespace kalvix::terms
