#include "TermsCalendar.h"

#include "Cp1251.h"
#include "__Date.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace kalvix::terms {

namespace {

// The day number as an integer: the date library carries it in a double, exactly.
std::int64_t dayNumber(const CivilDate &date)
{
    double number = 0;
    DateDayNumber(date.Year, date.Month, date.Day, number);
    return static_cast<std::int64_t>(std::llround(number));
}

std::int32_t monthLength(std::uint16_t year, std::uint16_t month)
{
    return MonthLengthClamped(year, month);
}

// Month index from year 0, so that adding months is one addition.
CivilDate monthOf(std::int32_t index, std::uint16_t day)
{
    return { static_cast<std::uint16_t>(index / 12), static_cast<std::uint16_t>(index % 12 + 1),
        day };
}

} // namespace

bool IsValidDate(const CivilDate &date)
{
    return date.Year >= FirstGregorianYear && CheckDate(date.Year, date.Month, date.Day) == DateOk;
}

CivilDate AddDays(const CivilDate &date, std::int32_t n)
{
    CivilDate result = date;
    if (n >= 0)
        ::kalvix::AddDays(
            date.Year, date.Month, date.Day, n, result.Year, result.Month, result.Day);
    else
        ::kalvix::SubtractDays(
            date.Year, date.Month, date.Day, -n, result.Year, result.Month, result.Day);
    return result;
}

CivilDate NextDay(const CivilDate &date)
{
    return AddDays(date, 1);
}

CivilDate PreviousDay(const CivilDate &date)
{
    return AddDays(date, -1);
}

std::int32_t DaysFrom(const CivilDate &first, const CivilDate &second)
{
    return static_cast<std::int32_t>(dayNumber(second) - dayNumber(first));
}

std::int32_t DaysInclusive(const CivilDate &first, const CivilDate &last)
{
    return std::max<std::int32_t>(0, DaysFrom(first, last) + 1);
}

std::int32_t SharedDays(const CivilDate &from, const CivilDate &to, const CivilDate &windowFrom,
    const CivilDate &windowTo)
{
    return DaysInclusive(std::max(from, windowFrom), std::min(to, windowTo));
}

CivilDate AddMonthsClamped(const CivilDate &date, std::int32_t months)
{
    CivilDate result = monthOf(date.Year * 12 + (date.Month - 1) + months, 1);
    result.Day = static_cast<std::uint16_t>(
        std::min<std::int32_t>(date.Day, monthLength(result.Year, result.Month)));
    return result;
}

CivilDate DayAfterMonths(const CivilDate &date, std::int32_t months)
{
    const CivilDate clamped = AddMonthsClamped(date, months);
    if (clamped.Day < date.Day)
        return NextDay(clamped);
    return clamped;
}

int WeekDayNumber(const CivilDate &date)
{
    return WeekDayOf(date.Day, date.Month, date.Year);
}

std::string WeekDayText(const CivilDate &date)
{
    const std::string word = WeekDayWord(date.Day, date.Month, date.Year);
    return word.empty() ? std::string("???") : word;
}

std::string DateText(const CivilDate &date)
{
    std::string text;
    DateToText(date.Year, date.Month, date.Day, text);
    return text;
}

std::string DateWithWeekDay(const CivilDate &date)
{
    return DateText(date) + " (" + WeekDayText(date) + ")";
}

bool TermsCalendar::IsHolidayProper(const CivilDate &date) const
{
    return !m_source.IsAnnualLeaveDay(date);
}

DayKind TermsCalendar::KindOf(const CivilDate &date)
{
    note(date);
    return m_source.KindOf(date);
}

bool TermsCalendar::IsWorkDay(const CivilDate &date)
{
    note(date);
    return m_source.IsFiveDayWorkingDay(date) && m_source.KindOf(date) != DayKind::DecreeNonWorking;
}

CivilDate TermsCalendar::NextWorkDayAfter(const CivilDate &date)
{
    return WorkDayOnOrAfter(NextDay(date));
}

CivilDate TermsCalendar::LastWorkDayBefore(const CivilDate &date)
{
    return WorkDayOnOrBefore(PreviousDay(date));
}

CivilDate TermsCalendar::WorkDayOnOrBefore(const CivilDate &date)
{
    CivilDate day = date;
    // No calendar has a year without working days; the bound only keeps a broken source
    // from looping.
    for (int i = 0; i < 366 && !IsWorkDay(day); ++i)
        day = PreviousDay(day);
    return day;
}

CivilDate TermsCalendar::WorkDayOnOrAfter(const CivilDate &date)
{
    CivilDate day = date;
    for (int i = 0; i < 366 && !IsWorkDay(day); ++i)
        day = NextDay(day);
    return day;
}

CivilDate TermsCalendar::FiveDayWorkingDayOnOrAfter(const CivilDate &date)
{
    CivilDate day = date;
    for (int i = 0; i < 366; ++i, day = NextDay(day)) {
        note(day);
        // A decree also covered Saturdays and Sundays (4-5 April 2020, 30-31 October 2021):
        // those were days off in any reading, and the five-day week counts them so.
        if (m_source.IsFiveDayWorkingDay(day))
            break;
    }
    return day;
}

std::set<std::uint16_t> TermsCalendar::TakeUnknownYears()
{
    std::set<std::uint16_t> years;
    years.swap(m_unknownYears);
    return years;
}

void TermsCalendar::note(const CivilDate &date)
{
    if (!m_source.IsCalendarKnown(date.Year))
        m_unknownYears.insert(date.Year);
}

} // namespace kalvix::terms
