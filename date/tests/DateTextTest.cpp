// The text forms of dates: writing, the fixed-position readers and where they disagree.

#include "__Date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace kalvix;

namespace {

// All fields start at zero, which no real date has for month and day, so the tables use an empty
// initializer to mean "no date". The defaulted equality compares all three fields at once.
struct Ymd
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    friend bool operator==(const Ymd &, const Ymd &) = default;
};

// The tables below are the classic examples, written for the window that ends with 2015;
// the window's own tests set the years they need.
class ClassicTwoDigitYearWindow : public ::testing::Environment
{
public:
    // GoogleTest runs this after main starts and before the first test, so table rows may rely on
    // it but code running during static initialization may not. An end of 2015 makes the window
    // 1916 to 2015: 15 reads as 2015 and 16 as 1916.
    void SetUp() override { SetTwoDigitYearWindowEnd(2015); }
};
// The initializer exists for its side effect: it registers the environment before main runs the
// tests. GoogleTest takes ownership of the object, so nothing here may delete it.
const auto *const kClassicWindow
    = ::testing::AddGlobalTestEnvironment(new ClassicTwoDigitYearWindow);

// The window is state shared by all tests, and the classic tables expect it to end with 2015.
// Holding the change in an object puts the old value back on each way out of the scope, including
// the early return of a failed ASSERT.
class TwoDigitYearWindowGuard
{
public:
    // The old end must be read before the new one is set; the member initializer runs ahead of the
    // body and guarantees that order. With the two swapped, the destructor would "restore" the
    // temporary window.
    explicit TwoDigitYearWindowGuard(std::uint16_t lastYear)
        : m_previous(TwoDigitYearWindowEnd())
    {
        SetTwoDigitYearWindowEnd(lastYear);
    }
    ~TwoDigitYearWindowGuard() { SetTwoDigitYearWindowEnd(m_previous); }
    // A copy would restore the window a second time, possibly after another guard had set a new
    // one, so copying is ruled out.
    TwoDigitYearWindowGuard(const TwoDigitYearWindowGuard &) = delete;
    TwoDigitYearWindowGuard &operator=(const TwoDigitYearWindowGuard &) = delete;

private:
    std::uint16_t m_previous;
};

// ---------------------------------------------------------------------------------------
// Writing

struct ToTextCase
{
    const char *name;
    Ymd date;
    // Day and month are padded to two digits but the year is written as it is, so the length
    // varies: year 5 gives "10.10.5" and 10001 gives "01.01.10001". A date that does not exist
    // gives "00.00.0000".
    std::string longText;
    bool ok; // DateToText's result; DateToShortText's status is 0 or 2 alike
    // The short year is the long year's text without its first two characters, not the year modulo
    // 100. So 2005 leaves "05", 999 leaves "9", 65535 leaves "535", and 99 or 5 leave nothing
    // after the second point. A missing date gives "00.00.00".
    std::string shortText;
};

// Writing has no lower bound of 1583 as parsing has: 1582, 100 and 0 all get a text. Year 0 counts
// as a leap year, so its 29 February is valid, while 29 February 1900 is refused.
const std::vector<ToTextCase> kToTextCases = {
    { "5 January 2000", { 2000, 1, 5 }, "05.01.2000", true, "05.01.00" },
    { "31 December 999", { 999, 12, 31 }, "31.12.999", true, "31.12.9" },
    { "30 February 2000", { 2000, 2, 30 }, "00.00.0000", false, "00.00.00" },
    { "7 March 2005", { 2005, 3, 7 }, "07.03.2005", true, "07.03.05" },
    { "29 February 2001", { 2001, 2, 29 }, "00.00.0000", false, "00.00.00" },
    { "1 January 10001", { 10001, 1, 1 }, "01.01.10001", true, "01.01.001" },
    { "1 December 1999", { 1999, 12, 1 }, "01.12.1999", true, "01.12.99" },
    { "two-digit day and month", { 2024, 11, 22 }, "22.11.2024", true, "22.11.24" },
    { "year 99 leaves no short year", { 99, 1, 1 }, "01.01.99", true, "01.01." },
    { "year 5", { 5, 10, 10 }, "10.10.5", true, "10.10." },
    { "29 February of year 0", { 0, 2, 29 }, "29.02.0", true, "29.02." },
    { "year 100 keeps its last digit", { 100, 3, 1 }, "01.03.100", true, "01.03.0" },
    { "largest year", { 65535, 12, 31 }, "31.12.65535", true, "31.12.535" },
    { "year 1582 still has a text", { 1582, 10, 10 }, "10.10.1582", true, "10.10.82" },
    { "month 13", { 2000, 13, 1 }, "00.00.0000", false, "00.00.00" },
    { "month 0", { 2000, 0, 1 }, "00.00.0000", false, "00.00.00" },
    { "day 0", { 2000, 1, 0 }, "00.00.0000", false, "00.00.00" },
    { "day 65535", { 2000, 1, 65535 }, "00.00.0000", false, "00.00.00" },
    { "29 February 1900", { 1900, 2, 29 }, "00.00.0000", false, "00.00.00" },
};

TEST(DateToText, Table)
{
    for (const ToTextCase &row : kToTextCases) {
        SCOPED_TRACE(row.name);
        const Ymd &d = row.date;
        // The text starts with junk so that a writer which returned without touching it would be
        // caught. Failing rows also expect a defined text, the zero form, so callers never see the
        // old content.
        std::string text = "stale text";
        EXPECT_EQ(DateToText(d.year, d.month, d.day, text), row.ok);
        EXPECT_EQ(text, row.longText);

        text = "stale text";
        EXPECT_EQ(DateToShortText(d.year, d.month, d.day, text), row.ok ? DateOk : DateNoText);
        EXPECT_EQ(text, row.shortText);

        text = "stale text";
        EXPECT_EQ(TryDateToShortText(d.year, d.month, d.day, text), row.ok);
        EXPECT_EQ(text, row.shortText);
    }
}

// ---------------------------------------------------------------------------------------
// ParseDateText

struct ParseCase
{
    const char *name;
    // Where a row holds a byte such as \xB8 followed by digits, the literal is split in two,
    // because a hex escape swallows every hex digit after it. Joined together, "\xB82000" would be
    // one escape too large for a char.
    std::string text;
    DateStatus status;
    Ymd date; // checked on success only: after a failure the fields have no meaning
};

// Surrounding blanks are dropped, then fields are taken by position: day at 0, month at 3, year
// from 6, with any character at 2 and 5. Eight characters mean a short year, ten or more a long
// one, of which four characters count: "31.12.65535" gives 6553. Seven or nine characters fail.
// Fields are read as numbers rather than plain digits, so "2E03" is 2000 and the sign of "-1" is
// dropped. The resulting year must lie between 1583 and 65535.
const std::vector<ParseCase> kParseCases = {
    { "long form", "01.02.2000", DateOk, { 2000, 2, 1 } },
    { "blanks around", "  01.02.2000  ", DateOk, { 2000, 2, 1 } },
    { "short 15 is 2015", "01.02.15", DateOk, { 2015, 2, 1 } },
    { "short 16 is 1916", "01.02.16", DateOk, { 1916, 2, 1 } },
    { "short 00 is the leap year 2000", "29.02.00", DateOk, { 2000, 2, 29 } },
    { "short 99 is 1999", "31.12.99", DateOk, { 1999, 12, 31 } },
    { "short -5 is read without sign: 2005", "01.01.-5", DateOk, { 2005, 1, 1 } },
    { "short 1. is 2001", "01.01.1.", DateOk, { 2001, 1, 1 } },
    { "slashes", "01/02/2000", DateOk, { 2000, 2, 1 } },
    { "hyphens", "01-02-2000", DateOk, { 2000, 2, 1 } },
    { "any character separates",
        "01x02\xB8"
        "2000",
        DateOk, { 2000, 2, 1 } },
    { "blank separators", "01 02 2000", DateOk, { 2000, 2, 1 } },
    { "day with minus sign", "-1.01.2000", DateOk, { 2000, 1, 1 } },
    { "day with plus sign", "+1.01.2000", DateOk, { 2000, 1, 1 } },
    { "day with trailing point", "1..01.2000", DateOk, { 2000, 1, 1 } },
    { "month with sign", "01.-2.2000", DateOk, { 2000, 2, 1 } },
    { "month with leading blank", "01. 2.2000", DateOk, { 2000, 2, 1 } },
    { "characters after the tenth ignored", "01.01.2000xyz", DateOk, { 2000, 1, 1 } },
    { "five-digit year reads four digits", "31.12.65535", DateOk, { 6553, 12, 31 } },
    { "year with exponent", "01.01.2E03", DateOk, { 2000, 1, 1 } },
    { "year with point and exponent", "01.01.2.E3", DateOk, { 2000, 1, 1 } },
    { "year 6E04 is 60000", "01.01.6E04", DateOk, { 60000, 1, 1 } },
    { "first day of 1583", "01.01.1583", DateOk, { 1583, 1, 1 } },
    { "29 February 2000", "29.02.2000", DateOk, { 2000, 2, 29 } },
    { "nine characters fail", "1.02.2000", DateNoText, {} },
    { "nine characters with a three-digit year", "01.02.200", DateNoText, {} },
    { "seven characters", "1.2.200", DateNoText, {} },
    { "empty", "", DateNoText, {} },
    { "blanks only", "          ", DateNoText, {} },
    { "month 13", "01.13.2000", DateNoText, {} },
    { "month 00", "01.00.2000", DateNoText, {} },
    { "day 00", "00.01.2000", DateNoText, {} },
    { "29 February 1900", "29.02.1900", DateNoText, {} },
    { "31 April", "31.04.2000", DateNoText, {} },
    { "32 January", "32.01.2000", DateNoText, {} },
    { "before 1583", "01.01.1500", DateNoText, {} },
    { "31 December 1582", "31.12.1582", DateNoText, {} },
    { "year 9E04 is beyond 65535", "01.01.9E04", DateNoText, {} },
    { "year 1E99", "01.01.1E99", DateNoText, {} },
    { "year 1E3 is before 1583", "01.01.1E03", DateNoText, {} },
    { "year with leading blank", "01.01. 2000", DateNoText, {} },
    { "day not a number", "ab.01.2000", DateNoText, {} },
    { "day half a number", "1a.01.2000", DateNoText, {} },
    { "day with trailing blank", "1 .01.2000", DateNoText, {} },
    { "month not a number", "01.xx.2000", DateNoText, {} },
    { "year not a number", "01.01.20x0", DateNoText, {} },
    { "short year not a number", "01.01.x1", DateNoText, {} },
    { "short year with bare exponent", "01.01.1E", DateNoText, {} },
    { "tab is not a blank", "\t01.01.2000", DateNoText, {} },
    { "high bytes", "\xB8\xB8.01.2000", DateNoText, {} },
    { "day of a point only", "..01.2000", DateNoText, {} },
};

TEST(ParseDateText, Table)
{
    for (const ParseCase &row : kParseCases) {
        SCOPED_TRACE(row.name);
        // Nonzero starting values make a reader that reports success without filling the fields
        // fail the comparison, as no row expects year 9.
        Ymd d { 9, 9, 9 };
        EXPECT_EQ(ParseDateText(row.text, d.year, d.month, d.day), row.status);
        if (row.status == DateOk) {
            EXPECT_EQ(d.year, row.date.year);
            EXPECT_EQ(d.month, row.date.month);
            EXPECT_EQ(d.day, row.date.day);
        }
        // The yes-or-no check must accept exactly the texts that the parser accepts, so each parse
        // row tests it as well.
        EXPECT_EQ(IsDateText(row.text), row.status == DateOk);
    }
}

// ---------------------------------------------------------------------------------------
// IsDateText and SplitDateText on the same texts, where they agree and where they do not

struct ReadersCase
{
    const char *name;
    std::string text;
    bool isDate;
    bool split;
    Ymd splitDate; // all zero when split fails
};

// SplitDateText is stricter about form but looser about the year. After trimming it wants exactly
// eight or ten characters and refuses points and exponents inside a field, yet has no lower bound
// of 1583. A minus sign keeps its meaning: "-5" as a short year gives 2000 - 5 = 1995 where the
// parser gives 2005, "-999" fails as a negative year, and "-000" is simply 0.
const std::vector<ReadersCase> kReadersCases = {
    { "long form", "01.02.2000", true, true, { 2000, 2, 1 } },
    { "blanks around", "  01.02.2000  ", true, true, { 2000, 2, 1 } },
    { "short 15", "01.02.15", true, true, { 2015, 2, 1 } },
    { "short 16", "01.02.16", true, true, { 1916, 2, 1 } },
    { "slashes", "01/02/2000", true, true, { 2000, 2, 1 } },
    { "hyphens", "01-02-2000", true, true, { 2000, 2, 1 } },
    { "short leap day 00", "29.02.00", true, true, { 2000, 2, 29 } },
    { "nine characters", "1.02.2000", false, false, {} },
    { "29 February 1900", "29.02.1900", false, false, {} },
    { "month 13", "01.13.2000", false, false, {} },
    { "day 00", "00.01.2000", false, false, {} },
    { "empty", "", false, false, {} },
    // The disagreements.
    { "1500 splits but is no date", "01.01.1500", false, true, { 1500, 1, 1 } },
    { "year 0 splits but is no date", "01.01.0000", false, true, { 0, 1, 1 } },
    { "leap day of year 0 splits", "29.02.0000", false, true, { 0, 2, 29 } },
    { "year with leading blank splits", "01.01. 200", false, true, { 200, 1, 1 } },
    { "year with plus sign splits", "01.01.+999", false, true, { 999, 1, 1 } },
    { "trailing characters: date, no split", "01.01.2000abc", true, false, {} },
    { "five-digit year: date, no split", "31.12.65535", true, false, {} },
    { "day with minus: date, no split", "-1.01.2000", true, false, {} },
    { "day with trailing point: date, no split", "1..01.2000", true, false, {} },
    { "month with trailing point: date, no split", "01.2..2000", true, false, {} },
    { "year with exponent: date, no split", "01.01.2E03", true, false, {} },
    { "short -5: date 2005, split 1995", "01.01.-5", true, true, { 1995, 1, 1 } },
    { "short -1: date 2001, split 1999", "01.01.-1", true, true, { 1999, 1, 1 } },
    { "short -0 is 2000 for both", "01.01.-0", true, true, { 2000, 1, 1 } },
    { "short 1.: date 2001, no split", "01.01.1.", true, false, {} },
    // Agreeing on odd forms.
    { "day with plus sign", "+1.01.2000", true, true, { 2000, 1, 1 } },
    { "month with leading blank", "01. 2.2000", true, true, { 2000, 2, 1 } },
    { "negative four-digit year", "01.01.-999", false, false, {} },
    { "year with minus zero", "01.01.-000", false, true, { 0, 1, 1 } },
};

TEST(DateReaders, IsDateTextAndSplitDateText)
{
    for (const ReadersCase &row : kReadersCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsDateText(row.text), row.isDate);
        // Unlike ParseDateText, the split must clear its outputs on failure. Starting from 9, 9, 9
        // and comparing the fields on every row, failed or not, proves that it writes the zeros
        // itself.
        Ymd d { 9, 9, 9 };
        EXPECT_EQ(SplitDateText(row.text, d.year, d.month, d.day), row.split);
        EXPECT_EQ(d.year, row.splitDate.year);
        EXPECT_EQ(d.month, row.splitDate.month);
        EXPECT_EQ(d.day, row.splitDate.day);
    }
}

// The table above records only that "01.01.-5" is a date, because IsDateText returns no value.
// This pins the year the parser gives it, 2005, against the split's 1995.
TEST(DateReaders, ParseReadsTheShortMinusYearWithoutItsSign)
{
    Ymd d;
    ASSERT_EQ(ParseDateText("01.01.-5", d.year, d.month, d.day), DateOk);
    EXPECT_EQ(d.year, 2005);
}

// ---------------------------------------------------------------------------------------
// The sliding two-digit year window

struct WindowCase
{
    const char *name;
    // Last year of the window, which covers this year and the 99 before it. With 2045 it runs from
    // 1946 to 2045, so 45 reads as 2045 and 46 as 1946.
    std::uint16_t lastYear;
    std::string text;
    Ymd parsed; // ParseDateText, the value without its sign; all zero when no date
    Ymd split; // SplitDateText, the signed value; all zero when no split
};

// The window is applied before the calendar check, so it decides whether a leap day exists: with
// an end of 2045, "29.02.44" becomes 2044, a leap year, but "29.02.46" becomes 1946 and is
// refused. An empty date stands for an expected refusal, which means a row cannot expect success
// with year 0.
const std::vector<WindowCase> kWindowCases = {
    // The classic window is the old fixed rule.
    { "2015: 15 is 2015", 2015, "01.02.15", { 2015, 2, 1 }, { 2015, 2, 1 } },
    { "2015: 16 is 1916", 2015, "01.02.16", { 1916, 2, 1 }, { 1916, 2, 1 } },
    { "2015: 00 is 2000", 2015, "01.02.00", { 2000, 2, 1 }, { 2000, 2, 1 } },
    // In 2026 the window ends with 2045.
    { "2045: 45 is 2045", 2045, "01.01.45", { 2045, 1, 1 }, { 2045, 1, 1 } },
    { "2045: 46 is 1946", 2045, "01.01.46", { 1946, 1, 1 }, { 1946, 1, 1 } },
    { "2045: 27 is 2027", 2045, "15.01.27", { 2027, 1, 15 }, { 2027, 1, 15 } },
    { "2045: 20 is 2020", 2045, "16.03.20", { 2020, 3, 16 }, { 2020, 3, 16 } },
    { "2045: 99 is 1999", 2045, "31.12.99", { 1999, 12, 31 }, { 1999, 12, 31 } },
    { "2045: the sign counts for the split only", 2045, "01.01.-5", { 2005, 1, 1 },
        { 1995, 1, 1 } },
    // A window that ends in a century's last year holds that whole century.
    { "2099: 99 is 2099", 2099, "01.01.99", { 2099, 1, 1 }, { 2099, 1, 1 } },
    { "2099: 00 is 2000", 2099, "01.01.00", { 2000, 1, 1 }, { 2000, 1, 1 } },
    { "2100: 00 is 2100", 2100, "01.01.00", { 2100, 1, 1 }, { 2100, 1, 1 } },
    { "2100: 01 is 2001", 2100, "01.01.01", { 2001, 1, 1 }, { 2001, 1, 1 } },
    // 29 February follows the year the window gives.
    { "2045: 29.02.44 is a leap day", 2045, "29.02.44", { 2044, 2, 29 }, { 2044, 2, 29 } },
    { "2045: 29.02.46 is no date", 2045, "29.02.46", {}, {} },
    // Four-digit years never move.
    { "2045: four digits stay", 2045, "01.01.1946", { 1946, 1, 1 }, { 1946, 1, 1 } },
};

TEST(TwoDigitYearWindow, BothReadersSlideWithTheLastYear)
{
    for (const WindowCase &row : kWindowCases) {
        SCOPED_TRACE(row.name);
        // A fresh guard for each row sets that row's window and restores the previous one at the
        // end of the iteration, so rows do not depend on their order.
        const TwoDigitYearWindowGuard window(row.lastYear);
        Ymd parsed;
        const bool isDate
            = ParseDateText(row.text, parsed.year, parsed.month, parsed.day) == DateOk;
        EXPECT_EQ(isDate, row.parsed.year != 0);
        // The parser's fields mean nothing after a failure and are compared on success only. The
        // split below is compared either way, since its failure result is defined as all zeros.
        if (isDate) {
            EXPECT_EQ(parsed, row.parsed);
        }
        EXPECT_EQ(IsDateText(row.text), row.parsed.year != 0);
        Ymd split;
        EXPECT_EQ(SplitDateText(row.text, split.year, split.month, split.day), row.split.year != 0);
        EXPECT_EQ(split, row.split);
    }
}

// Both expectations add 19 to the given year: 2026 gives 2045, and 1996 gives 2015, the end on
// which the classic tables are built.
TEST(TwoDigitYearWindow, TheProgramsWindowEndsNineteenYearsAhead)
{
    EXPECT_EQ(TwoDigitYearWindowEndFor(2026), 2045);
    EXPECT_EQ(TwoDigitYearWindowEndFor(1996), 2015);
}

// One hundred consecutive years contain each two-digit ending exactly once, so writing a year
// short and reading it back must lose nothing. The ends 2099 and 2100 cover a window that matches
// a century and one that starts a year later: there 00 means 2000 first and then 2100.
TEST(TwoDigitYearWindow, EveryYearOfTheWindowComesBackAsItself)
{
    for (const std::uint16_t lastYear : { 2015, 2045, 2099, 2100 }) {
        const TwoDigitYearWindowGuard window(lastYear);
        std::string text;
        for (int year = lastYear - 99; year <= lastYear; ++year) {
            const auto y = static_cast<std::uint16_t>(year);
            // 1 March exists in every year, so leap years play no part here and a failure points
            // to the window arithmetic.
            ASSERT_TRUE(TryDateToShortText(y, 3, 1, text));
            Ymd parsed;
            Ymd split;
            ASSERT_EQ(ParseDateText(text, parsed.year, parsed.month, parsed.day), DateOk) << text;
            ASSERT_TRUE(SplitDateText(text, split.year, split.month, split.day)) << text;
            EXPECT_EQ(parsed.year, y) << lastYear << ' ' << text;
            EXPECT_EQ(split.year, y) << lastYear << ' ' << text;
        }
    }
}

// ---------------------------------------------------------------------------------------
// SplitDateText alone

struct SplitCase
{
    const char *name;
    std::string text;
    bool ok;
    Ymd date;
};

// These rows run under the window ending with 2015. Length is judged after trimming: "01.01.1 "
// has eight characters but only seven remain, so it is refused. A blank is accepted in front of a
// digit but not behind it, and a signed zero day is still day 0 and fails.
const std::vector<SplitCase> kSplitCases = {
    { "short -9 is 1991", "01.01.-9", true, { 1991, 1, 1 } },
    { "short +9 is 2009", "01.01.+9", true, { 2009, 1, 1 } },
    { "short 00", "01.01.00", true, { 2000, 1, 1 } },
    { "short 99", "01.01.99", true, { 1999, 1, 1 } },
    { "largest year", "31.12.9999", true, { 9999, 12, 31 } },
    { "leap day 2000", "29.02.2000", true, { 2000, 2, 29 } },
    { "leap day 1600", "29.02.1600", true, { 1600, 2, 29 } },
    { "31 April", "31.04.2000", false, {} },
    { "seven characters", "1.1.200", false, {} },
    { "eleven characters", "01.01.20000", false, {} },
    { "blank text", "        ", false, {} },
    { "month with minus", "01.-2.2000", false, {} },
    { "day with trailing blank", "1 .01.2000", false, {} },
    { "month with trailing blank", "01.2 .2000", false, {} },
    { "trailing blank trimmed leaves seven characters", "01.01.1 ", false, {} },
    { "year with decimal point", "01.01.20.0", false, {} },
    { "short year with point", "01.01.1.", false, {} },
    { "tab inside the year", "01.01.\t200", false, {} },
    { "high bytes in the day", "\xE0\xE0.01.2000", false, {} },
    { "day 32", "32.01.2000", false, {} },
    { "day 0", "00.01.2000", false, {} },
    { "day -0", "-0.01.2000", false, {} },
};

TEST(SplitDateText, Table)
{
    for (const SplitCase &row : kSplitCases) {
        SCOPED_TRACE(row.name);
        // Refused rows expect all zeros, so these starting values show that old field contents do
        // not survive a failure.
        Ymd d { 9, 9, 9 };
        EXPECT_EQ(SplitDateText(row.text, d.year, d.month, d.day), row.ok);
        EXPECT_EQ(d.year, row.date.year);
        EXPECT_EQ(d.month, row.date.month);
        EXPECT_EQ(d.day, row.date.day);
    }
}

// ---------------------------------------------------------------------------------------
// IsIntegerText

struct IntegerTextCase
{
    const char *name;
    std::string text;
    // True when the whole text reads as a decimal number within the range of a double, even if it
    // has a fraction: "1.5" and "2E-3" count.
    bool integer;
};

// Accepted are an optional sign, at least one digit, an optional point with or without digits
// after it, and an optional exponent that must have digits. Only blanks are trimmed, not tabs.
// Size matters as well as form: 300 nines fit in a double, while 1E400 and 1E-400 are out of
// range. The NUL row passes its length explicitly, as the string would otherwise end after "1",
// and splits the literal so that the 2 does not join the octal escape.
const std::vector<IntegerTextCase> kIntegerTextCases = {
    { "12", "12", true },
    { "-3", "-3", true },
    { "1.5 reads as a number", "1.5", true },
    { "2E3", "2E3", true },
    { "small e", "2e3", true },
    { "exponent with sign", "2E-3", true },
    { "plus sign", "+5", true },
    { "minus zero", "-0", true },
    { "trailing point", "1.", true },
    { "blanks around", "  12  ", true },
    { "largest double", "1.7976931348623157E308", true },
    { "300 digits", std::string(300, '9'), true },
    { "empty", "", false },
    { "blanks only", "    ", false },
    { "12a", "12a", false },
    { "1 2", "1 2", false },
    { "sign only", "-", false },
    { "leading point", ".5", false },
    { "bare exponent", "1E", false },
    { "exponent sign only", "1E+", false },
    { "exponent without mantissa", "E5", false },
    { "two points", "1.2.3", false },
    { "two signs", "--1", false },
    { "blank after the sign", "- 1", false },
    { "decimal comma", "1,5", false },
    { "hexadecimal", "0x10", false },
    { "infinity spelt out", "inf", false },
    { "nan spelt out", "nan", false },
    { "tab is not a blank", "\t12", false },
    { "exponent beyond the double range", "1E400", false },
    { "negative exponent beyond the double range", "1E-400", false },
    { "huge exponent digits", "1E99999999999999999999", false },
    { "high bytes", "\xB8\xFF", false },
    { "NUL inside",
        std::string("1\0"
                    "2",
            3),
        false },
};

TEST(IsIntegerText, Table)
{
    for (const IntegerTextCase &row : kIntegerTextCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsIntegerText(row.text), row.integer);
    }
}

// ---------------------------------------------------------------------------------------
// Round trips over whole ranges of dates

TEST(DateTextRoundTrip, EveryLongTextFrom1583To9999)
{
    int failures = 0;
    std::string text;
    // The range is where all readers agree on the long form. Below 1583 the parser refuses the
    // year; above 9999 the text has eleven characters, which the split refuses and the parser cuts
    // to four year digits.
    for (std::uint32_t y = 1583; y <= 9999 && failures < 10; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        for (std::uint16_t month = 1; month <= 12; ++month) {
            const std::int32_t length = MonthLengthClamped(year, month);
            for (std::uint16_t day = 1; day <= length; ++day) {
                // Declared inside the loop so that each day starts from zeros; values left over
                // from the day before could otherwise hide a reader that writes nothing.
                Ymd parsed;
                Ymd split;
                const bool right = DateToText(year, month, day, text)
                    && ParseDateText(text, parsed.year, parsed.month, parsed.day) == DateOk
                    && SplitDateText(text, split.year, split.month, split.day) && IsDateText(text)
                    && parsed.year == year && parsed.month == month && parsed.day == day
                    && split.year == year && split.month == month && split.day == day;
                // The outer loop checks the count only between years, so a bad year could still
                // report hundreds of days. The second test here caps the messages at ten.
                if (!right && ++failures <= 10)
                    ADD_FAILURE() << year << '-' << month << '-' << day << " as " << text;
            }
        }
    }
}

TEST(DateTextRoundTrip, ShortTextsThroughTheTwoDigitWindow)
{
    // Every day of 1916..2015 comes back as itself; a short text of any other year of
    // four digits comes back in the window: 1583 as 1983, 2016 as 1916, 2115 as 2015.
    int failures = 0;
    std::string text;
    for (std::uint32_t y = 1583; y <= 9999 && failures < 10; ++y) {
        const auto year = static_cast<std::uint16_t>(y);
        const std::uint16_t yy = year % 100;
        // The expected year is computed apart from the library, with the split at 16 written out.
        // It therefore holds only while the window ends with 2015, and any test that moves the
        // window must put it back.
        const auto windowed = static_cast<std::uint16_t>(yy < 16 ? 2000 + yy : 1900 + yy);
        for (std::uint16_t month = 1; month <= 12; ++month) {
            const std::int32_t length = MonthLengthClamped(year, month);
            for (std::uint16_t day = 1; day <= length; ++day) {
                // Checking first and last days alone keeps the run short over more than 8000
                // years, yet still reaches every month length, including 29 February in leap
                // years.
                if ((year < 1916 || year > 2015) && day != 1 && day != length)
                    continue; // outside the window the month ends are enough
                // 29 February of a year whose window year is common has no short form.
                const bool exists = CheckDate(windowed, month, day) == DateOk;
                Ymd parsed;
                Ymd split;
                const bool written = TryDateToShortText(year, month, day, text);
                const bool parsedOk
                    = ParseDateText(text, parsed.year, parsed.month, parsed.day) == DateOk;
                const bool splitOk = SplitDateText(text, split.year, split.month, split.day);
                const bool right = written && parsedOk == exists && splitOk == exists
                    && (!exists
                        || (parsed.year == windowed && split.year == windowed
                            && parsed.month == month && split.month == month && parsed.day == day
                            && split.day == day));
                if (!right && ++failures <= 10)
                    ADD_FAILURE() << year << '-' << month << '-' << day << " as " << text;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Any text

bool allDigits(const std::string &s, std::size_t from, std::size_t count)
{
    // No bounds are checked, so the caller must ensure that from + count does not exceed the size.
    // Comparing with '0' and '9' directly also works for bytes above 0x7F, whether char is signed
    // or not.
    for (std::size_t i = from; i < from + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

// The promises every reader keeps for every text.
void checkReaders(const std::string &text)
{
    Ymd parsed { 9, 9, 9 };
    const DateStatus status = ParseDateText(text, parsed.year, parsed.month, parsed.day);
    // A failed ASSERT leaves only this helper, not the test that called it. That is why the
    // callers with loops of many texts ask HasFailure afterwards.
    ASSERT_TRUE(status == DateOk || status == DateNoText);
    if (status == DateOk) {
        EXPECT_GE(parsed.year, FirstGregorianYear);
        EXPECT_EQ(CheckDate(parsed.year, parsed.month, parsed.day), DateOk);
    }
    EXPECT_EQ(IsDateText(text), status == DateOk);

    Ymd split { 9, 9, 9 };
    const bool splitOk = SplitDateText(text, split.year, split.month, split.day);
    // Success promises a date that exists but, unlike the parser's, no least year: 1500 or 0 may
    // come back here.
    if (splitOk) {
        EXPECT_EQ(CheckDate(split.year, split.month, split.day), DateOk);
    } else {
        EXPECT_EQ(split.year, 0);
        EXPECT_EQ(split.month, 0);
        EXPECT_EQ(split.day, 0);
    }

    // On plain digit fields the readers differ only in the lower bound of the year.
    std::string t = text;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    // For a text of blanks only, the loop above has already emptied t, and find_first_not_of
    // returns npos. Erasing from 0 with that count is valid on an empty string and leaves it
    // empty.
    t.erase(0, t.find_first_not_of(' '));
    // The size test must come first, because allDigits indexes without checking. Positions 2 and 5
    // are left out since any character may separate the fields, so even "12345678" counts as
    // plain, with fields 12, 45 and 78.
    const bool plain = (t.size() == 8 || t.size() == 10) && allDigits(t, 0, 2) && allDigits(t, 3, 2)
        && allDigits(t, 6, t.size() - 6);
    if (plain) {
        // For "01.01.1500" the split succeeds but the year is below the bound, so both sides are
        // false and agree. For "01.02.2000" both are true, and the dates must then match as well.
        EXPECT_EQ(status == DateOk, splitOk && split.year >= FirstGregorianYear);
        if (status == DateOk) {
            EXPECT_EQ(parsed.year, split.year);
            EXPECT_EQ(parsed.month, split.month);
            EXPECT_EQ(parsed.day, split.day);
        }
    }

    EXPECT_EQ(IsIntegerText(text), IsIntegerText("  " + text + "  "));
}

TEST(DateReadersOnAnyText, EveryByteAtEveryPosition)
{
    // The bases cover a long year, a short year on a leap day, surrounding blanks with a
    // five-digit year, and digits in the separator positions. Replacing a byte in the padding or
    // next to it also exercises the trimming.
    for (const std::string base : { "01.02.2000", "29.02.00", "  31.12.65535  ", "12345678" }) {
        for (std::size_t pos = 0; pos < base.size(); ++pos) {
            for (int code = 0; code < 256; ++code) {
                std::string text = base;
                text[pos] = static_cast<char>(code);
                // PrintToString escapes control and high bytes, so a failure message shows exactly
                // which byte was put in.
                SCOPED_TRACE(testing::PrintToString(text));
                checkReaders(text);
                // Stops at the first bad text, since one fault would likely repeat for many of the
                // 256 byte values and flood the output.
                if (testing::Test::HasFailure())
                    return;
            }
        }
    }
}

TEST(DateReadersOnAnyText, RandomTexts)
{
    // A fixed seed makes the engine give the same numbers on every run, so a failing text can be
    // met again with the same standard library.
    std::mt19937 rng(31122000);
    // Digits fill 16 of the 24 places, so many texts come close to a date; the rest are signs,
    // points, blanks, exponent letters and two high bytes. One character in eight is drawn from
    // all 256 byte values instead.
    static constexpr std::string_view alphabet = "0123456789012345.-+ eE\xB8\xFF";
    // Lengths from 0 to 14 fall on both sides of the two that matter, 8 and 10, and include the
    // empty text.
    std::uniform_int_distribution<int> length(0, 14);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < 200000; ++i) {
        std::string text(static_cast<std::size_t>(length(rng)), ' ');
        for (char &c : text)
            c = rng() % 8 == 0 ? static_cast<char>(rng() % 256) : alphabet[pick(rng)];
        SCOPED_TRACE(testing::PrintToString(text));
        checkReaders(text);
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(DateReadersOnAnyText, LongAndHighByteTexts)
{
    const std::string blanks(1 << 20, ' ');
    std::string highBytes;
    for (int code = 0x80; code <= 0xFF; ++code)
        highBytes.push_back(static_cast<char>(code));
    // Megabyte inputs show that length alone breaks nothing, whether it lies in the blanks, the
    // ignored tail or the digits. The long exponent and the long fraction push the number
    // conversion far beyond a double in both directions, and the ten NUL bytes have the length of
    // a long date without any digit.
    const std::vector<std::string> texts = {
        blanks,
        blanks + "01.02.2000" + blanks,
        "01.02.2000" + std::string(1 << 20, 'x'),
        std::string(1 << 20, '9'),
        "1E" + std::string(1 << 16, '9'),
        "0." + std::string(1 << 16, '0') + "1",
        highBytes,
        highBytes + highBytes,
        std::string(10, '\0'),
    };
    for (const std::string &text : texts) {
        // The size identifies the text; printing a megabyte of it would bury the message.
        SCOPED_TRACE(text.size());
        checkReaders(text);
    }
    Ymd d;
    EXPECT_EQ(ParseDateText(blanks + "01.02.2000" + blanks, d.year, d.month, d.day), DateOk);
    EXPECT_TRUE(SplitDateText(blanks + "01.02.2000" + blanks, d.year, d.month, d.day));
    EXPECT_TRUE(IsIntegerText(blanks + "7" + blanks));
    // The range limit concerns the value and not the number of digits: a million zeros before a 7
    // are still 7, while as many nines are too large.
    EXPECT_TRUE(IsIntegerText(std::string(1 << 20, '0') + "7"));
    EXPECT_FALSE(IsIntegerText(std::string(1 << 20, '9'))); // beyond the double range
}

} // namespace
