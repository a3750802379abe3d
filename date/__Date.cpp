#include "__Date.h"

#include "Cp1251.h"

#include <array>
#include <string_view>

namespace kalvix {

namespace {

constexpr std::array<std::uint16_t, 12> kMonthLengths = { 31, 28, 31, 30, 31, 30,
                                                          31, 31, 30, 31, 30, 31 };

constexpr std::array<std::string_view, 7> kFullWeekDayNames = {
    u8"Понедельник"_w1251, u8"Вторник"_w1251, u8"Среда"_w1251,       u8"Четверг"_w1251,
    u8"Пятница"_w1251,     u8"Суббота"_w1251, u8"Воскресенье"_w1251,
};
constexpr std::array<std::string_view, 7> kShortWeekDayNames = {
    u8"Пн"_w1251, u8"Вт"_w1251, u8"Ср"_w1251, u8"Чт"_w1251,
    u8"Пт"_w1251, u8"Сб"_w1251, u8"Вс"_w1251,
};

// Hinnant's days_from_civil / civil_from_days, shifted so that the count agrees with
// DateDayNumber (1 January of year 1 is day 366). Both are exact for every year 0..65535
// in 64-bit arithmetic; the stepping operations use them so that a step costs the same
// whatever its length.
constexpr std::int64_t kSerialOffset = 719528; // DateDayNumber(1970, 1, 1)

constexpr std::int64_t serialFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400); // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1; // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy; // [0, 146096]
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + kSerialOffset;
}

struct Civil
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

constexpr Civil civilFromSerial(std::int64_t serial)
{
    const std::int64_t z = serial - kSerialOffset + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097); // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // [0, 399]
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100); // [0, 365]
    const unsigned mp = (5 * doy + 2) / 153; // [0, 11]
    const unsigned d = doy - (153 * mp + 2) / 5 + 1; // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9; // [1, 12]
    return { static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d };
}

static_assert(serialFromCivil(1, 1, 1) == 366);
static_assert(serialFromCivil(2000, 1, 1) % 7 == 0);

// The step itself, once the start date has been validated.
void stepBySerial(std::int64_t serial, std::uint16_t &newYear, std::uint16_t &newMonth,
                  std::uint16_t &newDay, bool &ok)
{
    const Civil c = civilFromSerial(serial);
    ok = c.year >= FirstGregorianYear && c.year <= 65535;
    if (!ok)
        return;
    newYear = static_cast<std::uint16_t>(c.year);
    newMonth = static_cast<std::uint16_t>(c.month);
    newDay = static_cast<std::uint16_t>(c.day);
}

bool startAccepted(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n)
{
    return n >= 0 && year >= FirstGregorianYear && CheckDate(year, month, day) == DateOk;
}

} // namespace

bool IsLeapYear(std::uint16_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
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
    std::int32_t length = 0;
    bool ok = false;
    MonthLength(year, month, length, ok);
    if (day == 0 || day > length)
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
    length = kMonthLengths[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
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

void WeekDayIndex(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                  std::uint16_t &index, bool &ok)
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

std::string WeekDayName(bool fullName, std::uint16_t day, std::uint16_t month,
                        std::uint16_t year)
{
    const std::int32_t w = WeekDayOf(day, month, year);
    if (w < 1 || w > 7)
        return "???";
    const auto index = static_cast<std::size_t>(w - 1);
    return std::string(fullName ? kFullWeekDayNames[index] : kShortWeekDayNames[index]);
}

void DaysBetweenDates(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
                      std::uint16_t year2, std::uint16_t month2, std::uint16_t day2,
                      std::int32_t &dayCount, bool &ok)
{
    dayCount = 0;
    ok = year1 >= FirstGregorianYear && year2 >= FirstGregorianYear
        && CheckDate(year1, month1, day1) == DateOk && CheckDate(year2, month2, day2) == DateOk;
    if (!ok)
        return;
    double first = 0;
    double second = 0;
    DateDayNumber(year1, month1, day1, first);
    DateDayNumber(year2, month2, day2, second);
    // At most 65535 years apart, about 24 million days: fits 32 bits.
    dayCount = static_cast<std::int32_t>(second - first);
}

bool DaysBetween(std::uint16_t year1, std::uint16_t month1, std::uint16_t day1,
                 std::uint16_t year2, std::uint16_t month2, std::uint16_t day2,
                 std::int32_t &dayCount)
{
    bool ok = false;
    DaysBetweenDates(year1, month1, day1, year2, month2, day2, dayCount, ok);
    return ok;
}

void YearPosition(std::uint16_t year, std::uint16_t month, std::uint16_t day,
                  std::uint16_t &dayOfYear, std::uint16_t &daysLeft, std::uint16_t &yearLength,
                  bool &ok)
{
    std::int32_t count = 0;
    DaysBetweenDates(year, 1, 1, year, month, day, count, ok);
    dayOfYear = static_cast<std::uint16_t>(count + 1);
    yearLength = IsLeapYear(year) ? 366 : 365;
    daysLeft = static_cast<std::uint16_t>(yearLength - dayOfYear);
}

void DayOfYearToDate(std::uint16_t year, std::uint16_t dayOfYear, std::uint16_t &month,
                     std::uint16_t &day, bool &ok)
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
                     std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay,
                     bool &ok)
{
    ok = startAccepted(year, month, day, n);
    if (ok)
        stepBySerial(serialFromCivil(year, month, day) + n, newYear, newMonth, newDay, ok);
}

void StepBackDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
                  std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay,
                  bool &ok)
{
    ok = startAccepted(year, month, day, n);
    if (ok)
        stepBySerial(serialFromCivil(year, month, day) - n, newYear, newMonth, newDay, ok);
}

bool AddDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
             std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay)
{
    bool ok = false;
    StepForwardDays(year, month, day, n, newYear, newMonth, newDay, ok);
    return ok;
}

bool SubtractDays(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::int32_t n,
                  std::uint16_t &newYear, std::uint16_t &newMonth, std::uint16_t &newDay)
{
    bool ok = false;
    StepBackDays(year, month, day, n, newYear, newMonth, newDay, ok);
    return ok;
}

} // namespace kalvix
