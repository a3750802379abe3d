#pragma once

// What the plain and the holiday-aware calculation share (and the calendar page's
// transfers): reading a date field, writing a result date, and the messages.

#include "Cp1251Codec.h"
#include "__Date.h"

#include <QLineEdit>
#include <QString>

#include <cstdint>

namespace kalvix {

// A date as the calculation works on it.
struct CalcDate
{
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;

    // Orders dates as year * 10000 + month * 100 + day.
    int key() const { return year * 10000 + month * 100 + day; }
};

// The field's text read with SplitDateText (dd.mm.yy or dd.mm.yyyy).
inline bool ReadDateField(const QLineEdit *edit, CalcDate &date)
{
    return SplitDateText(Cp1251FromQString(edit->text()), date.year, date.month, date.day);
}

// DateToText of a result date; ok is false when it has no text form.
inline QString ResultDateText(const CalcDate &date, bool &ok)
{
    std::string text;
    ok = DateToText(date.year, date.month, date.day, text);
    return QStringFromCp1251(text);
}

// "Бестолочь. "Дата1"=<text> НЕ корректна !" — the field's text quoted as it stands.
inline QString WrongDateMessage(int field, const QString &text)
{
    return QStringLiteral("Бестолочь. \"Дата%1\"=").arg(field) + text
        + QStringLiteral(" НЕ корректна !");
}

// Named for the calculation: the period entry of "Стаж" has a kalvix::DatesReversedMessage()
// of its own, with another text and type, and to the linker one name is one function: a
// call the compiler did not inline reached the other one.
inline QString CalcDatesReversedMessage()
{
    return QStringLiteral("Бестолочь. \"Дата2\" меньше, чем \"Дата1\"  !!!");
}

inline QString StrangeErrorMessage(int number)
{
    return QStringLiteral("Странная ошибка-%1 (видимо программист попался бестолковый)")
        .arg(number);
}

} // namespace kalvix
