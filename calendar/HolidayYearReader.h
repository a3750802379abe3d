#pragma once

// The year files read and never written: what a count over many months needs of them. It
// forms the names as the calendar's store does (the directory completed, the extension cut
// to 3 characters, the path made absolute) and reads with the same reader, so a count
// sees the files, and fails on them, exactly as the calendar's loads do; but it holds no
// lock, no month of its own and nothing to save, so counting can never write a file.
//
// A year without a file that the built-in production calendar knows reads as that
// calendar's fill would have written its file, so that no count passes it silently without
// its holidays; the calendar's store loads such a year the same way. A file that exists, even
// an empty one, is read as it is.
//
// The lines of the year read last are kept: a count that walks month by month through a
// year reads its file once.
//
// The files are read on the data folder's thread (FolderThread), waited for a short while: a
// count on a share that stopped answering must not freeze the window, and "Сроки" counts at
// every keystroke. A read that does not come in time is answered from what this process last
// read of that file (every reader shares that memory), or, with nothing read of it yet, from
// the built-in production calendar where it knows the year; the folder is then said not to
// answer at once (FolderThread::tellNotAnswering), so that no count passes for one made from
// the folder as it is now. With neither, the question fails with CalendarNotAnswering: a count
// never uses holidays it did not read. The late read goes on, one per file at a time, and
// what it brings serves the next count.

#include "DayKind.h"
#include "HolidayYearFile.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kalvix {

class HolidayYearReader
{
public:
    // The folder and the extension as the calendar's properties hold them; the reader
    // completes copies of them, the properties stay as they are.
    HolidayYearReader(QString directory, QString extension);

    // The absolute path of a year's file.
    QString YearFilePath(std::uint16_t year) const;

    // Where a year's lines come from.
    enum class YearSource { File, BuiltIn, None };

    // The lines of a year's file; for a year without a file the built-in calendar's fill,
    // or none. Throws kalvix::Error "Cannot open file <path>" when the file exists but cannot
    // be read (ReadYearFile), CalendarNotAnswering when the folder did not answer and nothing
    // stands in for the file.
    const std::vector<std::string> &YearLines(std::uint16_t year);
    // Where the lines of YearLines(year) come from; reads as YearLines does.
    YearSource SourceOf(std::uint16_t year);
    // Whether the year's lines list transferred days off apart ("~>" lines, even emptied
    // ones): years marked by hand or filled before that line existed do not.
    bool TellsTransferredDaysOff(std::uint16_t year);

    // Every kind of marks of one month, as its year file holds them; days the month lacks
    // are dropped.
    MonthDayMarks MonthMarks(std::uint16_t year, std::uint16_t month);

    // Whether some answer of this reader came from an earlier read or the built-in calendar
    // in place of a read the folder did not give in time.
    bool AnsweredWithoutTheFolder() const { return m_answeredWithoutTheFolder; }

private:
    QString m_directory;
    QString m_extension;
    std::vector<std::string> m_lines;
    std::uint16_t m_linesYear = 0;
    bool m_linesRead = false;
    YearSource m_linesSource = YearSource::None;
    bool m_linesTellTransfers = false;
    std::array<MonthDayMarks, 12> m_marks {}; // of m_lines, January first
    bool m_answeredWithoutTheFolder = false;
};

// Forgets what this process read of the year files (for tests: a fresh start).
void ForgetYearFileReads();

} // namespace kalvix
