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
// - Several copies of the program may share the folder. A save therefore takes the year
//   file's short lock, reads the file again through a name no client cache can answer for
//   (a read that comes cut is read again, and refused if it stays cut), puts this copy's changes of
//   the loaded month since it last read it on top of what the file holds now (MergeMonthMarks), and
//   writes that; the month in memory then holds the others' marks too. Lines of other months come
//   from the file as it is, so a copy never writes back another month as it once read it.
//   A copy alone on its folder writes exactly what it wrote before: the file then holds
//   what the copy last read or wrote.
// - A share can stop answering. Every read and write of a year file is a job of the data
//   folder's thread (FolderThread) on copies of what it needs, waited for a short while: in
//   that time the call behaves and fails exactly as if it had done the work itself. A job
//   that takes longer leaves the call as "not done": a save's marks stay unsaved in memory,
//   a load's month holds no marks and takes none (so nothing empty is ever written over the
//   file) until the file comes. The late result is applied on the caller's thread when it
//   comes, if the store still holds that file and month: after a save, the lines and the
//   month "as last read" are those written, with the marks changed meanwhile on top; marks
//   still unsaved then are saved then. A late error goes to the Failed hook, as the box a
//   save error gives. While a save is out, no second one is sent, and nothing is followed.
// - Changes of a month left while its save or a change of the whole file was out (those made
//   since it went out), and of a month whose late save failed
//   after it was left, are carried: they are put back on that month the next time it is
//   loaded, unsaved, so the next save writes them (UnsavedMonthChanges lists them all, for a
//   close that cannot wait for the share).

#include "HolidayYearFile.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLockFile;
class QObject;

namespace kalvix {

// One month's changes not yet known to be in its year file: the month as the file held it when
// they were made (Read) and as this copy holds it (Marks). Put on top of the file as it is then
// (MergeMonthMarks), they are the month this copy meant.
struct MonthMarksChange
{
    QString Path; // the year file, absolute
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t DaysInMonth = 31;
    MonthDayMarks Read;
    MonthDayMarks Marks;
    friend bool operator==(const MonthMarksChange &, const MonthMarksChange &) = default;
};

class HolidayYearStore
{
public:
    HolidayYearStore();
    ~HolidayYearStore();
    HolidayYearStore(const HolidayYearStore &) = delete;
    HolidayYearStore &operator=(const HolidayYearStore &) = delete;

    // What the owner hears of results that came after its call went on without them, on its
    // own thread: Shown when what the month shows may have changed (a load, a save's merge, a
    // follow), Failed with a late save's or load's error, for the box it would have given.
    struct LateHooks
    {
        std::function<void()> Shown;
        std::function<void(std::exception_ptr)> Failed;
    };
    void setLateHooks(LateHooks hooks) { m_hooks = std::move(hooks); }
    // How long a call waits for its job before it goes on without it: kPatience, and not at
    // all while another job of the folder is out. A save under the lock syncs its file to the
    // disk, which a busy disk or a slow share may keep for some hundreds of milliseconds; so
    // longer than the folder thread's own patience, but short enough that a window on a share
    // that stopped answering still answers a key within a second.
    static constexpr std::chrono::milliseconds kPatience { 800 };
    void setPatience(std::chrono::milliseconds patience) { m_patience = patience; }
    // True while a job of this store has not come back.
    bool IsWaitingForFolder() const { return m_loadPending || m_writePending || m_followPending; }
    // True while the loaded month's file has not come: the month shows no marks and takes none.
    bool IsLoading() const { return m_loadPending; }
    // Every change of this copy that is not known to be in its year file: the carried months',
    // a save's that is still out, and the loaded month's own.
    std::vector<MonthMarksChange> UnsavedMonthChanges() const;
    // Puts changes kept from an earlier run back: on the loaded month at once when it is that
    // month, else the next time that month is loaded; unsaved either way.
    void PutBackChange(const MonthMarksChange &change);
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
    // month's holidays from it. A year without a file that the built-in production calendar
    // knows loads as that calendar's fill of the year (the lines it would write); nothing is
    // written for it until a mark in it changes. Throws kalvix::Error "Cannot open file <path>"
    // when the file exists but cannot be read; the holidays and the lines then stay empty. The
    // loaded year and month are not changed.
    // A file that does not come in time leaves the month loading: no marks, none taken, no
    // save; it is taken when it comes (and its error goes to the Failed hook).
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
    // readable file of the loaded year (nothing loaded yet, or the last load failed), and
    // while they are the built-in fill of a year without a file, its month unchanged. Throws
    // kalvix::Error "Cannot create file <path>" when the file cannot be written.
    // Throws YearFileBusy when the year file's lock cannot be had in time; nothing is then
    // written and the marks stay in memory as they are.
    // False also while a save is out, and when this one does not end in time: the marks
    // stay unsaved until it ends (the class comment says what then).
    bool SaveHolidays();
    // Reads the loaded year's file again and shows what other copies saved into the loaded
    // month since, with this copy's unsaved changes kept on top. True when a mark in memory
    // changed. Does nothing (false) while saving is suspended, while the lines belong to no
    // readable file of the loaded year, or when the file is missing or cannot be read now:
    // the next save reports that. Nothing either (false) while a job of the folder is out: a
    // follow is never queued behind one; a follow that does not end in time shows its result
    // when it comes (Shown), unless a save, a change or a load was taken meanwhile.
    bool FollowYearFile();
    // Changes the loaded year's file as a whole (the fill of a year) under its short lock:
    // the file is read again, change is applied to its lines and they are written; then the
    // month is read from them, and the marks in memory are the file's. False, with nothing
    // done, while SaveHolidays would write nothing. Throws as SaveHolidays does, with the
    // memory left as it was.
    // While a save is out, throws kalvix::Error (the folder does not answer) with nothing done.
    bool ChangeYearFile(const std::function<void(std::vector<std::string> &lines)> &change,
        std::uint16_t month, std::uint16_t daysInMonth);

    // How long a save waits for the year file's lock, and when a lock counts as left behind.
    void setLockTimes(const YearFileLockTimes &times) { m_lockTimes = times; }

    HolidaySet Holidays() const { return FMarks.Holidays; }
    // True when the marks in memory differ from those the file held when this copy last
    // read or wrote it: leaving the month without saving would lose a mark.
    bool HasUnsavedChanges() const { return FMarks != m_readMarks; }
    // True when a save would write a change: the loaded month's marks differ from the file
    // as last read or written, and the lines belong to the loaded year's readable file.
    // Every other save writes back what the file already holds (or, for a year without a
    // file, an empty month).
    bool HoldsChangesToWrite() const
    {
        return HasUnsavedChanges() && m_linesSaveable && m_linesYear == FLoadedYear;
    }
    // Bit 0 stands for no day and is dropped. A day no longer a holiday is no transferred day
    // off either; a day added here is a holiday proper, as every day marked by hand is.
    void setHolidays(HolidaySet holidays)
    {
        FMarks.Holidays = holidays & ~HolidaySet { 1 };
        FMarks.TransferredDaysOff &= FMarks.Holidays;
    }
    // Every kind of the loaded month's marks.
    const MonthDayMarks &Marks() const { return FMarks; }
    const std::vector<std::string> &YearLines() const { return FYearLines; }

    // The loaded month's working Saturdays and Sundays, its shortened days and its paid
    // non-working days by a decree, as marked; a holiday on the same day wins where days are
    // counted.
    HolidaySet WorkingDays() const { return FMarks.WorkingDays; }
    HolidaySet ShortDays() const { return FMarks.ShortDays; }
    HolidaySet DecreeDays() const { return FMarks.DecreeDays; }
    // Those of the loaded month's holidays that are days off moved there by a transfer.
    HolidaySet TransferredDaysOff() const { return FMarks.TransferredDaysOff; }
    void setWorkingDays(HolidaySet days) { FMarks.WorkingDays = days & ~HolidaySet { 1 }; }
    void setShortDays(HolidaySet days) { FMarks.ShortDays = days & ~HolidaySet { 1 }; }
    void setDecreeDays(HolidaySet days) { FMarks.DecreeDays = days & ~HolidaySet { 1 }; }
    // Only days that are holidays are taken.
    void setTransferredDaysOff(HolidaySet days)
    {
        FMarks.TransferredDaysOff = days & FMarks.Holidays;
    }
    bool IsWorkingDay(std::uint16_t day) const;
    bool IsShortDay(std::uint16_t day) const;
    bool IsDecreeDay(std::uint16_t day) const;
    bool IsTransferredDayOff(std::uint16_t day) const;
    // True when a save would only create the file of a year that has none, with an empty
    // line for a month that has no marks of any kind (no file was there when the lines were
    // read or last written: the folder is not asked again).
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
    struct Rewrite;
    // Sends a write of the year file under its lock (a save or a change of the whole year);
    // applied is called with its result on this thread. True when it ended in time.
    bool sendRewrite(
        const std::shared_ptr<Rewrite> &rewrite, std::function<void(bool late)> applied);
    // The load's lines taken as the month's, with the changes carried for it put on top.
    void takeLoadedLines(std::vector<std::string> lines, const YearFileShape &shape, bool found,
        std::uint16_t month, std::uint16_t daysInMonth);
    // Puts the carried changes of the loaded month on top of its marks; true when one was.
    bool putCarriedOnTop(std::uint16_t month);
    // Keeps the loaded month's changes made since its save went out, before the month is left.
    void carryChangesSinceSent();
    // The lines a write that came back wrote, as the file now holds them.
    void takeWritten(Rewrite &rewrite);
    // After a late result: the owner told, and the marks still unsaved saved, from the event
    // loop.
    void shownLate();
    void failedLate(std::exception_ptr error);
    void saveLater();

    // The loaded month's marks; Holidays is the set the calendar shows and counts.
    MonthDayMarks FMarks;
    std::vector<std::string> FYearLines;
    std::uint16_t FLoadedYear = 0;
    std::uint16_t FLoadedMonth = 0;
    bool FSaveSuspended = false;

    QString m_directory;
    QString m_extension;

    // The loaded month as the file held it when this copy last read or wrote it, and the
    // month's length the marks were read with.
    MonthDayMarks m_readMarks;
    std::uint16_t m_readDaysInMonth = 31;
    YearFileLockTimes m_lockTimes;
    QString m_linesPath;
    std::uint16_t m_linesYear = 0;
    bool m_linesSaveable = false;
    // The lines are the built-in calendar's fill of a year that had no file when loaded.
    bool m_linesBuiltIn = false;
    // The shape of the file as this copy last read or wrote it; a later read that lost
    // what it had (its last line end, having only lines of the format) is a cut read.
    YearFileShape m_linesShape;
    // A file was there when the lines were last read or written.
    bool m_fileSeen = false;

    // What late results are handed to; gone with the store, so none comes after it.
    std::unique_ptr<QObject> m_context;
    LateHooks m_hooks;
    std::chrono::milliseconds m_patience;
    // Counts the loads: a late result of an earlier one belongs to lines no longer held.
    std::uint64_t m_generation = 0;
    // Counts every result taken into the lines: a late follow read before one is dropped.
    std::uint64_t m_version = 0;
    bool m_loadPending = false;
    bool m_writePending = false;
    bool m_followPending = false;
    bool m_saveLaterPosted = false;
    // The change a save that is out carries, its number, and the changes kept for other
    // months (each after the save, if any, it followed).
    struct Carried
    {
        MonthMarksChange Change;
        std::uint64_t AfterSave = 0;
    };
    std::optional<MonthMarksChange> m_sent;
    std::uint64_t m_saveSerial = 0;
    // The load the write that is out (a save or a change of the whole file) was sent in, and
    // the month it was sent for with the marks it was sent with (as read and as held).
    std::uint64_t m_writeGeneration = 0;
    MonthMarksChange m_writeOf;
    std::vector<Carried> m_carried;
};

} // namespace kalvix
