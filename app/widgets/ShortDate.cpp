#include "ShortDate.h"

#include "Cp1251Codec.h"
#include "__Date.h"

namespace kalvix {

QString ShortDateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate ShortDateFromText(const QString &text)
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    if (!SplitDateText(Cp1251FromQString(text), year, month, day))
        return {};
    return QDate(year, month, day);
}

} // namespace kalvix
