#pragma once

// Periods of a protocol that count the same days twice: two jobs held at once, or a period
// typed twice. Only added periods (a "+" coefficient) take part; a subtracted period is
// meant to lie inside others. Two periods overlap when they share at least one day, both
// ends counted, so a period ending on the 31st and the next starting on the 1st do not.

#include "ProtocolLines.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kalvix {

struct PeriodOverlap
{
    // The two periods' numbers as their lines give them, the smaller first.
    std::int32_t firstNumber = 0;
    std::int32_t secondNumber = 0;
    // The shared days, from the first to the last.
    std::uint16_t startYear = 0, startMonth = 0, startDay = 0;
    std::uint16_t endYear = 0, endMonth = 0, endDay = 0;
    bool dayCountKnown = false; // false before 1583, where there are no day numbers
    std::int32_t dayCount = 0;
};

// So many pairs are reported at most; a protocol with more is not one a clerk reads pair
// by pair, and the check stays bounded whatever the memo holds.
inline constexpr std::size_t kMaxReportedOverlaps = 1000;

struct OverlapCheck
{
    // In the order of the first number, then the second; equal pairs in line order.
    std::vector<PeriodOverlap> overlaps;
    bool truncated = false; // more than kMaxReportedOverlaps pairs overlap
};

// Reads every line as the totals read it (lines that are no period take no part) and
// lists the overlapping pairs of added periods. Time O(n log n + pairs reported).
OverlapCheck FindPeriodOverlaps(std::span<const std::string> lines);

// "Периоды 1 и 2 пересекаются: 01.12.2000 - 31.12.2000 (31 дн.)", in Windows-1251.
std::string OverlapText(const PeriodOverlap &overlap);

// The whole answer: "Пересечений периодов нет." or one line per pair, joined by "\n";
// a truncated list ends with "Показаны не все пересечения (1000).".
std::string OverlapReport(const OverlapCheck &check);

// The page's warning after the totals, empty when nothing overlaps: the first pair, and
// that the protocol's own totals count its days twice (the official length counts them
// once); the full list stays with the check itself.
// "Периоды 1 и 2 пересекаются: 01.12.2000 - 31.12.2000 (31 дн.); итоги считают эти дни
// дважды." and, when more pairs overlap, " Другие пересечения: «Проверить пересечения
// периодов»."
std::string OverlapWarning(const OverlapCheck &check);

} // namespace kalvix
