// The text forms of dates: writing dd.mm.yyyy / dd.mm.yy and reading them back at fixed
// character positions.

#include "__Date.h"

#include "NumberReading.h"
#include "__Str.h"

#include <atomic>
#include <cmath>
#include <string_view>

namespace kalvix {

namespace {

std::string twoDigits(std::uint16_t value)
{
    // Built by appending, not as "0" + text: GCC 12 warns falsely (-Wrestrict) on a
    // literal added to a temporary string.
    std::string text(value < 10 ? 1 : 0, '0');
    text += std::to_string(value);
    return text;
}

std::atomic<std::uint16_t> g_twoDigitYearWindowEnd { DefaultTwoDigitYearWindowEnd };

// The two-digit year window shared by both readers: the hundred years that end with L.
// A value below (L mod 100) + 1 lies in L's century, any other one century earlier.
std::int64_t windowedYear(std::int64_t yy)
{
    const std::int64_t last = g_twoDigitYearWindowEnd.load(std::memory_order_relaxed);
    const std::int64_t century = last / 100 * 100;
    return yy < last % 100 + 1 ? century + yy : century - 100 + yy;
}

// A field read by the number reading and taken as a whole number: the integer part of
// the value without its sign. False when the field is no number or the whole number
// cannot be a 16-bit date part.
bool readWholeField(std::string_view field, std::uint16_t &value)
{
    double number = 0;
    if (!ReadNumber(field, number))
        return false;
    const double whole = std::trunc(std::fabs(number));
    if (whole > 65535)
        return false;
    value = static_cast<std::uint16_t>(whole);
    return true;
}

} // namespace

void SetTwoDigitYearWindowEnd(std::uint16_t lastYear)
{
    g_twoDigitYearWindowEnd.store(lastYear, std::memory_order_relaxed);
}

std::uint16_t TwoDigitYearWindowEnd()
{
    return g_twoDigitYearWindowEnd.load(std::memory_order_relaxed);
}

DateStatus DateToShortText(
    std::uint16_t year, std::uint16_t month, std::uint16_t day, std::string &text)
{
    text = "00.00.00";
    if (CheckDate(year, month, day) != DateOk)
        return DateNoText;
    const std::string yearText = std::to_string(year);
    text = twoDigits(day) + "." + twoDigits(month) + "."
        + (yearText.size() > 2 ? yearText.substr(2) : std::string());
    return DateOk;
}

bool TryDateToShortText(
    std::uint16_t year, std::uint16_t month, std::uint16_t day, std::string &text)
{
    return DateToShortText(year, month, day, text) == DateOk;
}

bool DateToText(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::string &text)
{
    text = "00.00.0000";
    if (CheckDate(year, month, day) != DateOk)
        return false;
    text = twoDigits(day) + "." + twoDigits(month) + "." + std::to_string(year);
    return true;
}

DateStatus ParseDateText(
    const std::string &text, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    year = month = day = 0;
    std::string work = text;
    TrimSpaces(work);
    const std::string_view t = work;
    if (t.size() < 8)
        return DateNoText;
    if (!readWholeField(t.substr(0, 2), day))
        return DateNoText;
    if (!readWholeField(t.substr(3, 2), month) || month < 1 || month > 12)
        return DateNoText;
    if (t.size() == 9) // the year field would be three characters: counted as blank
        return DateNoText;
    std::uint16_t yearField = 0;
    if (!readWholeField(t.size() >= 10 ? t.substr(6, 4) : t.substr(6, 2), yearField))
        return DateNoText;
    year = t.size() == 8 ? static_cast<std::uint16_t>(windowedYear(yearField)) : yearField;
    std::int32_t length = 0;
    bool ok = false;
    MonthLength(year, month, length, ok);
    if (day == 0 || day > length)
        return DateNoText;
    std::uint16_t index = 0;
    WeekDayIndex(year, month, day, index, ok);
    return ok ? DateOk : DateNoText;
}

bool IsDateText(const std::string &text)
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    return ParseDateText(text, year, month, day) == DateOk && CheckDate(year, month, day) == DateOk;
}

bool IsIntegerText(const std::string &text)
{
    std::string work = text;
    TrimSpaces(work);
    double value = 0;
    return ReadNumber(work, value);
}

bool SplitDateText(
    const std::string &text, std::uint16_t &year, std::uint16_t &month, std::uint16_t &day)
{
    year = month = day = 0;
    std::string work = text;
    TrimSpaces(work);
    const std::string_view t = work;
    if (t.size() != 8 && t.size() != 10)
        return false;
    std::int64_t y = 0;
    std::int64_t m = 0;
    std::int64_t d = 0;
    if (!ReadInteger(t.substr(6), y))
        return false;
    if (t.size() == 8)
        y = windowedYear(y);
    if (y < 0 || y > 65535) // only "-999" and the like get here
        return false;
    if (!ReadInteger(t.substr(3, 2), m) || m < 1 || m > 12)
        return false;
    if (!ReadInteger(t.substr(0, 2), d) || d < 1
        || d > MonthLengthClamped(static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m)))
        return false;
    year = static_cast<std::uint16_t>(y);
    month = static_cast<std::uint16_t>(m);
    day = static_cast<std::uint16_t>(d);
    return true;
}

} // namespace kalvix
