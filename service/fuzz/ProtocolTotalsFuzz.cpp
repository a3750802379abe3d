// Arbitrary memo text through the totals run. Besides crashes, hangs and sanitizer reports
// it watches the promise the memo adapter builds on: a line that is no period, carries no
// ":>" and is no result line comes back untouched, and every output line names its source
// faithfully; and the official sum over the same lines counts only what the totals count.

#include "FuzzRequire.h"
#include "OfficialService.h"
#include "ProtocolLines.h"
#include "ProtocolTotals.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace kalvix;
using kalvix::testing::Fail;

namespace {

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            if (start < text.size())
                lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> lines
        = splitLines({ reinterpret_cast<const char *>(data), size });
    const TotalsRun run = RunTotals(lines);

    if (lines.empty()) {
        if (!run.lines.empty())
            Fail("an empty protocol got lines", 0);
        return 0;
    }
    if (run.lines.size() < 2
        || run.lines[run.lines.size() - 1].kind != TotalsLine::Kind::ResultBlock
        || run.lines[run.lines.size() - 2].kind != TotalsLine::Kind::ResultBlock)
        Fail("the result block is not last", 0);

    // Walk the input and the output side by side: every input line is either a result line
    // (gone) or appears exactly once, in order.
    std::size_t out = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        if (IsResultBlockLine(line)) {
            if (out < run.lines.size() && run.lines[out].source == i)
                Fail("a result line was kept", i);
            continue;
        }
        if (out + 2 >= run.lines.size() || run.lines[out].source != i)
            Fail("a line went missing or out of order", i);
        const TotalsLine &o = run.lines[out++];
        ProtocolPeriod period;
        const LineReading reading = ReadProtocolLine(line, period);
        const std::size_t marker = line.find(kResultMarker);
        switch (o.kind) {
        case TotalsLine::Kind::Kept:
            if (!o.text.empty())
                Fail("a kept line carries text", i);
            break;
        case TotalsLine::Kind::Rebuilt:
            if (reading != LineReading::Period || o.text == line)
                Fail("a line was rebuilt that is no period or did not change", i);
            break;
        case TotalsLine::Kind::ErrorMarked:
            if (reading != LineReading::Unreadable || marker == std::string::npos
                || o.keepEnd != marker + kResultMarker.size() || o.resumeAt < o.keepEnd
                || o.resumeAt > line.size() || o.resumeAt - o.keepEnd > kErrorCutLength
                || (o.resumeAt - o.keepEnd < kErrorCutLength && o.resumeAt != line.size())
                || o.text != line.substr(0, o.keepEnd) + line.substr(o.resumeAt) + "  Error")
                Fail("an error mark is not where it belongs", i);
            break;
        case TotalsLine::Kind::ResultBlock:
            Fail("a result block line names a source", i);
        }
        if (marker == std::string::npos && reading != LineReading::Period
            && o.kind != TotalsLine::Kind::Kept)
            Fail("a remark was changed", i);
    }
    if (out + 2 != run.lines.size())
        Fail("the run added lines of its own", lines.size());

    const std::vector<std::string> applied = ApplyTotals(lines, run);
    if (applied.size() != run.lines.size())
        Fail("applying the run lost lines", 0);

    // The official sum reads the periods the totals read, and no other line.
    const OfficialService official = OfficialServiceOf(lines);
    bool anyPeriod = false;
    for (const std::string &line : lines) {
        ProtocolPeriod period;
        anyPeriod = anyPeriod
            || (!IsResultBlockLine(line) && ReadProtocolLine(line, period) == LineReading::Period);
    }
    if (!anyPeriod && (official.days != 0 || official.sickPayDays != 0))
        Fail("the official sum counted a line that is no period", 0);
    const std::string text = OfficialLengthText(official.days);
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9')))
        Fail("the official text does not begin with its years", 0);
    const int percent = SickPayPercent(official.sickPayDays);
    if (percent != 60 && percent != 80 && percent != 100)
        Fail("a sick-pay percentage outside 60, 80, 100", 0);
    return 0;
}
