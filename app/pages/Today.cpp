#include "Today.h"

#include <optional>

namespace kalvix {

namespace {

std::optional<QDate> g_todayForTesting;

} // namespace

QDate ProgramToday()
{
    return g_todayForTesting.value_or(QDate::currentDate());
}

void SetProgramTodayForTesting(const QDate &date)
{
    g_todayForTesting = date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

} // namespace kalvix
