#include "Cp1251Codec.h"

#include "Cp1251.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kalvix {

namespace {

constexpr unsigned char kUnassigned = 0x98;

// The characters of the bytes 0x80..0xBF, sorted by code point, for the way back.
struct HighByte
{
    char16_t character;
    unsigned char byte;
};

constexpr std::array<HighByte, 64> sortedHighBytes()
{
    std::array<HighByte, 64> table {};
    for (unsigned i = 0; i < 64; ++i) {
        const char32_t cp = detail::kCp1251High[i];
        // The unassigned byte stands for its own code point, as the C1 control U+0098.
        table[i] = { static_cast<char16_t>(cp != 0 ? cp : kUnassigned),
            static_cast<unsigned char>(0x80 + i) };
    }
    std::sort(table.begin(), table.end(),
        [](const HighByte &a, const HighByte &b) { return a.character < b.character; });
    return table;
}

constexpr std::array<HighByte, 64> kHighBytes = sortedHighBytes();

char16_t characterFromByte(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0) // А..я
        return static_cast<char16_t>(0x0410 + (byte - 0xC0));
    const char32_t cp = detail::kCp1251High[byte - 0x80];
    return static_cast<char16_t>(cp != 0 ? cp : byte);
}

// The byte of a character of the Basic Multilingual Plane, or -1 when Windows-1251 lacks it.
int byteFromCharacter(char16_t c)
{
    if (c < 0x80)
        return c;
    if (c >= 0x0410 && c <= 0x044F)
        return 0xC0 + (c - 0x0410);
    const auto found = std::lower_bound(kHighBytes.begin(), kHighBytes.end(), c,
        [](const HighByte &entry, char16_t wanted) { return entry.character < wanted; });
    if (found != kHighBytes.end() && found->character == c)
        return found->byte;
    return -1;
}

// Unicode's default-ignorable code points that Windows-1251 cannot carry: ICU's converters,
// which Qt used before, leave them out, and texts saved then must convert as they did. (The
// soft hyphen U+00AD is one too, but Windows-1251 carries it.)
bool isLeftOut(char32_t c)
{
    return c == 0x034F || c == 0x061C || c == 0x115F || c == 0x1160 || (c >= 0x17B4 && c <= 0x17B5)
        || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F)
        || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164
        || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0
        || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3)
        || (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

} // namespace

std::string Cp1251Codec::encode(QStringView text, bool *lossless)
{
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    bool whole = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        char32_t character = unit.unicode();
        const bool pair
            = unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            character = QChar::surrogateToUcs4(unit, text[++i]);
        if (isLeftOut(character)) {
            whole = false;
            continue;
        }
        const int byte = unit.isSurrogate() ? -1 : byteFromCharacter(unit.unicode());
        if (byte < 0) {
            result.push_back(kCp1251Substitute);
            whole = false;
        } else {
            result.push_back(static_cast<char>(byte));
        }
    }
    if (lossless)
        *lossless = whole;
    return result;
}

QString Cp1251Codec::decode(std::string_view bytes)
{
    QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *out = result.data();
    for (const char byte : bytes)
        *out++ = QChar(characterFromByte(static_cast<unsigned char>(byte)));
    return result;
}

QString QStringFromCp1251(std::string_view bytes)
{
    Cp1251Codec codec;
    return codec.decode(bytes);
}

std::string Cp1251FromQString(QStringView text)
{
    Cp1251Codec codec;
    return codec.encode(text);
}

} // namespace kalvix
