#pragma once

// The year's report of the production calendar: the figures of every month, quarter,
// half-year and the year, their names, their texts and the report as CSV.
//
// A day is a working day by the rule every count uses (CalendarDay::IsWorkingDay of the
// work calendar): no holiday, and Monday to Friday or a marked working Saturday or Sunday
// (a holiday on the same day wins); a decree mark changes nothing, as the official norms of
// working time count such days. A month's norm of hours for a week of H hours is working
// days x H / 5 less one hour for each shortened working day. Hours are kept in tenths, so
// every sum is exact.
//
// No widgets here; the texts are the window's (QString).

#include "DayKind.h"
#include "ProductionCalendar.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kalvix {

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

// The twelve months, "I квартал", "II квартал", "I полугодие", "III квартал", "IV квартал",
// "II полугодие", "Год", in this order.
inline constexpr int kReportRowCount = 19;
std::array<ProductionFigures, kReportRowCount> ProductionReportRows(const YearDayMarks &marks);
const std::array<QString, kReportRowCount> &ProductionReportRowNames();
// A month's Russian name ("Январь" for 1), as the report's rows and the holidays page show it.
const QString &MonthName(std::uint16_t month);
// The columns: calendar days, working days, days off, shortened days, and the three norms.
inline constexpr int kReportColumnCount = 7;
const std::array<QString, kReportColumnCount> &ProductionReportColumnNames();
// A column's name in the lines a narrow column shows it in: a long name in two, broken at
// the blank nearest its middle that is not inside parentheses, so that "(40 ч)" always
// reads whole; a short one (or one without such a blank) in one.
QStringList ProductionReportColumnLines(const QString &name);

// "Производственный календарь на 2025 год".
QString ProductionReportTitle(std::uint16_t year);

// The report as CSV for a spreadsheet: a line with the report's title, a heading line,
// then one line per row, fields separated by ";" (the comma is the decimal mark), lines
// ending with CR LF.
QString ProductionReportCsv(
    std::uint16_t year, const std::array<ProductionFigures, kReportRowCount> &rows);
// The figures of a row as the report shows them.
std::array<QString, kReportColumnCount> ProductionRowTexts(const ProductionFigures &row);
// The figures of a row as numbers, in the columns' order: days as they are, hours with
// their tenths (1774.4).
std::array<double, kReportColumnCount> ProductionRowValues(const ProductionFigures &row);

// What the report's month grids show a day as: the kinds of DayKind.h from the year's marks.
// A holiday is a holiday proper unless the marks list it as a transferred day off; a holiday
// wins over every other mark, as in every count. The caller makes sure the day is one of
// the year's, from 1583 on.
DayKind ReportDayKind(const YearDayMarks &marks, std::uint16_t month, std::uint16_t day);

// Tenths of an hour in the Russian form: decimal comma, no ",0" ("1774,4", "1972").
QString HoursText(std::int32_t tenths);

} // namespace kalvix
