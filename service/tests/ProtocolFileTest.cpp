// The protocol file's text: lines joined with CR LF and split back, the choice between
// UTF-8 and Windows-1251, and what the numbering continues from after opening.

#include "ProtocolFile.h"
#include "Cp1251.h"
#include "ProtocolLines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kalvix {
namespace {

using Lines = std::vector<std::string>;

struct SplitCase
{
    const char *name;
    std::string bytes;
    ProtocolEncoding encoding;
    Lines lines;
};

std::ostream &operator<<(std::ostream &out, const SplitCase &c)
{
    return out << c.name;
}

const SplitCase kSplits[] = {
    { "empty_file_is_one_empty_line", "", ProtocolEncoding::Utf8, { "" } },
    { "crlf_after_every_line", "a\r\nb\r\n", ProtocolEncoding::Utf8, { "a", "b" } },
    { "no_break_after_the_last_line", "a\r\nb", ProtocolEncoding::Utf8, { "a", "b" } },
    { "unix_line_ends", "a\nb\n", ProtocolEncoding::Utf8, { "a", "b" } },
    { "lone_cr", "a\rb\r", ProtocolEncoding::Utf8, { "a", "b" } },
    { "empty_lines_inside_and_last", "a\r\n\r\nb\r\n\r\n", ProtocolEncoding::Utf8,
        { "a", "", "b", "" } },
    { "only_a_break", "\r\n", ProtocolEncoding::Utf8, { "" } },
    { "two_breaks", "\r\n\r\n", ProtocolEncoding::Utf8, { "", "" } },
    { "cr_cr_lf_is_an_empty_line", "a\r\r\nb", ProtocolEncoding::Utf8, { "a", "", "b" } },
    { "utf8_byte_order_mark_dropped",
        "\xEF\xBB\xBF"
        "a\r\n",
        ProtocolEncoding::Utf8, { "a" } },
    { "only_the_first_mark_dropped",
        "\xEF\xBB\xBF\xEF\xBB\xBF"
        "a",
        ProtocolEncoding::Utf8,
        { "\xEF\xBB\xBF"
          "a" } },
    { "mark_alone_is_one_empty_line", "\xEF\xBB\xBF", ProtocolEncoding::Utf8, { "" } },
    { "windows1251_keeps_those_bytes", "\xEF\xBB\xBF\r\n", ProtocolEncoding::Windows1251,
        { "\xEF\xBB\xBF" } },
    { "nul_bytes_stay", std::string("a\0b\r\n", 5), ProtocolEncoding::Utf8,
        { std::string("a\0b", 3) } },
};

class SplitTable : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitTable, Lines)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(SplitProtocolFileText(c.bytes, c.encoding), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Files, SplitTable, testing::ValuesIn(kSplits),
    [](const testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(ProtocolFile, JoinWritesTheMarkThenCrLfAfterEveryLine)
{
    const std::string mark = "\xEF\xBB\xBF";
    EXPECT_EQ(JoinProtocolFileLines(Lines { "a", "", "b" }), mark + "a\r\n\r\nb\r\n");
    EXPECT_EQ(JoinProtocolFileLines(Lines { "a", "" }), mark + "a\r\n\r\n");
    EXPECT_EQ(JoinProtocolFileLines(Lines { "" }), "");
    EXPECT_EQ(JoinProtocolFileLines(Lines { "", "" }), mark + "\r\n\r\n");
    EXPECT_EQ(JoinProtocolFileLines(Lines {}), "");
    // A memo that itself begins with U+FEFF keeps it behind the file's own mark.
    EXPECT_EQ(JoinProtocolFileLines(Lines { mark + "a" }), mark + mark + "a\r\n");
    EXPECT_EQ(JoinProtocolFileLines(Lines { "\xD0\x94" }), mark + "\xD0\x94\r\n"); // "Д"
}

TEST(ProtocolFile, JoinThenSplitGivesTheLinesBack)
{
    const std::vector<Lines> memos = {
        { "" },
        { "", "" },
        { "a" },
        { "a", "" },
        { "", "a" },
        { "|Nп/п|   Дата1", "", "    1  01.01.2000  31.12.2000   +1.0:>  Error", "", "" },
        { "\xF0\x9F\x98\x80 emoji", "\xE2\x82\xAC euro" },
        { "\xEF\xBB\xBF", "text that begins with U+FEFF" },
        { "\xEF\xBB\xBF\xEF\xBB\xBF two of them" },
        { std::string(kMaxProtocolLineBytes, 'x'), "the first line at the limit" },
    };
    for (const Lines &lines : memos) {
        const std::string text = JoinProtocolFileLines(lines);
        EXPECT_EQ(CheckProtocolFileShape(text), ProtocolFileShape::Fits) << lines.front();
        EXPECT_EQ(SplitProtocolFileText(text, DetectProtocolEncoding(text)), lines) << text;
    }
}

struct Utf8Case
{
    const char *name;
    std::string bytes;
    bool valid;
};

std::ostream &operator<<(std::ostream &out, const Utf8Case &c)
{
    return out << c.name;
}

const Utf8Case kUtf8[] = {
    { "empty", "", true },
    { "ascii", "|----+----- 01.01.2000 :>", true },
    { "cyrillic", "\xD0\x94\xD0\xB0\xD1\x82\xD0\xB0", true }, // "Дата"
    { "three_bytes", "\xE2\x82\xAC", true },
    { "four_bytes", "\xF0\x9F\x98\x80", true },
    { "largest_code_point", "\xF4\x8F\xBF\xBF", true },
    { "windows1251_cyrillic", "\xC4\xE0\xF2\xE0", false }, // "Дата" in Windows-1251
    { "lone_continuation", "\x80", false },
    { "overlong_two_bytes", "\xC0\xAF", false },
    { "overlong_three_bytes", "\xE0\x80\xAF", false },
    { "overlong_four_bytes", "\xF0\x80\x80\xAF", false },
    { "surrogate", "\xED\xA0\x80", false },
    { "beyond_10ffff", "\xF4\x90\x80\x80", false },
    { "f5_lead", "\xF5\x80\x80\x80", false },
    { "cut_at_the_end", "ab\xD0", false },
    { "cut_three_bytes", "\xE2\x82", false },
    { "ascii_after_a_lead",
        "\xD0"
        "a",
        false },
};

class Utf8Table : public testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8Table, Validity)
{
    const Utf8Case &c = GetParam();
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    EXPECT_EQ(DetectProtocolEncoding(c.bytes),
        c.valid ? ProtocolEncoding::Utf8 : ProtocolEncoding::Windows1251);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Utf8Table, testing::ValuesIn(kUtf8),
    [](const testing::TestParamInfo<Utf8Case> &info) { return std::string(info.param.name); });

TEST(ProtocolFile, EveryTwoByteSequenceAgreesWithTheRule)
{
    // Exhaustive over two bytes: valid exactly for ASCII pairs and C2..DF + 80..BF.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const std::string bytes = { static_cast<char>(a), static_cast<char>(b) };
            const bool expected
                = (a < 0x80 && b < 0x80) || (a >= 0xC2 && a <= 0xDF && b >= 0x80 && b <= 0xBF);
            ASSERT_EQ(IsValidUtf8(bytes), expected) << a << " " << b;
        }
    }
}

TEST(ProtocolFile, NumberingContinuesFromTheLargestPeriod)
{
    const std::string head(ProtocolHeadLine());
    const std::string rule(ProtocolRuleLine());
    EXPECT_EQ(LargestPeriodNumber(Lines { head, rule }), 0);
    EXPECT_FALSE(HoldsPeriods(Lines { head, rule }));
    const Lines lines = { head, rule, "    3  01.01.2000  31.12.2000   +1.0:>",
        "   12  01.01.2001  31.01.2001   -1.0:>    -31     0/ 1/ 1",
        "   40  31.02.2001  31.03.2001   +1.0:>  Error", "   99 remark without dates",
        "    7  01.02.2001  28.02.2001   +1.5:>",
        std::string(u8"                          РЕЗУЛЬТАТ :>    100     0/ 0/ 0"_w1251) };
    EXPECT_EQ(LargestPeriodNumber(lines), 12);
    EXPECT_TRUE(HoldsPeriods(lines));
    EXPECT_EQ(LargestPeriodNumber(Lines { "-5 01.01.2000 02.01.2000 1" }), 0);
    EXPECT_TRUE(HoldsPeriods(Lines { "-5 01.01.2000 02.01.2000 1" }));
}

} // namespace

namespace {

struct ShapeCase
{
    const char *name;
    std::string bytes;
    ProtocolFileShape shape;
};

std::string repeated(const std::string &piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

const ShapeCase kShapes[] = {
    { "empty", "", ProtocolFileShape::Fits },
    { "lines_at_the_limit", repeated("a\r\n", kMaxProtocolLines), ProtocolFileShape::Fits },
    { "last_line_without_a_break", repeated("a\n", kMaxProtocolLines - 1) + "a",
        ProtocolFileShape::Fits },
    { "one_line_too_many", repeated("a\r\n", kMaxProtocolLines) + "a",
        ProtocolFileShape::TooManyLines },
    { "lone_crs_count_as_breaks", repeated("\r", kMaxProtocolLines + 1),
        ProtocolFileShape::TooManyLines },
    { "cr_lf_is_one_break", repeated("\r\n", kMaxProtocolLines), ProtocolFileShape::Fits },
    { "line_at_the_limit", std::string(kMaxProtocolLineBytes, 'x') + "\r\n",
        ProtocolFileShape::Fits },
    { "line_one_byte_over", "a\r\n" + std::string(kMaxProtocolLineBytes + 1, 'x'),
        ProtocolFileShape::LineTooLong },
    // A first line the program wrote at the limit, behind its byte order mark.
    { "mark_not_counted", "\xEF\xBB\xBF" + std::string(kMaxProtocolLineBytes, 'x'),
        ProtocolFileShape::Fits },
    { "mark_then_one_byte_over", "\xEF\xBB\xBF" + std::string(kMaxProtocolLineBytes + 1, 'x'),
        ProtocolFileShape::LineTooLong },
    { "second_mark_counted",
        "\xEF\xBB\xBF\xEF\xBB\xBF" + std::string(kMaxProtocolLineBytes - 2, 'x'),
        ProtocolFileShape::LineTooLong },
    { "mark_then_lines_at_the_limit", "\xEF\xBB\xBF" + repeated("a\r\n", kMaxProtocolLines),
        ProtocolFileShape::Fits },
};

class ShapeTable : public testing::TestWithParam<ShapeCase>
{
};

} // namespace

// Counted as the split counts, without making a line: the split gives exactly as many
// lines, none longer.
TEST_P(ShapeTable, Shape)
{
    const ShapeCase &c = GetParam();
    EXPECT_EQ(CheckProtocolFileShape(c.bytes), c.shape);
    if (c.shape == ProtocolFileShape::Fits) {
        const auto lines = SplitProtocolFileText(c.bytes, ProtocolEncoding::Utf8);
        EXPECT_LE(lines.size(), kMaxProtocolLines);
        for (const std::string &line : lines)
            EXPECT_LE(line.size(), kMaxProtocolLineBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ShapeTable, testing::ValuesIn(kShapes),
    [](const testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.name); });

// What is no text is no protocol; Windows-1251 and UTF-8 are text whatever their bytes.
TEST(ProtocolFileText, NulBytesAndUtf16AreNoText)
{
    using namespace std::string_literals;
    EXPECT_EQ(CheckProtocolFileText(""), ProtocolFileText::Text);
    EXPECT_EQ(CheckProtocolFileText("|N\xEF/\xEF|\r\n"), ProtocolFileText::Text);
    EXPECT_EQ(CheckProtocolFileText("\xEF\xBB\xBF|Nп/п|\r\n"), ProtocolFileText::Text);
    EXPECT_EQ(CheckProtocolFileText("\xFF\xFE\x3F\x04"s), ProtocolFileText::Utf16);
    EXPECT_EQ(CheckProtocolFileText("\xFE\xFF\x04\x3F"s), ProtocolFileText::Utf16);
    EXPECT_EQ(CheckProtocolFileText("\xFF\xFE\x00\x00"s), ProtocolFileText::Utf16);
    EXPECT_EQ(CheckProtocolFileText("a\r\n\0b"s), ProtocolFileText::NulBytes);
}

// A save checks the lines it writes by the limits the opening applies, so that whatever it
// writes opens again: the file made of the lines has the same shape.
TEST(ProtocolLinesShape, CountsWhatTheFileWillHold)
{
    const std::vector<std::string> atTheLimit(kMaxProtocolLines, "a");
    EXPECT_EQ(CheckProtocolLinesShape(atTheLimit), ProtocolFileShape::Fits);
    EXPECT_EQ(CheckProtocolFileShape(JoinProtocolFileLines(atTheLimit)), ProtocolFileShape::Fits);
    std::vector<std::string> withResults = atTheLimit;
    withResults.insert(withResults.end(), { "", "Итого" });
    EXPECT_EQ(CheckProtocolLinesShape(withResults), ProtocolFileShape::TooManyLines);
    EXPECT_EQ(CheckProtocolFileShape(JoinProtocolFileLines(withResults)),
        ProtocolFileShape::TooManyLines);
    const std::vector<std::string> longLine { std::string(kMaxProtocolLineBytes, 'x') };
    EXPECT_EQ(CheckProtocolLinesShape(longLine), ProtocolFileShape::Fits);
    // The byte order mark in front of a first line that begins with U+FEFF counts.
    const std::vector<std::string> marked { "\xEF\xBB\xBF"
        + std::string(kMaxProtocolLineBytes - 3, 'x') };
    EXPECT_EQ(
        CheckProtocolLinesShape(marked), CheckProtocolFileShape(JoinProtocolFileLines(marked)));
}

} // namespace kalvix
