#include "Cp1251.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

using namespace kalvix;

namespace {

// True when the bytes of text are first, first + 1, ... (the alphabet runs of Windows-1251).
constexpr bool isRunFrom(std::string_view text, unsigned first)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) != first + i)
            return false;
    }
    return true;
}

constexpr unsigned char byteOf(std::string_view text)
{
    return static_cast<unsigned char>(text[0]);
}

// The Russian alphabet without Ё/ё is one run of 32 capitals from 0xC0 and 32 small
// letters from 0xE0; Ё and ё sit apart at 0xA8 and 0xB8. The build fails if any is wrong.
constexpr std::string_view kCapitals = u8"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_w1251;
constexpr std::string_view kSmall = u8"абвгдежзийклмнопрстуфхцчшщъыьэюя"_w1251;
static_assert(kCapitals.size() == 32 && isRunFrom(kCapitals, 0xC0));
static_assert(kSmall.size() == 32 && isRunFrom(kSmall, 0xE0));
static_assert(u8"Ё"_w1251.size() == 1 && byteOf(u8"Ё"_w1251) == 0xA8);
static_assert(u8"ё"_w1251.size() == 1 && byteOf(u8"ё"_w1251) == 0xB8);
static_assert(u8"Ее"_w1251 == "\xC5\xE5"); // Е/е are not Ё/ё
static_assert(u8"Azaz09 .,:;|>"_w1251 == "Azaz09 .,:;|>");
static_assert(u8""_w1251.empty());

} // namespace

TEST(Cp1251, AlphabetBytes)
{
    EXPECT_EQ(std::string(u8"Воскресенье"_w1251), "\xC2\xEE\xF1\xEA\xF0\xE5\xF1\xE5\xED\xFC\xE5");
    EXPECT_EQ(std::string(u8"ёЁ"_w1251), "\xB8\xA8");
}

TEST(Cp1251, EveryAssignedHighByte)
{
    // The characters of codes 0x80..0xBF in code order, eight to a row; 0x98 is
    // unassigned and left out. Invisible ones are written as escapes.
    constexpr std::string_view high = u8"ЂЃ‚ѓ„…†‡" // 80
                                      u8"€‰Љ‹ЊЌЋЏ" // 88
                                      u8"ђ‘’“”•–—" // 90
                                      u8"™љ›њќћџ" // 99
                                      u8"\u00A0ЎўЈ¤Ґ¦§" // A0: no-break space first
                                      u8"Ё©Є«¬\u00AD®Ї" // A8: soft hyphen at AD
                                      u8"°±Ііґµ¶·" // B0
                                      u8"ё№є»јЅѕї"_w1251; // B8
    std::string expected;
    for (unsigned code = 0x80; code <= 0xBF; ++code) {
        if (code != 0x98)
            expected.push_back(static_cast<char>(code));
    }
    EXPECT_EQ(std::string(high), expected);
}

TEST(Cp1251, EachLiteralHasStaticStorage)
{
    // Two uses of the same literal share one copy that outlives every caller.
    const std::string_view a = u8"Среда"_w1251;
    const std::string_view b = u8"Среда"_w1251;
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(a.size(), 5u);
}
