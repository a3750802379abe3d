#pragma once

// The one conversion between the Windows-1251 texts of the core and Qt's QString, used at
// the edge of the user interface only (Qt's own codec, through ICU).

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>

#include <string>
#include <string_view>

namespace kalvix {

// What the codec writes for a character Windows-1251 cannot carry.
inline constexpr char kCp1251Substitute = '\x1a';

// One encoder and decoder for many texts. Each text is converted on its own, with the
// state reset, so that a broken surrogate at one text's end cannot spill into the next.
// Throws kalvix::Error when Qt offers no windows-1251 codec.
class Cp1251Codec
{
public:
    Cp1251Codec();

    // lossless: every character became exactly one byte of its own, and decodes back.
    std::string encode(QStringView text, bool *lossless = nullptr);
    QString decode(std::string_view bytes);

private:
    QStringEncoder m_encoder;
    QStringDecoder m_decoder;
};

QString QStringFromCp1251(std::string_view bytes);
// Characters Windows-1251 cannot carry become kCp1251Substitute: convert only texts the
// program reads, never texts it writes back unchanged.
std::string Cp1251FromQString(QStringView text);

} // namespace kalvix
