#pragma once

// The one conversion between the Windows-1251 texts of the core and Qt's QString, used at
// the edge of the user interface only. It converts with the table of Cp1251.h on every
// platform, so Linux and Windows read and write every byte and every character alike
// (the fixture text/tests/fixtures/cp1251-linux.txt pins each of them).

#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

namespace kalvix {

// What the codec writes for a character Windows-1251 cannot carry.
inline constexpr char kCp1251Substitute = '\x1a';

// One encoder and decoder for many texts. Each text is converted on its own: a broken
// surrogate at one text's end cannot spill into the next.
//
// A character Windows-1251 lacks becomes kCp1251Substitute, never a look-alike ("ä" is not
// passed off as "a"); a surrogate pair, or a lone surrogate, is one such character. The
// default-ignorable characters Windows-1251 cannot carry (joiners, direction marks,
// variation selectors, the byte order mark) are left out rather than substituted. The one
// byte Windows-1251 leaves unassigned, 0x98, stands for U+0098 both ways.
class Cp1251Codec
{
public:
    Cp1251Codec() = default;
    Cp1251Codec(const Cp1251Codec &) = delete;
    Cp1251Codec &operator=(const Cp1251Codec &) = delete;

    // lossless: every character became exactly one byte of its own, and decodes back.
    std::string encode(QStringView text, bool *lossless = nullptr);
    QString decode(std::string_view bytes);
};

QString QStringFromCp1251(std::string_view bytes);
// Characters Windows-1251 cannot carry become kCp1251Substitute: convert only texts the
// program reads, never texts it writes back unchanged.
std::string Cp1251FromQString(QStringView text);

} // namespace kalvix
