/*
 * Reads protocol lines into ProtocolPeriod and writes them in fixed columns. ReadProtocolLine goes
 * by words, not columns, and accepts a line only when its first four words make a consistent
 * period; ComputePeriod works out the lengths from that, and ComputedPeriodLine writes the line
 * again with the results behind it. Entered and computed lines share periodFront, which keeps
 * their columns equal. The texts are Windows-1251, one byte a character, so a string's size is its
 * width.
 */
#include "ProtocolLines.h"

#include "Cp1251.h"
#include "NumberReading.h"

#include <cmath>
#include <limits>

namespace kalvix {

namespace {

// Columns of the head line: number, dates, coefficient, days, years/months/days.
constexpr std::string_view kHeadLine
    = u8"|Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней"_w1251;
// Each + stands under a | of the head line. A change to a column's width has to be made in both
// lines and in periodFront.
constexpr std::string_view kRuleLine
    = "|----+-----------+-----------+------+--------+-------------";
constexpr std::string_view kResultRule
    = "<--------------------------------------------------------->";
// 26 blanks put the marker's end in column 39, where every period line's marker ends.
constexpr std::string_view kResultLead = u8"                          РЕЗУЛЬТАТ :> "_w1251;

// The slack keeps decimal edges inside: 1.01 - 1.0 comes out slightly above 0.01 in binary. A NaN
// fails the comparison and so ends up as Invalid.
bool within(double value, double centre, double radius)
{
    return std::fabs(value - centre) <= radius + kCoefficientSlack;
}

std::string dateText(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    std::string text;
    DateToText(year, month, day, text);
    return text;
}

std::string paddedCoefficient(std::string coefficient)
{
    PadText(coefficient, ' ', 6, false);
    return coefficient;
}

// Counted from 0, the number fills columns 1-4, ten-character dates start at 7 and 19, and the
// coefficient starts at 30, as in the head line. A number of more than four characters pushes the
// rest to the right, but the line can still be read back by its words.
std::string periodFront(std::int32_t number, const std::string &startDate,
    const std::string &endDate, const std::string &coefficient)
{
    std::string line;
    line.reserve(96);
    line += ' ';
    line += RightAligned(number, 4);
    line += "  ";
    line += startDate;
    line += "  ";
    line += endDate;
    line += ' ';
    line += paddedCoefficient(coefficient);
    line += kResultMarker;
    return line;
}

std::string plainYearsMonthsDays(YearsMonthsDays value)
{
    return std::to_string(value.years) + "/" + std::to_string(value.months) + "/"
        + std::to_string(value.days);
}

} // namespace

// Signs, dots and slashes are not delimiters, so "-1.5" and "01.02.2001" each stay one word.
CharSet ProtocolDelimiters()
{
    return CharSet { ' ', ':', '>', '|' };
}

std::string_view ProtocolHeadLine()
{
    return kHeadLine;
}

std::string_view ProtocolRuleLine()
{
    return kRuleLine;
}

std::string_view ResultRuleLine()
{
    return kResultRule;
}

// For comparing only: 31.12.2020 gives 20201231 and 01.01.2021 gives 20210101, in the right order,
// but their difference is no count of days.
std::int64_t DateOrderKey(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return std::int64_t { year } * 10000 + month * 100 + day;
}

// A value wider than the column is kept whole, never cut. The minus sign takes a place: -5 in
// width 4 is "  -5".
std::string RightAligned(std::int64_t value, int width)
{
    std::string text = std::to_string(value);
    if (static_cast<std::int64_t>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string YearsMonthsDaysText(YearsMonthsDays value)
{
    return RightAligned(value.years, 4) + "/" + RightAligned(value.months, 2) + "/"
        + RightAligned(value.days, 2);
}

std::string EnteredPeriodLine(std::int32_t number, const std::string &startDate,
    const std::string &endDate, const std::string &coefficient)
{
    return periodFront(number, startDate, endDate, coefficient);
}

// The lead already ends in a blank, where ComputedPeriodLine adds its own. The widths after it
// must match that method's, so that the totals stand under the periods' figures.
std::string ResultLine(std::int32_t totalDays, YearsMonthsDays total)
{
    return std::string(kResultLead) + RightAligned(totalDays, 6) + "  "
        + YearsMonthsDaysText(total);
}

// The sign plays no part here, so -1.5 is OneAndAHalf; callers take the direction from k itself.
// Values between the two ranges, such as 1.2, are Invalid.
CoefficientClass ClassifyCoefficient(double k)
{
    const double magnitude = std::fabs(k);
    if (within(magnitude, 1.0, 0.01))
        return CoefficientClass::Once;
    if (within(magnitude, 1.5, 0.01))
        return CoefficientClass::OneAndAHalf;
    return CoefficientClass::Invalid;
}

// The period is cleared first and filled word by word, so after Unreadable it may hold the fields
// read before the failure. Its contents are meant for use only when Period is returned.
LineReading ReadProtocolLine(const std::string &line, ProtocolPeriod &period)
{
    period = {};
    const CharSet delimiters = ProtocolDelimiters();
    std::string word;
    // ExtractWord trims blanks itself and fails for a blank line or one of delimiters only.
    if (!ExtractWord(delimiters, line, 1, word))
        return LineReading::Blank;

    std::int64_t number = 0;
    // The range is tested before the cast below, so that a number too large for 32 bits is refused
    // instead of turning into another one.
    if (!ReadInteger(word, number) || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return LineReading::Unreadable;
    period.number = static_cast<std::int32_t>(number);

    if (!ExtractWord(delimiters, line, 2, word)
        || !SplitDateText(word, period.year1, period.month1, period.day1))
        return LineReading::Unreadable;
    if (!ExtractWord(delimiters, line, 3, word)
        || !SplitDateText(word, period.year2, period.month2, period.day2))
        return LineReading::Unreadable;
    if (!ExtractWord(delimiters, line, 4, word) || !ReadNumber(word, period.k))
        return LineReading::Unreadable;
    if (ClassifyCoefficient(period.k) == CoefficientClass::Invalid)
        return LineReading::Unreadable;
    // Equal dates pass, as a period of one day.
    if (DateOrderKey(period.year2, period.month2, period.day2)
        < DateOrderKey(period.year1, period.month1, period.day1))
        return LineReading::Unreadable;
    // The word still holds the coefficient as typed, which lets ComputedPeriodLine repeat it
    // unchanged.
    period.coefficientText = word;
    return LineReading::Period;
}

PeriodResults ComputePeriod(const ProtocolPeriod &p)
{
    PeriodResults results;
    std::int32_t between = 0;
    results.dayCountKnown
        = DaysBetween(p.year1, p.month1, p.day1, p.year2, p.month2, p.day2, between);
    // The + 1 counts both end dates. The sign of k stays in the result: 10 days at -1.5 give -15.
    // A product ending in a half goes to the even neighbour, so 3 days at 1.5 are 4.5 and become
    // 4.
    if (results.dayCountKnown) {
        // At most about 24 million days times 1.51: far inside 32 bits.
        results.dayCount
            = static_cast<std::int32_t>(RoundHalfToEven((static_cast<double>(between) + 1) * p.k));
    }
    PeriodLengthYMD(p.year1, p.month1, p.day1, p.year2, p.month2, p.day2, results.base);
    // Taken from the magnitude of k, so the length of a subtracted period is not negated here,
    // unlike dayCount.
    results.extra = HalfOfYMD(results.base, std::fabs(p.k));
    results.length = AddYMD(results.base, results.extra);
    return results;
}

std::string ComputedPeriodLine(const ProtocolPeriod &p, const PeriodResults &results)
{
    std::string line = periodFront(p.number, dateText(p.year1, p.month1, p.day1),
        dateText(p.year2, p.month2, p.day2), p.coefficientText);
    line += ' ';
    line += RightAligned(results.dayCount, 6);
    line += "  ";
    line += YearsMonthsDaysText(results.length);
    // 1.01 is the upper edge of the Once class, so for a period accepted by ReadProtocolLine the
    // sum in brackets appears only at one and a half times, added or subtracted.
    if (std::fabs(p.k) > 1.01 + kCoefficientSlack) {
        line += " :=(";
        line += plainYearsMonthsDays(results.base);
        line += " + ";
        line += plainYearsMonthsDays(results.extra);
        line += ')';
    }
    return line;
}

} // namespace kalvix
