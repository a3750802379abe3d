/*
 * Recomputes a protocol in one pass and sums its periods. RunTotals drops old result lines, sorts
 * the others by what ReadProtocolLine makes of them, and records each outcome as a TotalsLine that
 * points back to its input line. ApplyTotals turns that description into plain strings and needs
 * the same input lines again.
 */
#include "ProtocolTotals.h"

#include "Cp1251.h"

#include <algorithm>
#include <utility>

namespace kalvix {

namespace {

constexpr std::string_view kResultWordUpper = u8"РЕЗУЛЬТАТ"_w1251;
constexpr std::string_view kResultRuleStart = "<----";

// The operands are widened to 64 bits, so the addition itself cannot overflow; only the conversion
// wraps, 2147483647 + 1 giving -2147483648.
std::int32_t wrappingSum(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int32_t>(a + b); // modulo 2^32 since C++20
}

TotalsLine sourceLine(TotalsLine::Kind kind, std::size_t source, std::string text = {})
{
    TotalsLine line;
    line.kind = kind;
    line.source = source;
    line.text = std::move(text);
    return line;
}

// Cuts up to 255 characters behind the marker and puts the error mark at the end of the line. With
// 300 characters there, the last 45 stay in front of the mark.
TotalsLine markedLine(const std::string &line, std::size_t source, std::size_t marker)
{
    TotalsLine out = sourceLine(TotalsLine::Kind::ErrorMarked, source);
    out.keepEnd = marker + kResultMarker.size();
    // The limit to line.size() matters because append throws for a start position beyond the end;
    // at the end itself it adds nothing.
    out.resumeAt = std::min(line.size(), out.keepEnd + kErrorCutLength);
    out.text.reserve(out.keepEnd + (line.size() - out.resumeAt) + kErrorMark.size());
    out.text.append(line, 0, out.keepEnd);
    out.text.append(line, out.resumeAt);
    out.text += kErrorMark;
    // A line already marked, such as "x:>  Error", loses its old mark and gets the same one back.
    // A fresh entry is returned because a Kept line carries no text.
    if (out.text == line)
        return sourceLine(TotalsLine::Kind::Kept, source);
    return out;
}

} // namespace

bool IsResultBlockLine(const std::string &line)
{
    if (line.find(kResultRuleStart) != std::string::npos)
        return true;
    // The search word is in capitals, so the line is compared through an upper-cased copy.
    std::string upper = line;
    UpperCaseRus(upper);
    return upper.find(kResultWordUpper) != std::string::npos;
}

TotalsRun RunTotals(std::span<const std::string> lines)
{
    TotalsRun run;
    if (!lines.empty()) {
        // Room for every input line and the two lines of the result block.
        run.lines.reserve(lines.size() + 2);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string &line = lines[i];
            // Filtering into a new list, not erasing in place, keeps the run linear however
            // many old result lines stand in the middle.
            if (IsResultBlockLine(line))
                continue;
            ProtocolPeriod period;
            switch (ReadProtocolLine(line, period)) {
            case LineReading::Blank:
                run.lines.push_back(sourceLine(TotalsLine::Kind::Kept, i));
                break;
            case LineReading::Unreadable:
                if (const auto marker = line.find(kResultMarker); marker != std::string::npos)
                    run.lines.push_back(markedLine(line, i, marker));
                else // a remark
                    run.lines.push_back(sourceLine(TotalsLine::Kind::Kept, i));
                break;
            case LineReading::Period: {
                const PeriodResults results = ComputePeriod(period);
                std::string rebuilt = ComputedPeriodLine(period, results);
                if (rebuilt == line)
                    run.lines.push_back(sourceLine(TotalsLine::Kind::Kept, i));
                else
                    run.lines.push_back(
                        sourceLine(TotalsLine::Kind::Rebuilt, i, std::move(rebuilt)));
                // The day count already carries the coefficient's sign, so one addition serves
                // both cases. A period without day numbers adds 0 here, while its length still
                // enters run.total below.
                run.totalDays = wrappingSum(run.totalDays, results.dayCount);
                // The length carries no sign of its own, so the coefficient picks the operation.
                // Lines count in their order and the total may dip below zero on the way: 0/0/0
                // less 0/0/5 is -1/11/25, and adding 1/0/0 then gives 0/11/25.
                if (period.k > 0) {
                    run.total = AddYMD(run.total, results.length);
                } else {
                    // The borrow flag is of no use here: a total below zero simply shows
                    // negative years.
                    SubtractYMD(run.total, results.length, run.total);
                }
                break;
            }
            }
        }
        run.lines.push_back(sourceLine(
            TotalsLine::Kind::ResultBlock, TotalsLine::kNoSource, std::string(ResultRuleLine())));
        run.lines.push_back(sourceLine(TotalsLine::Kind::ResultBlock, TotalsLine::kNoSource,
            ResultLine(run.totalDays, run.total)));
    }
    // Set outside the condition, so an empty protocol also gets texts for its zero totals.
    run.totalDaysText = std::to_string(run.totalDays);
    run.yearsMonthsDaysText = YearsMonthsDaysText(run.total);
    return run;
}

// The source indices are used unchecked: lines must be the very list the run was made from.
std::vector<std::string> ApplyTotals(std::span<const std::string> lines, const TotalsRun &run)
{
    std::vector<std::string> out;
    out.reserve(run.lines.size());
    for (const TotalsLine &line : run.lines)
        out.push_back(line.kind == TotalsLine::Kind::Kept ? lines[line.source] : line.text);
    return out;
}

} // namespace kalvix
