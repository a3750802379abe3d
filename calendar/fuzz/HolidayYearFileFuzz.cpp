// Any bytes as a year file: reading must end, take only days the month has, and agree
// with writing: a month stored into the lines reads back as stored, the other months'
// holidays are untouched by it, and lines written and split again are the same lines.
// The lines of working Saturdays/Sundays, shortened days, decree days and transferred days
// off read back as stored too, storing one kind never changes another kind's days, and
// storing them never changes the holidays any month line gives. A month's transferred days
// off are always among its holidays. The merge of two copies' changes of one month reads
// back as merged.

#include "HolidayYearFile.h"

#include "FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace {

// The bits of days 1..length (length at most 31, so the shift stays below 32).
kalvix::HolidaySet monthMask(unsigned length)
{
    return ((kalvix::HolidaySet { 1 } << length) - 1) << 1;
}

} // namespace

using kalvix::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> lines = SplitYearFileText(bytes);
    Require(SplitYearFileText(JoinYearFileLines(lines)) == lines, "lines joined split the same");

    const std::uint16_t lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    HolidaySet read[13] = {};
    for (std::uint16_t month = 1; month <= 12; ++month) {
        const std::uint16_t length = lengths[month - 1];
        read[month] = FindMonthHolidays(lines, month, length);
        Require((read[month] & 1u) == 0, "no day 0");
        Require((read[month] & ~monthMask(length)) == 0, "holidays only on days the month has");
    }

    // Store a month derived from the input and read everything back.
    const std::uint16_t stored = static_cast<std::uint16_t>(1 + size % 12);
    const HolidaySet days = (read[stored] ^ static_cast<HolidaySet>(size * 2654435761u))
        & monthMask(lengths[stored - 1]);
    PutMonthLine(lines, stored, days);
    for (std::uint16_t month = 1; month <= 12; ++month)
        Require(FindMonthHolidays(lines, month, lengths[month - 1])
                == (month == stored ? days : read[month]),
            "the stored month reads back as stored, the others as before");

    for (const DayMarkKind kind : kDayMarkKinds) {
        const HolidaySet before = FindMonthDayMarks(lines, kind, stored, lengths[stored - 1]);
        Require(
            (before & ~monthMask(lengths[stored - 1])) == 0, "marks only on days the month has");
        HolidaySet others[std::size(kDayMarkKinds)] = {};
        for (std::size_t i = 0; i < std::size(kDayMarkKinds); ++i)
            others[i] = FindMonthDayMarks(lines, kDayMarkKinds[i], stored, lengths[stored - 1]);
        const HolidaySet marks = (before ^ static_cast<HolidaySet>(size * 40503u + unsigned(kind)))
            & monthMask(lengths[stored - 1]);
        PutMonthDayMarks(lines, kind, stored, marks);
        Require(FindMonthDayMarks(lines, kind, stored, lengths[stored - 1]) == marks,
            "stored marks read back as stored");
        for (std::size_t i = 0; i < std::size(kDayMarkKinds); ++i) {
            if (kDayMarkKinds[i] != kind)
                Require(FindMonthDayMarks(lines, kDayMarkKinds[i], stored, lengths[stored - 1])
                        == others[i],
                    "storing one kind of marks leaves the other kinds");
        }
        for (std::uint16_t month = 1; month <= 12; ++month)
            Require(FindMonthHolidays(lines, month, lengths[month - 1])
                    == (month == stored ? days : read[month]),
                "storing marks leaves the holidays of every month");
    }

    // Two copies on the file: one read the month before, the other changed it since. The
    // merge of the first's changes onto the file reads back as merged, the same change
    // twice is the same, and a copy that changed nothing writes the file's marks back.
    const std::uint16_t length = lengths[stored - 1];
    const MonthDayMarks inFile = FindMonthMarks(lines, stored, length);
    Require((inFile.TransferredDaysOff & ~inFile.Holidays) == 0,
        "a moved day off in the file is one of the month's holidays");
    MonthDayMarks readBefore;
    MonthDayMarks current;
    for (const MonthMarkKind &kind : MonthMarkKinds()) {
        readBefore.*kind.Days
            = (inFile.*kind.Days ^ static_cast<HolidaySet>(size * 69069u)) & monthMask(length);
        current.*kind.Days
            = (readBefore.*kind.Days ^ static_cast<HolidaySet>(size * 1103515245u + 12345u))
            & monthMask(length);
    }
    const MonthDayMarks merged = MergeMonthMarks(inFile, readBefore, current);
    Require(
        MergeMonthMarks(merged, readBefore, current) == merged, "the same merge twice is the same");
    Require(MergeMonthMarks(inFile, current, current) == inFile,
        "a copy that changed nothing writes the file's marks back");
    Require((merged.TransferredDaysOff & ~merged.Holidays) == 0,
        "a moved day off is one of the month's holidays");
    PutMonthMarks(lines, stored, merged);
    Require(FindMonthMarks(lines, stored, length) == merged, "merged marks read back as merged");
    for (std::uint16_t month = 1; month <= 12; ++month) {
        const MonthDayMarks marks = FindMonthMarks(lines, month, lengths[month - 1]);
        Require((marks.TransferredDaysOff & ~marks.Holidays) == 0,
            "a moved day off read back is one of the month's holidays");
        if (month != stored)
            Require(marks.Holidays == read[month], "the other months keep their holidays");
    }

    std::int32_t value = 0;
    ReadHolidayInteger(bytes.substr(0, 40), value);
    return 0;
}
