// Any bytes as an imported production calendar: reading must end without a fault; a file
// it refuses gives no marks and says why; a file it takes gives a year the calendar shows
// and only days that year's months have.

#include "ProductionCalendarXml.h"
#include "ProductionFigures.h"

#include "FuzzRequire.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

using kalvix::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    if (size > static_cast<std::size_t>(kMaxCalendarXmlBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    YearDayMarks marks;
    QString error;
    if (!ReadProductionCalendarXml(bytes, marks, error)) {
        Require(!error.isEmpty(), "a refused file says why");
        Require(marks == YearDayMarks {}, "a refused file gives no marks");
        return 0;
    }
    Require(marks.Year >= kFirstCalendarYear && marks.Year <= kLastCalendarYear,
        "a year the calendar shows");
    const auto rows = ProductionReportRows(marks);
    for (int month = 0; month < 12; ++month) {
        const MonthDayMarks &m = marks.Months[static_cast<std::size_t>(month)];
        const auto length
            = static_cast<unsigned>(rows[static_cast<std::size_t>(month)].CalendarDays);
        const HolidaySet mask = ((HolidaySet { 1 } << length) - 1) << 1;
        Require(((m.Holidays | m.WorkingDays | m.ShortDays | m.DecreeDays) & ~mask) == 0,
            "marks only on days the month has");
        Require((m.TransferredDaysOff & ~m.Holidays) == 0, "a moved day off is a holiday too");
    }
    Require(
        rows[18].CalendarDays == 365 || rows[18].CalendarDays == 366, "a year of 365 or 366 days");
    Require(rows[18].WorkingDays + rows[18].DaysOff == rows[18].CalendarDays,
        "every day of the year works or is off");
    return 0;
}
