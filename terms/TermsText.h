#pragma once

// What the answers of several questions say alike: a list of dates, and the days a date
// was moved over with their kinds.

#include "DayKind.h"
#include "TermsCalendar.h"

#include <string>
#include <vector>

namespace kalvix::terms {

// "праздник", "перенесенный выходной", "нерабочий день по указу", "выходной", ... (Windows-1251).
std::string DayKindText(DayKind kind);

// "09.05.2026, 01.05.2026", or "" for none.
std::string DateListText(const std::vector<CivilDate> &dates);

// The days from first to last, each with its weekday and kind:
// "09.05.2026 (суббота) — праздник, 10.05.2026 (воскресенье) — выходной".
std::string DaysWithKindsText(
    TermsCalendar &calendar, const CivilDate &first, const CivilDate &last);

} // namespace kalvix::terms
