#include "HolidayYearStore.h"

namespace kalvix {

QString HolidayYearStore::HolidayFileName(std::uint16_t year)
{
    return HolidayYearFileName(year, m_extension);
}

QString HolidayYearStore::HolidayFilePath(std::uint16_t year)
{
    NormalizeHolidayDirectory(m_directory);
    return m_directory + HolidayFileName(year);
}

void HolidayYearStore::LoadHolidays(
    std::uint16_t year, std::uint16_t month, std::uint16_t daysInMonth)
{
    FHolidays = 0;
    FYearLines.clear();
    m_linesPath = HolidayFilePath(year);
    m_linesYear = year;
    m_linesSaveable = false;
    // On a failure ReadYearFile throws with the lines left empty, and they stay unsaveable
    // until a later load of a file succeeds.
    if (ReadYearFile(m_linesPath, FYearLines))
        ParseMonthHolidays(month, daysInMonth);
    m_linesSaveable = true;
}

bool HolidayYearStore::ParseMonthHolidays(std::uint16_t month, std::uint16_t daysInMonth)
{
    FHolidays = FindMonthHolidays(FYearLines, month, daysInMonth);
    return FHolidays != 0;
}

bool HolidayYearStore::IsHoliday(std::uint16_t day) const
{
    return day <= 31 && (FHolidays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::StoreMonthLine(std::uint16_t month)
{
    PutMonthLine(FYearLines, month, FHolidays);
    return true;
}

bool HolidayYearStore::SaveHolidays()
{
    if (FSaveSuspended || !m_linesSaveable || m_linesYear != FLoadedYear)
        return false;
    StoreMonthLine(FLoadedMonth);
    // The directory is normalised as for every save, but the lines go back to the file
    // they were read from, whatever the directory says now.
    NormalizeHolidayDirectory(m_directory);
    WriteYearFile(m_linesPath, FYearLines);
    return true;
}

void HolidayYearStore::setLoadedMonth(std::uint16_t year, std::uint16_t month)
{
    FLoadedYear = year;
    FLoadedMonth = month;
}

} // namespace kalvix
