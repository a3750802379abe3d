#pragma once

// The program's short date format, dd.MM.yyyy whatever the system locale: the Russian
// short format, and the one the calculation reads back. One function writes it, one reads.

#include <QDate>
#include <QString>

namespace kalvix {

QString ShortDateText(const QDate &date);
// Reads dd.mm.yyyy or dd.mm.yy with the calculation's two-digit-year window; an invalid
// QDate when the text is no such date.
QDate ShortDateFromText(const QString &text);

} // namespace kalvix
