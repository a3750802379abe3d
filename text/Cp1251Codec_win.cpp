#include "Cp1251Codec.h"

#include "Error.h"

#include <windows.h>

#include <algorithm>

// Windows: Qt built without ICU has no windows-1251 codec, so the system converts, with its
// code page 1251. Never a best fit: a character the code page lacks becomes the substitute,
// as on Linux, and is never passed off as a look-alike ("ä" as "a"). The system's
// converter works on UTF-16 units, where Linux substitutes once per character, so a
// surrogate pair (or a lone surrogate) is handed over as one character Windows-1251 lacks.
// And ICU leaves out, rather than substitutes, the default-ignorable characters it cannot
// carry (joiners, direction marks, variation selectors, the byte order mark): so does this.

namespace kalvix {

namespace {

constexpr UINT kCodePage = 1251;
// The system's converters count in int: long texts go in pieces of this many units, each
// converted on its own, which a single-byte code page allows at any unit boundary.
constexpr qsizetype kPiece = 1 << 20;

// ICU's list of the default-ignorable code points (U+00AD, the soft hyphen, is one too, but
// Windows-1251 carries it).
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

struct Cp1251Codec::Converter
{
};

Cp1251Codec::Cp1251Codec()
{
    CPINFO info = {};
    if (!::GetCPInfo(kCodePage, &info) || info.MaxCharSize != 1)
        throw Error("The windows-1251 text codec is not available");
}

Cp1251Codec::~Cp1251Codec() = default;

std::string Cp1251Codec::encode(QStringView text, bool *lossless)
{
    // One unit per character from here on: a surrogate becomes U+FFFD, which code page
    // 1251 lacks, a pair one U+FFFD only.
    std::u16string units;
    units.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        char32_t character = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character = QChar::surrogateToUcs4(unit, text[++i]);
        if (isLeftOut(character))
            continue;
        units.push_back(unit.isSurrogate() ? u'\xfffd' : unit.unicode());
    }

    std::string result;
    result.reserve(units.size());
    bool substituted = false;
    const char substitute[] = { kCp1251Substitute, '\0' };
    for (std::size_t at = 0; at < units.size(); at += kPiece) {
        const int length = static_cast<int>(std::min<std::size_t>(kPiece, units.size() - at));
        const auto *wide = reinterpret_cast<const wchar_t *>(units.data() + at);
        std::string piece(static_cast<std::size_t>(length), '\0');
        BOOL usedSubstitute = FALSE;
        const int written = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, length,
            piece.data(), length, substitute, &usedSubstitute);
        if (written != length)
            throw Error("The windows-1251 text codec failed");
        substituted = substituted || usedSubstitute;
        result += piece;
    }
    if (lossless)
        *lossless = !substituted && units.size() == static_cast<std::size_t>(text.size());
    return result;
}

QString Cp1251Codec::decode(std::string_view bytes)
{
    QString result(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        const int length = static_cast<int>(std::min<std::size_t>(kPiece, bytes.size() - at));
        auto *wide = reinterpret_cast<wchar_t *>(result.data() + at);
        if (::MultiByteToWideChar(kCodePage, 0, bytes.data() + at, length, wide, length) != length)
            throw Error("The windows-1251 text codec failed");
    }
    return result;
}

} // namespace kalvix
