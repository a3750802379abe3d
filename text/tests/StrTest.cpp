/*
 * Checks the text routines on strings of single-byte Windows-1251 characters: trimming,
 * upper-casing, padding, finding words and normalising directory names. Most tests walk a const
 * table, copy the row's text, run one routine on the copy and compare it with the expected bytes,
 * while the row's name goes into the trace so that a failure points at its row. One table of words
 * serves both FindWord and ExtractWord, which ties their results together. The closing tests feed
 * in random and very long texts and check relations between the routines instead of listed
 * results. The tests share only constants, so they can run in any order.
 */
#include "Cp1251.h"
#include "__Str.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace kalvix;

TEST(TrimSpaces, BlanksOnlyBecomeEmpty)
{
    std::string s = "   ";
    TrimSpaces(s);
    EXPECT_EQ(s, "");
}

namespace {

// The conversion from string_view to std::string is explicit, so a table row cannot initialise its
// std::string field from a _w1251 literal directly; this call does it by name.
std::string w1251(std::string_view bytes)
{
    return std::string(bytes);
}

// ---------------------------------------------------------------------------------------
// Trimming

enum class Trim { CharsRight, CharsLeft, Chars, SpacesRight, SpacesLeft, Spaces };

// Maps a table row's enumerator to the routine under test, which edits text in place. There is no
// default branch: an enumerator added without a case would leave the text unchanged, and its rows
// would then fail unless they expect no change.
void apply(Trim trim, CharSet set, std::string &text)
{
    switch (trim) {
    case Trim::CharsRight:
        return TrimCharsRight(set, text);
    case Trim::CharsLeft:
        return TrimCharsLeft(set, text);
    case Trim::Chars:
        return TrimChars(set, text);
    case Trim::SpacesRight:
        return TrimSpacesRight(text);
    case Trim::SpacesLeft:
        return TrimSpacesLeft(text);
    case Trim::Spaces:
        return TrimSpaces(text);
    }
}

struct TrimCase
{
    const char *name;
    Trim trim;
    std::string_view set; // ignored by the blank routines
    // An owning string with its own length, so a row can hold NUL bytes.
    std::string text;
    std::string expected;
};

// The same text ",,a;b;;" with the set ",;" runs through all three set routines: both ends give
// "a;b", the right end ",,a;b" and the left end "a;b;;". The inner semicolon survives because
// trimming stops at the first non-member. The NUL row passes explicit lengths, since a plain
// literal would end at its first NUL.
const std::vector<TrimCase> kTrimCases = {
    { "chars: commas and semicolons both ends", Trim::Chars, ",;", ",,a;b;;", "a;b" },
    { "chars right: only the right end", Trim::CharsRight, ",;", ",,a;b;;", ",,a;b" },
    { "chars left: only the left end", Trim::CharsLeft, ",;", ",,a;b;;", "a;b;;" },
    { "chars: empty text", Trim::Chars, ",", "", "" },
    { "chars: text only of set members", Trim::Chars, ",;", ";,;,", "" },
    { "chars right: text only of set members", Trim::CharsRight, ",;", ";,;,", "" },
    { "chars left: text only of set members", Trim::CharsLeft, ",;", ";,;,", "" },
    { "chars: empty set changes nothing", Trim::Chars, "", " ,a, ", " ,a, " },
    { "chars: blanks stay unless in the set", Trim::Chars, ",", " ,a, ", " ,a, " },
    { "chars: blank in the set is trimmed", Trim::Chars, ", ", " ,a, ", "a" },
    { "chars: stops at the first non-member", Trim::Chars, ",", ",x,y,", "x,y" },
    { "chars: high bytes as members", Trim::Chars, "\xB8\xFF", "\xFF\xB8\xE0\xFF", "\xE0" },
    { "chars: NUL as member", Trim::Chars, std::string_view("\0", 1), std::string("\0a\0", 3),
        "a" },
    { "spaces: blanks only become empty", Trim::Spaces, "", "     ", "" },
    { "spaces: inner blanks stay", Trim::Spaces, "", "  a  b  ", "a  b" },
    { "spaces: empty text", Trim::Spaces, "", "", "" },
    { "spaces: tab is not a blank", Trim::Spaces, "", "\t a \t", "\t a \t" },
    { "spaces: no-break space 0xA0 is not a blank", Trim::Spaces, "", "\xA0 a \xA0",
        "\xA0 a \xA0" },
    { "spaces: newline is not a blank", Trim::Spaces, "", " a\n", "a\n" },
    { "spaces right: only trailing", Trim::SpacesRight, "", "  a  ", "  a" },
    { "spaces left: only leading", Trim::SpacesLeft, "", "  a  ", "a  " },
    { "spaces right: blanks only", Trim::SpacesRight, "", "   ", "" },
    { "spaces left: blanks only", Trim::SpacesLeft, "", "   ", "" },
    { "spaces: nothing to trim", Trim::Spaces, "", "abc", "abc" },
    { "spaces: Cyrillic text kept", Trim::Spaces, "", w1251(u8" Пн "_w1251), w1251(u8"Пн"_w1251) },
};

TEST(Trimming, Table)
{
    for (const TrimCase &row : kTrimCases) {
        SCOPED_TRACE(row.name);
        // The table is const and the routines change their argument, so each row works on a copy.
        std::string text = row.text;
        apply(row.trim, CharSet(row.set), text);
        EXPECT_EQ(text, row.expected);
    }
}

TEST(Trimming, CharSetIsTheCallersOwn)
{
    // The set is passed by value: a routine cannot change the caller's set.
    const CharSet set { ',', ';' };
    std::string text = ",a,";
    TrimChars(set, text);
    EXPECT_TRUE(set.contains(','));
    EXPECT_TRUE(set.contains(';'));
    EXPECT_FALSE(set.contains('a'));
    EXPECT_EQ(text, "a");
}

// ---------------------------------------------------------------------------------------
// Upper-casing

constexpr std::string_view kSmallRussian = u8"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"_w1251;
// Must keep the order of kSmallRussian, because the test pairs the two by index: ё and Ё are both
// at index 6, between е and ж.
constexpr std::string_view kCapitalRussian = u8"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_w1251;
constexpr std::string_view kSmallLatin = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kCapitalLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(UpCaseRus, RussianAndLatinLettersBecomeCapitals)
{
    // The loop indexes the capitals with positions taken from the small letters, so a wrong length
    // ends the test before any pair is compared.
    ASSERT_EQ(kSmallRussian.size(), 33u);
    for (std::size_t i = 0; i < kSmallRussian.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UpCaseRus(kSmallRussian[i]), kCapitalRussian[i]);
    }
    for (std::size_t i = 0; i < kSmallLatin.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UpCaseRus(kSmallLatin[i]), kCapitalLatin[i]);
    }
}

TEST(UpCaseRus, EveryOtherCodeStaysUnchanged)
{
    // All 256 codes: only the 33 Russian and 26 Latin small letters change.
    const std::string small = std::string(kSmallRussian) + std::string(kSmallLatin);
    // Counts the skipped codes. Without the final check, a list with too many entries would
    // quietly take codes out of the comparison; 33 + 26 = 59 skipped leaves 197 of the 256 codes
    // compared.
    int changed = 0;
    for (int code = 0; code < 256; ++code) {
        // Where char is signed, codes from 128 up become negative here. The search and the
        // comparison both work on char, so the sign does no harm.
        const char c = static_cast<char>(code);
        if (small.find(c) != std::string::npos) {
            ++changed;
            continue;
        }
        EXPECT_EQ(UpCaseRus(c), c) << "code " << code;
    }
    EXPECT_EQ(changed, 33 + 26);
}

struct LeftAloneCase
{
    const char *name;
    // Must be exactly one byte. There is no expected field, because the result has to equal the
    // input.
    std::string_view letter;
};

// Small letters of other Cyrillic alphabets and signs near the Russian ones: the table
// knows only Russian and Latin.
const std::vector<LeftAloneCase> kLeftAlone = {
    { "Belarusian short u", u8"ў"_w1251 },
    { "Ukrainian i", u8"і"_w1251 },
    { "Ukrainian ye", u8"є"_w1251 },
    { "Ukrainian yi", u8"ї"_w1251 },
    { "Ukrainian ghe with upturn", u8"ґ"_w1251 },
    { "Serbian dje", u8"ђ"_w1251 },
    { "Macedonian gje", u8"ѓ"_w1251 },
    { "Serbian lje", u8"љ"_w1251 },
    { "Serbian nje", u8"њ"_w1251 },
    { "Macedonian kje", u8"ќ"_w1251 },
    { "Serbian tshe", u8"ћ"_w1251 },
    { "Serbian dzhe", u8"џ"_w1251 },
    { "Macedonian dze", u8"ѕ"_w1251 },
    { "je", u8"ј"_w1251 },
    { "micro sign", u8"µ"_w1251 },
    { "numero sign", u8"№"_w1251 },
    { "capital Yo", u8"Ё"_w1251 },
    { "capital A", u8"А"_w1251 },
    { "capital Ya", u8"Я"_w1251 },
    { "digit", "7" },
    { "at sign before A", "@" },
    { "bracket after Z", "[" },
    { "backquote before a", "`" },
    { "brace after z", "{" },
};

TEST(UpCaseRus, LeavesOtherLettersAlone)
{
    for (const LeftAloneCase &row : kLeftAlone) {
        SCOPED_TRACE(row.name);
        // Stops before letter[0] is read, which would be undefined on an empty view.
        ASSERT_EQ(row.letter.size(), 1u);
        EXPECT_EQ(UpCaseRus(row.letter[0]), row.letter[0]);
    }
}

struct UpperCase
{
    const char *name;
    std::string text;
    std::string expected;
};

// Covers whole strings, where the tests above cover single codes: letters that are not Russian or
// Latin, digits and signs pass through, and a NUL inside the text does not end the work, so "a",
// NUL, "b" becomes "A", NUL, "B".
const std::vector<UpperCase> kUpperCases = {
    { "yolka tree", w1251(u8"ёлка tree"_w1251), w1251(u8"ЁЛКА TREE"_w1251) },
    { "empty", "", "" },
    { "mixed with digits and signs", w1251(u8"1-й день: x|у"_w1251),
        w1251(u8"1-Й ДЕНЬ: X|У"_w1251) },
    { "other Cyrillic left alone", w1251(u8"ўіє"_w1251), w1251(u8"ўіє"_w1251) },
    { "already capitals", w1251(u8"РЕЗУЛЬТАТ"_w1251), w1251(u8"РЕЗУЛЬТАТ"_w1251) },
    { "inner NUL kept", std::string("a\0b", 3), std::string("A\0B", 3) },
};

TEST(UpperCaseRus, Table)
{
    for (const UpperCase &row : kUpperCases) {
        SCOPED_TRACE(row.name);
        std::string text = row.text;
        UpperCaseRus(text);
        EXPECT_EQ(text, row.expected);
    }
}

// ---------------------------------------------------------------------------------------
// Filling

struct PadCase
{
    const char *name;
    std::string text;
    char fill;
    // The wanted total length, not the number of characters to add. It is signed, so zero and
    // negative widths are valid input and leave the text as it is.
    std::int32_t width;
    // True puts the fill after the text, false before it.
    bool atEnd;
    std::string expected;
};

// Padding adds width minus length characters: "12" at width 6 gets four, giving "    12" or
// "120000". Text already as long as the width is never cut. The upper limit is 255: that width is
// still filled, while 256 and INT32_MAX leave the text untouched instead of being clamped.
const std::vector<PadCase> kPadCases = {
    { "blanks at the start", "12", ' ', 6, false, "    12" },
    { "zeros at the end", "12", '0', 6, true, "120000" },
    { "seven characters stay", "1234567", ' ', 6, false, "1234567" },
    { "exact width stays", "123456", ' ', 6, true, "123456" },
    { "width 256 leaves the text", "12", ' ', 256, false, "12" },
    { "width 255 is still filled", "", '*', 255, true, std::string(255, '*') },
    { "width 255 at the start", "x", '-', 255, false, std::string(254, '-') + "x" },
    { "largest width leaves the text", "12", ' ', INT32_MAX, false, "12" },
    { "width 0", "12", ' ', 0, false, "12" },
    { "width 0 on empty text", "", ' ', 0, true, "" },
    { "negative width", "12", ' ', -5, true, "12" },
    { "most negative width", "", ' ', INT32_MIN, false, "" },
    { "empty text filled", "", '.', 3, false, "..." },
    { "high-byte fill character", "a", '\xB8', 3, true, "a\xB8\xB8" },
    { "NUL fill character", "a", '\0', 2, true, std::string("a\0", 2) },
    { "long text over 255 stays", std::string(300, 'a'), ' ', 255, true, std::string(300, 'a') },
};

TEST(PadText, Table)
{
    for (const PadCase &row : kPadCases) {
        SCOPED_TRACE(row.name);
        std::string text = row.text;
        PadText(text, row.fill, row.width, row.atEnd);
        EXPECT_EQ(text, row.expected);
    }
}

// ---------------------------------------------------------------------------------------
// Words

const CharSet kProtocolDelimiters { ' ', ':', '>', '|' };
const CharSet kHolidayDelimiters { ' ', ',', ';' };
const CharSet kComma { ',' };

struct WordCase
{
    const char *name;
    CharSet delimiters;
    std::string text;
    // Words count from 1; 0 asks for the whole text with blanks and delimiters stripped from both
    // ends.
    std::uint8_t n;
    WordStatus status;
    // Expected from both functions; a failed search must leave it empty.
    std::string word;
    bool extracted; // ExtractWord's result for the same arguments
};

// In "x : y>>z |" a run of delimiters separates words just once, so z is word 3 and word 4 is
// missing. With only a comma as delimiter, the blank in "a, ,b" is a word of its own: word 2 is
// found but trims to empty, and b is word 3. The two functions part ways at N 0 on empty or blank
// text, where FindWord reports WordFound and ExtractWord returns false; text made only of
// delimiters such as " :>| |> " still gives true.
const std::vector<WordCase> kWordCases = {
    { "protocol word 1", kProtocolDelimiters, "x : y>>z |", 1, WordFound, "x", true },
    { "protocol word 2", kProtocolDelimiters, "x : y>>z |", 2, WordFound, "y", true },
    { "protocol word 3 after a run of delimiters", kProtocolDelimiters, "x : y>>z |", 3, WordFound,
        "z", true },
    { "protocol word 4 missing", kProtocolDelimiters, "x : y>>z |", 4, WordTooFewWords, "", false },
    { "protocol N 0 is the trimmed text", kProtocolDelimiters, "x : y>>z |", 0, WordFound,
        "x : y>>z", true },
    { "N 0 with surrounding blanks and delimiters", kComma, " ,, a , b ,, ", 0, WordFound, "a , b",
        true },
    { "only delimiters", kProtocolDelimiters, " :>| |> ", 1, WordTextEmpty, "", false },
    { "only delimiters, N 0", kProtocolDelimiters, " :>| |> ", 0, WordFound, "", true },
    { "empty text", kProtocolDelimiters, "", 1, WordTextEmpty, "", false },
    { "empty text, N 0", kProtocolDelimiters, "", 0, WordFound, "", false },
    { "blank text", kComma, "    ", 1, WordTextEmpty, "", false },
    { "blank text, N 0", kComma, "    ", 0, WordFound, "", false },
    { "blank run is a word that trims to empty", kComma, "a, ,b", 2, WordFound, "", true },
    { "word after the blank run", kComma, "a, ,b", 3, WordFound, "b", true },
    { "blanks around a word are trimmed", kComma, "a,  bc  ,d", 2, WordFound, "bc", true },
    { "inner blanks of a word stay", kComma, "a, b c ,d", 2, WordFound, "b c", true },
    { "blanks inside delimiter runs", kComma, " , ,a", 1, WordFound, "a", true },
    { "tab is not a blank nor a delimiter", kComma, "\ta\t,b", 1, WordFound, "\ta\t", true },
    { "last run counts as a word", kHolidayDelimiters, "1,2;3", 3, WordFound, "3", true },
    { "one past the last word", kHolidayDelimiters, "1,2;3", 4, WordTooFewWords, "", false },
    { "no delimiters: the whole text is word 1", kComma, "abc", 1, WordFound, "abc", true },
    { "no delimiters: no word 2", kComma, "abc", 2, WordTooFewWords, "", false },
    { "empty delimiter set", CharSet(), " a,b ", 1, WordFound, "a,b", true },
    { "Cyrillic word", kProtocolDelimiters, w1251(u8"Итого: 12 лет"_w1251), 1, WordFound,
        w1251(u8"Итого"_w1251), true },
    { "high-byte delimiter", CharSet(std::string_view("\xB9")),
        "a\xB9\xB9"
        "b",
        2, WordFound, "b", true },
    { "N 255 missing", kComma, "a,b", 255, WordTooFewWords, "", false },
};

TEST(FindWord, Table)
{
    for (const WordCase &row : kWordCases) {
        SCOPED_TRACE(row.name);
        // A non-empty start value shows that the result is overwritten even when no word is found.
        std::string word = "stale";
        EXPECT_EQ(FindWord(row.delimiters, row.text, row.n, word), row.status);
        EXPECT_EQ(word, row.word);
    }
}

TEST(ExtractWord, Table)
{
    for (const WordCase &row : kWordCases) {
        SCOPED_TRACE(row.name);
        std::string word = "stale";
        EXPECT_EQ(ExtractWord(row.delimiters, row.text, row.n, word), row.extracted);
        EXPECT_EQ(word, row.word);
    }
}

// 255 is the largest number the parameter type can hold. Each word spells its own position, so a
// miscount shows up in the result.
TEST(FindWord, Word255OfALongList)
{
    std::string text;
    for (int i = 1; i <= 300; ++i)
        text += std::to_string(i) + ",";
    std::string word;
    EXPECT_EQ(FindWord(kComma, text, 255, word), WordFound);
    EXPECT_EQ(word, "255");
    // The string still holds "255" from the call before, so this also checks that the result is
    // replaced and not appended to.
    EXPECT_EQ(FindWord(kComma, text, 1, word), WordFound);
    EXPECT_EQ(word, "1");
}

TEST(FindWord, ResultMayBeTheTextItself)
{
    // The word is an out-parameter; the text is read into a working copy first, so passing
    // the same string for both must still work.
    std::string text = "a,b,c";
    EXPECT_EQ(FindWord(kComma, text, 2, text), WordFound);
    EXPECT_EQ(text, "b");
    // The call above overwrote the text with "b", so it is set again.
    text = "a,b,c";
    EXPECT_TRUE(ExtractWord(kComma, text, 3, text));
    EXPECT_EQ(text, "c");
}

// ---------------------------------------------------------------------------------------
// Directories

struct DirectoryCase
{
    const char *name;
    std::string text;
    std::string expected;
};

const std::vector<DirectoryCase> kDirectoryCases = {
    { "blanks around, no backslash", "  c:\\data  ", "C:\\DATA\\" },
    { "already ends in a backslash", "d:\\x\\", "D:\\X\\" },
    { "blank text becomes empty", "   ", "" },
    { "empty text stays empty", "", "" },
    { "root only", "\\", "\\" },
    { "Cyrillic letters upper-cased", w1251(u8"c:\\ёлка"_w1251), w1251(u8"C:\\ЁЛКА\\"_w1251) },
    { "forward slash is not a backslash", "a/", "A/\\" },
    { "inner blanks stay", " a b ", "A B\\" },
    { "only a trailing backslash after trimming", "x\\  ", "X\\" },
};

TEST(NormalizeDirectory, Table)
{
    for (const DirectoryCase &row : kDirectoryCases) {
        SCOPED_TRACE(row.name);
        std::string text = row.text;
        NormalizeDirectory(text);
        EXPECT_EQ(text, row.expected);
    }
}

// ---------------------------------------------------------------------------------------
// Any text: every routine is total and keeps its promises on arbitrary bytes.

std::string randomText(std::mt19937 &rng)
{
    // Mostly short texts over a small alphabet (so that blanks, delimiters and words
    // meet), some over all 256 codes.
    static constexpr std::string_view alphabet = " ,;:>|ab\xB8\xE0\xFF\t";
    // Lengths from 0 to 40 fall on both sides of the padding width 30 used below, so both filled
    // and untouched texts occur.
    std::uniform_int_distribution<int> length(0, 40);
    // The bounds are inclusive, hence the minus one: the 12 characters have indexes 0 to 11.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    // Decided once per text, so about one text in four draws all its characters from the 256
    // codes.
    const bool anyByte = rng() % 4 == 0;
    std::string text(static_cast<std::size_t>(length(rng)), ' ');
    for (char &c : text)
        c = anyByte ? static_cast<char>(byte(rng)) : alphabet[static_cast<std::size_t>(pick(rng))];
    return text;
}

// The empty test comes first because front() and back() are undefined on an empty string. Only the
// space counts as a blank, so a tab or 0xA0 at an end is allowed.
bool hasBlankAtAnEnd(const std::string &s)
{
    return !s.empty() && (s.front() == ' ' || s.back() == ' ');
}

TEST(AnyText, RoutinesKeepTheirPromises)
{
    // A constant seed makes the engine repeat its sequence, so a failure comes back on the next
    // run with the same library.
    std::mt19937 rng(20240611);
    const CharSet delimiters { ' ', ',', ';' };
    for (int i = 0; i < 20000; ++i) {
        const std::string text = randomText(rng);
        SCOPED_TRACE(testing::PrintToString(text));

        std::string trimmed = text;
        TrimSpaces(trimmed);
        EXPECT_FALSE(hasBlankAtAnEnd(trimmed));
        // The trimmed text must be one unbroken piece of the original. For blank input it is
        // empty, and an empty string is found at position 0.
        EXPECT_NE(text.find(trimmed), std::string::npos);

        std::string upper = text;
        UpperCaseRus(upper);
        ASSERT_EQ(upper.size(), text.size());
        // A second pass must change nothing, since capitals map to themselves.
        std::string twice = upper;
        UpperCaseRus(twice);
        EXPECT_EQ(twice, upper);

        std::string padded = text;
        PadText(padded, '#', 30, i % 2 == 0);
        // A text of 12 bytes grows to 30, while one of 37 keeps its 37.
        EXPECT_EQ(padded.size(), std::max<std::size_t>(text.size(), 30));

        const auto n = static_cast<std::uint8_t>(i % 6);
        std::string word = "stale";
        const WordStatus status = FindWord(delimiters, text, n, word);
        ASSERT_TRUE(status == WordFound || status == WordTooFewWords || status == WordTextEmpty);
        EXPECT_FALSE(hasBlankAtAnEnd(word));
        if (status != WordFound) {
            EXPECT_EQ(word, "");
        }
        // Word 0 is left out because it is the whole trimmed text and may keep delimiters inside,
        // as in "a,b".
        if (n >= 1) {
            for (char c : word)
                EXPECT_FALSE(delimiters.contains(c));
        }
        std::string extracted = "stale";
        // ExtractWord must succeed exactly when the text has a non-blank character and FindWord
        // found the word. The first condition matters for n = 0 on blank text, where FindWord
        // alone reports success.
        EXPECT_EQ(
            ExtractWord(delimiters, text, n, extracted), !trimmed.empty() && status == WordFound);
        EXPECT_EQ(extracted, trimmed.empty() ? "" : word);

        std::string directory = text;
        NormalizeDirectory(directory);
        EXPECT_TRUE(trimmed.empty() ? directory.empty() : directory.back() == '\\');
    }
}

TEST(AnyText, VeryLongTexts)
{
    // With 1,048,576 blanks on each side, a trim that erased them one by one from the front would
    // move the remaining bytes every time and become very slow.
    const std::string blanks(1 << 20, ' ');
    std::string text = blanks + "a" + blanks;
    TrimSpaces(text);
    EXPECT_EQ(text, "a");

    std::string many;
    for (int i = 0; i < 100000; ++i)
        many += "w ";
    std::string word;
    // The list holds 100000 words, far more than an 8-bit number can count, and word 255 must
    // still be found.
    EXPECT_EQ(FindWord(CharSet { ' ' }, many, 255, word), WordFound);
    EXPECT_EQ(word, "w");

    // 0xE0 is the small а and 0xC0 its capital; the comparison also checks that the length is
    // kept.
    std::string upper(1 << 20, '\xE0');
    UpperCaseRus(upper);
    EXPECT_EQ(upper, std::string(1 << 20, '\xC0'));
}

} // namespace
