#pragma once

// zuCalendar: the grid calendar that knows holidays.
//
// - It keeps the holidays of the shown month, loaded from and saved to the holiday year
//   files (HolidayYearStore): every change of the shown month saves the month left (when
//   HolidayYesAutoSaveToFile is on) and loads the month entered; destruction saves too.
// - It paints Saturdays, Sundays and holidays in colours of their own (holiday over Sunday
//   or Saturday over the grid's colours; the selected day keeps the selection colours). A
//   day off moved there by a transfer, which the year file keeps among the holidays and
//   lists again as moved, has colours of its own, apart from a holiday proper's. A marked
//   working Saturday or Sunday gets a background of its own with the grid's text colour; a
//   decree's paid non-working day a background of its own with its weekday's text colour;
//   a shortened working day is underlined and carries a dot; the hint of a day names what
//   it is. A holiday's colours (either kind) win over all of them.
// - Working Saturdays and Sundays count as working days wherever days are counted; a
//   holiday on the same day wins. Shortened days count as working days. A decree's
//   non-working day counts as the day it would be unmarked (Monday to Friday a working
//   day), as the official norms of working time count it.
// - It marks and unmarks holidays and names the shown date's weekday.
// - What a day is, and the shown month's statistics, come from the work calendar
//   (WorkCalendar), which also counts over any range of dates from the same year files; the
//   widget hands it the shown month as it holds it, so a count neither saves nor moves the
//   shown date.
//
// Errors no operation handles are thrown as kalvix::Error: "Cannot open file <path>",
// "Cannot create file <path>", "Invalid argument to date encode". Those of a load or a save
// that ended after the data folder kept it too long are reported from the event loop, to
// the application's error handler, as a box like the one the call would have given.

#include "HolidayYearReader.h"
#include "HolidayYearStore.h"
#include "ProductionCalendar.h"
#include "TCalendar.h"
#include "WorkCalendar.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kalvix {

// The colours of the kinds of day, as the grid paints them by default (TColor, 0xBBGGRR). The
// legend under the grid and the year's printed report take them from the calendar, so the
// three never differ. Plain days take the grid's own palette.
struct DayKindLooks
{
    TColor HolidayText = 0xFFFFFF; // white
    TColor HolidayBack = 0x0000FF; // on red
    TColor TransferredDayOffText = 0x00009C; // dark red, #9C0000
    TColor TransferredDayOffBack = 0xCCCCFF; // on pink, #FFCCCC
    TColor SaturdayText = 0x000000;
    TColor SaturdayBack = 0xFFFFFF;
    TColor SundayText = 0x0000FF;
    TColor SundayBack = 0xFFFFFF;
    TColor WorkingWeekendBack = 0xD0F0D7; // #D7F0D0
    TColor DecreeDayBack = 0xB3E0FF; // #FFE0B3
    friend bool operator==(const DayKindLooks &, const DayKindLooks &) = default;
};

// The hint of a transferred day off: "Выходной день, перенесённый с субботы 03.01.2026" for the
// date it was moved from (a DateKey), "Перенесённый выходной день" without one (Windows-1251).
std::string TransferredDayOffHint(std::optional<std::uint32_t> movedFrom);

class zuCalendar : public TCalendar
{
    Q_OBJECT

public:
    // Shows today, loads today's month from the year file named without a directory (so
    // resolved against the current directory), and turns automatic saving on. Never saves.
    // A load error cannot leave a constructor without losing the widget, so it is raised
    // from the event loop instead, where the application's error handler shows it.
    explicit zuCalendar(QWidget *owner = nullptr);
    // Saves the shown month when automatic saving is on. An error cannot leave a destructor;
    // it goes to the handler set with setDestructorErrorHandler (by default a warning).
    ~zuCalendar() override;

    // Published properties with their defaults.
    TColor HolidayColor() const { return FHolidayColor; } // 16777215, white
    void setHolidayColor(TColor color);
    TColor HolidayBkColor() const { return FHolidayBkColor; } // 255, red
    void setHolidayBkColor(TColor color);
    // Directory of the year files, empty by default. A QString, so that a path with
    // characters Windows-1251 cannot carry still names its directory. Normalised in place
    // before every load and save.
    QString HolidayNameDirDays() const { return m_store.HolidayNameDirDays(); }
    void setHolidayNameDirDays(const QString &directory);
    // Extension without the point, empty by default ("czu"); trimmed and cut to 3 characters
    // in place whenever a file name is formed.
    QString HolidayFileExtDays() const { return m_store.HolidayFileExtDays(); }
    void setHolidayFileExtDays(const QString &extension);
    bool HolidayYesAutoSaveToFile() const { return FHolidayYesAutoSaveToFile; } // true
    void setHolidayYesAutoSaveToFile(bool autoSave) { FHolidayYesAutoSaveToFile = autoSave; }
    TColor SaturdayColor() const { return FSaturdayColor; } // 0, black
    void setSaturdayColor(TColor color);
    TColor SaturdayBkColor() const { return FSaturdayBkColor; } // 16777215, white
    void setSaturdayBkColor(TColor color);
    TColor SundayColor() const { return FSundayColor; } // 255, red
    void setSundayColor(TColor color);
    TColor SundayBkColor() const { return FSundayBkColor; } // 16777215, white
    void setSundayBkColor(TColor color);
    // Backgrounds of the marks besides the holidays.
    TColor WorkingWeekendBkColor() const { return FWorkingWeekendBkColor; } // pale green
    void setWorkingWeekendBkColor(TColor color);
    TColor DecreeDayBkColor() const { return FDecreeDayBkColor; } // pale amber
    void setDecreeDayBkColor(TColor color);
    TColor TransferredDayOffColor() const { return FTransferredDayOffColor; } // dark red
    void setTransferredDayOffColor(TColor color);
    TColor TransferredDayOffBkColor() const { return FTransferredDayOffBkColor; } // pink
    void setTransferredDayOffBkColor(TColor color);
    // Every colour above, as the legend and the report take them.
    DayKindLooks Looks() const;
    // Called with the calendar at the start of every RefreshCalendar; unassigned by default.
    const TNotifyEvent &BeforeUpDate() const { return FBeforeUpDate; }
    void setBeforeUpDate(TNotifyEvent handler) { FBeforeUpDate = std::move(handler); }

    // Year files.
    QString HolidayFileName(std::uint16_t year);
    void LoadHolidays();
    bool ParseMonthHolidays(std::uint16_t month);
    bool IsHoliday(std::uint16_t day) const;
    bool StoreMonthLine(std::uint16_t month);
    bool SaveHolidays();
    // Shows what other copies of the program saved into the shown month since it was read,
    // with this copy's unsaved marks kept; true when a mark changed. Nothing while the shown
    // month is not the loaded one or saving is suspended.
    bool FollowYearFile();
    // How long a save waits for the year file's short lock.
    void setYearFileLockTimes(const YearFileLockTimes &times) { m_store.setLockTimes(times); }
    // How long a load, a save or a follow waits for the data folder before it goes on
    // without it (HolidayYearStore says what then).
    void setFolderPatience(std::chrono::milliseconds patience) { m_store.setPatience(patience); }
    // Puts a change kept from an earlier run back as unsaved marks of its month, and shows
    // that month; its save is the caller's.
    void PutBackChange(const MonthMarksChange &change);

    // Marking. False, with nothing changed, for day 0, a day beyond the shown month, a day
    // already marked (not marked), or a month whose year file could not be read. Stores the
    // month line; writes no file.
    bool AddHoliday(std::uint16_t day);
    bool RemoveHoliday(std::uint16_t day);
    bool MarkDayHoliday();
    bool UnmarkDayHoliday();

    // The marks besides the holidays, of the shown month.
    bool IsWorkingDay(std::uint16_t day) const { return m_store.IsWorkingDay(day); }
    bool IsShortDay(std::uint16_t day) const { return m_store.IsShortDay(day); }
    bool IsDecreeDay(std::uint16_t day) const { return m_store.IsDecreeDay(day); }
    HolidaySet WorkingDays() const { return m_store.WorkingDays(); }
    HolidaySet ShortDays() const { return m_store.ShortDays(); }
    HolidaySet DecreeDays() const { return m_store.DecreeDays(); }
    // Those holidays that are days off moved by a transfer (every other one is a holiday
    // proper); a mark by hand never makes one, an unmark takes it away.
    bool IsTransferredDayOff(std::uint16_t day) const { return m_store.IsTransferredDayOff(day); }
    HolidaySet TransferredDaysOff() const { return m_store.TransferredDaysOff(); }
    // A Saturday or Sunday marked working and not a holiday.
    bool IsWorkingWeekend(std::uint16_t day) const;
    // A shortened day that is a working day.
    bool IsShortWorkingDay(std::uint16_t day) const;
    // A decree's paid non-working day that is not a holiday.
    bool IsDecreeNonWorkingDay(std::uint16_t day) const;
    // Replaces every mark of the shown year (holidays, working Saturdays and Sundays,
    // shortened days, decree days) by the given ones and saves the year file once. False, with
    // nothing changed, where no mark could be kept (see AddHoliday). A failed save leaves the
    // file and the marks in memory as they were and throws.
    bool ReplaceYearMarks(const YearDayMarks &marks);
    // The shown year as its lines in memory hold it: the year file with the marks since.
    YearDayMarks ShownYearMarks() const;
    // What a day of the shown month is, when it is more than its weekday says: "Праздник",
    // "Выходной день, перенесённый с субботы 03.01.2026" (the date as the built-in data give
    // it; "Перенесённый выходной день" where they name none), "Нерабочий день с сохранением
    // заработной платы (...)" with the decree's name from the built-in data, "Рабочая
    // суббота", "Сокращённый рабочий день ..." (Windows-1251); empty otherwise.
    std::string DayHint(std::uint16_t day) const;

    // The lower-case Russian weekday of the shown date ("понедельник"), Windows-1251; empty
    // for a date before 1583.
    std::string DayOfWeekText() const;

    // The day kinds of the shown month, as the work calendar counts them on the marks in
    // memory.
    void CountMonthDayKinds(std::int32_t &WorkDays, std::int32_t &Saturdays, std::int32_t &Sundays,
        std::int32_t &Holidays, std::int32_t &WorkDayHolidays, std::int32_t &SaturdayHolidays,
        std::int32_t &SundayHolidays);
    DayKindCounts CountMonthDayKinds();

    // What a count over other months needs of this calendar: its year files, read only,
    // and the shown month as it is in memory (its unsaved marks included). Nothing is held
    // while the shown month's year file could not be read, so a count reads that file and
    // fails on it as a load does.
    HolidayYearReader YearFileReader() const;
    std::optional<HeldMonthMarks> HeldMonth() const;

    // The state in memory, for the host and for tests.
    HolidaySet Holidays() const { return m_store.Holidays(); }
    const std::vector<std::string> &YearLines() const { return m_store.YearLines(); }
    std::uint16_t LoadedYear() const { return m_store.LoadedYear(); }
    std::uint16_t LoadedMonth() const { return m_store.LoadedMonth(); }
    bool SaveSuspended() const { return m_store.SaveSuspended(); }
    const HolidayYearStore &Store() const { return m_store; }

    using ErrorHandler = std::function<void(const std::exception &)>;
    static void setDestructorErrorHandler(ErrorHandler handler);

signals:
    // A result of the data folder that came late changed what the shown month holds (its
    // file came, a save merged others' marks): statistics shown beside it are out of date.
    void lateMarksShown();

protected:
    void RefreshCalendar() override;
    void PaintDayCell(int col, int row, const QRect &rect, TGridDrawState state) override;
    bool event(QEvent *event) override;

private:
    void setColor(TColor &field, TColor color);
    bool canMark(std::uint16_t day) const;
    void loadShownMonth();
    // The shown month's day with the marks in memory.
    CalendarDay shownDay(std::uint16_t day) const;

    HolidayYearStore m_store;
    TColor FHolidayColor = 0xFFFFFF;
    TColor FHolidayBkColor = 0x0000FF;
    bool FHolidayYesAutoSaveToFile = true;
    TColor FSaturdayColor = 0x000000;
    TColor FSaturdayBkColor = 0xFFFFFF;
    TColor FSundayColor = 0x0000FF;
    TColor FSundayBkColor = 0xFFFFFF;
    TColor FWorkingWeekendBkColor = 0xD0F0D7; // #D7F0D0
    TColor FDecreeDayBkColor = 0xB3E0FF; // #FFE0B3
    TColor FTransferredDayOffColor = DayKindLooks {}.TransferredDayOffText;
    TColor FTransferredDayOffBkColor = DayKindLooks {}.TransferredDayOffBack;
    TNotifyEvent FBeforeUpDate;
};

} // namespace kalvix
