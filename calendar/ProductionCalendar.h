#pragma once

// The production calendar: which days of a year differ from a plain Monday-to-Friday week
// (holidays and other days off, working Saturdays and Sundays, shortened days), where such
// a year comes from, and the figures of the year's report.
//
// Sources of a year, asked for only when the user asks for a year:
// - the built-in data, a CSV file compiled in as a Qt resource (":/kalvix/...csv"): one
//   line per day and kind, "date,kind,note", kinds holiday, dayoff, nonworking, shortened,
//   working; a date may stand twice (a decree's non-working day that is also shortened);
// - a file in the public yearly XML form the user imports:
//     <calendar year="Y"><holidays><holiday id="N" title="..."/>...</holidays>
//       <days><day d="MM.DD" t="1|2|3" h="N" f="MM.DD"/>...</days></calendar>
//   t=1 a day off, t=2 a shortened working day, t=3 a working Saturday or Sunday. A t=1 day
//   whose holiday's title names a decree of the President (holds "Указ") is a paid
//   non-working day of that decree, not a day off; a t=2 day of such a holiday is both. A
//   t=1 day that names the date it was moved from (f) and no holiday (h) is a day off moved
//   there by a transfer; any other t=1 day is a holiday proper. An
//   imported file is kept in the folder of the year files under ImportedCalendarFileName,
//   and serves that year from then on, before the built-in data.
//
// The year in the year file: holidays and days off become holidays, and a day off moved by
// a transfer (the CSV's dayoff) is listed again as such (MonthDayMarks::TransferredDaysOff),
// so that it can be told from a holiday proper while every count sees it as before; a decree's
// non-working day gets a decree mark and stays what its weekday makes it; a shortened day
// on a Saturday or Sunday is a working day too, so it is marked both working and
// shortened.
//
// Reading the report: a day is a working day when it is no holiday and falls Monday to
// Friday or is a marked working Saturday or Sunday (a holiday on the same day wins); a
// decree mark changes nothing, as the official norms of working time count such days. A
// month's norm of hours for a week of H hours is working days x H / 5 less one hour for
// each shortened working day. Hours are kept in tenths, so every sum is exact.
//
// No widgets here; the texts are the window's (QString), since they name files.

#include "HolidayYearFile.h"

#include <QByteArray>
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

// An imported XML file may not be larger than this; a real one is a few kilobytes.
inline constexpr qint64 kMaxCalendarXmlBytes = 1024 * 1024;

// The XML form, read with QXmlStreamReader. False, with what is wrong (Russian, for the
// error box) in error: not well-formed, another root element, no year or one outside
// kFirstCalendarYear..kLastCalendarYear, no <days>, a day the year lacks, an unknown t.
bool ReadProductionCalendarXml(const QByteArray &bytes, YearDayMarks &marks, QString &error);

// The same for a file: it must be a regular file of at most kMaxCalendarXmlBytes; nothing
// larger is read. bytes gets the file's contents when it is valid.
bool ReadProductionCalendarXmlFile(
    const QString &path, YearDayMarks &marks, QByteArray &bytes, QString &error);

// "ProductionCalendar2028.xml": the name of an imported year in the year files' folder.
QString ImportedCalendarFileName(std::uint16_t year);

// The marks of a year as its year-file lines hold them.
YearDayMarks ReadYearDayMarks(const std::vector<std::string> &lines, std::uint16_t year);
// Writes every month of the marks into the lines: the month lines and the mark lines.
void PutYearDayMarks(std::vector<std::string> &lines, const YearDayMarks &marks);

// One row of the year's report.
struct ProductionFigures
{
    std::int32_t CalendarDays = 0;
    std::int32_t WorkingDays = 0;
    std::int32_t DaysOff = 0;
    std::int32_t ShortWorkingDays = 0; // shortened days that are working days
    std::array<std::int32_t, 3> NormTenths {}; // 40-, 36- and 24-hour week, in tenths of an hour
    ProductionFigures &operator+=(const ProductionFigures &other);
};

inline constexpr std::array<int, 3> kWeekHours = { 40, 36, 24 };

// The twelve months, "I квартал", "II квартал", "1 полугодие", "III квартал", "IV квартал",
// "2 полугодие", "Год", in this order.
inline constexpr int kReportRowCount = 19;
std::array<ProductionFigures, kReportRowCount> ProductionReportRows(const YearDayMarks &marks);
const std::array<QString, kReportRowCount> &ProductionReportRowNames();
// A month's Russian name ("Январь" for 1), as the report's rows and the holidays page show it.
const QString &MonthName(std::uint16_t month);
// The columns: calendar days, working days, days off, shortened days, and the three norms.
inline constexpr int kReportColumnCount = 7;
const std::array<QString, kReportColumnCount> &ProductionReportColumnNames();

// The report as CSV for a spreadsheet: a heading line, then one line per row, fields
// separated by ";" (the comma is the decimal mark), lines ending with CR LF.
QString ProductionReportCsv(const std::array<ProductionFigures, kReportRowCount> &rows);
// The figures of a row as the report shows them.
std::array<QString, kReportColumnCount> ProductionRowTexts(const ProductionFigures &row);
// The figures of a row as numbers, in the columns' order: days as they are, hours with
// their tenths (1774.4).
std::array<double, kReportColumnCount> ProductionRowValues(const ProductionFigures &row);

// Tenths of an hour in the Russian form: decimal comma, no ",0" ("1774,4", "1972").
QString HoursText(std::int32_t tenths);

} // namespace kalvix
