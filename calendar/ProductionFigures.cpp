#include "ProductionFigures.h"

#include "WorkCalendar.h"
#include "__Date.h"

#include <algorithm>

namespace kalvix {

ProductionFigures &ProductionFigures::operator+=(const ProductionFigures &other)
{
    CalendarDays += other.CalendarDays;
    WorkingDays += other.WorkingDays;
    DaysOff += other.DaysOff;
    ShortWorkingDays += other.ShortWorkingDays;
    for (std::size_t i = 0; i < NormTenths.size(); ++i)
        NormTenths[i] += other.NormTenths[i];
    return *this;
}

std::array<ProductionFigures, kReportRowCount> ProductionReportRows(const YearDayMarks &marks)
{
    std::array<ProductionFigures, kReportRowCount> rows {};
    for (std::uint16_t month = 1; month <= 12; ++month) {
        const MonthDayMarks &m = marks.Months[month - 1];
        ProductionFigures &row = rows[month - 1];
        row.CalendarDays = MonthLengthClamped(marks.Year, month);
        for (std::uint16_t day = 1; day <= row.CalendarDays; ++day) {
            const CalendarDay calendarDay = ReadCalendarDay({ marks.Year, month, day }, m);
            const bool working = calendarDay.IsWorkingDay();
            row.WorkingDays += working;
            row.ShortWorkingDays += working && calendarDay.Shortened;
        }
        row.DaysOff = row.CalendarDays - row.WorkingDays;
        for (std::size_t i = 0; i < kWeekHours.size(); ++i) // H / 5 hours a day, in tenths
            row.NormTenths[i] = row.WorkingDays * kWeekHours[i] * 2 - row.ShortWorkingDays * 10;
    }
    const auto sum = [&rows](int firstMonth, int lastMonth) {
        ProductionFigures total;
        for (int month = firstMonth; month <= lastMonth; ++month)
            total += rows[static_cast<std::size_t>(month - 1)];
        return total;
    };
    rows[12] = sum(1, 3);
    rows[13] = sum(4, 6);
    rows[14] = sum(1, 6);
    rows[15] = sum(7, 9);
    rows[16] = sum(10, 12);
    rows[17] = sum(7, 12);
    rows[18] = sum(1, 12);
    return rows;
}

const std::array<QString, kReportRowCount> &ProductionReportRowNames()
{
    // The months first, so that their names serve MonthName too.
    static const std::array<QString, kReportRowCount> names = {
        QStringLiteral("Январь"),
        QStringLiteral("Февраль"),
        QStringLiteral("Март"),
        QStringLiteral("Апрель"),
        QStringLiteral("Май"),
        QStringLiteral("Июнь"),
        QStringLiteral("Июль"),
        QStringLiteral("Август"),
        QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"),
        QStringLiteral("Ноябрь"),
        QStringLiteral("Декабрь"),
        QStringLiteral("I квартал"),
        QStringLiteral("II квартал"),
        QStringLiteral("I полугодие"),
        QStringLiteral("III квартал"),
        QStringLiteral("IV квартал"),
        QStringLiteral("II полугодие"),
        QStringLiteral("Год"),
    };
    return names;
}

const QString &MonthName(std::uint16_t month)
{
    return ProductionReportRowNames().at(static_cast<std::size_t>(month - 1));
}

const std::array<QString, kReportColumnCount> &ProductionReportColumnNames()
{
    static const std::array<QString, kReportColumnCount> names = {
        QStringLiteral("Календарных дней"),
        QStringLiteral("Рабочих дней"),
        QStringLiteral("Выходных и праздничных дней"),
        QStringLiteral("Сокращённых дней"),
        QStringLiteral("Норма часов (40 ч)"),
        QStringLiteral("Норма часов (36 ч)"),
        QStringLiteral("Норма часов (24 ч)"),
    };
    return names;
}

std::array<QString, kReportColumnCount> ProductionRowTexts(const ProductionFigures &row)
{
    return { QString::number(row.CalendarDays), QString::number(row.WorkingDays),
        QString::number(row.DaysOff), QString::number(row.ShortWorkingDays),
        HoursText(row.NormTenths[0]), HoursText(row.NormTenths[1]), HoursText(row.NormTenths[2]) };
}

std::array<double, kReportColumnCount> ProductionRowValues(const ProductionFigures &row)
{
    return { double(row.CalendarDays), double(row.WorkingDays), double(row.DaysOff),
        double(row.ShortWorkingDays), row.NormTenths[0] / 10.0, row.NormTenths[1] / 10.0,
        row.NormTenths[2] / 10.0 };
}

QStringList ProductionReportColumnLines(const QString &name)
{
    constexpr qsizetype kOneLine = 13;
    if (name.size() <= kOneLine)
        return { name };
    qsizetype best = -1;
    int depth = 0; // of parentheses
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == QLatin1Char('('))
            ++depth;
        else if (name[i] == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        else if (name[i] == QLatin1Char(' ') && depth == 0
            && (best < 0 || qAbs(i - name.size() / 2) < qAbs(best - name.size() / 2)))
            best = i;
    }
    if (best < 0)
        return { name };
    return { name.left(best), name.mid(best + 1) };
}

QString ProductionReportTitle(std::uint16_t year)
{
    return QStringLiteral("Производственный календарь на %1 год").arg(year);
}

QString ProductionReportCsv(
    std::uint16_t year, const std::array<ProductionFigures, kReportRowCount> &rows)
{
    // The title alone on the first line: a sheet opened from the file says which year it is.
    QString csv = ProductionReportTitle(year) + QStringLiteral("\r\nПериод");
    for (const QString &name : ProductionReportColumnNames())
        csv += QLatin1Char(';') + name;
    csv += QStringLiteral("\r\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        csv += ProductionReportRowNames()[i];
        for (const QString &text : ProductionRowTexts(rows[i]))
            csv += QLatin1Char(';') + text;
        csv += QStringLiteral("\r\n");
    }
    return csv;
}

DayKind ReportDayKind(const YearDayMarks &marks, std::uint16_t month, std::uint16_t day)
{
    const MonthDayMarks &m = marks.Months.at(static_cast<std::size_t>(month - 1));
    const CalendarDay calendarDay = ReadCalendarDay({ marks.Year, month, day }, m);
    if (calendarDay.Holiday)
        return (m.TransferredDaysOff & HolidayBit(day)) != 0 ? DayKind::TransferredDayOff
                                                             : DayKind::HolidayProper;
    if (calendarDay.IsDecreeNonWorkingDay())
        return DayKind::DecreeNonWorking;
    if (calendarDay.IsWorkingWeekend())
        return DayKind::WorkingWeekend;
    if (calendarDay.IsShortWorkingDay())
        return DayKind::Shortened;
    if (calendarDay.Kind == CountedDayKind::Saturday)
        return DayKind::Saturday;
    if (calendarDay.Kind == CountedDayKind::Sunday)
        return DayKind::Sunday;
    return DayKind::WorkingDay;
}

QString HoursText(std::int32_t tenths)
{
    const bool negative = tenths < 0;
    const std::int64_t magnitude = negative ? -std::int64_t { tenths } : std::int64_t { tenths };
    QString text = QString::number(magnitude / 10);
    if (magnitude % 10 != 0)
        text += QLatin1Char(',') + QString::number(magnitude % 10);
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace kalvix
