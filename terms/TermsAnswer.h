#pragma once

// An answer of the "Сроки" page: its results, what its inputs still lack, how it was
// counted and the rule that gives it. Texts are Windows-1251.
//
// As text (AnswerLines):
//   Последний день отпуска: 18.05.2026 (понедельник)
//   Календарь 2028 года не утвержден: дата может сдвинуться     (under a result that needs it)
//   Не заполнено: ...                                            (when something is missing)
//
//   the steps, one per line
//
//   Основание: ст. 115, 120 ТК РФ

#include "DayKind.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kalvix::terms {

struct TermResult
{
    std::string Label;
    std::optional<CivilDate> Date; // a date result, written with its weekday
    std::string Value; // any other result, as written; after the date when both are given
    std::vector<std::string> Notes; // lines under the result
};

struct TermAnswer
{
    std::vector<TermResult> Results;
    std::vector<std::string> Missing; // the inputs the other results still need
    std::vector<std::string> Steps;
    std::string Basis; // the articles, without "Основание: "

    // The last result of that label, or none.
    const TermResult *Find(std::string_view label) const;

    TermResult &AddDate(std::string_view label, const CivilDate &date);
    TermResult &AddValue(std::string_view label, std::string value);
    void AddStep(std::string step) { Steps.push_back(std::move(step)); }
};

// "Календарь 2028 года не утвержден: дата может сдвинуться", one per year.
std::vector<std::string> UnknownCalendarNotes(const std::set<std::uint16_t> &years);

// "Последний день отпуска: 18.05.2026 (понедельник)"
std::string ResultLine(const TermResult &result);
std::vector<std::string> AnswerLines(const TermAnswer &answer);

// Russian agreement of a count of days: "1 день", "3 дня", "14 дней", "21 день".
std::string DaysText(std::int64_t count);
// Hundredths as "16,33" (a minus sign before a negative figure).
std::string HundredthsText(std::int64_t hundredths);

} // namespace kalvix::terms
