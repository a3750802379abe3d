#pragma once

// The date library: Gregorian calendar rules, serial day numbers, weekdays, day counts,
// stepping by days, and the text forms of dates (dd.mm.yyyy, dd.mm.yy).
//
// Every operation is a total function of its arguments: failures come back as a status,
// a success flag (an out-parameter) or a boolean result, never as an exception.
// Operations take year, month, day, except WeekDayOf and WeekDayName (day, month, year).

#include <cstdint>
#include <string>

namespace kalvix {

using DateStatus = std::uint16_t;
inline constexpr DateStatus DateOk = 0;
inline constexpr DateStatus DateNoText = 2; // no text form, or the text is not a date
inline constexpr DateStatus DateBadDay = 101;
inline constexpr DateStatus DateBadMonth = 102;

// The first year the day-number operations accept.
inline constexpr std::uint16_t FirstGregorianYear = 1583;

bool IsLeapYear(std::uint16_t year);

// Proleptic Gregorian serial number: 1 January of year 1 is day 366, and 1 January 2000
// is divisible by 7. Evaluated for any year; a month outside 1..12 leaves dayNumber as it was.
void DateDayNumber(std::uint16_t year, std::uint16_t month, std::uint16_t day, double &dayNumber);

DateStatus CheckDate(std::uint16_t year, std::uint16_t month, std::uint16_t day);

void MonthLength(std::uint16_t year, std::uint16_t month, std::int32_t &length, bool &ok);
// MonthLength limited to 28..31, or -1 for a month outside 1..12.
std::int32_t MonthLengthClamped(std::uint16_t year, std::uint16_t month);

// Index 0..6: 0 Saturday, 1 Sunday, 2 Monday ... 6 Friday. Fails before 1583.
void WeekDayIndex(
    std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t &index, bool &ok);
// 1 Monday .. 7 Sunday; -2 for a date before 1583.
std::int32_t WeekDayOf(std::uint16_t day, std::uint16_t month, std::uint16_t year);
// "Понедельник".."Воскресенье" or "Пн".."Вс" in Windows-1251; "???" without a weekday.
std::string WeekDayName(bool fullName, std::uint16_t day, std::uint16_t month, std::uint16_t year);
// "понедельник".."воскресенье" in Windows-1251, as a weekday is named inside a sentence; empty
// without a weekday.
std::string WeekDayWord(std::uint16_t day, std::uint16_t month, std::uint16_t year);

// Second date's day number minus the first's; 0 and ok = false for a year before 1583
// or an invalid date.
void DaysBetweenDates(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2, std::int32_t &dayCount,
    bool &ok);
bool DaysBetween(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1, std::uint16_t year2,
    std::uint16_t month2, std::uint16_t day2, std::int32_t &dayCount);

// Day of the year (1-based), days left after it, and the year's length. On failure only
// the year length is meaningful.
void YearPosition(std::uint16_t year, std::uint16_t month, std::uint16_t day,
    std::uint16_t &dayOfYear, std::uint16_t &daysLeft, std::uint16_t &yearLength, bool &ok);
void DayOfYearToDate(std::uint16_t year, std::uint16_t dayOfYear, std::uint16_t &month,
    std::uint16_t &day, bool &ok);

// The date n days later (earlier). Fails for a start date YearPosition rejects, a negative
// n, or a result outside the years 1583..65535.
void StepForwardDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay, bool &ok);
void StepBackDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay, bool &ok);
bool AddDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay);
bool SubtractDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay);

// Date text. "00.00.00" / "00.00.0000" for a date CheckDate rejects.
DateStatus DateToShortText(
    std::uint16_t year, std::uint16_t month, std::uint16_t day, std::string &text);
bool TryDateToShortText(
    std::uint16_t year, std::uint16_t month, std::uint16_t day, std::string &text);
bool DateToText(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::string &text);

// The window of two-digit years: a year written with two digits is read as one of the
// hundred years that end with the window's last year L. A value v below (L mod 100) + 1 is
// (L div 100) * 100 + v, any other is 100 years less: with L = 2015, 00..15 are 2000..2015
// and 16..99 are 1916..1999; with L = 2045, 45 is 2045 and 46 is 1946. One setting for the
// whole program, which sets it at start from today (the current year + 19), so that a
// clerk's recent and near-future dates keep their century.
inline constexpr std::uint16_t DefaultTwoDigitYearWindowEnd = 2015;
void SetTwoDigitYearWindowEnd(std::uint16_t lastYear);
std::uint16_t TwoDigitYearWindowEnd();
// The last year of the window the program uses in the given year.
constexpr std::uint16_t TwoDigitYearWindowEndFor(std::uint16_t currentYear)
{
    return static_cast<std::uint16_t>(currentYear + 19);
}

// Fixed positions after trimming blanks: day 1-2, month 4-5, year 7-8 or 7-10; the
// separators at 3 and 6 are not examined. A two-digit year is read in the window above
// (ParseDateText reads it without its sign, SplitDateText with it).
DateStatus ParseDateText(
    const std::string &text, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day);
bool IsDateText(const std::string &text);
bool IsIntegerText(const std::string &text);
bool SplitDateText(
    const std::string &text, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day);

} // namespace kalvix
