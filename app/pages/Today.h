#pragma once

// Today, as the program sees it: the system's date, unless a run or a test fixed another
// (a fixed day keeps the author's greeting and a midnight out of what a test sees).

#include <QDate>

namespace kalvix {

QDate ProgramToday();
// An invalid date gives the system's date back.
void SetProgramTodayForTesting(const QDate &date);

} // namespace kalvix
