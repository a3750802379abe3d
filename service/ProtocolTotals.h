#pragma once

// The totals run over a whole protocol: every period line is read again and rebuilt with
// its results, faulty period lines are marked "  Error", the result block of an earlier
// run is removed wherever it stands, and a new result block is appended.
//
// The run only describes the new protocol: each output line says which input line it
// comes from and whether it is that line unchanged. A caller holding the lines in another
// form (a text widget, with characters Windows-1251 cannot carry) can so leave every
// untouched line exactly as it was and rewrite only the others.

#include "ProtocolLines.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvix {

inline constexpr std::string_view kErrorMark = "  Error";
// At most this many characters behind the first ":>" give way to the error mark.
inline constexpr std::size_t kErrorCutLength = 255;

// A line of an earlier result block: "РЕЗУЛЬТАТ" in any letter case, or "<----".
bool IsResultBlockLine(const std::string &line);

struct TotalsLine
{
    static constexpr std::size_t kNoSource = static_cast<std::size_t>(-1);

    enum class Kind {
        Kept, // input line `source`, unchanged; `text` stays empty
        Rebuilt, // input line `source` rewritten as a computed period line
        ErrorMarked, // input line `source`, cut behind its first ":>" and marked
        ResultBlock, // the appended result rule or result line
    };

    Kind kind = Kind::Kept;
    std::size_t source = kNoSource;
    std::string text; // the new line for every kind but Kept
    // ErrorMarked: text is source[0, keepEnd) + source[resumeAt, end) + "  Error".
    std::size_t keepEnd = 0;
    std::size_t resumeAt = 0;
};

struct TotalsRun
{
    std::vector<TotalsLine> lines; // the protocol after the run, in order
    std::int32_t totalDays = 0;
    YearsMonthsDays total;
    std::string totalDaysText; // for EditCDays: plain decimal
    std::string yearsMonthsDaysText; // for EditYMD: "   5/11/ 7"
};

// One pass over the lines, linear in their total length. A rebuilt or marked line that
// comes out the same as it stood is reported as Kept. An empty protocol gets no result
// block; any other gets one, even when no period was read.
TotalsRun RunTotals(std::span<const std::string> lines);

// The new protocol's texts, for callers that hold the lines as plain strings.
std::vector<std::string> ApplyTotals(std::span<const std::string> lines, const TotalsRun &run);

} // namespace kalvix
