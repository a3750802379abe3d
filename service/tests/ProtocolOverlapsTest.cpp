// The check for overlapping periods: which periods take part, where the shared days start
// and end, the order of the pairs, and the answer's texts.

#include "ProtocolOverlaps.h"
#include "Cp1251.h"
#include "ProtocolLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kalvix {
namespace {

using Lines = std::vector<std::string>;

const std::string kHead(ProtocolHeadLine());
const std::string kRule(ProtocolRuleLine());
const std::string kNone(u8"Пересечений периодов нет."_w1251);

struct OverlapCase
{
    const char *name;
    Lines lines;
    const char *report; // UTF-8; converted for the comparison
};

std::ostream &operator<<(std::ostream &out, const OverlapCase &c)
{
    return out << c.name;
}

std::string toW1251(const char *utf8)
{
    // The test texts hold only Cyrillic letters of Windows-1251 and ASCII.
    std::string out;
    // Unsigned, because plain char may be signed; bytes from 80 hex up would then be negative and
    // pass as ASCII.
    const auto *s = reinterpret_cast<const unsigned char *>(utf8);
    while (*s) {
        if (*s < 0x80) {
            out += static_cast<char>(*s++);
            continue;
        }
        // Joins five bits of the lead byte with six of the second, so each character above ASCII
        // must have exactly two bytes. In hex, П is D0 9F: 10 shifted by six bits is 400, and 1F
        // makes it 41F. The letters from А (410) stand in the same order from C0 in Windows-1251,
        // so П becomes CF. Ё and ё lie outside that run and need their own bytes.
        const unsigned code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
        s += 2;
        if (code == 0x401)
            out += '\xA8'; // Ё
        else if (code == 0x451)
            out += '\xB8'; // ё
        else
            out += static_cast<char>(code - 0x410 + 0xC0);
    }
    return out;
}

const OverlapCase kCases[] = {
    { "overlap_by_one_month",
        { kHead, kRule, "    1  01.01.2000  31.12.2000   +1.0:>",
            "    2  01.12.2000  31.01.2001   +1.0:>" },
        "Периоды 1 и 2 пересекаются: 01.12.2000 - 31.12.2000 (31 дн.)" },
    { "subtracted_second_takes_no_part",
        { kHead, kRule, "    1  01.01.2000  31.12.2000   +1.0:>",
            "    2  01.12.2000  31.01.2001   -1.0:>" },
        "Пересечений периодов нет." },
    { "worked_protocol_touches_without_sharing",
        { kHead, kRule, "    1  01.09.1995  31.08.1998   +1.5:>",
            "    2  01.09.1998  15.02.2000   +1.0:>", "    3  01.03.1999  10.03.1999   -1.0:>" },
        "Пересечений периодов нет." },
    { "worked_protocol_totalled",
        { kHead, kRule,
            "    1  01.09.1995  31.08.1998   +1.5:>   1644     4/ 6/ 2 :=(3/0/1 + 1/6/1)",
            "    2  01.09.1998  15.02.2000   +1.0:>    533     1/ 5/15",
            "    3  01.03.1999  10.03.1999   -1.0:>    -10     0/ 0/10",
            "<--------------------------------------------------------->",
            "                          РЕЗУЛЬТАТ :>   2167     5/11/ 7" },
        "Пересечений периодов нет." },
    { "one_shared_day_at_the_ends",
        { "    1  01.01.2000  31.01.2000   +1.0:>", "    2  31.01.2000  15.02.2000   +1.0:>" },
        "Периоды 1 и 2 пересекаются: 31.01.2000 - 31.01.2000 (1 дн.)" },
    { "one_inside_the_other",
        { "    1  01.01.2000  31.12.2000   +1.0:>", "    2  01.03.2000  10.03.2000   +1.5:>" },
        "Периоды 1 и 2 пересекаются: 01.03.2000 - 10.03.2000 (10 дн.)" },
    { "period_typed_twice",
        { "    1  01.01.2000  29.02.2000   +1.0:>", "    2  01.01.2000  29.02.2000   +1.0:>" },
        "Периоды 1 и 2 пересекаются: 01.01.2000 - 29.02.2000 (60 дн.)" },
    { "pairs_in_the_order_of_their_numbers",
        { "    7  01.01.2001  31.12.2001   +1.0:>", "    3  01.06.2001  30.06.2002   +1.0:>",
            "    5  01.01.2002  31.01.2002   +1.0:>", "    1  01.12.2001  31.12.2001   +1.0:>" },
        "Периоды 1 и 3 пересекаются: 01.12.2001 - 31.12.2001 (31 дн.)\n"
        "Периоды 1 и 7 пересекаются: 01.12.2001 - 31.12.2001 (31 дн.)\n"
        "Периоды 3 и 5 пересекаются: 01.01.2002 - 31.01.2002 (31 дн.)\n"
        "Периоды 3 и 7 пересекаются: 01.06.2001 - 31.12.2001 (214 дн.)" },
    { "hand_typed_and_faulty_lines",
        { "2 01.01.2000 31.12.2000 1", "    3  01.06.2000  31.05.2000   +1.0:>  Error",
            "remark 01.01.2000 31.12.2000", "    4  01.07.2000  31.07.2000   +2.0:>",
            "    5  15.12.00  15.01.01   +1.0:>" },
        "Периоды 2 и 5 пересекаются: 15.12.2000 - 31.12.2000 (17 дн.)" },
    { "before_1583_without_a_day_count",
        { "    1  01.01.1500  31.12.1500   +1.0:>", "    2  01.06.1500  30.06.1501   +1.0:>" },
        "Периоды 1 и 2 пересекаются: 01.06.1500 - 31.12.1500 (? дн.)" },
    { "no_lines", {}, "Пересечений периодов нет." },
};

class OverlapTable : public testing::TestWithParam<OverlapCase>
{
};

TEST_P(OverlapTable, Report)
{
    const OverlapCase &c = GetParam();
    Lines lines;
    for (const std::string &line : c.lines)
        lines.push_back(toW1251(line.c_str()));
    const OverlapCheck check = FindPeriodOverlaps(lines);
    // The rows have four pairs at most, so nothing may be cut.
    EXPECT_FALSE(check.truncated);
    EXPECT_EQ(OverlapReport(check), toW1251(c.report));
}

INSTANTIATE_TEST_SUITE_P(Protocols, OverlapTable, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<OverlapCase> &info) { return std::string(info.param.name); });

TEST(Overlaps, PairFieldsNameTheSharedDays)
{
    // The lines stand in reverse, so firstNumber is 1 because it is the smaller number and not
    // because its line was read first.
    const Lines lines
        = { "    2  01.12.2000  31.01.2001   +1.0:>", "    1  01.01.2000  31.12.2000   +1.0:>" };
    const OverlapCheck check = FindPeriodOverlaps(lines);
    ASSERT_EQ(check.overlaps.size(), 1u);
    const PeriodOverlap &o = check.overlaps[0];
    EXPECT_EQ(o.firstNumber, 1);
    EXPECT_EQ(o.secondNumber, 2);
    EXPECT_EQ(std::tie(o.startYear, o.startMonth, o.startDay),
        std::make_tuple(std::uint16_t(2000), std::uint16_t(12), std::uint16_t(1)));
    EXPECT_EQ(std::tie(o.endYear, o.endMonth, o.endDay),
        std::make_tuple(std::uint16_t(2000), std::uint16_t(12), std::uint16_t(31)));
    // A pair without a known count shows a question mark in the report, so this flag has to be
    // looked at before dayCount.
    EXPECT_TRUE(o.dayCountKnown);
    EXPECT_EQ(o.dayCount, 31);
}

TEST(Overlaps, ManyPairsAreCutAtTheLimit)
{
    // Every period shares its days with every other: n (n - 1) / 2 pairs.
    Lines lines;
    // 100 equal periods make 100 * 99 / 2 = 4950 pairs, well over the 1000 that the report's note
    // names.
    for (int i = 1; i <= 100; ++i)
        lines.push_back(std::to_string(i) + " 01.01.2000 31.12.2000 +1.0:>");
    const OverlapCheck check = FindPeriodOverlaps(lines);
    EXPECT_TRUE(check.truncated);
    EXPECT_EQ(check.overlaps.size(), kMaxReportedOverlaps);
    const std::string report = OverlapReport(check);
    EXPECT_NE(report.find(u8"Показаны не все пересечения (1000)."_w1251), std::string::npos);
    // Sorted by numbers all the same.
    for (std::size_t i = 1; i < check.overlaps.size(); ++i) {
        const PeriodOverlap &a = check.overlaps[i - 1];
        const PeriodOverlap &b = check.overlaps[i];
        // Tuples compare the first numbers and, only where these are equal, the second: 1-3 comes
        // before 1-4, and 1-100 before 2-3.
        EXPECT_LE(std::tie(a.firstNumber, a.secondNumber), std::tie(b.firstNumber, b.secondNumber));
    }
}

TEST(Overlaps, DisjointPeriodsCostNoPairs)
{
    // Periods one after another, day after day: a long protocol without any overlap.
    Lines lines;
    // Twelve months of 28 days give 336 periods of one day each. Stopping at 28 suits February
    // without a special case, and the gaps at the ends of the other months do no harm, as nothing
    // is meant to overlap.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; ++day) {
            char line[64];
            // The number month * 100 + day differs for each line, from 101 to 1228. The longest
            // line has 33 characters, so the buffer of 64 holds it with its closing NUL.
            std::snprintf(line, sizeof line, "%d %02d.%02d.2000 %02d.%02d.2000 +1.0:>",
                month * 100 + day, day, month, day, month);
            lines.emplace_back(line);
        }
    }
    const OverlapCheck check = FindPeriodOverlaps(lines);
    // Neighbours such as 01.01 and 02.01 touch without sharing a day; a comparison off by one day
    // would pair them and show here.
    EXPECT_TRUE(check.overlaps.empty());
    EXPECT_EQ(OverlapReport(check), kNone);
}

TEST(Overlaps, WarningNamesTheFirstPairOnly)
{
    // The third period lies inside the second but is subtracted, so no day is added twice and the
    // warning is empty.
    const Lines none = { "    1  01.01.2000  31.12.2000   +1.0:>",
        "    2  01.01.2001  31.12.2001   +1.0:>", "    3  01.06.2001  30.06.2001   -1.0:>" };
    EXPECT_EQ(OverlapWarning(FindPeriodOverlaps(none)), "");

    const Lines one
        = { "    1  01.01.2000  31.12.2000   +1.0:>", "    2  01.12.2000  31.01.2001   +1.0:>" };
    EXPECT_EQ(OverlapWarning(FindPeriodOverlaps(one)),
        toW1251("Периоды 1 и 2 пересекаются: 01.12.2000 - 31.12.2000 (31 дн.); итоги считают "
                "эти дни дважды."));

    // All three overlap one another in December 2001. The pair named is 1 and 3, the first by
    // number, though the line of period 1 comes last. The further pairs, 1-7 and 3-7, are not
    // spelled out; they only bring the closing sentence that points to the full check.
    const Lines three = { "    3  01.06.2001  30.06.2002   +1.0:>",
        "    7  01.01.2001  31.12.2001   +1.0:>", "    1  01.12.2001  31.12.2001   +1.0:>" };
    const std::string warning = OverlapWarning(FindPeriodOverlaps(three));
    // The guillemets are outside what the test's converter handles: compared as their bytes.
    EXPECT_EQ(warning,
        toW1251("Периоды 1 и 3 пересекаются: 01.12.2001 - 31.12.2001 (31 дн.); итоги считают "
                "эти дни дважды. Другие пересечения: ")
            + "\xAB" + toW1251("Проверить пересечения периодов") + "\xBB.");
}

} // namespace
} // namespace kalvix
