#pragma once

// Text utilities on 8-bit Windows-1251 texts. Positions count from 1 where the callers
// speak of character positions; the routines themselves work on std::string.
// Trimming, upper-casing and padding change the caller's text in place.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace kalvix {

// A set of 8-bit character codes, one bit each.
class CharSet
{
public:
    constexpr CharSet() = default;
    CharSet(std::initializer_list<char> chars)
    {
        for (char c : chars)
            insert(c);
    }
    explicit CharSet(std::string_view chars)
    {
        for (char c : chars)
            insert(c);
    }

    void insert(char c) { m_bits.set(static_cast<unsigned char>(c)); }
    bool contains(char c) const { return m_bits.test(static_cast<unsigned char>(c)); }

private:
    std::bitset<256> m_bits;
};

using WordStatus = std::uint16_t;
inline constexpr WordStatus WordFound = 0;
inline constexpr WordStatus WordTooFewWords = 4;
inline constexpr WordStatus WordTextEmpty = 6;

void TrimCharsRight(CharSet set, std::string &text);
void TrimCharsLeft(CharSet set, std::string &text);
void TrimChars(CharSet set, std::string &text);

// Blank means the space character only; tabs are not blanks.
void TrimSpacesRight(std::string &text);
void TrimSpacesLeft(std::string &text);
void TrimSpaces(std::string &text);

// Capitals for Russian (а..я, ё) and Latin letters; every other code is returned as it is.
char UpCaseRus(char c);
void UpperCaseRus(std::string &text);

// Fills the text out to width with fill characters, at the end or at the start.
// A width above 255, or a text at least as long as the width, leaves the text unchanged.
void PadText(std::string &text, char fill, std::int32_t width, bool atEnd);

// The n-th word (from 1) between delimiters; n = 0 gives the whole trimmed text.
// text and word may be the same string.
WordStatus FindWord(CharSet delimiters, const std::string &text, std::uint8_t n, std::string &word);
bool ExtractWord(CharSet delimiters, const std::string &text, std::uint8_t n, std::string &word);

// Trimmed, ending in a backslash, upper-cased; a blank text becomes empty.
void NormalizeDirectory(std::string &text);

} // namespace kalvix
