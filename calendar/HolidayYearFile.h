#pragma once

// The holiday year file: one plain 8-bit text file per calendar year, named "YE", the year,
// a point and the extension (YE1999.czu), holding one line per month:
//
//   01:> 1 7
//   05:> 1 2 9
//
// Besides its holidays, a month can hold working Saturdays and Sundays (days a decree
// makes working days), shortened days (working days one hour shorter) and paid non-working
// days declared by a decree of the President (neither holidays nor days off: every count
// takes them as the days they would be unmarked). They live in lines of their own, written
// right after the month's line:
//
//   11:> 3 4
//   11+> 1        working Saturdays and Sundays of November
//   11-> 1        shortened days of November
//   04!> 1 2 3    non-working days of April by a decree
//   01:> 1 2 3 4 5 6 7 8 9
//   01~> 9        days off moved there by a transfer (9 January 2026, from Saturday the 3rd)
//
// A transferred day off stays among the month's holidays on its ":>" line, so that every
// reader of month lines and every count sees it as it always did; the "~>" line only tells
// which of those holidays are such days, as against holidays proper. It never lists a day
// the month line lacks: where the two disagree, the month line holds.
//
// The marks "+>", "->", "!>" and "~>" hold no ":>", so a reader of month lines takes these
// lines for headings: it ignores them, gives the same holidays as without them and writes
// them back byte for byte. They are read like a month line (the first line of a month and kind
// counts; the month part, trimmed, reads as an integer; the days are words split at blanks,
// commas and semicolons), and a line that holds ":>" is never one of them. A month without
// such days gets no such line, so a file without them reads and writes exactly as before;
// a line that exists is rewritten in place, as "11+>" alone when the month has none left.
//
// This unit is the one place that knows the format: how a month line is read and written,
// how the lines of a file are split and joined, how the directory and the file name are
// formed, and how a whole file is read and atomically replaced. Lines are Windows-1251
// bytes and are never transcoded; every line that is not the month line being stored is
// written back byte for byte.

#include "Error.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvix {

// The holidays of one month: bit d stands for day d (1..31); bit 0 is never set.
using HolidaySet = std::uint32_t;

constexpr HolidaySet HolidayBit(unsigned day)
{
    return day >= 1 && day <= 31 ? HolidaySet { 1 } << day : 0;
}

// The integer reading of month parts and day words: optional leading blanks, an optional
// sign, then decimal digits (leading zeros allowed) or a hexadecimal number written with a
// leading "$", "x" or "0x" ("$A" is 10), and nothing after them. False for any other text
// and for a value outside the signed 32-bit range.
bool ReadHolidayInteger(std::string_view text, std::int32_t &value);

// A month line as read: after trimming blanks the line holds ":>", and the text before the
// first ":>", trimmed, reads as an integer. Gives that integer and the text after the ":>".
bool ReadMonthLine(const std::string &line, std::int32_t &month, std::string &dayPart);

// The days of a month line's day part: words split at runs of blanks, commas and
// semicolons; a word counts when it reads as an integer from 1 to daysInMonth. Only the
// first 255 words are looked at.
HolidaySet ReadMonthDays(const std::string &dayPart, std::uint16_t daysInMonth);

// The month line as written: "05:> 1 2 9", or "04:>" for a month without holidays.
std::string FormatMonthLine(std::uint16_t month, HolidaySet days);

// The holidays of the first month line of that month, or none.
HolidaySet FindMonthHolidays(
    const std::vector<std::string> &lines, std::uint16_t month, std::uint16_t daysInMonth);

// Replaces the first month line of that month with the written form of days, or appends
// it when the month has no line yet.
void PutMonthLine(std::vector<std::string> &lines, std::uint16_t month, HolidaySet days);

// The kinds of day marks besides the holidays, and the mark of their lines.
enum class DayMarkKind { WorkingWeekend, Shortened, Decree, TransferredDayOff };
inline constexpr DayMarkKind kDayMarkKinds[] = { DayMarkKind::WorkingWeekend,
    DayMarkKind::Shortened, DayMarkKind::Decree, DayMarkKind::TransferredDayOff };
std::string_view DayMarkText(DayMarkKind kind); // "+>", "->", "!>" or "~>"

// A mark line of that kind: not a month line; after trimming blanks it holds the kind's
// mark before any other kind's mark, and the text before it, trimmed, reads as an integer.
// Gives that integer and the text after the mark.
bool ReadDayMarkLine(
    const std::string &line, DayMarkKind kind, std::int32_t &month, std::string &dayPart);

// The mark line as written: "11+> 1", or "11+>" for a month without such days.
std::string FormatDayMarkLine(DayMarkKind kind, std::uint16_t month, HolidaySet days);

// The days of the first mark line of that kind and month, or none.
HolidaySet FindMonthDayMarks(const std::vector<std::string> &lines, DayMarkKind kind,
    std::uint16_t month, std::uint16_t daysInMonth);

// Replaces the first mark line of that kind and month with the written form of days. When
// the month has none, adds one only for days that are not empty: right after the month's
// first month line (and its other mark lines), or at the end when the month has no line.
void PutMonthDayMarks(
    std::vector<std::string> &lines, DayMarkKind kind, std::uint16_t month, HolidaySet days);

// The marks of one month, a set of days per kind.
struct MonthDayMarks
{
    HolidaySet Holidays = 0;
    HolidaySet WorkingDays = 0;
    HolidaySet ShortDays = 0;
    HolidaySet DecreeDays = 0; // paid non-working days by a decree of the President
    // Those of the holidays that are days off moved there by a transfer; never a day that is
    // not in Holidays. Every other holiday is a holiday proper.
    HolidaySet TransferredDaysOff = 0;
    friend bool operator==(const MonthDayMarks &, const MonthDayMarks &) = default;
};

// One kind of mark: its set in MonthDayMarks, and how the first line of that kind of a
// month is read and written. Reading, storing and merging a month go through every kind, in
// this order (the month line first, so that the mark lines are placed after it); a new kind
// of mark is one more row of MonthMarkKinds().
struct MonthMarkKind
{
    HolidaySet MonthDayMarks::*Days;
    HolidaySet (*Find)(
        const std::vector<std::string> &lines, std::uint16_t month, std::uint16_t daysInMonth);
    void (*Put)(std::vector<std::string> &lines, std::uint16_t month, HolidaySet days);
};
std::span<const MonthMarkKind> MonthMarkKinds();

// Every kind of the month's marks, as its lines hold them; transferred days off only among
// the holidays.
MonthDayMarks FindMonthMarks(
    const std::vector<std::string> &lines, std::uint16_t month, std::uint16_t daysInMonth);
// Writes every kind of the month's marks into the lines (PutMonthLine, PutMonthDayMarks);
// transferred days off only among the holidays.
void PutMonthMarks(
    std::vector<std::string> &lines, std::uint16_t month, const MonthDayMarks &marks);

// Two copies of the program on one folder: the month as the file holds it now (inFile), with
// the changes one copy made since it read the month (read, what it read; current, what it
// holds now) put on top, kind by kind: its days marked since are added, its days unmarked
// since are taken away, every other day stays as in the file. The same change twice is the
// same; where both changed a day the opposite way, the one merged last wins. A transferred
// day off stays one only while the merged month still holds it as a holiday.
MonthDayMarks MergeMonthMarks(
    const MonthDayMarks &inFile, const MonthDayMarks &read, const MonthDayMarks &current);

// A file's bytes as lines: CR LF, a lone LF or a lone CR ends a line; a last line without an
// end is a line too, and the end of the text after a line end starts none.
std::vector<std::string> SplitYearFileText(std::string_view bytes);
// Every line followed by CR LF, the last one too.
std::string JoinYearFileLines(const std::vector<std::string> &lines);

// How a directory text is completed. Backslash: NormalizeDirectory of the text utilities
// (trimmed, a backslash appended, upper-cased). Slash: trimmed and completed with "/"; the
// letter case is kept, since file names are case-sensitive there.
enum class DirectoryStyle { Backslash, Slash };
DirectoryStyle NativeDirectoryStyle();
void NormalizeHolidayDirectory(QString &directory, DirectoryStyle style = NativeDirectoryStyle());

// "YE", the year without leading zeros, a point and the extension. Trims the extension
// property of blanks and cuts it to its first 3 characters in place; an empty property
// means "czu" and stays empty.
QString HolidayYearFileName(std::uint16_t year, QString &extension);

// What a file's text looks like next to what the program writes: every line of a year
// file it wrote ends in CR LF, and lines other than month and mark lines are there only if
// the file held them before (the program writes such lines back as they are). A read that
// a client's stale cache cut short almost always breaks one of these where the file kept
// them: its last line has no end, or a cut line reads as no line of the format.
struct YearFileShape
{
    bool EndsWithLineEnd = true; // empty, or the last line ended by CR LF
    bool OnlyMarkLines = true; // every line a month line or a mark line of a known kind
    friend bool operator==(const YearFileShape &, const YearFileShape &) = default;
};
bool IsMarkLine(const std::string &line);
YearFileShape YearFileTextShape(std::string_view bytes);
// The shape of lines as the program writes them.
YearFileShape WrittenYearFileShape(const std::vector<std::string> &lines);
// True when a read of a shape is whole for a copy that last saw the file as expected.
bool KeepsShape(const YearFileShape &read, const YearFileShape &expected);

// How a year file is read: by its name, or through a fresh name that no client cache of a
// shared folder can answer for (SharedFileRead.h), as a save does under its lock.
enum class YearFileRead { ByName, Fresh };

// Reads a whole year file into lines. False, with the lines empty, when no file exists at
// path; throws kalvix::Error "Cannot open file <path>" when one exists but cannot be read,
// or is no regular file (a named pipe is never opened) or holds more than MaxReadFileSize,
// and throws the text of LinkRefusedMessage when path is a link, even a dangling one: the
// year files lie in a folder others may write into, and no link there is followed.
// shape, when given, is set to the shape of what was read (that of no lines when nothing was).
bool ReadYearFile(const QString &path, std::vector<std::string> &lines,
    YearFileShape *shape = nullptr, YearFileRead how = YearFileRead::ByName);

// The short lock of a year file, held only while a save reads the file, changes it and
// writes it back, so that copies of the program on one shared folder never write a month
// over each other's lines: a QLockFile beside the file, its name followed by ".lock". A lock
// older than StaleMs is taken over (the save that left it was killed, or its computer went
// down); one that cannot be had within WaitMs ends the save with YearFileBusy. Both are
// bounded, so a share that stops answering cannot keep the program waiting.
struct YearFileLockTimes
{
    int StaleMs = 5000;
    int WaitMs = 7000; // longer than StaleMs, so that a lock left behind is taken over in time
};

// A save given up because another copy held the year file's lock too long, or because the
// shared folder would not give the file whole; nothing was written, and the marks stay
// unsaved in memory.
class YearFileBusy : public Error
{
public:
    using Error::Error;
};

// Replaces (or creates) the year file at path with the lines, atomically: a failed or
// interrupted write leaves the previous file whole. Throws kalvix::Error
// "Cannot create file <path>" when the file cannot be written, and the text of
// LinkRefusedMessage when path is a link, which is neither written through nor replaced.
// beforeReplace, when given, runs just before the rename and may throw to give it up.
void WriteYearFile(const QString &path, const std::vector<std::string> &lines,
    const std::function<void()> &beforeReplace = {});

} // namespace kalvix
