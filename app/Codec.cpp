/*
 * Converts text between Windows-1251 bytes and QString, with a new decoder or encoder in each call
 * so that no state passes between texts.
 */
#include "Codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kalvix {

QString FromCp1251(const std::string &bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string ToCp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace kalvix
