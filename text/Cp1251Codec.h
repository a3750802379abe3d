#pragma once

// The one conversion between the Windows-1251 texts of the core and Qt's QString, used at
// the edge of the user interface only. Each platform converts with its own converter: Qt's
// codec (through ICU) on Linux, the system's code page 1251 on Windows, where Qt has no
// windows-1251 codec of its own. Both convert every byte and every character alike.

#include <QString>
#include <QStringView>

#include <memory>
#include <string>
#include <string_view>

namespace kalvix {

// What the codec writes for a character Windows-1251 cannot carry.
inline constexpr char kCp1251Substitute = '\x1a';

// One encoder and decoder for many texts. Each text is converted on its own, with the
// state reset, so that a broken surrogate at one text's end cannot spill into the next.
// Throws kalvix::Error when the platform offers no windows-1251 converter.
class Cp1251Codec
{
public:
    Cp1251Codec();
    ~Cp1251Codec();
    Cp1251Codec(const Cp1251Codec &) = delete;
    Cp1251Codec &operator=(const Cp1251Codec &) = delete;

    // lossless: every character became exactly one byte of its own, and decodes back.
    std::string encode(QStringView text, bool *lossless = nullptr);
    QString decode(std::string_view bytes);

private:
    struct Converter; // the platform's own
    std::unique_ptr<Converter> m_converter;
};

QString QStringFromCp1251(std::string_view bytes);
// Characters Windows-1251 cannot carry become kCp1251Substitute: convert only texts the
// program reads, never texts it writes back unchanged.
std::string Cp1251FromQString(QStringView text);

} // namespace kalvix
