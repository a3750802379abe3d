#include "__Date.h"

#include "Cp1251.h"

#include <array>
#include <string_view>

namespace kalvix {

namespace {

constexpr std::array<std::uint16_t, 12> kMonthLengths
    = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

constexpr std::array<std::string_view, 7> kFullWeekDayNames = {
    u8"Понедельник"_w1251,
    u8"Вторник"_w1251,
    u8"Среда"_w1251,
    u8"Четверг"_w1251,
    u8"Пятница"_w1251,
    u8"Суббота"_w1251,
    u8"Воскресенье"_w1251,
};
constexpr std::array<std::string_view, 7> kLowerWeekDayNames = {
    u8"понедельник"_w1251,
    u8"вторник"_w1251,
    u8"среда"_w1251,
    u8"четверг"_w1251,
    u8"пятница"_w1251,
    u8"суббота"_w1251,
    u8"воскресенье"_w1251,
};
constexpr std::array<std::string_view, 7> kShortWeekDayNames = {
    u8"Пн"_w1251,
    u8"Вт"_w1251,
    u8"Ср"_w1251,
    u8"Чт"_w1251,
    u8"Пт"_w1251,
    u8"Сб"_w1251,
    u8"Вс"_w1251,
};

bool isLeap(std::uint32_t year)
{
    // Divisible by 4 and not by 100, or by 400. Among multiples of 100 (= 4 * 25), those
    // divisible by 400 are exactly those divisible by 16, which costs no division.
    return (year & 3) == 0 && (year % 100 != 0 || (year & 15) == 0);
}

// Precondition: month 1..12.
std::uint16_t daysInMonth(std::uint16_t year, std::uint16_t month)
{
    return static_cast<std::uint16_t>(kMonthLengths[month - 1u] + (month == 2 && isLeap(year)));
}

// The serial count of DateDayNumber in unsigned 32-bit arithmetic, for the operations that
// only ever see dates from 1583 to 65535. Years are counted from 1 March, so that the leap
// day ends a year, and the divisions by 5, 153 and 1461 are replaced by multiplications
// and shifts that give the same quotients on the ranges used (Neri and Schneider,
// "Euclidean affine functions and their application to calendar algorithms", 2022; the
// tests check every day). All quotients are of non-negative numbers, so truncation and
// floor agree. The results equal DateDayNumber day for day; they are cheaper, and a step
// or a count costs the same whatever the distance.

// Day 0 of the March-based count is 1 March of year 0, which DateDayNumber numbers 60.
constexpr std::uint32_t kSerialOfMarchYear0 = 60;

// Preconditions: year >= 1, month 1..12, day 1..31.
constexpr std::uint32_t serialFromCivil(std::uint32_t year, std::uint32_t month, std::uint32_t day)
{
    const std::uint32_t janFeb = month < 3;
    const std::uint32_t y = year - janFeb; // [0, 65535], the March-based year
    const std::uint32_t m = janFeb ? month + 12 : month; // [3, 14], March .. February
    const std::uint32_t centuries = y / 100;
    const std::uint32_t yearDays = 1461 * y / 4 - centuries + centuries / 4; // before 1 March
    const std::uint32_t monthDays = (979 * m - 2919) / 32; // [0, 337] == (153 * m - 457) / 5
    return yearDays + monthDays + day - 1 + kSerialOfMarchYear0;
}

struct Civil
{
    std::uint32_t year;
    std::uint32_t month;
    std::uint32_t day;
};

// Precondition: kSerialOfMarchYear0 <= serial <= the serial of 31 December 65535.
constexpr Civil civilFromSerial(std::uint32_t serial)
{
    const std::uint32_t count = serial - kSerialOfMarchYear0; // days since 1 March of year 0
    const std::uint32_t n1 = 4 * count + 3;
    const std::uint32_t century = n1 / 146097; // [0, 655]
    const std::uint32_t dayOfCentury = n1 % 146097 / 4; // [0, 36524]
    // n2 / 1461 and n2 % 1461 / 4 from one product.
    const std::uint32_t n2 = 4 * dayOfCentury + 3;
    const std::uint64_t u2 = std::uint64_t { 2939745 } * n2;
    const auto yearOfCentury = static_cast<std::uint32_t>(u2 >> 32); // [0, 99]
    const std::uint32_t dayOfYear = static_cast<std::uint32_t>(u2) / 2939745 / 4; // [0, 365]
    // (5 * dayOfYear + 461) / 153 and its remainder / 5, likewise.
    const std::uint32_t n3 = 2141 * dayOfYear + 197913;
    const std::uint32_t month = n3 >> 16; // [3, 14]
    const std::uint32_t day = (n3 & 0xFFFF) / 2141 + 1; // [1, 31]
    const std::uint32_t janFeb = dayOfYear >= 306; // January and February end the year
    return { 100 * century + yearOfCentury + janFeb, janFeb ? month - 12 : month, day };
}

static_assert(serialFromCivil(1, 1, 1) == 366);
static_assert(serialFromCivil(2000, 1, 1) % 7 == 0);
static_assert(serialFromCivil(1970, 1, 1) == 719528);
static_assert(civilFromSerial(serialFromCivil(1583, 1, 1)).year == 1583);
static_assert(civilFromSerial(serialFromCivil(2000, 2, 29)).day == 29);
static_assert(civilFromSerial(serialFromCivil(65535, 12, 31)).month == 12);

constexpr std::int64_t kFirstSerial = serialFromCivil(FirstGregorianYear, 1, 1);
constexpr std::int64_t kLastSerial = serialFromCivil(65535, 12, 31);

// A valid date from 1583 on: what YearPosition accepts, and so every start of a step and
// every end of a day count.
bool isCountable(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return year >= FirstGregorianYear && month >= 1 && month <= 12 && day >= 1
        && day <= daysInMonth(year, month);
}

// The year-by-year walk of the stepping operations lands on the date `delta` days away
// (N forward, -N back) or fails outside 1583..65535; the day count gets there at once.
bool stepByDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int64_t delta,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay)
{
    if (!isCountable(year, month, day))
        return false;
    const std::int64_t serial = std::int64_t { serialFromCivil(year, month, day) } + delta;
    if (serial < kFirstSerial || serial > kLastSerial)
        return false;
    const Civil c = civilFromSerial(static_cast<std::uint32_t>(serial));
    newYear = static_cast<std::uint16_t>(c.year);
    newMonth = static_cast<std::uint16_t>(c.month);
    newDay = static_cast<std::uint16_t>(c.day);
    return true;
}

// The second date's day number minus the first's; 0 and false unless both are countable.
bool daysBetween(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1, std::uint16_t year2,
    std::uint16_t month2, std::uint16_t day2, std::int32_t &dayCount)
{
    dayCount = 0;
    if (!isCountable(year1, month1, day1) || !isCountable(year2, month2, day2))
        return false;
    // At most about 23.4 million days either way.
    dayCount = static_cast<std::int32_t>(serialFromCivil(year2, month2, day2))
        - static_cast<std::int32_t>(serialFromCivil(year1, month1, day1));
    return true;
}

} // namespace

bool IsLeapYear(std::uint16_t year)
{
    return isLeap(year);
}

void DateDayNumber(std::uint16_t year, std::uint16_t month, std::uint16_t day, double &dayNumber)
{
    // Every quotient truncates toward zero, as C++ integer division does; the terms are
    // whole numbers before they are added. floor(0.75 * (q + 1)) == 3 * (q + 1) / 4 and
    // floor(0.4 * m + 2.3) == (4 * m + 23) / 10 for the non-negative values used here.
    const std::int64_t y = year;
    const std::int64_t m = month;
    const std::int64_t d = day;
    std::int64_t n = 0;
    if (m == 1 || m == 2)
        n = 365 * y + d + 31 * (m - 1) + (y - 1) / 4 - 3 * ((y - 1) / 100 + 1) / 4;
    else if (m >= 3 && m <= 12)
        n = 365 * y + d + 31 * (m - 1) - (4 * m + 23) / 10 + y / 4 - 3 * (y / 100 + 1) / 4;
    else
        return;
    dayNumber = static_cast<double>(n);
}

DateStatus CheckDate(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    if (month == 0 || month > 12)
        return DateBadMonth;
    if (day == 0 || day > daysInMonth(year, month))
        return DateBadDay;
    return DateOk;
}

void MonthLength(std::uint16_t year, std::uint16_t month, std::int32_t &length, bool &ok)
{
    ok = month >= 1 && month <= 12;
    if (!ok) {
        length = 0;
        return;
    }
    length = daysInMonth(year, month);
}

std::int32_t MonthLengthClamped(std::uint16_t year, std::uint16_t month)
{
    std::int32_t length = 0;
    bool ok = false;
    MonthLength(year, month, length, ok);
    if (!ok)
        return -1;
    return length < 28 ? 28 : (length > 31 ? 31 : length);
}

void WeekDayIndex(
    std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t &index, bool &ok)
{
    ok = false;
    if (year < FirstGregorianYear || month == 0 || month > 12)
        return;
    double number = 0;
    DateDayNumber(year, month, day, number);
    const auto n = static_cast<std::int64_t>(number); // positive from 1583 on
    index = static_cast<std::uint16_t>(n % 7);
    ok = true;
}

std::int32_t WeekDayOf(std::uint16_t day, std::uint16_t month, std::uint16_t year)
{
    std::uint16_t index = 0;
    bool ok = false;
    WeekDayIndex(year, month, day, index, ok);
    const std::int32_t k = ok ? index : -1;
    if (k == 0)
        return 6;
    if (k == 1)
        return 7;
    return k - 1;
}

std::string WeekDayName(bool fullName, std::uint16_t day, std::uint16_t month, std::uint16_t year)
{
    const std::int32_t w = WeekDayOf(day, month, year);
    if (w < 1 || w > 7)
        return "???";
    const auto index = static_cast<std::size_t>(w - 1);
    return std::string(fullName ? kFullWeekDayNames[index] : kShortWeekDayNames[index]);
}

std::string WeekDayWord(std::uint16_t day, std::uint16_t month, std::uint16_t year)
{
    const std::int32_t w = WeekDayOf(day, month, year);
    if (w < 1 || w > 7)
        return {};
    return std::string(kLowerWeekDayNames[static_cast<std::size_t>(w - 1)]);
}

void DaysBetweenDates(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
    std::uint16_t year2, std::uint16_t month2, std::uint16_t day2, std::int32_t &dayCount, bool &ok)
{
    ok = daysBetween(year1, month1, day1, year2, month2, day2, dayCount);
}

bool DaysBetween(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1, std::uint16_t year2,
    std::uint16_t month2, std::uint16_t day2, std::int32_t &dayCount)
{
    return daysBetween(year1, month1, day1, year2, month2, day2, dayCount);
}

void YearPosition(std::uint16_t year, std::uint16_t month, std::uint16_t day,
    std::uint16_t &dayOfYear, std::uint16_t &daysLeft, std::uint16_t &yearLength, bool &ok)
{
    std::int32_t count = 0;
    DaysBetweenDates(year, 1, 1, year, month, day, count, ok);
    dayOfYear = static_cast<std::uint16_t>(count + 1);
    yearLength = IsLeapYear(year) ? 366 : 365;
    daysLeft = static_cast<std::uint16_t>(yearLength - dayOfYear);
}

void DayOfYearToDate(
    std::uint16_t year, std::uint16_t dayOfYear, std::uint16_t &month, std::uint16_t &day, bool &ok)
{
    const std::uint16_t yearLength = IsLeapYear(year) ? 366 : 365;
    ok = false;
    if (dayOfYear == 0 || dayOfYear > yearLength)
        return;
    std::uint16_t before = 0; // days of the months before `month`
    month = 1;
    for (std::uint16_t m = 1; m <= 12; ++m) {
        std::int32_t length = 0;
        bool known = false;
        MonthLength(year, m, length, known);
        if (dayOfYear <= before + length) {
            month = m;
            break;
        }
        before = static_cast<std::uint16_t>(before + length);
    }
    day = static_cast<std::uint16_t>(dayOfYear - before);
    ok = year >= FirstGregorianYear;
}

void StepForwardDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay, bool &ok)
{
    ok = n >= 0 && stepByDays(year, month, day, n, newYear, newMonth, newDay);
}

void StepBackDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay, bool &ok)
{
    ok = n >= 0 && stepByDays(year, month, day, -std::int64_t { n }, newYear, newMonth, newDay);
}

bool AddDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay)
{
    return n >= 0 && stepByDays(year, month, day, n, newYear, newMonth, newDay);
}

bool SubtractDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
    std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay)
{
    return n >= 0 && stepByDays(year, month, day, -std::int64_t { n }, newYear, newMonth, newDay);
}

} // namespace kalvix
