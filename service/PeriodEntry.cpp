#include "PeriodEntry.h"

#include "Cp1251.h"
#include "ProtocolLines.h"
#include "__Date.h"
#include "__Str.h"

namespace kalvix {

namespace {

// The quotes belong to the pieces, so that the date text stands between them.
constexpr std::string_view kInvalidDatePrefix = u8"Бестолочь! Это=\""_w1251;
constexpr std::string_view kInvalidDateSuffix = u8"\" НЕ корректная Дата !"_w1251;
constexpr std::string_view kDatesReversed
    = u8"Бестолочь! Вероятно перепутаны Начальная и Конечная Даты !!!"_w1251;

PeriodEntry refused(
    std::int32_t periodCount, EntryOutcome outcome, EntryFocus focus, const std::string &badText)
{
    PeriodEntry entry;
    entry.outcome = outcome;
    entry.focus = focus;
    entry.periodCount = periodCount;
    if (outcome == EntryOutcome::DatesReversed) {
        entry.message = kDatesReversed;
    } else {
        entry.badDateText = badText;
        entry.message = InvalidDateMessage(badText);
    }
    return entry;
}

} // namespace

std::string InvalidDateMessage(std::string_view trimmedText)
{
    std::string message(kInvalidDatePrefix);
    message += trimmedText;
    message += kInvalidDateSuffix;
    return message;
}

std::string_view InvalidDatePrefix()
{
    return kInvalidDatePrefix;
}

std::string_view InvalidDateSuffix()
{
    return kInvalidDateSuffix;
}

std::string_view DatesReversedMessage()
{
    return kDatesReversed;
}

PeriodEntry EnterPeriod(const std::string &editDate1, const std::string &editDate2,
    int radioGroup3Index, bool checkBox2Checked, std::int32_t periodCount)
{
    std::string start = editDate1;
    TrimSpaces(start);
    if (!IsDateText(start))
        return refused(periodCount, EntryOutcome::BadStartDate, EntryFocus::EditDate1, start);
    std::string end = editDate2;
    TrimSpaces(end);
    if (!IsDateText(end))
        return refused(periodCount, EntryOutcome::BadEndDate, EntryFocus::EditDate2, end);

    // IsDateText reads more texts as dates than SplitDateText splits (a tail behind the
    // year, a signed day); such a text is refused as not a date rather than entered as
    // 00.00.0000.
    std::uint16_t y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    if (!SplitDateText(start, y1, m1, d1))
        return refused(periodCount, EntryOutcome::BadStartDate, EntryFocus::EditDate1, start);
    if (!SplitDateText(end, y2, m2, d2))
        return refused(periodCount, EntryOutcome::BadEndDate, EntryFocus::EditDate2, end);
    // Equal dates are one day of service.
    if (DateOrderKey(y2, m2, d2) < DateOrderKey(y1, m1, d1))
        return refused(periodCount, EntryOutcome::DatesReversed, EntryFocus::EditDate1, {});

    std::string coefficient = radioGroup3Index > 0 ? "-1." : "+1.";
    coefficient += checkBox2Checked ? '5' : '0';
    PadText(coefficient, ' ', 6, false);

    std::string startText;
    std::string endText;
    DateToText(y1, m1, d1, startText); // a two-digit year is written with four digits here
    DateToText(y2, m2, d2, endText);

    PeriodEntry entry;
    // Wraps like the 32-bit counter it stands for, instead of overflowing.
    entry.periodCount = static_cast<std::int32_t>(std::int64_t { periodCount } + 1);
    entry.line = EnteredPeriodLine(entry.periodCount, startText, endText, coefficient);

    // The next period usually starts the day after this one ends. It is offered with its
    // four year digits: a two-digit year would be read back through the window and could
    // land in another century.
    std::uint16_t ny = 0, nm = 0, nd = 0;
    if (!AddDays(y2, m2, d2, 1, ny, nm, nd) || !DateToText(ny, nm, nd, entry.editDate1))
        entry.editDate1 = endText;
    entry.editDate2.clear();
    entry.focus = EntryFocus::EditDate1;
    return entry;
}

} // namespace kalvix
