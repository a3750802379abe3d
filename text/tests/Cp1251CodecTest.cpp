// The conversion at the window's edge: Windows-1251 bytes to QString and back.

#include "Cp1251Codec.h"
#include "Cp1251.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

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
        std::string bytes;
        bool lossless;
    };
    const QChar highSurrogate(0xD83D);
    const QChar lowSurrogate(0xDE00);
    const Case cases[] = {
        { "russian and latin", QStringLiteral("Стаж 1995 ok"), std::string(u8"Стаж 1995 ok"_w1251),
            true },
        { "empty", QString(), "", true },
        { "cjk", QStringLiteral("日本"), "\x1a\x1a", false },
        { "emoji (surrogate pair) is one character", QString::fromUtf8("\xF0\x9F\x98\x80"), "\x1a",
            false },
        { "lone high surrogate at the end", QStringLiteral("a") + highSurrogate, "a\x1a", false },
        { "lone low surrogate first", lowSurrogate + QStringLiteral("a"),
            "\x1a"
            "a",
            false },
        { "greek", QStringLiteral("λ"), "\x1a", false },
        { "zero-width joiner left out", QStringLiteral("a\u200Db"), "ab", false },
        { "the substitute itself comes through", QStringLiteral("\x1a"), "\x1a", true },
        { "unassigned byte's own code point", QStringLiteral("\u0098"), "\x98", true },
        // After a lossy text the same codec must still see a clean one as clean.
        { "clean after lossy", QStringLiteral("Дата1"), std::string(u8"Дата1"_w1251), true },
    };
    Cp1251Codec codec;
    for (const Case &c : cases) {
        bool lossless = !c.lossless;
        EXPECT_EQ(codec.encode(c.text, &lossless), c.bytes) << c.name;
        EXPECT_EQ(lossless, c.lossless) << c.name;
    }
}

// The conversions recorded in the fixture from Qt's ICU codec, which the Linux build used
// before the table: texts saved then must convert as they did, so the codec must give the
// same character for every byte, and the same byte for every character of the sample
// (Latin, Cyrillic, punctuation, symbols, CJK, beyond the BMP), on every platform.
class Cp1251CodecTable : public ::testing::Test
{
protected:
    struct Row
    {
        std::string key; // the fixture's own name of the case: the byte or the code point
        QString text;
        std::string bytes;
    };

    static std::vector<Row> rows(const char *kind)
    {
        QFile file(QStringLiteral(KALVIX_TEXT_FIXTURES "/cp1251-linux.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        std::vector<Row> found;
        const QByteArray wanted(kind);
        while (!file.atEnd()) {
            const QList<QByteArray> words = file.readLine().simplified().split(' ');
            if (words.size() < 2 || words[0] != wanted)
                continue;
            Row row;
            row.key = words[1].toStdString();
            bool ok = false;
            const uint key = words[1].toUInt(&ok, 16);
            EXPECT_TRUE(ok) << words[1].constData();
            QList<uint> values;
            for (qsizetype i = 2; i < words.size(); ++i)
                values.append(words[i].toUInt(&ok, 16));
            if (wanted == "decode") {
                row.bytes.push_back(static_cast<char>(key));
                for (const uint unit : values)
                    row.text.append(QChar(static_cast<char16_t>(unit)));
            } else {
                // Not through QString::fromUcs4, which takes U+FEFF for a byte order mark.
                const auto codePoint = static_cast<char32_t>(key);
                if (QChar::requiresSurrogates(codePoint))
                    row.text = QString(QChar(QChar::highSurrogate(codePoint)))
                        + QChar(QChar::lowSurrogate(codePoint));
                else
                    row.text = QString(QChar(static_cast<char16_t>(codePoint)));
                for (const uint byte : values)
                    row.bytes.push_back(static_cast<char>(byte));
            }
            found.push_back(row);
        }
        return found;
    }

    static QString hex(QStringView text)
    {
        QString units;
        for (const QChar unit : text)
            units += QString::number(unit.unicode(), 16) + QLatin1Char(' ');
        return units;
    }
};

TEST_F(Cp1251CodecTable, EveryByteDecodesAsOnLinux)
{
    const std::vector<Row> table = rows("decode");
    ASSERT_EQ(table.size(), 256u);
    Cp1251Codec codec;
    for (const Row &row : table) {
        const QString decoded = codec.decode(row.bytes);
        EXPECT_EQ(decoded, row.text)
            << "byte " << static_cast<int>(static_cast<unsigned char>(row.bytes[0])) << ": "
            << qPrintable(hex(decoded));
    }
}

TEST_F(Cp1251CodecTable, SampleCharactersEncodeAsOnLinux)
{
    const std::vector<Row> table = rows("encode");
    ASSERT_GT(table.size(), 1000u);
    Cp1251Codec codec;
    for (const Row &row : table) {
        bool lossless = false;
        EXPECT_EQ(codec.encode(row.text, &lossless), row.bytes) << row.key;
        // A character that came through is one byte that decodes back to it; the substitute
        // or no byte at all tells the others, unless the character is the substitute itself.
        const bool cameThrough = row.bytes.size() == 1
            && (row.bytes[0] != kCp1251Substitute || row.text == QStringLiteral("\x1a"));
        EXPECT_EQ(lossless, cameThrough) << row.key;
    }
}

TEST_F(Cp1251CodecTable, WholeTextsConvertAsTheirCharacters)
{
    // The same conversions inside a longer text: no state carried between characters.
    const std::vector<Row> table = rows("encode");
    QString text;
    std::string bytes;
    for (const Row &row : table) {
        text += row.text;
        bytes += row.bytes;
    }
    Cp1251Codec codec;
    EXPECT_EQ(codec.encode(text), bytes);
    std::string everyByte;
    for (int code = 0; code < 256; ++code)
        everyByte.push_back(static_cast<char>(code));
    EXPECT_EQ(codec.encode(codec.decode(everyByte)), everyByte);
}
