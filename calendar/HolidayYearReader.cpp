#include "HolidayYearReader.h"

#include "ProductionCalendar.h"
#include "__Date.h"

#include <QFileInfo>

#include <utility>

namespace kalvix {

HolidayYearReader::HolidayYearReader(QString directory, QString extension)
    : m_directory(std::move(directory))
    , m_extension(std::move(extension))
{
    NormalizeHolidayDirectory(m_directory);
}

QString HolidayYearReader::YearFilePath(std::uint16_t year) const
{
    QString extension = m_extension;
    return QFileInfo(m_directory + HolidayYearFileName(year, extension)).absoluteFilePath();
}

const std::vector<std::string> &HolidayYearReader::YearLines(std::uint16_t year)
{
    if (!m_linesRead || m_linesYear != year) {
        // Nothing is kept of a read that failed: the next question reads the file again.
        m_linesRead = false;
        m_linesSource = YearSource::File;
        if (!ReadYearFile(YearFilePath(year), m_lines)) {
            m_linesSource = YearSource::None;
            YearDayMarks builtIn;
            if (BuiltInYearMarks(year, builtIn)) {
                PutYearDayMarks(m_lines, builtIn);
                m_linesSource = YearSource::BuiltIn;
            }
        }
        m_linesTellTransfers = false;
        for (const std::string &line : m_lines) {
            std::int32_t month = 0;
            std::string days;
            if (ReadDayMarkLine(line, DayMarkKind::TransferredDayOff, month, days)) {
                m_linesTellTransfers = true;
                break;
            }
        }
        // Parsed once per read: the counts ask a month's marks for every day they look at.
        for (std::uint16_t month = 1; month <= 12; ++month) {
            const auto length = static_cast<std::uint16_t>(MonthLengthClamped(year, month));
            m_marks[month - 1] = FindMonthMarks(m_lines, month, length);
        }
        m_linesYear = year;
        m_linesRead = true;
    }
    return m_lines;
}

HolidayYearReader::YearSource HolidayYearReader::SourceOf(std::uint16_t year)
{
    YearLines(year);
    return m_linesSource;
}

bool HolidayYearReader::TellsTransferredDaysOff(std::uint16_t year)
{
    YearLines(year);
    return m_linesTellTransfers;
}

MonthDayMarks HolidayYearReader::MonthMarks(std::uint16_t year, std::uint16_t month)
{
    YearLines(year);
    if (month < 1 || month > 12)
        return {};
    return m_marks[static_cast<std::size_t>(month - 1)];
}

} // namespace kalvix
