#include "WorkCalendar.h"

#include "Error.h"
#include "__Date.h"

#include <algorithm>
#include <utility>

namespace kalvix {

namespace {

// The message of the calendar that cannot show a date, as the grid gives it.
const char *const kDateEncodeError = "Invalid argument to date encode";

constexpr int kFirstShownYear = 1;
constexpr int kLastShownYear = 9999;

int monthKey(int year, int month)
{
    return year * 100 + month;
}

int monthLength(std::uint16_t year, std::uint16_t month)
{
    return MonthLengthClamped(year, month);
}

} // namespace

DayKindCounts &DayKindCounts::operator+=(const DayKindCounts &other)
{
    WorkDays += other.WorkDays;
    Saturdays += other.Saturdays;
    Sundays += other.Sundays;
    Holidays += other.Holidays;
    WorkDayHolidays += other.WorkDayHolidays;
    SaturdayHolidays += other.SaturdayHolidays;
    SundayHolidays += other.SundayHolidays;
    return *this;
}

DayKind CalendarDay::KindOfDay() const
{
    if (Holiday)
        return Transferred ? DayKind::TransferredDayOff : DayKind::HolidayProper;
    if (Decree)
        return DayKind::DecreeNonWorking;
    if (IsWorkingWeekend())
        return DayKind::WorkingWeekend;
    if (IsShortWorkingDay())
        return DayKind::Shortened;
    switch (Kind) {
    case CountedDayKind::Saturday:
        return DayKind::Saturday;
    case CountedDayKind::Sunday:
        return DayKind::Sunday;
    case CountedDayKind::WorkDay:
    case CountedDayKind::None:
        break;
    }
    return DayKind::WorkingDay;
}

bool CalendarDay::Counts(DayCountFlags flags) const
{
    switch (Kind) {
    case CountedDayKind::None:
        return false;
    case CountedDayKind::Saturday:
        if (flags.testFlag(DayCountFlag::ExcludeSaturdays))
            return false;
        break;
    case CountedDayKind::Sunday:
        if (flags.testFlag(DayCountFlag::ExcludeSundays))
            return false;
        break;
    case CountedDayKind::WorkDay:
        break;
    }
    if (!flags.testFlag(DayCountFlag::ExcludeHolidays) || !Holiday)
        return true;
    // Where Saturdays count (every day, or the six-day week) a transferred day off is a day
    // like any other: the transfers are made for the five-day week.
    return Transferred && !flags.testFlag(DayCountFlag::ExcludeSaturdays);
}

namespace {

// ReadCalendarDay with the date's weekday known: the counts run through a month day by
// day and carry the weekday along instead of computing it again for every day.
CalendarDay readCalendarDay(
    std::uint16_t dayOfMonth, std::int32_t weekday, const MonthDayMarks &marks)
{
    CalendarDay day;
    const HolidaySet bit = HolidayBit(dayOfMonth);
    day.Weekday = weekday;
    day.Holiday = (marks.Holidays & bit) != 0;
    day.Shortened = (marks.ShortDays & bit) != 0;
    day.Decree = (marks.DecreeDays & bit) != 0;
    day.Transferred = day.Holiday && (marks.TransferredDaysOff & bit) != 0;
    if (day.Weekday >= 1 && day.Weekday <= 5) {
        day.Kind = CountedDayKind::WorkDay;
    } else if (day.Weekday == 6 || day.Weekday == 7) {
        // A Saturday or Sunday marked working is a working day; a holiday on it wins.
        const bool markedWorking = (marks.WorkingDays & bit) != 0 && !day.Holiday;
        day.Kind = markedWorking ? CountedDayKind::WorkDay
            : day.Weekday == 6   ? CountedDayKind::Saturday
                                 : CountedDayKind::Sunday;
    }
    return day;
}

// The weekday of the day after (step 1) or before (step -1); none stays none, since a
// month lies in one year.
std::int32_t nextWeekday(std::int32_t weekday, int step)
{
    if (weekday < 1)
        return weekday;
    return (weekday - 1 + step + 7) % 7 + 1; // [1, 7]
}

} // namespace

CalendarDay ReadCalendarDay(const CivilDate &date, const MonthDayMarks &marks)
{
    return readCalendarDay(date.Day, WeekDayOf(date.Day, date.Month, date.Year), marks);
}

DayKindCounts CountDayKinds(
    std::uint16_t year, std::uint16_t month, const MonthDayMarks &marks, int firstDay, int lastDay)
{
    const int length = monthLength(year, month);
    firstDay = std::max(firstDay, 1);
    lastDay = std::min(lastDay, length);
    if (lastDay < firstDay)
        firstDay = lastDay;

    DayKindCounts counts;
    // A last day below 1 leaves nothing to count: day 0 is no day of the month.
    const int from = std::max(firstDay, 1);
    std::int32_t weekday = WeekDayOf(static_cast<std::uint16_t>(from), month, year);
    for (int d = from; d <= lastDay; ++d, weekday = nextWeekday(weekday, 1)) {
        const CalendarDay day = readCalendarDay(static_cast<std::uint16_t>(d), weekday, marks);
        switch (day.Kind) {
        case CountedDayKind::WorkDay:
            ++counts.WorkDays;
            counts.WorkDayHolidays += day.Holiday;
            break;
        case CountedDayKind::Saturday:
            ++counts.Saturdays;
            counts.SaturdayHolidays += day.Holiday;
            break;
        case CountedDayKind::Sunday:
            ++counts.Sundays;
            counts.SundayHolidays += day.Holiday;
            break;
        case CountedDayKind::None:
            continue; // before 1583: no weekday, no kind
        }
        counts.Holidays += day.Holiday;
    }
    return counts;
}

WorkCalendar::WorkCalendar(HolidayYearReader years, std::optional<HeldMonthMarks> held)
    : m_years(std::move(years))
    , m_held(std::move(held))
{
}

MonthDayMarks WorkCalendar::MonthMarks(std::uint16_t year, std::uint16_t month) const
{
    if (m_held && m_held->Year == year && m_held->Month == month)
        return m_held->Marks;
    return m_years.MonthMarks(year, month);
}

CalendarDay WorkCalendar::Day(const CivilDate &date)
{
    return ReadCalendarDay(date, MonthMarks(date.Year, date.Month));
}

bool WorkCalendar::IsCalendarKnown(std::uint16_t year) const
{
    if (m_held && m_held->Year == year && m_held->Marks != MonthDayMarks {})
        return true;
    return m_years.SourceOf(year) != HolidayYearReader::YearSource::None;
}

DayKind WorkCalendar::KindOf(const CivilDate &date) const
{
    if (IsCalendarKnown(date.Year))
        return ReadCalendarDay(date, MonthMarks(date.Year, date.Month)).KindOfDay();
    // Art. 112 fixes the holidays proper of every year; the transfers of an unknown year
    // are not guessed.
    MonthDayMarks marks;
    for (std::uint16_t day = 1; day <= 31; ++day) {
        if (IsArt112Holiday(date.Month, day))
            marks.Holidays |= HolidayBit(day);
    }
    return ReadCalendarDay(date, marks).KindOfDay();
}

bool WorkCalendar::TellsTransferredDaysOff(std::uint16_t year)
{
    if (m_held && m_held->Year == year && m_held->Marks.TransferredDaysOff != 0)
        return true;
    return m_years.TellsTransferredDaysOff(year);
}

DayKindCounts WorkCalendar::CountDayKinds(
    std::uint16_t year, std::uint16_t month, int firstDay, int lastDay)
{
    return kalvix::CountDayKinds(year, month, MonthMarks(year, month), firstDay, lastDay);
}

DayKindCounts WorkCalendar::CountMonthDayKinds(std::uint16_t year, std::uint16_t month)
{
    return CountDayKinds(year, month, 1, monthLength(year, month));
}

namespace {

// The month after (before) the given one, as the grid shows it; past December 9999 or
// before January of year 1 the calendar has no month.
void stepMonth(std::uint16_t &year, std::uint16_t &month, int step)
{
    int y = year;
    int m = month + step;
    if (m > 12) {
        m = 1;
        ++y;
    } else if (m < 1) {
        m = 12;
        --y;
    }
    if (y < kFirstShownYear || y > kLastShownYear)
        throw Error(kDateEncodeError);
    year = static_cast<std::uint16_t>(y);
    month = static_cast<std::uint16_t>(m);
}

} // namespace

DayKindCounts WorkCalendar::CountRangeDayKinds(const CivilDate &first, const CivilDate &last)
{
    if (!first.ok())
        throw Error(kDateEncodeError);
    const int firstKey = monthKey(first.Year, first.Month);
    const int lastKey = monthKey(last.Year, last.Month);
    DayKindCounts sums;
    std::uint16_t year = first.Year;
    std::uint16_t month = first.Month;
    MonthDayMarks marks = MonthMarks(year, month);
    for (;;) {
        const int key = monthKey(year, month);
        const int from = key == firstKey ? int { first.Day } : 1;
        const int to = key == lastKey ? int { last.Day } : monthLength(year, month);
        sums += kalvix::CountDayKinds(year, month, marks, from, to);
        // The month after the last one is entered before the count stops, so that month's
        // year file is read too, and there is none after December 9999.
        stepMonth(year, month, 1);
        marks = MonthMarks(year, month);
        if (monthKey(year, month) > lastKey)
            break;
    }
    return sums;
}

std::int32_t WorkCalendar::CountCountedDays(
    DayCountFlags flags, const CivilDate &first, const CivilDate &last)
{
    if (!first.ok())
        throw Error(kDateEncodeError);
    const int lastKey = monthKey(last.Year, last.Month);
    std::int32_t counted = 0;
    std::uint16_t year = first.Year;
    std::uint16_t month = first.Month;
    bool firstMonth = true;
    while (monthKey(year, month) <= lastKey) {
        const MonthDayMarks marks = MonthMarks(year, month);
        const int from = firstMonth ? int { first.Day } : 1;
        const int to = monthKey(year, month) == lastKey
            ? std::min<int>(last.Day, monthLength(year, month))
            : monthLength(year, month);
        if (from <= to) {
            std::int32_t weekday = WeekDayOf(static_cast<std::uint16_t>(from), month, year);
            for (int d = from; d <= to; ++d, weekday = nextWeekday(weekday, 1)) {
                const auto dayOfMonth = static_cast<std::uint16_t>(d);
                counted += counts({ year, month, dayOfMonth },
                    readCalendarDay(dayOfMonth, weekday, marks), flags);
            }
        }
        firstMonth = false;
        stepMonth(year, month, 1);
    }
    // The month after the last one is entered too, as the month-by-month count always did.
    MonthMarks(year, month);
    return counted;
}

bool WorkCalendar::counts(const CivilDate &date, const CalendarDay &day, DayCountFlags flags)
{
    if (!day.Counts(flags))
        return false;
    const DayCountFlags sixDayWeek = DayCountFlag::ExcludeSundays | DayCountFlag::ExcludeHolidays;
    if ((flags & (sixDayWeek | DayCountFlag::ExcludeSaturdays)) != sixDayWeek)
        return true;
    if (day.KindOfDay() == DayKind::HolidayProper || !TellsTransferredDaysOff(date.Year))
        return true;
    return !isDayOffAfterSundayHoliday(date);
}

bool WorkCalendar::isDayOffAfterSundayHoliday(const CivilDate &date)
{
    // Back over the holidays proper just before the day; a week of them is the most a
    // calendar holds outside January.
    std::uint16_t year = date.Year;
    std::uint16_t month = date.Month;
    int day = date.Day;
    for (int back = 0; back < 8; ++back) {
        if (--day < 1) {
            if (year == kFirstShownYear && month == 1)
                return false;
            stepMonth(year, month, -1);
            day = monthLength(year, month);
        }
        const CivilDate previous { year, month, static_cast<std::uint16_t>(day) };
        const CalendarDay before = ReadCalendarDay(previous, MonthMarks(year, month));
        if (before.KindOfDay() != DayKind::HolidayProper)
            return false;
        if (before.Weekday == 7 && !(month == 1 && day <= 8))
            return true;
    }
    return false;
}

std::optional<CivilDate> WorkCalendar::StepCountedDaysForward(
    DayCountFlags flags, const CivilDate &start, std::int32_t N)
{
    return stepCountedDays(Direction::Forward, flags, start, N);
}

std::optional<CivilDate> WorkCalendar::StepCountedDaysBack(
    DayCountFlags flags, const CivilDate &start, std::int32_t N)
{
    return stepCountedDays(Direction::Back, flags, start, N);
}

// Forward, each month is looked at from its first day up (the start month from the start
// day) and the step goes on with the next month; back, from its last day down and with the
// previous month.
std::optional<CivilDate> WorkCalendar::stepCountedDays(
    Direction direction, DayCountFlags flags, const CivilDate &start, std::int32_t N)
{
    if (N < 0)
        return std::nullopt;
    if (N == 0)
        return start;
    if (!start.ok())
        throw Error(kDateEncodeError);
    const bool forward = direction == Direction::Forward;
    const int step = forward ? 1 : -1;
    std::uint16_t year = start.Year;
    std::uint16_t month = start.Month;
    bool startMonth = true;
    std::int32_t counted = 0;
    for (;;) {
        const MonthDayMarks marks = MonthMarks(year, month);
        const int length = monthLength(year, month);
        const int first = std::clamp(startMonth ? int { start.Day }
                : forward                       ? 1
                                                : length,
            1, length);
        std::int32_t weekday = WeekDayOf(static_cast<std::uint16_t>(first), month, year);
        for (int d = first; d >= 1 && d <= length;
             d += step, weekday = nextWeekday(weekday, step)) {
            const auto dayOfMonth = static_cast<std::uint16_t>(d);
            const CivilDate date { year, month, dayOfMonth };
            if (counts(date, readCalendarDay(dayOfMonth, weekday, marks), flags) && ++counted == N)
                return date;
        }
        stepMonth(year, month, step);
        startMonth = false;
    }
}

} // namespace kalvix
