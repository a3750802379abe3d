#include "CalendarCodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kalvix::calendar_detail {

QString QStringFromCp1251(std::string_view text)
{
    QStringDecoder decoder("windows-1251");
    return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string Cp1251FromQString(const QString &text)
{
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Default);
    const QByteArray bytes = encoder(text);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace kalvix::calendar_detail
