#include "Cp1251Codec.h"

#include "Error.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Linux: Qt's own windows-1251 codec, which Debian's Qt has through ICU.

namespace kalvix {

struct Cp1251Codec::Converter
{
    QStringEncoder encoder { "windows-1251" };
    QStringDecoder decoder { "windows-1251" };
};

Cp1251Codec::Cp1251Codec()
    : m_converter(std::make_unique<Converter>())
{
    if (!m_converter->encoder.isValid() || !m_converter->decoder.isValid())
        throw Error("The windows-1251 text codec is not available");
}

Cp1251Codec::~Cp1251Codec() = default;

std::string Cp1251Codec::encode(QStringView text, bool *lossless)
{
    m_converter->encoder.resetState();
    const QByteArray bytes = m_converter->encoder.encode(text);
    std::string result(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The error flag of Qt's ICU converter outlives resetState(), and a best-fit mapping
    // raises none: only the way back tells whether every character came through.
    if (lossless)
        *lossless = bytes.size() == text.size() && decode(result) == text;
    return result;
}

QString Cp1251Codec::decode(std::string_view bytes)
{
    m_converter->decoder.resetState();
    return m_converter->decoder.decode(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace kalvix
