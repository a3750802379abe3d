#include "HolidayYearStore.h"

#include <QFileInfo>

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
    m_savedHolidays = 0;
    m_workingDays = 0;
    m_shortDays = 0;
    m_decreeDays = 0;
    FYearLines.clear();
    // Absolute, so that a later change of the current directory cannot send the lines to
    // another directory's file.
    m_linesPath = QFileInfo(HolidayFilePath(year)).absoluteFilePath();
    m_linesYear = year;
    m_linesSaveable = false;
    // On a failure ReadYearFile throws with the lines left empty, and they stay unsaveable
    // until a later load of a file succeeds.
    if (ReadYearFile(m_linesPath, FYearLines))
        ParseMonthHolidays(month, daysInMonth);
    m_savedHolidays = FHolidays;
    m_linesSaveable = true;
}

bool HolidayYearStore::ParseMonthHolidays(std::uint16_t month, std::uint16_t daysInMonth)
{
    FHolidays = FindMonthHolidays(FYearLines, month, daysInMonth);
    m_workingDays = FindMonthDayMarks(FYearLines, DayMarkKind::WorkingWeekend, month, daysInMonth);
    m_shortDays = FindMonthDayMarks(FYearLines, DayMarkKind::Shortened, month, daysInMonth);
    m_decreeDays = FindMonthDayMarks(FYearLines, DayMarkKind::Decree, month, daysInMonth);
    return FHolidays != 0;
}

bool HolidayYearStore::IsHoliday(std::uint16_t day) const
{
    return day <= 31 && (FHolidays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::IsWorkingDay(std::uint16_t day) const
{
    return day <= 31 && (m_workingDays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::IsShortDay(std::uint16_t day) const
{
    return day <= 31 && (m_shortDays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::IsDecreeDay(std::uint16_t day) const
{
    return day <= 31 && (m_decreeDays & HolidayBit(day)) != 0;
}

bool HolidayYearStore::HoldsNothingToSave() const
{
    return (FHolidays | m_workingDays | m_shortDays | m_decreeDays) == 0 && FYearLines.empty()
        && !QFileInfo::exists(m_linesPath);
}

bool HolidayYearStore::StoreMonthLine(std::uint16_t month)
{
    PutMonthLine(FYearLines, month, FHolidays);
    PutMonthDayMarks(FYearLines, DayMarkKind::WorkingWeekend, month, m_workingDays);
    PutMonthDayMarks(FYearLines, DayMarkKind::Shortened, month, m_shortDays);
    PutMonthDayMarks(FYearLines, DayMarkKind::Decree, month, m_decreeDays);
    return true;
}

void HolidayYearStore::setYearLines(
    std::vector<std::string> lines, std::uint16_t month, std::uint16_t daysInMonth)
{
    FYearLines = std::move(lines);
    ParseMonthHolidays(month, daysInMonth);
}

bool HolidayYearStore::SaveHolidays()
{
    if (FSaveSuspended)
        return false;
    // The directory and the extension are normalised as for every save, but the lines go
    // back to the file they were read from, whatever the properties say now.
    HolidayFilePath(FLoadedYear);
    if (!m_linesSaveable || m_linesYear != FLoadedYear)
        return false;
    StoreMonthLine(FLoadedMonth);
    WriteYearFile(m_linesPath, FYearLines);
    m_savedHolidays = FHolidays;
    return true;
}

void HolidayYearStore::setLoadedMonth(std::uint16_t year, std::uint16_t month)
{
    FLoadedYear = year;
    FLoadedMonth = month;
}

} // namespace kalvix
