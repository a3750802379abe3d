// The year-file format on its own: the integer reading, month lines read and written, lines
// split and joined, the directory and file-name rules.

#include "HolidayYearFile.h"

#include "Cp1251.h"
#include "TestHolidays.h"
#include "__Str.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace kalvix {
namespace {

using testing::Days;

// Every copy gets a blank in front, so the result can be appended straight to a day part:
// Repeat("0", 2) gives " 0 0". A count of zero gives an empty string.
std::string Repeat(const std::string &word, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += ' ' + word;
    return text;
}

// ---------------------------------------------------------------------------------------
// Integer reading of month parts and day words.

struct IntegerRow
{
    const char *name;
    // A std::string rather than a char pointer, because one row holds Windows-1251 bytes made at
    // run time.
    std::string text;
    bool ok;
    // Compared only when ok is true; the failing rows carry 0 as a filler.
    std::int32_t value;
};

// Test names and failure messages show the row name, not the row's bytes.
void PrintTo(const IntegerRow &row, std::ostream *os)
{
    *os << row.name;
}

class ReadHolidayIntegerTest : public ::testing::TestWithParam<IntegerRow>
{
};

TEST_P(ReadHolidayIntegerTest, ReadsWholeTextOrFails)
{
    const IntegerRow &row = GetParam();
    // A start value that no row expects, so the test notices both a success that stores nothing
    // and a failure that overwrites the caller's variable.
    std::int32_t value = -12345;
    EXPECT_EQ(ReadHolidayInteger(row.text, value), row.ok);
    if (row.ok)
        EXPECT_EQ(value, row.value);
    else
        EXPECT_EQ(value, -12345) << "a failed reading must leave the value alone";
}

// The accepted form is leading blanks, one optional sign, an optional hexadecimal mark ($, x, X,
// 0x or 0X) and then at least one digit up to the very end of the text. Blanks are skipped only in
// front, so "7 " and "- 5" fail. The range check applies to the signed result: "-$80000000" is the
// smallest 32-bit value and is read, while "$80000000" would be 2147483648 and fails. That
// smallest value is written as -2147483647 - 1 because the literal 2147483648 does not fit a
// 32-bit int before the minus is applied.
const IntegerRow kIntegerRows[] = {
    { "plain_digit", "1", true, 1 },
    { "leading_zero", "01", true, 1 },
    { "plus_sign", "+1", true, 1 },
    { "minus_sign", "-3", true, -3 },
    { "many_leading_zeros", "0000012", true, 12 },
    { "zero", "0", true, 0 },
    { "leading_blanks", "  7", true, 7 },
    { "dollar_hex", "$A", true, 10 },
    { "dollar_hex_lower_case", "$1f", true, 31 },
    { "x_hex", "xC", true, 12 },
    { "capital_x_hex", "XC", true, 12 },
    { "zero_x_hex", "0x1F", true, 31 },
    { "zero_capital_x_hex", "0X0c", true, 12 },
    { "minus_dollar_hex", "-$A", true, -10 },
    { "plus_zero_x_hex", "+0x10", true, 16 },
    { "hex_with_many_leading_zeros", "$0000000000000000001", true, 1 },
    { "largest_32_bit", "2147483647", true, 2147483647 },
    { "smallest_32_bit", "-2147483648", true, -2147483647 - 1 },
    { "largest_32_bit_hex", "$7FFFFFFF", true, 2147483647 },
    { "smallest_32_bit_hex", "-$80000000", true, -2147483647 - 1 },
    { "empty", "", false, 0 },
    { "blanks_only", "   ", false, 0 },
    { "plus_only", "+", false, 0 },
    { "minus_only", "-", false, 0 },
    { "dollar_only", "$", false, 0 },
    { "x_only", "x", false, 0 },
    { "zero_x_only", "0x", false, 0 },
    { "trailing_blank", "7 ", false, 0 },
    { "inner_blank", "1 2", false, 0 },
    { "blank_after_sign", "- 5", false, 0 },
    { "letters", "abc", false, 0 },
    { "digits_then_letter", "12a", false, 0 },
    { "bad_hex_digit", "$G", false, 0 },
    { "hex_then_garbage", "0x1Fz", false, 0 },
    { "decimal_point", "1.0", false, 0 },
    { "exponent", "1e2", false, 0 },
    { "double_sign", "--1", false, 0 },
    { "plus_minus", "+-1", false, 0 },
    { "sign_after_dollar", "$-5", false, 0 },
    { "double_zero_x", "00x1", false, 0 },
    { "dollar_after_zero_x", "0x$1", false, 0 },
    { "tab_before", "\t1", false, 0 },
    { "cyrillic_letter", std::string(u8"а"_w1251), false, 0 },
    { "just_above_32_bit", "2147483648", false, 0 },
    { "just_below_32_bit", "-2147483649", false, 0 },
    { "hex_above_32_bit", "$80000000", false, 0 },
    { "huge_decimal", "99999999999999999999999", false, 0 },
    { "huge_hex", "$FFFFFFFFFFFFFFFFFFFFFFFF", false, 0 },
};

// The row name becomes part of the test name, so it must be unique within its table and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReadHolidayIntegerTest, ::testing::ValuesIn(kIntegerRows),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// A line as a month line: month part and day part.

struct MonthLineRow
{
    const char *name;
    std::string line;
    bool isMonthLine;
    std::int32_t month;
    // The text after the first ":>", with the blank that follows the mark still in front: "05:> 1
    // 2 9" gives " 1 2 9".
    std::string dayPart;
};

// googletest finds this overload through the namespace of the row type, so it has to stay in the
// same namespace as MonthLineRow.
void PrintTo(const MonthLineRow &row, std::ostream *os)
{
    *os << row.name;
}

class ReadMonthLineTest : public ::testing::TestWithParam<MonthLineRow>
{
};

TEST_P(ReadMonthLineTest, SplitsAtFirstMark)
{
    const MonthLineRow &row = GetParam();
    // Neither start value occurs in the table, so a month line whose outputs were not stored
    // cannot pass by accident.
    std::int32_t month = -99;
    std::string dayPart = "untouched";
    // A wrong verdict ends the test here, before outputs that would have no meaning are compared.
    // For a line that is not a month line, the outputs are left unchecked.
    ASSERT_EQ(ReadMonthLine(row.line, month, dayPart), row.isMonthLine);
    if (row.isMonthLine) {
        EXPECT_EQ(month, row.month);
        EXPECT_EQ(dayPart, row.dayPart);
    }
}

// The mark is the two characters ":>" next to each other, and the text before it must read as an
// integer by the rules of ReadHolidayInteger. The month is not checked against 1 to 12 at this
// stage, so "-1:> 5" still counts as a month line with month -1. In " 3 :> 5 " the blank at the
// end of the line is dropped, but the one after the mark stays, which gives " 5". Only the first
// mark splits, so "3:>:> 5" leaves ":> 5" as the day part.
const MonthLineRow kMonthLineRows[] = {
    { "as_written", "05:> 1 2 9", true, 5, " 1 2 9" },
    { "hand_written_january", "1:> 9,1;x 40", true, 1, " 9,1;x 40" },
    { "blanks_around_month_part", " 3 :> 5 ", true, 3, " 5" },
    { "month_without_days", "04:>", true, 4, "" },
    { "plus_sign_month", "+3:> 1", true, 3, " 1" },
    { "hex_month", "$C:> 1", true, 12, " 1" },
    { "zero_x_month", "0x0b:>", true, 11, "" },
    { "second_mark_belongs_to_days", "3:>:> 5", true, 3, ":> 5" },
    { "negative_month_is_still_a_line", "-1:> 5", true, -1, " 5" },
    { "no_mark", std::string(u8"Праздники 1999"_w1251), false, 0, "" },
    { "empty_line", "", false, 0, "" },
    { "blank_line", "    ", false, 0, "" },
    { "month_part_not_a_number", "abc:> 1", false, 0, "" },
    { "empty_month_part", ":> 1", false, 0, "" },
    { "blank_inside_mark", "3: > 1", false, 0, "" },
    { "tab_before_month", "\t3:> 5", false, 0, "" },
    { "reversed_mark", "3>: 1", false, 0, "" },
};

INSTANTIATE_TEST_SUITE_P(Table, ReadMonthLineTest, ::testing::ValuesIn(kMonthLineRows),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The day words of a month line.

struct MonthDaysRow
{
    const char *name;
    std::string dayPart;
    // The highest day accepted. It decides whether " 29" gives a day: with 28 the result is empty,
    // with 29 it is day 29.
    std::uint16_t daysInMonth;
    // A set of day bits, so order and repetition in the day part leave no trace, and 0 stands for
    // no days at all.
    HolidaySet days;
};

void PrintTo(const MonthDaysRow &row, std::ostream *os)
{
    *os << row.name;
}

// The plain TEST further down shares this name but does not use this fixture. The table tests run
// under the Table/ prefix, which keeps the two suites apart.
class ReadMonthDaysTest : public ::testing::TestWithParam<MonthDaysRow>
{
};

TEST_P(ReadMonthDaysTest, TakesDaysOfTheMonthOnly)
{
    const MonthDaysRow &row = GetParam();
    EXPECT_EQ(ReadMonthDays(row.dayPart, row.daysInMonth), row.days);
}

// Blank, comma and semicolon separate words, and runs of them count as one gap. A word that is no
// integer or lies outside the month is skipped without stopping the reading. A tab is no
// delimiter, so "5\t6" is one unreadable word and only 7 remains from " 5\t6 7". Only the first
// 255 words count, skipped ones included: after 254 zeros the 7 is word 255 and is read, after 255
// zeros it is word 256 and is ignored.
const MonthDaysRow kMonthDaysRows[] = {
    { "as_written", " 1 2 9", 31, Days({ 1, 2, 9 }) },
    { "hand_written_mixed_delimiters", " 9,1;x 40", 31, Days({ 1, 9 }) },
    { "february_29_in_a_common_year", " 29", 28, 0 },
    { "february_29_in_a_leap_year", " 29", 29, Days({ 29 }) },
    { "zero_negative_and_32_skipped", " 0 -3 32 31", 31, Days({ 31 }) },
    { "day_beyond_a_30_day_month", " 31 30", 30, Days({ 30 }) },
    { "runs_of_delimiters", ",,; 5;;,6,, ", 31, Days({ 5, 6 }) },
    { "hexadecimal_days", " $A x1F 0x2", 31, Days({ 2, 10, 31 }) },
    { "signs_and_leading_zeros", " 07 +8", 31, Days({ 7, 8 }) },
    { "repeated_day", " 5 5 5", 31, Days({ 5 }) },
    { "tab_is_no_delimiter", " 5\t6 7", 31, Days({ 7 }) },
    { "empty_day_part", "", 31, 0 },
    { "delimiters_only", " ,;, ", 31, 0 },
    { "day_255_is_read", Repeat("0", 254) + " 7", 31, Days({ 7 }) },
    { "day_256_is_not_read", Repeat("0", 255) + " 7", 31, 0 },
    { "many_words_after_the_days", " 3" + Repeat("4", 100000), 31, Days({ 3, 4 }) },
};

INSTANTIATE_TEST_SUITE_P(Table, ReadMonthDaysTest, ::testing::ValuesIn(kMonthDaysRows),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Month lines within the lines of a file.

// The one-pass reader against the word routine it stands for, on random day parts made of
// delimiters, digits, signs, hexadecimal marks and other bytes.
TEST(ReadMonthDaysTest, AgreesWithExtractWord)
{
    // Appending '\0' as a char adds a real nul byte instead of ending the string. Together with
    // the byte above 0x7F it checks that neither routine stops early or treats such bytes as
    // delimiters.
    const std::string alphabet = std::string(" ,;0123456789+-$xXAF.:>\t", 25) + '\xe0' + '\0';
    // A fixed seed gives the same day parts on every run, so a failing round can be repeated.
    std::uint32_t seed = 20261220;
    // A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits. Each
    // call advances the seed, so the order of the calls is part of the test data.
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const CharSet delimiters { ' ', ',', ';' };
    for (int round = 0; round < 3000; ++round) {
        std::string dayPart;
        // The first 2900 rounds use lengths from 0 to 39, the last 100 lengths from 0 to 1999. An
        // empty day part can therefore occur too.
        const unsigned length = next() % (round < 2900 ? 40 : 2000);
        // The shift drops the lowest bits, which repeat after short periods in a generator of this
        // kind.
        for (unsigned i = 0; i < length; ++i)
            dayPart += alphabet[(next() >> 8) % alphabet.size()];
        HolidaySet expected = 0;
        std::string word;
        // Words are numbered from 1. The counter is an unsigned int because an 8-bit one would
        // wrap from 255 to 0 and the loop condition would stay true.
        for (unsigned n = 1; n <= 255; ++n) {
            if (!ExtractWord(delimiters, dayPart, static_cast<std::uint8_t>(n), word))
                break;
            TrimSpaces(word);
            std::int32_t day = 0;
            // The range must be checked before the cast: "-3" is a valid integer, and as an
            // unsigned value it would become a huge day number.
            if (ReadHolidayInteger(word, day) && day >= 1 && day <= 31)
                expected |= HolidayBit(static_cast<unsigned>(day));
        }
        // The assertion ends the test at the first round that differs and shows the day part that
        // caused it.
        ASSERT_EQ(ReadMonthDays(dayPart, 31), expected) << "day part: " << dayPart;
    }
}

TEST(MonthLinesTest, WritesTwoDigitMonthAndAscendingDays)
{
    // Every day brings its own blank in front, so a month without days ends right after the mark,
    // as "04:>", with no blank behind it. ReadMonthLine accepts that form and returns an empty day
    // part.
    EXPECT_EQ(FormatMonthLine(5, Days({ 9, 1, 2 })), "05:> 1 2 9");
    EXPECT_EQ(FormatMonthLine(4, 0), "04:>");
    EXPECT_EQ(FormatMonthLine(12, Days({ 31, 1 })), "12:> 1 31");
    EXPECT_EQ(FormatMonthLine(1, HolidaySet { 1 } | Days({ 3 })), "01:> 3") << "bit 0 is no day";
}

struct FindRow
{
    const char *name;
    std::vector<std::string> lines;
    std::uint16_t month;
    // The value 0 covers two cases that the result does not tell apart: no line for the month, and
    // a line without a valid day.
    HolidaySet days;
};

void PrintTo(const FindRow &row, std::ostream *os)
{
    *os << row.name;
}

class FindMonthHolidaysTest : public ::testing::TestWithParam<FindRow>
{
};

TEST_P(FindMonthHolidaysTest, ReadsOnlyTheFirstLineOfTheMonth)
{
    const FindRow &row = GetParam();
    // The month length is fixed at 31 for all rows, so day 40 is the out-of-range case here.
    EXPECT_EQ(FindMonthHolidays(row.lines, row.month, 31), row.days);
}

// The first line whose month part equals the month decides, even when it yields nothing: with
// "03:> 40" before "03:> 5" the result is empty, not day 5. Months are compared as numbers, so
// "$3" and "3" match March just as "03" does. Lines that are no month lines are passed over.
const FindRow kFindRows[] = {
    { "no_lines", {}, 3, 0 },
    { "two_lines_for_march", { "03:> 1", "03:> 2" }, 3, Days({ 1 }) },
    { "first_march_line_without_valid_days", { "03:> 40", "03:> 5" }, 3, 0 },
    { "heading_before_the_line", { "Holidays", "", "03:> 4" }, 3, Days({ 4 }) },
    { "non_number_month_part_skipped", { "x:> 1", "3:> 5" }, 3, Days({ 5 }) },
    { "other_months_ignored", { "01:> 1", "02:> 2", "04:> 4" }, 3, 0 },
    { "hex_month_part_matches", { "$3:> 6" }, 3, Days({ 6 }) },
};

INSTANTIATE_TEST_SUITE_P(Table, FindMonthHolidaysTest, ::testing::ValuesIn(kFindRows),
    [](const auto &info) { return std::string(info.param.name); });

struct PutRow
{
    const char *name;
    std::vector<std::string> before;
    std::uint16_t month;
    HolidaySet days;
    std::vector<std::string> after;
};

void PrintTo(const PutRow &row, std::ostream *os)
{
    *os << row.name;
}

class PutMonthLineTest : public ::testing::TestWithParam<PutRow>
{
};

TEST_P(PutMonthLineTest, ReplacesInPlaceOrAppends)
{
    const PutRow &row = GetParam();
    // PutMonthLine changes the list in place, and the row is constant, so the test works on a
    // copy.
    std::vector<std::string> lines = row.before;
    PutMonthLine(lines, row.month, row.days);
    EXPECT_EQ(lines, row.after);
}

// The first line of the month is replaced as a whole by the written form, so "1:> 9,1;x 40"
// becomes "01:> 1 9" at the same position. A later line for the same month stays, and
// FindMonthHolidays does not read it because it takes the first. An empty set does not remove the
// line but leaves the bare "04:>" or "12:>". New lines go to the end, without sorting by month.
const PutRow kPutRows[] = {
    { "hand_written_line_replaced_where_it_stands", { "heading", "1:> 9,1;x 40", "02:> 3" }, 1,
        Days({ 1, 9 }), { "heading", "01:> 1 9", "02:> 3" } },
    { "month_without_line_appended", { "01:> 1" }, 4, 0, { "01:> 1", "04:>" } },
    { "empty_list_gets_the_line", {}, 3, Days({ 8 }), { "03:> 8" } },
    { "only_the_first_of_two_lines_replaced", { "03:> 1", "x", "03:> 2" }, 3, Days({ 5 }),
        { "03:> 5", "x", "03:> 2" } },
    { "non_month_lines_untouched", { " junk :> 1", ":>", "", "  ", "12:> 25" }, 12, 0,
        { " junk :> 1", ":>", "", "  ", "12:>" } },
    { "blanks_around_month_part_still_match", { " 7 :> 1" }, 7, 0, { "07:>" } },
};

INSTANTIATE_TEST_SUITE_P(Table, PutMonthLineTest, ::testing::ValuesIn(kPutRows),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Lines of a file.

struct SplitRow
{
    const char *name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const SplitRow &row, std::ostream *os)
{
    *os << row.name;
}

class SplitYearFileTextTest : public ::testing::TestWithParam<SplitRow>
{
};

TEST_P(SplitYearFileTextTest, AnyLineEndEndsALine)
{
    const SplitRow &row = GetParam();
    EXPECT_EQ(SplitYearFileText(row.bytes), row.lines);
}

// CR directly followed by LF is one line end; LF followed by CR is two. In "a\r\r\nb" the first CR
// ends "a", the CR LF pair ends an empty line, and "b" remains. A line end at the very end of the
// text opens no further line, but a single blank after it does. The row with a nul byte gives
// explicit lengths, since construction from the literal alone would stop at the nul.
const SplitRow kSplitRows[] = {
    { "empty_file", "", {} },
    { "one_line_without_end", "a", { "a" } },
    { "cr_lf", "a\r\nb\r\n", { "a", "b" } },
    { "lone_lf", "a\nb\n", { "a", "b" } },
    { "lone_cr", "a\rb\r", { "a", "b" } },
    { "mixed_ends_last_without", "a\r\nb\nc\rd", { "a", "b", "c", "d" } },
    { "empty_lines", "\r\n\r\n", { "", "" } },
    { "lf_then_cr_is_two_ends", "\n\r", { "", "" } },
    { "cr_cr_lf", "a\r\r\nb", { "a", "", "b" } },
    { "nul_bytes_kept", std::string("a\0b\r\n", 5), { std::string("a\0b", 3) } },
    { "blank_last_line", "a\r\n ", { "a", " " } },
    { "cr_at_the_very_end", "a\r", { "a" } },
};

INSTANTIATE_TEST_SUITE_P(Table, SplitYearFileTextTest, ::testing::ValuesIn(kSplitRows),
    [](const auto &info) { return std::string(info.param.name); });

TEST(JoinYearFileLinesTest, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(JoinYearFileLines({}), "");
    EXPECT_EQ(JoinYearFileLines({ "" }), "\r\n");
    // A CR inside a line is written as it stands. SplitYearFileText would break "x\ry" into "x"
    // and "y", so joining and splitting are inverse only for lines without CR or LF.
    EXPECT_EQ(JoinYearFileLines({ "01:> 1", "x\ry" }), "01:> 1\r\nx\ry\r\n");
}

// ---------------------------------------------------------------------------------------
// Directory and file name.

struct DirectoryRow
{
    const char *name;
    // Selects the separator and the treatment of case: Backslash turns letters to upper case,
    // Slash keeps them as given.
    DirectoryStyle style;
    QString text;
    QString normalised;
};

void PrintTo(const DirectoryRow &row, std::ostream *os)
{
    *os << row.name;
}

class NormalizeHolidayDirectoryTest : public ::testing::TestWithParam<DirectoryRow>
{
};

TEST_P(NormalizeHolidayDirectoryTest, CompletesTheDirectory)
{
    const DirectoryRow &row = GetParam();
    QString text = row.text;
    NormalizeHolidayDirectory(text, row.style);
    EXPECT_EQ(text.toStdString(), row.normalised.toStdString());
    // The text is now in its final form, so another call must neither add a second separator nor
    // change the case again.
    NormalizeHolidayDirectory(text, row.style);
    EXPECT_EQ(text.toStdString(), row.normalised.toStdString()) << "a second pass changes nothing";
}

// Outer blanks are cut first, then the separator of the style is added unless the text already
// ends with it. The other style's separator does not count, so "c:/a/" becomes "C:/A/\". An empty
// or blank text stays empty; with a separator added it would name the root directory. Upper-casing
// covers the letters of Windows-1251, so Cyrillic letters change while the Latin "ë" stays as it
// is.
const DirectoryRow kDirectoryRows[] = {
    { "backslash_blanks_around", DirectoryStyle::Backslash, " c:\\data ", "C:\\DATA\\" },
    { "backslash_already_complete", DirectoryStyle::Backslash, "d:\\x\\", "D:\\X\\" },
    { "backslash_blank_becomes_empty", DirectoryStyle::Backslash, "   ", "" },
    { "backslash_empty_stays_empty", DirectoryStyle::Backslash, "", "" },
    { "backslash_cyrillic_upper_cased", DirectoryStyle::Backslash,
        QString::fromUtf8(u8"c:\\данные ёлки"), QString::fromUtf8(u8"C:\\ДАННЫЕ ЁЛКИ\\") },
    { "backslash_characters_beyond_windows_1251_kept", DirectoryStyle::Backslash,
        QString::fromUtf8(u8" c:\\日本 data\\ë "), QString::fromUtf8(u8"C:\\日本 DATA\\ë\\") },
    { "backslash_appended_after_slash", DirectoryStyle::Backslash, "c:/a/", "C:/A/\\" },
    { "slash_blanks_around_case_kept", DirectoryStyle::Slash, " /home/User/Data ",
        "/home/User/Data/" },
    { "slash_already_complete", DirectoryStyle::Slash, "/x/", "/x/" },
    { "slash_empty_stays_empty", DirectoryStyle::Slash, "", "" },
    { "slash_blank_becomes_empty", DirectoryStyle::Slash, "   ", "" },
    { "slash_relative", DirectoryStyle::Slash, "holidays", "holidays/" },
    { "slash_cyrillic_case_kept", DirectoryStyle::Slash, QString::fromUtf8(u8"/Путь"),
        QString::fromUtf8(u8"/Путь/") },
    { "slash_backslash_is_a_name_character", DirectoryStyle::Slash, "/tmp/a\\", "/tmp/a\\/" },
    { "slash_beyond_windows_1251_kept", DirectoryStyle::Slash, QString::fromUtf8(u8"/日本"),
        QString::fromUtf8(u8"/日本/") },
    { "slash_tab_is_not_a_blank", DirectoryStyle::Slash, "\t/x", "\t/x/" },
};

INSTANTIATE_TEST_SUITE_P(Table, NormalizeHolidayDirectoryTest, ::testing::ValuesIn(kDirectoryRows),
    [](const auto &info) { return std::string(info.param.name); });

// The extension appears twice because HolidayYearFileName also rewrites its argument: extension is
// what goes in, extensionAfter what the caller's variable holds afterwards.
struct FileNameRow
{
    const char *name;
    std::uint16_t year;
    QString extension;
    QString fileName;
    QString extensionAfter;
};

void PrintTo(const FileNameRow &row, std::ostream *os)
{
    *os << row.name;
}

class HolidayYearFileNameTest : public ::testing::TestWithParam<FileNameRow>
{
};

TEST_P(HolidayYearFileNameTest, FormsNameAndCutsExtensionInPlace)
{
    const FileNameRow &row = GetParam();
    // A copy for the call to trim and cut; the row itself is constant.
    QString extension = row.extension;
    EXPECT_EQ(HolidayYearFileName(row.year, extension).toStdString(), row.fileName.toStdString());
    EXPECT_EQ(extension.toStdString(), row.extensionAfter.toStdString());
}

// Outer blanks are cut, then at most three characters are kept. If nothing is left, the name ends
// in "czu" but the caller's extension stays empty. A point is put before the extension in any
// case, so ".txt" is cut to ".tx" and gives "YE1999..tx". Characters are counted as code points:
// the emoji takes two UTF-16 units but counts once, so two letters still fit after it. The year is
// written without padding, as in "YE5.czu".
const FileNameRow kFileNameRows[] = {
    { "default_extension", 1999, "", "YE1999.czu", "" },
    { "all_blank_extension", 1999, "   ", "YE1999.czu", "" },
    { "blanks_around_txt", 1999, " txt ", "YE1999.txt", "txt" },
    { "cut_to_three", 1999, "abcd", "YE1999.abc", "abc" },
    { "point_given_with_extension", 1999, ".txt", "YE1999..tx", ".tx" },
    { "inner_blank_kept", 1999, "a b c", "YE1999.a b", "a b" },
    { "one_character", 1999, "a", "YE1999.a", "a" },
    { "tab_is_not_a_blank", 1999, "\ttxt", "YE1999.\ttx", "\ttx" },
    { "cyrillic_extension", 1999, QString::fromUtf8(u8"дата"), QString::fromUtf8(u8"YE1999.дат"),
        QString::fromUtf8(u8"дат") },
    { "surrogate_pair_counts_as_one", 1999, QString::fromUtf8(u8"😀abc"),
        QString::fromUtf8(u8"YE1999.😀ab"), QString::fromUtf8(u8"😀ab") },
    { "year_without_leading_zeros", 5, "", "YE5.czu", "" },
    { "year_zero", 0, "", "YE0.czu", "" },
    { "largest_year", 65535, "", "YE65535.czu", "" },
};

INSTANTIATE_TEST_SUITE_P(Table, HolidayYearFileNameTest, ::testing::ValuesIn(kFileNameRows),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kalvix
