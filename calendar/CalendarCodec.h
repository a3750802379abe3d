#pragma once

// Windows-1251 <-> QString for the calendar's own texts (weekday names, cell texts). Kept
// inside the calendar so that the widget library does not depend on the window's code.

#include <QString>

#include <string>
#include <string_view>

namespace kalvix::calendar_detail {

QString QStringFromCp1251(std::string_view text);
// Characters Windows-1251 cannot carry come out as '?'.
std::string Cp1251FromQString(const QString &text);

} // namespace kalvix::calendar_detail
