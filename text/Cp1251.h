#pragma once

// Windows-1251 text constants written readably in UTF-8 source.
//
//   constexpr std::string_view kSunday = u8"Воскресенье"_w1251;
//
// The conversion runs at compile time; a character that Windows-1251 cannot carry, or a
// malformed UTF-8 sequence, stops the build.

#include <cstddef>
#include <string>
#include <string_view>

namespace kalvix {

namespace detail {

// Code points of the bytes 0x80..0xBF; 0 marks the one unassigned byte (0x98).
inline constexpr char32_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Throwing inside a consteval call makes the program ill-formed: that is the compile error.
consteval unsigned char cp1251FromCodePoint(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<unsigned char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) // А..я
        return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    for (unsigned i = 0; i < 64; ++i) {
        if (kCp1251High[i] == cp && cp != 0)
            return static_cast<unsigned char>(0x80 + i);
    }
    throw "character not in Windows-1251";
}

} // namespace detail

template <std::size_t N> struct Cp1251String
{
    char bytes[N] = {};
    std::size_t size = 0;

    constexpr std::string_view view() const { return { bytes, size }; }
};

template <std::size_t N> consteval Cp1251String<N> Cp1251(const char8_t (&utf8)[N])
{
    Cp1251String<N> out;
    std::size_t i = 0;
    while (i + 1 < N) { // the last element is the terminating NUL
        const unsigned char lead = utf8[i];
        char32_t cp = 0;
        std::size_t extra = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            throw "UTF-8 sequence outside the Basic Multilingual Plane";
        } else {
            throw "malformed UTF-8 sequence";
        }
        if (i + extra + 1 >= N)
            throw "truncated UTF-8 sequence";
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char next = utf8[i + k];
            if ((next & 0xC0) != 0x80)
                throw "malformed UTF-8 sequence";
            cp = (cp << 6) | (next & 0x3F);
        }
        // An overlong form could smuggle an ASCII byte (even a NUL) past the reader's eye.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800))
            throw "overlong UTF-8 sequence";
        if (cp >= 0xD800 && cp <= 0xDFFF)
            throw "UTF-16 surrogate in UTF-8 text";
        out.bytes[out.size++] = static_cast<char>(detail::cp1251FromCodePoint(cp));
        i += extra + 1;
    }
    return out;
}

namespace detail {

// A UTF-8 string literal as a template argument, so that each converted text gets one
// static copy of its own.
template <std::size_t N> struct Utf8Literal
{
    char8_t chars[N] = {};
    consteval Utf8Literal(const char8_t (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            chars[i] = s[i];
    }
};

template <Utf8Literal S> inline constexpr auto kCp1251Storage = Cp1251(S.chars);

} // namespace detail

// u8"Воскресенье"_w1251 is a std::string_view of the Windows-1251 bytes, with static storage.
template <detail::Utf8Literal S> constexpr std::string_view operator""_w1251()
{
    return detail::kCp1251Storage<S>.view();
}

} // namespace kalvix
