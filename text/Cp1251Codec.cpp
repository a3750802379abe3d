#include "Cp1251Codec.h"

namespace kalvix {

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
