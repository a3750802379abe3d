#pragma once

// The one place where the Windows-1251 texts of the core meet Qt's QString.

#include <QString>

#include <string>

namespace kalvix {

QString FromCp1251(const std::string &bytes);
// Characters that Windows-1251 cannot carry become '?': callers convert only texts they read.
std::string ToCp1251(const QString &text);

} // namespace kalvix
