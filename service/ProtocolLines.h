#pragma once

// The lines of the service-length protocol: a fixed-width text table of Windows-1251 lines
// that the user builds up period by period, may edit by hand, and that the totals read back.
//
//   |Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней       head, rule
//       1  01.09.1995  31.08.1998   +1.5:>                             as entered
//       1  01.09.1995  31.08.1998   +1.5:>   1644     4/ 6/ 2 :=(3/0/1 + 1/6/1)   computed
//   <--------------------------------------------------------->       result rule
//                             РЕЗУЛЬТАТ :>   2167     5/11/ 7         result line
//
// A line is read back by its words alone, never by its columns, so that hand-typed lines
// ("2 01.01.2000 31.12.2000 1") take part just as entered ones do.

#include "ServiceLength.h"
#include "__Str.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvix {

// Blank, ":", ">" and "|": a period line's words are number, start, end and coefficient.
CharSet ProtocolDelimiters();

// Ends the part of a period line that the user enters; results stand behind it.
inline constexpr std::string_view kResultMarker = ":>";

std::string_view ProtocolHeadLine();
std::string_view ProtocolRuleLine();
std::string_view ResultRuleLine();

// The decimal text of value with leading blanks up to width; a longer number stays whole.
std::string RightAligned(std::int64_t value, int width);

// A date as one number that orders dates as the calendar does (yyyymmdd), for comparing the
// start and the end of periods.
std::int64_t DateOrderKey(std::uint16_t year, std::uint16_t month, std::uint16_t day);

// "   4/ 6/ 2": years in 4 columns, months and days in 2; as in the lines and in EditYMD.
std::string YearsMonthsDaysText(YearsMonthsDays value);

// A period line as entered: number, both dates as dd.mm.yyyy, the coefficient text
// padded to 6 columns, and the marker.
std::string EnteredPeriodLine(std::int32_t number, const std::string &startDate,
    const std::string &endDate, const std::string &coefficient);

// The line closing a totals run, with the totals under the periods' result columns.
std::string ResultLine(std::int32_t totalDays, YearsMonthsDays total);

// A period as read back from its line's first four words.
struct ProtocolPeriod
{
    std::int32_t number = 0;
    std::uint16_t year1 = 0;
    std::uint16_t month1 = 0;
    std::uint16_t day1 = 0;
    std::uint16_t year2 = 0;
    std::uint16_t month2 = 0;
    std::uint16_t day2 = 0;
    double k = 0;
    std::string coefficientText; // word 4 as it stood; the rebuilt line keeps its spelling
};

enum class CoefficientClass {
    Invalid,
    Once, // |k| within 0.01 of 1
    OneAndAHalf, // |k| within 0.01 of 1.5
};
CoefficientClass ClassifyCoefficient(double k);

enum class LineReading {
    Blank, // nothing but blanks and delimiters: left alone even with ":>"
    Period, // a readable period
    Unreadable, // a remark, or with ":>" a faulty period line
};
LineReading ReadProtocolLine(const std::string &line, ProtocolPeriod &period);

struct PeriodResults
{
    bool dayCountKnown = false; // false before 1583, where there are no day numbers
    std::int32_t dayCount = 0; // (days + 1) * k to even; negative for k < 0; 0 if unknown
    YearsMonthsDays base; // PeriodLengthYMD
    YearsMonthsDays extra; // HalfOfYMD of base and |k|
    YearsMonthsDays length; // base + extra
};
PeriodResults ComputePeriod(const ProtocolPeriod &period);

// The period line rebuilt from what was read, with its results and, for a one-and-a-half
// period, the breakdown " :=(base + extra)".
std::string ComputedPeriodLine(const ProtocolPeriod &period, const PeriodResults &results);

} // namespace kalvix
