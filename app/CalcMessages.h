#pragma once

// The messages of the calculation, shared by the plain and the holiday-aware calculation
// and by the calendar page's transfers.

#include <QString>

namespace kalvix {

// "Бестолочь. "Дата1"=<text> НЕ корректна !" — the field's text quoted as it stands.
inline QString WrongDateMessage(int field, const QString &text)
{
    return QStringLiteral("Бестолочь. \"Дата%1\"=").arg(field) + text
        + QStringLiteral(" НЕ корректна !");
}

inline QString DatesReversedMessage()
{
    return QStringLiteral("Бестолочь. \"Дата2\" меньше, чем \"Дата1\"  !!!");
}

inline QString StrangeErrorMessage(int number)
{
    return QStringLiteral("Странная ошибка-%1 (видимо программист попался бестолковый)")
        .arg(number);
}

} // namespace kalvix
