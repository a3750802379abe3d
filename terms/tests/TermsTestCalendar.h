#pragma once

// The tests' work calendar: the built-in production calendar, each day's kind decided here
// on its own from the built-in marks (not by the code under test). A marked holiday that is
// on the list of art. 112 is a holiday proper, any other marked holiday is a day off moved
// there by a transfer. A year the built-in data do not hold is unknown: it has the holidays
// proper on a plain five-day week.

#include "DayKind.h"
#include "TermsAnswer.h"

#include <cstdint>
#include <set>
#include <string>

namespace kalvix::terms::testing {

class BuiltInDayKinds : public DayKindSource
{
public:
    DayKind KindOf(const CivilDate &date) const override;
    bool IsCalendarKnown(std::uint16_t year) const override;

    // Takes a built-in year for unknown, as a year without a year file would be.
    void Forget(std::uint16_t year) { m_forgotten.insert(year); }

private:
    std::set<std::uint16_t> m_forgotten;
};

const BuiltInDayKinds &BuiltInCalendar();

// "18.05.2026" as a date.
CivilDate D(const char *text);

// A text in UTF-8 from the Windows-1251 of the answers, for readable failures and rows.
std::string Utf8(const std::string &cp1251);
std::string Cp1251(const std::string &utf8);

// An answer as the tests read it, in UTF-8: the result of a label as its line reads after the
// label ("-" for none), the notes under a result, and the whole answer a line each.
std::string value(const TermAnswer &answer, const char *label);
std::string notes(const TermAnswer &answer, const char *label);
std::string allText(const TermAnswer &answer);

} // namespace kalvix::terms::testing
