// Whole protocols through the totals run: the worked protocol, reruns, hand-typed and
// faulty lines, old result blocks, and the edges of an empty or head-only memo.

#include "ProtocolTotals.h"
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
// Spelled out here instead of taken from ResultRuleLine(), so the expected blocks pin the exact
// text. Some tests also feed it in as an old result line, which the run has to drop.
const std::string kResultRule = "<--------------------------------------------------------->";

// Callers pass 18 characters: the day count right-aligned in six, two blanks, the years in four,
// then a slash and two places each for months and days.
std::string resultLine(const char *totals)
{
    // The word has to be in Windows-1251, one byte per letter. In UTF-8 its nine letters would
    // take 18 bytes and push the totals nine places to the right of offset 39, where the day count
    // of a period line starts.
    return std::string(u8"                          РЕЗУЛЬТАТ :> "_w1251) + totals;
}

class TotalsFixture : public testing::Test
{
protected:
    // Runs the totals and keeps the run for looking into its line kinds.
    Lines total(const Lines &lines)
    {
        // ApplyTotals gets the same lines as RunTotals because a kept line is known to the run by
        // its index in them. Each call replaces m_run, so run() describes the latest call only.
        m_run = RunTotals(lines);
        return ApplyTotals(lines, m_run);
    }
    const TotalsRun &run() const { return m_run; }

private:
    TotalsRun m_run;
};

// The first period has 1096 days, times 1.5 is 1644. The totals follow from 1644 + 533 - 10 = 2167
// and from 4/6/2 + 1/5/15 = 5/11/17, less 0/0/10 = 5/11/7.
TEST_F(TotalsFixture, WorkedProtocolCharacterForCharacter)
{
    const Lines entered = {
        kHead,
        kRule,
        "    1  01.09.1995  31.08.1998   +1.5:>",
        "    2  01.09.1998  15.02.2000   +1.0:>",
        "    3  01.03.1999  10.03.1999   -1.0:>",
    };
    const Lines expected = {
        kHead,
        kRule,
        "    1  01.09.1995  31.08.1998   +1.5:>   1644     4/ 6/ 2 :=(3/0/1 + 1/6/1)",
        "    2  01.09.1998  15.02.2000   +1.0:>    533     1/ 5/15",
        "    3  01.03.1999  10.03.1999   -1.0:>    -10     0/ 0/10",
        kResultRule,
        resultLine("  2167     5/11/ 7"),
    };
    EXPECT_EQ(total(entered), expected);
    EXPECT_EQ(run().totalDays, 2167);
    EXPECT_EQ(run().total, (YearsMonthsDays { 5, 11, 7 }));
    // The day count text has no padding, while the years/months/days text keeps the padding of its
    // columns.
    EXPECT_EQ(run().totalDaysText, "2167");
    EXPECT_EQ(run().yearsMonthsDaysText, "   5/11/ 7");

    // Only what changed is new text; the head and rule are the memo's own lines.
    ASSERT_EQ(run().lines.size(), 7u);
    EXPECT_EQ(run().lines[0].kind, TotalsLine::Kind::Kept);
    EXPECT_EQ(run().lines[1].kind, TotalsLine::Kind::Kept);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(run().lines[i].kind, TotalsLine::Kind::Rebuilt);
        EXPECT_EQ(run().lines[i].source, i);
    }
    EXPECT_EQ(run().lines[5].kind, TotalsLine::Kind::ResultBlock);
    EXPECT_EQ(run().lines[6].kind, TotalsLine::Kind::ResultBlock);
    // The result block comes from no entered line, so its source must not be taken as an index.
    EXPECT_EQ(run().lines[6].source, TotalsLine::kNoSource);
}

// Feeds the output back in with a remark, a hand-typed line and an error line among the periods.
// It holds because old results behind ":>" are not read as input and a line that would come out
// unchanged is kept.
TEST_F(TotalsFixture, RunningTwiceGivesTheSameProtocol)
{
    const Lines entered = {
        kHead,
        kRule,
        "    1  01.09.1995  31.08.1998   +1.5:>",
        "remark between periods",
        "2 01.01.2000 31.12.2000 1",
        "    3  01.03.1999  10.03.1999   -1.0:>",
        "    4  01.03.1999  10.03.1998   -1.0:>",
    };
    const Lines once = total(entered);
    const Lines twice = total(once);
    EXPECT_EQ(twice, once);
    // On the second run only the result block is removed and written again.
    ASSERT_EQ(run().lines.size(), once.size());
    // The last two lines are the new result block and are left out. Writing i + 2 < size avoids an
    // unsigned subtraction that would wrap for a short list. Sources equal i because nothing
    // before the block was removed.
    for (std::size_t i = 0; i + 2 < run().lines.size(); ++i) {
        EXPECT_EQ(run().lines[i].kind, TotalsLine::Kind::Kept) << once[i];
        EXPECT_EQ(run().lines[i].source, i);
    }
}

// Blanks, "|", ":" and ">" all separate words, and text after the fourth word is dropped.
// Two-digit years are widened: 99 becomes 1999 and 15 becomes 2015.
TEST_F(TotalsFixture, HandTypedLinesAreReadByTheirWords)
{
    const Lines typed = {
        "2 01.01.2000 31.12.2000 1",
        "|3|01.02.99|28.02.99|+1.0|",
        "   4:01.03.15>>31.03.15   -1.5   anything after the words",
        "10000 01.01.2000 01.01.2000 1",
        "-7 01.01.2000 01.01.2000 1.0:>",
        "+8 01.01.2000 01.01.2000 +1.000",
    };
    const Lines expected = {
        "    2  01.01.2000  31.12.2000      1:>    366     1/ 0/ 1",
        "    3  01.02.1999  28.02.1999   +1.0:>     28     0/ 0/28",
        "    4  01.03.2015  31.03.2015   -1.5:>    -46     0/ 1/17 :=(0/1/1 + 0/0/16)",
        " 10000  01.01.2000  01.01.2000      1:>      1     0/ 0/ 1",
        "   -7  01.01.2000  01.01.2000    1.0:>      1     0/ 0/ 1",
        "    8  01.01.2000  01.01.2000 +1.000:>      1     0/ 0/ 1",
        kResultRule,
        resultLine("   351     0/11/15"),
    };
    EXPECT_EQ(total(typed), expected);
}

// A row is one line that yields no period. When expected equals line, the line must be kept too,
// just as with an empty expected.
struct UnreadableCase
{
    const char *name;
    std::string line;
    std::string expected; // "" for a line left alone
};

// gtest picks this up for failure messages; without it a row would be dumped as raw bytes.
void PrintTo(const UnreadableCase &c, std::ostream *os)
{
    *os << c.name;
}

class UnreadableLines : public testing::TestWithParam<UnreadableCase>
{
};

// Longer than the 255 characters cut behind the marker, so 45 survive. It must stand before
// kUnreadable, which uses it during initialization in order of definition.
const std::string kLongTail(300, 'x');

// A marked line keeps its text through the first ":>", loses up to 255 characters behind it and
// gets "  Error" at its very end, after whatever survives the cut. Old results vanish that way,
// and marking a marked line again changes nothing.
const UnreadableCase kUnreadable[] = {
    { "reversed_dates", "    1  10.03.1999  01.03.1999   +1.0:>",
        "    1  10.03.1999  01.03.1999   +1.0:>  Error" },
    { "coefficient_two_with_old_results", "    1  01.01.2000  31.12.2000   +2.0:>    366  1/ 0/ 1",
        "    1  01.01.2000  31.12.2000   +2.0:>  Error" },
    { "decimal_comma", "    1  01.01.2000  31.12.2000   +1,5:>",
        "    1  01.01.2000  31.12.2000   +1,5:>  Error" },
    { "day_31_of_april", "    1  01.04.2000  31.04.2000   +1.0:>",
        "    1  01.04.2000  31.04.2000   +1.0:>  Error" },
    { "missing_end_date", "    1  01.04.2000 :>", "    1  01.04.2000 :>  Error" },
    { "number_beyond_32_bits", "99999999999 01.01.2000 01.01.2000 1:>",
        "99999999999 01.01.2000 01.01.2000 1:>  Error" },
    { "number_with_a_point", "1. 01.01.2000 01.01.2000 1:>",
        "1. 01.01.2000 01.01.2000 1:>  Error" },
    { "remark_with_marker", std::string(u8"  Отпуск без сохранения :> 12 дней"_w1251),
        std::string(u8"  Отпуск без сохранения :>  Error"_w1251) },
    { "already_marked_stays", "    1  01.04.2000  31.04.2000   +1.0:>  Error",
        "    1  01.04.2000  31.04.2000   +1.0:>  Error" },
    { "only_the_first_marker_counts", "bad :> one :> two", "bad :>  Error" },
    { "marker_inside_the_words", "x:>1 01.01.2000", "x:>  Error" },
    { "cut_is_255_characters", "bad:>" + kLongTail, "bad:>" + std::string(45, 'x') + "  Error" },
    { "exactly_255_after_the_marker", "bad:>" + std::string(255, 'x'), "bad:>  Error" },
    // Without ":>" nothing marks the line: it is a remark.
    { "remark_without_marker", "    1  10.03.1999  01.03.1999   +1.0", "" },
    { "tab_is_no_delimiter", "1\t01.01.2000 01.01.2000 1", "" },
    { "empty_line", "", "" },
    { "blanks_only", "     ", "" },
    // Nothing but delimiters: left alone even with the marker.
    { "delimiters_only_with_marker", " | :> |", "" },
};

TEST_P(UnreadableLines, MarkedBehindTheFirstMarkerOrLeftAlone)
{
    const UnreadableCase &c = GetParam();
    const std::string lines[] = { c.line };
    const TotalsRun run = RunTotals(lines);
    // The line itself plus the two lines of the result block, which is written even when no period
    // was read.
    ASSERT_EQ(run.lines.size(), 3u);
    const TotalsLine &out = run.lines[0];
    EXPECT_EQ(out.source, 0u);
    if (c.expected.empty() || c.expected == c.line) {
        EXPECT_EQ(out.kind, TotalsLine::Kind::Kept);
    } else {
        // For the 300-character tail keepEnd is 5 and resumeAt 260, leaving 45 characters. With
        // exactly 255 behind the marker resumeAt equals the line's length, which substr accepts
        // and answers with an empty string.
        ASSERT_EQ(out.kind, TotalsLine::Kind::ErrorMarked);
        EXPECT_EQ(out.text, c.expected);
        // The pieces name the same text, for callers that rebuild it from their own copy.
        EXPECT_EQ(
            c.line.substr(0, out.keepEnd) + c.line.substr(out.resumeAt) + "  Error", c.expected);
    }
    // An unreadable line must not move either total, whether it is marked or left alone.
    EXPECT_EQ(run.totalDays, 0);
    EXPECT_EQ(run.total, YearsMonthsDays {});
}

// The row name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, UnreadableLines, testing::ValuesIn(kUnreadable),
    [](const testing::TestParamInfo<UnreadableCase> &info) {
        return std::string(info.param.name);
    });

TEST_F(TotalsFixture, CorrectedErrorLineIsComputedNextRun)
{
    const Lines marked = total({ "    1  01.04.2000  31.04.2000   +1.0:>" });
    ASSERT_EQ(marked[0], "    1  01.04.2000  31.04.2000   +1.0:>  Error");
    Lines corrected = marked;
    // "31.04" occurs only in the end date, and the replacement has the same length. The "  Error"
    // mark and the old result block stay in the input, so the run itself has to clear them.
    corrected[0].replace(corrected[0].find("31.04"), 5, "30.04");
    const Lines computed = total(corrected);
    EXPECT_EQ(computed[0], "    1  01.04.2000  30.04.2000   +1.0:>     30     0/ 0/30");
    EXPECT_EQ(computed.size(), 3u); // the old block went, a new one came
    EXPECT_EQ(computed[2], resultLine("    30     0/ 0/30"));
}

// A line goes if it contains the result word in any letter case, even inside a longer word or
// sentence, or starts with "<" and four dashes. Three dashes are too few, so "<---" stays.
TEST_F(TotalsFixture, EarlierResultLinesGoWhereverTheyStandInAnyCase)
{
    const Lines lines = {
        resultLine("    99     9/ 9/ 9"), // at the very start
        kHead,
        kResultRule,
        std::string(u8"итоговый результат: смотри ниже"_w1251),
        std::string(u8"РеЗуЛьТаТ"_w1251),
        "    1  01.01.2000  01.01.2000   +1.0:>",
        "<---- a hand-made rule",
        "<---",
        std::string(u8"результаты"_w1251),
        kRule,
        kResultRule,
        resultLine("    99     9/ 9/ 9"),
    };
    const Lines expected = {
        kHead,
        "    1  01.01.2000  01.01.2000   +1.0:>      1     0/ 0/ 1",
        "<---",
        kRule,
        kResultRule,
        resultLine("     1     0/ 0/ 1"),
    };
    EXPECT_EQ(total(lines), expected);
    // Sources count in the entered lines, not in the output: the removed lines still take up their
    // indices.
    EXPECT_EQ(run().lines[0].source, 1u);
    EXPECT_EQ(run().lines[2].source, 7u);
    EXPECT_EQ(run().lines[3].source, 9u);
}

// The memo had lines, so a block is written although none of them survives; only a memo without
// lines gets none.
TEST_F(TotalsFixture, NothingButResultLinesLeavesOnlyTheNewBlock)
{
    const Lines lines(5000, kResultRule);
    const Lines expected = { kResultRule, resultLine("     0     0/ 0/ 0") };
    EXPECT_EQ(total(lines), expected);
}

// The period's day count carries the sign, its years/months/days do not. The total borrows a year
// as 11 months and 30 days, so 0/0/0 less 0/0/5 becomes -1/11/25.
TEST_F(TotalsFixture, SubtractingFromNothingGivesNegativeTotals)
{
    const Lines lines = { kHead, kRule, "    1  01.01.2000  05.01.2000   -1.0:>" };
    const Lines computed = total(lines);
    EXPECT_EQ(computed[2], "    1  01.01.2000  05.01.2000   -1.0:>     -5     0/ 0/ 5");
    EXPECT_EQ(computed[4], resultLine("    -5    -1/11/25"));
    EXPECT_EQ(run().totalDaysText, "-5");
    EXPECT_EQ(run().yearsMonthsDaysText, "  -1/11/25");
}

TEST_F(TotalsFixture, EmptyMemoGetsNoBlockAndZeroTotals)
{
    // No lines means no block, yet the run still fills both total texts with zeros.
    EXPECT_EQ(total({}), Lines {});
    EXPECT_EQ(run().totalDaysText, "0");
    EXPECT_EQ(run().yearsMonthsDaysText, "   0/ 0/ 0");
}

TEST_F(TotalsFixture, HeadOnlyMemoGetsZeroBlock)
{
    const Lines expected = { kHead, kRule, kResultRule, resultLine("     0     0/ 0/ 0") };
    EXPECT_EQ(total({ kHead, kRule }), expected);
    EXPECT_EQ(run().totalDaysText, "0");
    EXPECT_EQ(run().yearsMonthsDaysText, "   0/ 0/ 0");
}

// One empty line counts as a line, unlike a memo with none, and is kept above the block.
TEST_F(TotalsFixture, OneEmptyLineStillGetsABlock)
{
    const Lines expected = { "", kResultRule, resultLine("     0     0/ 0/ 0") };
    EXPECT_EQ(total({ "" }), expected);
}

TEST_F(TotalsFixture, TwoHalfYearsSumToElevenMonthsThirtyDays)
{
    const Lines computed = total({
        "    1  01.01.2000  30.06.2000   +1.0:>",
        "    2  01.07.2000  30.12.2000   +1.0:>",
    });
    EXPECT_EQ(computed[0], "    1  01.01.2000  30.06.2000   +1.0:>    182     0/ 5/30");
    EXPECT_EQ(computed[1], "    2  01.07.2000  30.12.2000   +1.0:>    183     0/ 5/30");
    // 0/5/30 twice is 0/10/60. Days carry only while above 30, so one carry gives 0/11/30 and the
    // last 30 days stay.
    EXPECT_EQ(computed[3], resultLine("   365     0/11/30"));
}

// Dates before 1583 get a day count of 0 but still have a length, so the two totals part: 10 days
// against 0/0/20.
TEST_F(TotalsFixture, DayCountsBeforeGregorianYearsAddNothing)
{
    const Lines computed = total({
        "    1  01.01.1500  10.01.1500   +1.0:>",
        "    2  01.01.2000  10.01.2000   +1.0:>",
    });
    EXPECT_EQ(computed[0], "    1  01.01.1500  10.01.1500   +1.0:>      0     0/ 0/10");
    EXPECT_EQ(computed[3], resultLine("    10     0/ 0/20"));
}

} // namespace
} // namespace kalvix
