/*
 * Finds the pairs of added periods that share days and puts the findings into words for the user.
 * FindPeriodOverlaps turns the lines into dated entries, sweeps them in start order and sorts the
 * pairs by period number. OverlapReport and OverlapWarning work from that result alone and word
 * each pair through OverlapText, so the warning's choice of pair rests on the order the search
 * left.
 */
#include "ProtocolOverlaps.h"

#include "Cp1251.h"
#include "__Date.h"

#include <algorithm>
#include <tuple>

namespace kalvix {

namespace {

// The answer's words, as namespace constants: clang 14 fails on these literals inside
// function bodies.
constexpr std::string_view kPeriods = u8"Периоды "_w1251;
constexpr std::string_view kAnd = u8" и "_w1251;
constexpr std::string_view kOverlap = u8" пересекаются: "_w1251;
constexpr std::string_view kDays = u8" дн.)"_w1251;
constexpr std::string_view kNoOverlaps = u8"Пересечений периодов нет."_w1251;
constexpr std::string_view kNotAll = u8"\nПоказаны не все пересечения ("_w1251;
constexpr std::string_view kCountedTwice = u8"; итоги считают эти дни дважды."_w1251;
constexpr std::string_view kOthers
    = u8" Другие пересечения: «Проверить пересечения периодов»."_w1251;

// A period that takes part. Its start and end are yyyymmdd keys, 31.12.2000 being 20001231: good
// for comparing, but their difference is no day count.
struct AddedPeriod
{
    std::size_t line = 0;
    ProtocolPeriod period;
    std::int64_t start = 0;
    std::int64_t end = 0;
};

std::string dateText(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    std::string text;
    DateToText(year, month, day, text);
    return text;
}

} // namespace

OverlapCheck FindPeriodOverlaps(std::span<const std::string> lines)
{
    std::vector<AddedPeriod> added;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AddedPeriod entry;
        // A coefficient of zero is left out along with the negative ones.
        if (ReadProtocolLine(lines[i], entry.period) != LineReading::Period || entry.period.k <= 0)
            continue;
        const ProtocolPeriod &p = entry.period;
        entry.line = i;
        entry.start = DateOrderKey(p.year1, p.month1, p.day1);
        entry.end = DateOrderKey(p.year2, p.month2, p.day2);
        added.push_back(std::move(entry));
    }

    // A sweep in the order of the start dates: each period meets only the periods that
    // start before it ends, so the work follows the pairs found, not the square of the
    // periods.
    std::vector<std::size_t> byStart(added.size());
    for (std::size_t i = 0; i < byStart.size(); ++i)
        byStart[i] = i;
    // Only indices are sorted, so the entries with their strings stay where they are. The early
    // exit from the inner loop below depends on this order.
    std::stable_sort(byStart.begin(), byStart.end(),
        [&added](std::size_t a, std::size_t b) { return added[a].start < added[b].start; });

    // The line indices are needed only for the final sort, so they stay out of PeriodOverlap.
    struct Found
    {
        PeriodOverlap overlap;
        std::size_t firstLine;
        std::size_t secondLine;
    };
    std::vector<Found> found;
    OverlapCheck check;
    for (std::size_t i = 0; i < byStart.size() && !check.truncated; ++i) {
        const AddedPeriod &a = added[byStart[i]];
        for (std::size_t j = i + 1; j < byStart.size(); ++j) {
            const AddedPeriod &b = added[byStart[j]];
            // Later entries start no earlier than b, so none of them can reach a either. Equal
            // keys do count: a period ending on 31.12.2000 and one starting that day share it.
            if (b.start > a.end)
                break;
            // Tested before a pair is stored, so exactly 1000 pairs are still a complete list and
            // only the next one sets the flag. The break leaves just the inner loop; the outer one
            // stops on the flag.
            if (found.size() == kMaxReportedOverlaps) {
                check.truncated = true;
                break;
            }
            // b starts within a: the shared days run from b's start to the earlier end.
            const bool aFirst
                = std::tie(a.period.number, a.line) < std::tie(b.period.number, b.line);
            // The earlier start need not have the smaller number, so the naming order is settled
            // apart from the dates. With equal numbers the upper line comes first.
            const AddedPeriod &first = aFirst ? a : b;
            const AddedPeriod &second = aFirst ? b : a;
            const ProtocolPeriod &endsFirst = a.end <= b.end ? a.period : b.period;
            Found f;
            f.firstLine = first.line;
            f.secondLine = second.line;
            PeriodOverlap &o = f.overlap;
            o.firstNumber = first.period.number;
            o.secondNumber = second.period.number;
            o.startYear = b.period.year1;
            o.startMonth = b.period.month1;
            o.startDay = b.period.day1;
            o.endYear = endsFirst.year2;
            o.endMonth = endsFirst.month2;
            o.endDay = endsFirst.day2;
            std::int32_t between = 0;
            // The difference leaves one end out: 01.12.2000 to 31.12.2000 gives 30, hence 31
            // shared days.
            o.dayCountKnown = DaysBetween(
                o.startYear, o.startMonth, o.startDay, o.endYear, o.endMonth, o.endDay, between);
            o.dayCount = o.dayCountKnown ? between + 1 : 0;
            found.push_back(f);
        }
    }

    // Numbers can repeat, so the line indices decide between equal ones. No two pairs have the
    // same two lines, which makes the order definite without a stable sort. In a truncated list
    // these are the pairs the sweep met first, by start date, not those with the lowest numbers.
    std::sort(found.begin(), found.end(), [](const Found &x, const Found &y) {
        return std::tie(x.overlap.firstNumber, x.overlap.secondNumber, x.firstLine, x.secondLine)
            < std::tie(y.overlap.firstNumber, y.overlap.secondNumber, y.firstLine, y.secondLine);
    });
    check.overlaps.reserve(found.size());
    for (const Found &f : found)
        check.overlaps.push_back(f.overlap);
    return check;
}

std::string OverlapText(const PeriodOverlap &o)
{
    std::string text(kPeriods);
    text += std::to_string(o.firstNumber);
    text += kAnd;
    text += std::to_string(o.secondNumber);
    text += kOverlap;
    text += dateText(o.startYear, o.startMonth, o.startDay);
    text += " - ";
    text += dateText(o.endYear, o.endMonth, o.endDay);
    text += " (";
    text += o.dayCountKnown ? std::to_string(o.dayCount) : std::string("?");
    text += kDays;
    return text;
}

std::string OverlapReport(const OverlapCheck &check)
{
    if (check.overlaps.empty())
        return std::string(kNoOverlaps);
    std::string report;
    for (const PeriodOverlap &overlap : check.overlaps) {
        if (!report.empty())
            report += '\n';
        report += OverlapText(overlap);
    }
    if (check.truncated) {
        // kNotAll brings its own line break and the opening bracket that is closed below.
        report += kNotAll;
        report += std::to_string(check.overlaps.size());
        report += ").";
    }
    return report;
}

std::string OverlapWarning(const OverlapCheck &check)
{
    if (check.overlaps.empty())
        return {};
    // The list is sorted, so this is the pair with the lowest numbers.
    std::string warning = OverlapText(check.overlaps.front());
    warning += kCountedTwice;
    if (check.overlaps.size() > 1)
        warning += kOthers;
    return warning;
}

} // namespace kalvix
