// The conversion at the window's edge: Windows-1251 bytes to QString and back.

#include "Cp1251Codec.h"
#include "Cp1251.h"

#include <gtest/gtest.h>

using namespace kalvix;

TEST(Cp1251Codec, RoundTripsEveryAssignedByte)
{
    std::string all;
    for (int code = 1; code < 256; ++code) {
        if (code != 0x98) // the one byte Windows-1251 leaves unassigned
            all.push_back(static_cast<char>(code));
    }
    Cp1251Codec codec;
    bool lossless = false;
    EXPECT_EQ(codec.encode(codec.decode(all), &lossless), all);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(QStringFromCp1251(u8"Ёлка"_w1251), QStringLiteral("Ёлка"));
    EXPECT_EQ(Cp1251FromQString(QStringLiteral("Пятница")), std::string(u8"Пятница"_w1251));
}

TEST(Cp1251Codec, TellsWhichTextsLoseCharacters)
{
    struct Case
    {
        const char *name;
        QString text;
        bool lossless;
    };
    const Case cases[] = {
        { "russian and latin", QStringLiteral("Стаж 1995 ok"), true },
        { "empty", QString(), true },
        { "cjk", QStringLiteral("日本"), false },
        { "emoji (surrogate pair)", QString::fromUtf8("\xF0\x9F\x98\x80"), false },
        { "greek", QStringLiteral("λ"), false },
        // After a lossy text the same codec must still see a clean one as clean.
        { "clean after lossy", QStringLiteral("Дата1"), true },
    };
    Cp1251Codec codec;
    for (const Case &c : cases) {
        bool lossless = !c.lossless;
        const std::string bytes = codec.encode(c.text, &lossless);
        EXPECT_EQ(lossless, c.lossless) << c.name;
        if (!c.lossless) {
            EXPECT_NE(bytes.find(kCp1251Substitute), std::string::npos) << c.name;
        }
    }
}
