#pragma once

// The production calendar: which days of a year differ from a plain Monday-to-Friday week
// (holidays and other days off, working Saturdays and Sundays, shortened days, a decree's
// paid non-working days), as the marks of a year (YearDayMarks) and as its year-file lines,
// and the built-in data the program ships.
//
// The built-in data are a CSV file compiled in as a Qt resource (":/kalvix/...csv"), read
// only when the user asks for a year: one line per day and kind, "date,kind,note", kinds
// holiday, dayoff, nonworking, shortened, working; a date may stand twice (a decree's
// non-working day that is also shortened). An imported XML file is the other source of a
// year (ProductionCalendarXml); the year's report reads the marks (ProductionFigures).
//
// The year in the year file: holidays and days off become holidays, and a day off moved by
// a transfer (the CSV's dayoff) is listed again as such (MonthDayMarks::TransferredDaysOff),
// so that it can be told from a holiday proper while every count sees it as before; a decree's
// non-working day gets a decree mark and stays what its weekday makes it; a shortened day
// on a Saturday or Sunday is a working day too, so it is marked both working and
// shortened.
//
// No widgets here; the texts are the window's (QString), since they name files.

#include "HolidayYearFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvix {

struct YearDayMarks
{
    std::uint16_t Year = 0;
    std::array<MonthDayMarks, 12> Months {}; // January first
    friend bool operator==(const YearDayMarks &, const YearDayMarks &) = default;
};

// Years the calendar reads from a source: those with weekdays, up to the calendar's last.
inline constexpr int kFirstCalendarYear = 1583;
inline constexpr int kLastCalendarYear = 9999;

// A date as one key, year x 10000 + month x 100 + day.
constexpr std::uint32_t DateKey(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    return year * 10000u + month * 100u + day;
}

// The kinds of day a source lists, and how each goes into the marks of its year (the rule
// above). The caller makes sure the day is one of the year's.
enum class SourceDayKind { DayOff, TransferredDayOff, Shortened, Working, Decree };
void MarkSourceDay(YearDayMarks &marks, std::uint16_t month, std::uint16_t day, SourceDayKind kind);

// A number of 1 to 4 decimal digits and nothing else, as the sources write the parts of a
// date; -1 for any other text.
int ReadDateDigits(std::string_view text);

// The built-in CSV form. False, with the line's number and what is wrong in error, for a
// line that is no comment, no heading and no "YYYY-MM-DD,kind[,note]" of a known kind.
// decreeNames, when given, gets for each non-working day whose note names a decree the
// decree's name, by DateKey. movedFrom, when given, gets for each dayoff whose note reads
// "from YYYY-MM-DD" that date's DateKey, by the day off's DateKey.
bool ReadProductionCalendarCsv(std::string_view text, std::map<std::uint16_t, YearDayMarks> &years,
    QString &error, std::map<std::uint32_t, QString> *decreeNames = nullptr,
    std::map<std::uint32_t, std::uint32_t> *movedFrom = nullptr);

// The built-in year, read from the resource on the first call. False for a year the data
// do not hold.
bool BuiltInYearMarks(std::uint16_t year, YearDayMarks &marks);
// The decree that made a day a paid non-working day, as the built-in data name it
// ("Указ Президента от 02.04.2020 №239"); empty where they name none.
QString BuiltInDecreeName(std::uint16_t year, std::uint16_t month, std::uint16_t day);
// The date a built-in transferred day off was moved from ("from 2026-01-03" in the data
// gives DateKey(2026, 1, 3) for 9 January 2026); none for a day that is no transferred day
// off, or whose note names no date.
std::optional<std::uint32_t> BuiltInDayOffMovedFrom(
    std::uint16_t year, std::uint16_t month, std::uint16_t day);
// The date in a dayoff's note "from YYYY-MM-DD", as a DateKey; none for any other note.
std::optional<std::uint32_t> MovedFromDateOfNote(std::string_view note);
// The decree's name in a note: the text in parentheses that begins with "Указ", or else
// the whole note when it holds "Указ"; empty otherwise.
QString DecreeNameOfNote(const QString &note);
// The word that makes a holiday's title or a day's note a decree's.
const QString &DecreeWord();

// The marks of a year as its year-file lines hold them.
YearDayMarks ReadYearDayMarks(const std::vector<std::string> &lines, std::uint16_t year);
// Writes every month of the marks into the lines: the month lines and the mark lines.
void PutYearDayMarks(std::vector<std::string> &lines, const YearDayMarks &marks);

} // namespace kalvix
