#include "Cp1251Codec.h"

#include "Error.h"

namespace kalvix {

Cp1251Codec::Cp1251Codec()
    : m_encoder("windows-1251")
    , m_decoder("windows-1251")
{
    if (!m_encoder.isValid() || !m_decoder.isValid())
        throw Error("The windows-1251 text codec is not available");
}

std::string Cp1251Codec::encode(QStringView text, bool *lossless)
{
    m_encoder.resetState();
    const QByteArray bytes = m_encoder.encode(text);
    std::string result(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The error flag of Qt's ICU converter outlives resetState(), and a best-fit mapping
    // raises none: only the way back tells whether every character came through.
    if (lossless)
        *lossless = bytes.size() == text.size() && decode(result) == text;
    return result;
}

QString Cp1251Codec::decode(std::string_view bytes)
{
    m_decoder.resetState();
    return m_decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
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
