#pragma once

// Entering one period into the protocol: what the "Ввод" button decides, as a function of
// the page's inputs, so that the window only shows the message or applies the texts.

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvix {

enum class EntryFocus { EditDate1, EditDate2 };

enum class EntryOutcome {
    Entered,
    BadStartDate, // EditDate1's text is not a date
    BadEndDate, // EditDate2's text is not a date
    DatesReversed, // the end date lies before the start date
};

struct PeriodEntry
{
    EntryOutcome outcome = EntryOutcome::Entered;
    // For a bad date: the text as typed without its leading and trailing blanks, which the
    // message quotes. Empty otherwise.
    std::string badDateText;
    std::string message; // the error box's text; empty when entered
    EntryFocus focus = EntryFocus::EditDate1; // where the focus goes afterwards
    std::int32_t periodCount = 0; // FPeriodCount afterwards: one more when entered
    std::string line; // the period line to append (as entered)
    std::string editDate1; // when entered: the next period's start, dd.mm.yyyy
    std::string editDate2; // when entered: empty
};

// "Бестолочь! Это="<text>" НЕ корректная Дата !"
std::string InvalidDateMessage(std::string_view trimmedText);
std::string_view InvalidDatePrefix();
std::string_view InvalidDateSuffix();
std::string_view DatesReversedMessage();

// radioGroup3Index: 0 "Прибавить", above 0 "Вычесть" (-1, none selected, adds).
// On any failure nothing changes: periodCount comes back as given and the edits keep
// their texts, so the caller only shows the message and moves the focus.
PeriodEntry EnterPeriod(const std::string &editDate1, const std::string &editDate2,
    int radioGroup3Index, bool checkBox2Checked, std::int32_t periodCount);

} // namespace kalvix
