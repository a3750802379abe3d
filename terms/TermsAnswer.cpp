#include "TermsAnswer.h"

#include "Cp1251.h"
#include "TermsCalendar.h"

#include <cstdlib>

namespace kalvix::terms {

const TermResult *TermAnswer::Find(std::string_view label) const
{
    for (auto it = Results.rbegin(); it != Results.rend(); ++it) {
        if (it->Label == label)
            return &*it;
    }
    return nullptr;
}

TermResult &TermAnswer::AddDate(std::string_view label, const CivilDate &date)
{
    Results.push_back({ std::string(label), date, {}, {} });
    return Results.back();
}

TermResult &TermAnswer::AddValue(std::string_view label, std::string value)
{
    Results.push_back({ std::string(label), std::nullopt, std::move(value), {} });
    return Results.back();
}

std::vector<std::string> UnknownCalendarNotes(const std::set<std::uint16_t> &years)
{
    std::vector<std::string> notes;
    for (const std::uint16_t year : years)
        notes.push_back(std::string(u8"Календарь "_w1251) + std::to_string(year)
            + std::string(u8" года не утвержден: дата может сдвинуться"_w1251));
    return notes;
}

std::string ResultLine(const TermResult &result)
{
    std::string line = result.Label + ": ";
    if (result.Date) {
        line += DateWithWeekDay(*result.Date);
        if (!result.Value.empty())
            line += " " + result.Value;
    } else {
        line += result.Value;
    }
    return line;
}

std::vector<std::string> AnswerLines(const TermAnswer &answer)
{
    std::vector<std::string> lines;
    for (const TermResult &result : answer.Results) {
        lines.push_back(ResultLine(result));
        lines.insert(lines.end(), result.Notes.begin(), result.Notes.end());
    }
    if (!answer.Missing.empty()) {
        std::string line(u8"Не заполнено: "_w1251);
        for (std::size_t i = 0; i < answer.Missing.size(); ++i)
            line += (i ? "; " : "") + answer.Missing[i];
        lines.push_back(line);
    }
    if (!answer.Steps.empty()) {
        lines.emplace_back();
        lines.insert(lines.end(), answer.Steps.begin(), answer.Steps.end());
    }
    if (!answer.Basis.empty()) {
        lines.emplace_back();
        lines.push_back(std::string(u8"Основание: "_w1251) + answer.Basis);
    }
    return lines;
}

std::string DaysText(std::int64_t count)
{
    const std::int64_t n = std::llabs(count);
    std::string_view word = u8"дней"_w1251;
    if (n % 10 == 1 && n % 100 != 11)
        word = u8"день"_w1251;
    else if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        word = u8"дня"_w1251;
    return std::to_string(count) + " " + std::string(word);
}

std::string HundredthsText(std::int64_t hundredths)
{
    const std::int64_t whole = std::llabs(hundredths) / 100;
    const std::int64_t part = std::llabs(hundredths) % 100; // [0, 99]
    // Appended piece by piece: GCC 12 at -O3 takes the sum of a literal and a temporary for
    // overlapping copies (-Wrestrict) on MinGW.
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(whole);
    text += part < 10 ? ",0" : ",";
    text += std::to_string(part);
    return text;
}

} // namespace kalvix::terms
