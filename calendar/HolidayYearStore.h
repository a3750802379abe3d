#pragma once

// The holidays the calendar holds in memory: the lines of one year file and the holidays of
// one month, with the operations that load a year file, read a month out of its lines,
// store a month back into them and save the file. The calendar widget (zuCalendar) owns one
// store and hands it its shown year, month and month length; the store needs nothing else
// of the calendar and is used and tested without a widget.
//
// Safety rules beyond the file format:
// - The store remembers which file its lines came from. A save writes them back to that
//   file, so lines read from one directory are never written over the year file of another
//   when the directory or the extension changes between a load and a save.
// - After a load that failed, the lines in memory are empty; no save writes anything until
//   a load succeeds, so the emptied list never replaces the file that could not be read.
// - A save replaces the file atomically; a failed save leaves the old file whole and the
//   memory as it was, so a later save can still write it.

#include "HolidayYearFile.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace kalvix {

class HolidayYearStore
{
public:
    // Directory of the year files; normalised in place before every load and save.
    const QString &HolidayNameDirDays() const { return m_directory; }
    void setHolidayNameDirDays(const QString &directory) { m_directory = directory; }
    // Extension without the point; trimmed and cut in place whenever a file name is formed.
    const QString &HolidayFileExtDays() const { return m_extension; }
    void setHolidayFileExtDays(const QString &extension) { m_extension = extension; }

    // The file name without directory, "YE1999.czu".
    QString HolidayFileName(std::uint16_t year);
    // The normalised directory followed by the file name.
    QString HolidayFilePath(std::uint16_t year);

    // Empties the holidays and the lines, then reads the year's file, when it exists, and the
    // month's holidays from it. Throws kalvix::Error "Cannot open file <path>" when the file
    // exists but cannot be read; the holidays and the lines then stay empty. The loaded
    // year and month are not changed.
    void LoadHolidays(std::uint16_t year, std::uint16_t month, std::uint16_t daysInMonth);
    // Rebuilds the holidays from the month's first line, and its working weekend days,
    // shortened days and decree days from their lines; true when a holiday was taken.
    bool ParseMonthHolidays(std::uint16_t month, std::uint16_t daysInMonth);
    bool IsHoliday(std::uint16_t day) const;
    // Writes the holidays as the month's line into the lines, and the other marks as their
    // lines where the month has such days or such lines (no file is touched).
    bool StoreMonthLine(std::uint16_t month);
    // Stores the loaded month and writes all lines to the loaded year's file. False, with
    // nothing written, while saving is suspended or while the lines in memory belong to no
    // readable file of the loaded year (nothing loaded yet, or the last load failed). Throws
    // kalvix::Error "Cannot create file <path>" when the file cannot be written.
    bool SaveHolidays();

    HolidaySet Holidays() const { return FHolidays; }
    // True when the holidays in memory differ from those last loaded or saved: leaving the
    // month without saving would lose a mark.
    bool HasUnsavedChanges() const { return FHolidays != m_savedHolidays; }
    // Bit 0 stands for no day and is dropped.
    void setHolidays(HolidaySet holidays) { FHolidays = holidays & ~HolidaySet { 1 }; }
    const std::vector<std::string> &YearLines() const { return FYearLines; }
    // Replaces all lines, for a change of the whole year; the month in memory is read
    // again from them.
    void setYearLines(
        std::vector<std::string> lines, std::uint16_t month, std::uint16_t daysInMonth);

    // The loaded month's working Saturdays and Sundays, its shortened days and its paid
    // non-working days by a decree, as marked; a holiday on the same day wins where days are
    // counted.
    HolidaySet WorkingDays() const { return m_workingDays; }
    HolidaySet ShortDays() const { return m_shortDays; }
    HolidaySet DecreeDays() const { return m_decreeDays; }
    void setWorkingDays(HolidaySet days) { m_workingDays = days & ~HolidaySet { 1 }; }
    void setShortDays(HolidaySet days) { m_shortDays = days & ~HolidaySet { 1 }; }
    void setDecreeDays(HolidaySet days) { m_decreeDays = days & ~HolidaySet { 1 }; }
    bool IsWorkingDay(std::uint16_t day) const;
    bool IsShortDay(std::uint16_t day) const;
    bool IsDecreeDay(std::uint16_t day) const;
    // True when a save would only create the file of a year that has none, with an empty
    // line for a month that has no marks of any kind.
    bool HoldsNothingToSave() const;

    std::uint16_t LoadedYear() const { return FLoadedYear; }
    std::uint16_t LoadedMonth() const { return FLoadedMonth; }
    void setLoadedMonth(std::uint16_t year, std::uint16_t month);

    bool SaveSuspended() const { return FSaveSuspended; }
    void setSaveSuspended(bool suspended) { FSaveSuspended = suspended; }

    // The file the lines in memory came from (or would have come from: a year without a
    // file loads as empty lines that belong to that file), and whether a save may write it.
    const QString &LinesPath() const { return m_linesPath; }
    bool LinesSaveable() const { return m_linesSaveable; }

private:
    HolidaySet FHolidays = 0;
    HolidaySet m_workingDays = 0;
    HolidaySet m_shortDays = 0;
    HolidaySet m_decreeDays = 0;
    std::vector<std::string> FYearLines;
    std::uint16_t FLoadedYear = 0;
    std::uint16_t FLoadedMonth = 0;
    bool FSaveSuspended = false;

    QString m_directory;
    QString m_extension;

    HolidaySet m_savedHolidays = 0;
    QString m_linesPath;
    std::uint16_t m_linesYear = 0;
    bool m_linesSaveable = false;
};

} // namespace kalvix
