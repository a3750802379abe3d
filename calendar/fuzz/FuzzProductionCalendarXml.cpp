// Any bytes as an imported production calendar: reading must end without a fault; a file
// it refuses gives no marks and says why; a file it takes gives a year the calendar shows
// and only days that year's months have.

#include "ProductionCalendar.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    if (size > static_cast<std::size_t>(kMaxCalendarXmlBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    YearDayMarks marks;
    QString error;
    if (!ReadProductionCalendarXml(bytes, marks, error)) {
        check(!error.isEmpty());
        check(marks == YearDayMarks {});
        return 0;
    }
    check(marks.Year >= kFirstCalendarYear && marks.Year <= kLastCalendarYear);
    const auto rows = ProductionReportRows(marks);
    for (int month = 0; month < 12; ++month) {
        const MonthDayMarks &m = marks.Months[static_cast<std::size_t>(month)];
        const auto length
            = static_cast<unsigned>(rows[static_cast<std::size_t>(month)].CalendarDays);
        const HolidaySet mask = ((HolidaySet { 1 } << length) - 1) << 1;
        check(((m.Holidays | m.WorkingDays | m.ShortDays | m.DecreeDays) & ~mask) == 0);
        check((m.TransferredDaysOff & ~m.Holidays) == 0); // a moved day off is a holiday too
    }
    check(rows[18].CalendarDays == 365 || rows[18].CalendarDays == 366);
    check(rows[18].WorkingDays + rows[18].DaysOff == rows[18].CalendarDays);
    return 0;
}
