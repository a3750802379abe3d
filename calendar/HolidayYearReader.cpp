#include "HolidayYearReader.h"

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
        ReadYearFile(YearFilePath(year), m_lines);
        m_linesYear = year;
        m_linesRead = true;
    }
    return m_lines;
}

MonthDayMarks HolidayYearReader::MonthMarks(std::uint16_t year, std::uint16_t month)
{
    const auto length = static_cast<std::uint16_t>(MonthLengthClamped(year, month));
    return FindMonthMarks(YearLines(year), month, length);
}

} // namespace kalvix
