#include "LabourCodeTerms.h"

#include "Cp1251.h"
#include "TermsText.h"

namespace kalvix::terms {

namespace {

std::string w(std::string_view text)
{
    return std::string(text);
}

std::string unitText(TermUnit unit)
{
    switch (unit) {
    case TermUnit::CalendarDays:
        return w(u8"кал. дн."_w1251);
    case TermUnit::WorkingDays:
        return w(u8"раб. дн."_w1251);
    case TermUnit::Weeks:
        return w(u8"нед."_w1251);
    case TermUnit::Months:
        return w(u8"мес."_w1251);
    case TermUnit::Years:
        return w(u8"г."_w1251);
    }
    return {};
}

// How the term was counted: where it begins and how its unit ends it.
std::string countStep(const CivilDate &event, std::int32_t count, TermUnit unit, TermStart start)
{
    const CivilDate first = start == TermStart::OnEventDay ? event : NextDay(event);
    std::string step = w(u8"Срок "_w1251) + std::to_string(count) + " " + unitText(unit)
        + (start == TermStart::OnEventDay
                ? w(u8" начинается в день события: день 1 — "_w1251)
                : w(u8" начинается со следующего дня после события: день 1 — "_w1251))
        + DateWithWeekDay(first) + "; ";
    switch (unit) {
    case TermUnit::CalendarDays:
        step += w(u8"нерабочие дни входят в срок."_w1251);
        break;
    case TermUnit::WorkingDays:
        step += w(u8"считаются только рабочие дни пятидневной недели."_w1251);
        break;
    case TermUnit::Weeks:
    case TermUnit::Months:
    case TermUnit::Years: {
        const std::string last = unit == TermUnit::Weeks
            ? w(u8"последней недели"_w1251)
            : (unit == TermUnit::Months ? w(u8"последнего месяца"_w1251)
                                        : w(u8"последнего года"_w1251));
        step += start == TermStart::NextDay
            ? w(u8"срок истекает в соответствующее число "_w1251) + last
                + (unit == TermUnit::Weeks
                        ? std::string()
                        : w(u8", а если в месяце такого числа нет — в его последний день"_w1251))
                + w(u8" (ст. 14 ч. 3)."_w1251)
            : w(u8"начатый в день события, срок истекает накануне соответствующего числа "_w1251)
                + last
                + (unit == TermUnit::Weeks
                        ? std::string()
                        : w(u8" (а если такого числа нет — в последний день месяца)"_w1251))
                + ".";
        break;
    }
    }
    return step;
}

// The move of part 4 in a step, and the other reading of the decree days.
void describeMove(TermAnswer &answer, TermsCalendar &calendar, const TermEnd &end)
{
    if (end.Moved == end.Last) {
        answer.AddStep(w(u8"Последний день срока — рабочий, переноса нет."_w1251));
        // Only a count of working days can differ here: over the decree days.
        if (end.MovedOverDaysOff != end.Moved)
            answer.AddStep(w(u8"Нерабочие дни по указу в счет рабочих дней не входят. Другое "
                             u8"прочтение: они рабочие дни пятидневной недели — "_w1251)
                + DateWithWeekDay(end.MovedOverDaysOff)
                + w(u8"; практика здесь разошлась, надежнее более поздняя дата."_w1251));
        return;
    }
    answer.AddStep(w(u8"Последний день срока нерабочий ("_w1251)
        + DaysWithKindsText(calendar, end.Last, PreviousDay(end.Moved))
        + w(u8"): срок оканчивается в ближайший следующий за ним рабочий день, "_w1251)
        + DateWithWeekDay(end.Moved) + w(u8" (ст. 14 ч. 4)."_w1251));
    if (end.MovedOverDaysOff != end.Moved)
        answer.AddStep(w(u8"Другое прочтение: нерабочие дни по указу не выходные и срок не "
                         u8"переносят — "_w1251)
            + DateWithWeekDay(end.MovedOverDaysOff)
            + w(u8"; практика здесь разошлась, надежнее перенесенная дата."_w1251));
}

TermResult &addDate(
    TermAnswer &answer, TermsCalendar &calendar, std::string_view label, const CivilDate &date)
{
    TermResult &result = answer.AddDate(label, date);
    result.Notes = UnknownCalendarNotes(calendar.TakeUnknownYears());
    return result;
}

// At least as many years as the term runs through (working days: at least 200 a year).
std::int32_t yearsSpanned(std::int32_t count, TermUnit unit)
{
    switch (unit) {
    case TermUnit::CalendarDays:
        return count / 365 + 1;
    case TermUnit::WorkingDays:
        return count / 200 + 1;
    case TermUnit::Weeks:
        return count / 52 + 1;
    case TermUnit::Months:
        return count / 12 + 1;
    case TermUnit::Years:
        return count;
    }
    return count;
}

// The n-th work day after date; with decreeDaysWork, a decree non-working weekday counts
// as a working day, as the other reading of the decrees has it.
CivilDate workDaysAfter(
    TermsCalendar &calendar, const CivilDate &date, std::int32_t n, bool decreeDaysWork = false)
{
    CivilDate day = date;
    // Bounded like every walk here, for a calendar marked with holidays through and through.
    for (std::int32_t counted = 0, walked = 0; counted < n && walked < 3660 + 2 * n; ++walked) {
        day = NextDay(day);
        const bool works = decreeDaysWork ? calendar.FiveDayWorkingDayOnOrAfter(day) == day
                                          : calendar.IsWorkDay(day);
        if (works)
            ++counted;
    }
    return day;
}

} // namespace

TermEnd Art14Term(TermsCalendar &calendar, const CivilDate &event, std::int32_t count,
    TermUnit unit, TermStart start)
{
    const bool onEvent = start == TermStart::OnEventDay;
    TermEnd end;
    switch (unit) {
    case TermUnit::CalendarDays:
        end.Last = AddDays(event, count - (onEvent ? 1 : 0));
        break;
    case TermUnit::WorkingDays:
        end.Last = workDaysAfter(calendar, onEvent ? PreviousDay(event) : event, count);
        end.Moved = end.Last;
        end.MovedOverDaysOff
            = workDaysAfter(calendar, onEvent ? PreviousDay(event) : event, count, true);
        return end;
    case TermUnit::Weeks:
        end.Last = AddDays(event, 7 * count - (onEvent ? 1 : 0));
        break;
    case TermUnit::Months:
    case TermUnit::Years: {
        const std::int32_t months = unit == TermUnit::Years ? 12 * count : count;
        end.Last = onEvent ? PreviousDay(DayAfterMonths(event, months))
                           : AddMonthsClamped(event, months);
        break;
    }
    }
    end.Moved = calendar.WorkDayOnOrAfter(end.Last);
    end.MovedOverDaysOff = calendar.FiveDayWorkingDayOnOrAfter(end.Last);
    return end;
}

TermAnswer AnswerTerm(const TermInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 14 ТК РФ"_w1251);
    if (!input.Event)
        answer.Missing.push_back(w(u8"день события"_w1251));
    if (input.Count < 1)
        answer.Missing.push_back(w(u8"длительность срока"_w1251));
    if (!answer.Missing.empty())
        return answer;
    // The longest term the form takes (9999 years) from the latest date it reads (9999)
    // stays within the years the date library steps through; beyond 9999 no date is
    // written, so such a term has no answer.
    if (input.Event->Year + yearsSpanned(input.Count, input.Unit) > 9999) {
        answer.Missing.push_back(w(u8"срок, оканчивающийся не позднее 9999 года"_w1251));
        return answer;
    }
    TermsCalendar calendar(source);
    const TermEnd end = Art14Term(calendar, *input.Event, input.Count, input.Unit, input.Start);
    // The last day of a term of calendar units needs no calendar; the move does.
    if (input.Unit == TermUnit::WorkingDays)
        addDate(answer, calendar, u8"Последний день срока"_w1251, end.Last);
    else
        answer.AddDate(u8"Последний день срока"_w1251, end.Last);
    addDate(answer, calendar, u8"С учетом переноса (ч. 4)"_w1251, end.Moved);
    answer.AddStep(countStep(*input.Event, input.Count, input.Unit, input.Start));
    describeMove(answer, calendar, end);
    return answer;
}

TermAnswer AnswerResignation(const ResignationInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 14, 71, 80, 84.1, 280 ТК РФ"_w1251);
    if (!input.Receipt) {
        answer.Missing.push_back(w(u8"день получения заявления работодателем"_w1251));
        return answer;
    }
    TermsCalendar calendar(source);
    std::int32_t count = 2;
    TermUnit unit = TermUnit::Weeks;
    std::string rule = w(u8"Предупреждение за две недели (ст. 80)"_w1251);
    if (input.Notice == ResignationNotice::ThreeDaysOnProbation) {
        count = 3;
        unit = TermUnit::CalendarDays;
        rule = w(u8"На испытании — за три дня (ст. 71 ч. 4)"_w1251);
    } else if (input.Notice == ResignationNotice::OneMonthHead) {
        count = 1;
        unit = TermUnit::Months;
        rule = w(u8"Руководитель организации — за один месяц (ст. 280)"_w1251);
    }
    const TermEnd end = Art14Term(calendar, *input.Receipt, count, unit, TermStart::NextDay);
    addDate(answer, calendar, u8"День увольнения"_w1251, end.Moved);
    answer.AddDate(u8"Срок истекает"_w1251, end.Last);
    answer.AddStep(rule + w(u8", со дня после получения заявления работодателем."_w1251));
    answer.AddStep(countStep(*input.Receipt, count, unit, TermStart::NextDay));
    describeMove(answer, calendar, end);
    if (end.Moved != end.Last)
        answer.AddStep(w(u8"Если работник в этот нерабочий день работает по графику, уволить можно "
                         u8"и в день истечения срока."_w1251));
    answer.AddStep(
        w(u8"В день увольнения — расчет, трудовая книжка или сведения о трудовой "
          u8"деятельности (ст. 84.1, 140). По соглашению сторон уволить можно и раньше."_w1251));
    return answer;
}

TermAnswer AnswerProbation(const ProbationInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 14, 70, 71 ТК РФ"_w1251);
    if (!input.FirstDay)
        answer.Missing.push_back(w(u8"первый день работы"_w1251));
    if ((input.Months > 0) == (input.Weeks > 0))
        answer.Missing.push_back(w(u8"срок испытания: месяцы или недели"_w1251));
    if (input.Months > 6 || input.Weeks > 2 || input.AbsenceDays < 0)
        answer.Missing.push_back(w(u8"срок испытания: до 6 месяцев или до 2 недель"_w1251));
    if (!answer.Missing.empty())
        return answer;
    TermsCalendar calendar(source);
    const CivilDate first = *input.FirstDay;
    const TermEnd plain = input.Months > 0
        ? Art14Term(calendar, first, input.Months, TermUnit::Months, TermStart::OnEventDay)
        : Art14Term(calendar, first, input.Weeks, TermUnit::Weeks, TermStart::OnEventDay);
    const CivilDate last = AddDays(plain.Last, input.AbsenceDays);
    calendar.TakeUnknownYears();
    answer.AddDate(u8"Последний день испытания"_w1251, last);
    const CivilDate moved = calendar.WorkDayOnOrAfter(last);
    addDate(answer, calendar, u8"Если это нерабочий день"_w1251, moved);
    const CivilDate warn = calendar.WorkDayOnOrBefore(AddDays(last, -3));
    addDate(answer, calendar, u8"Предупредить не позднее"_w1251, warn);

    answer.AddStep(w(u8"Испытание начинается в первый день работы и истекает накануне "
                     u8"соответствующего числа: "_w1251)
        + DateWithWeekDay(plain.Last) + ".");
    if (input.AbsenceDays > 0)
        answer.AddStep(
            w(u8"Дни болезни, отпуска и другого отсутствия в срок не входят (ст. 70 ч. 7) "
              u8"и продлевают его на "_w1251)
            + DaysText(input.AbsenceDays) + ".");
    if (moved != last)
        answer.AddStep(w(u8"Последний день нерабочий: переносится ли он по ст. 14 ч. 4, практика "
                         u8"расходится; надежнее считать испытание истекшим "_w1251)
            + DateWithWeekDay(last) + w(u8", другое прочтение — "_w1251) + DateWithWeekDay(moved)
            + ".");
    answer.AddStep(w(u8"О неудовлетворительном результате предупредить письменно не позднее чем за "
                     u8"три дня (ст. 71 ч. 1): "_w1251)
        + DateWithWeekDay(AddDays(last, -3))
        + (warn != AddDays(last, -3) ? w(u8", нерабочий день — на рабочий день раньше"_w1251)
                                     : std::string())
        + ".");
    return answer;
}

TermAnswer AnswerReduction(const ReductionInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 14, 180 ТК РФ"_w1251);
    if (!input.Notice) {
        answer.Missing.push_back(w(u8"день предупреждения под подпись"_w1251));
        return answer;
    }
    TermsCalendar calendar(source);
    const TermEnd end = Art14Term(calendar, *input.Notice, 2, TermUnit::Months, TermStart::NextDay);
    calendar.TakeUnknownYears();
    answer.AddDate(u8"Два месяца истекают"_w1251, end.Last);
    const CivilDate earliest = calendar.WorkDayOnOrAfter(NextDay(end.Last));
    addDate(answer, calendar, u8"Уволить не ранее"_w1251, earliest);
    answer.AddStep(countStep(*input.Notice, 2, TermUnit::Months, TermStart::NextDay));
    answer.AddStep(
        w(u8"Уволить — не ранее чем через два месяца (ст. 180 ч. 2): надежно на следующий "
          u8"день после дня истечения, так решают суды; другое прочтение — в сам день "
          u8"истечения, "_w1251)
        + DateWithWeekDay(end.Last) + ".");
    if (earliest != NextDay(end.Last))
        answer.AddStep(w(u8"Следующий день нерабочий ("_w1251)
            + DaysWithKindsText(calendar, NextDay(end.Last), PreviousDay(earliest))
            + w(u8"): увольнение — в ближайший рабочий день."_w1251));
    answer.AddStep(w(u8"С письменного согласия работника уволить можно и раньше, с компенсацией "
                     u8"за оставшееся время (ст. 180 ч. 3)."_w1251));
    return answer;
}

TermAnswer AnswerDiscipline(const DisciplineInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 14, 193 ТК РФ"_w1251);
    TermsCalendar calendar(source);
    std::optional<CivilDate> byMonth;
    std::optional<CivilDate> bySixMonths;
    if (input.Discovery) {
        // Safe: the day of discovery is day 1; the usual reading begins the next day.
        const TermEnd safe
            = Art14Term(calendar, *input.Discovery, 1, TermUnit::Months, TermStart::OnEventDay);
        const TermEnd usual
            = Art14Term(calendar, *input.Discovery, 1, TermUnit::Months, TermStart::NextDay);
        const CivilDate safeLast = AddDays(safe.Last, input.AbsenceDays);
        const CivilDate usualLast = AddDays(usual.Last, input.AbsenceDays);
        calendar.TakeUnknownYears();
        byMonth = calendar.WorkDayOnOrAfter(safeLast);
        addDate(answer, calendar, u8"Применить не позднее"_w1251, *byMonth);
        const CivilDate usualMoved = calendar.WorkDayOnOrAfter(usualLast);
        std::string step = w(u8"Месяц со дня обнаружения (ст. 193 ч. 3), надежно — считая день "
                             u8"обнаружения первым: "_w1251)
            + DateWithWeekDay(safe.Last);
        if (input.AbsenceDays > 0)
            step += w(u8", и еще "_w1251) + DaysText(input.AbsenceDays)
                + w(u8" болезни и отпуска работника: "_w1251) + DateWithWeekDay(safeLast);
        if (*byMonth != safeLast)
            step += w(u8"; нерабочий день — перенос на "_w1251) + DateWithWeekDay(*byMonth)
                + w(u8" (ст. 14 ч. 4)"_w1251);
        answer.AddStep(step + ".");
        answer.AddStep(w(u8"Обычное прочтение — месяц со следующего дня: "_w1251)
            + DateWithWeekDay(usualLast)
            + (usualMoved != usualLast
                    ? w(u8", с переносом по ст. 14 ч. 4 — "_w1251) + DateWithWeekDay(usualMoved)
                    : std::string())
            + ".");
    } else {
        answer.Missing.push_back(w(u8"день обнаружения проступка"_w1251));
    }
    if (input.Offence) {
        const TermEnd six
            = Art14Term(calendar, *input.Offence, 6, TermUnit::Months, TermStart::OnEventDay);
        calendar.TakeUnknownYears();
        bySixMonths = calendar.WorkDayOnOrAfter(six.Last);
        addDate(
            answer, calendar, u8"Не позднее шести месяцев со дня проступка"_w1251, *bySixMonths);
        answer.AddStep(
            w(u8"Шесть месяцев со дня проступка (ст. 193 ч. 4), считая его первым: "_w1251)
            + DateWithWeekDay(six.Last)
            + (*bySixMonths != six.Last ? w(u8", перенос на "_w1251) + DateWithWeekDay(*bySixMonths)
                                        : std::string())
            + w(u8"; болезнь и отпуск этот срок не продлевают."_w1251));
    } else {
        answer.Missing.push_back(w(u8"день проступка"_w1251));
    }
    if (byMonth && bySixMonths && *bySixMonths < *byMonth)
        answer.AddStep(w(u8"Действует более ранний из двух сроков: "_w1251)
            + DateWithWeekDay(*bySixMonths) + ".");
    if (input.ExplanationRequested) {
        calendar.TakeUnknownYears();
        const CivilDate wait = workDaysAfter(calendar, *input.ExplanationRequested, 2);
        addDate(answer, calendar, u8"Объяснение ждать по"_w1251, wait);
        const CivilDate act = calendar.NextWorkDayAfter(wait);
        addDate(answer, calendar, u8"Акт можно составить"_w1251, act);
        answer.AddStep(w(u8"Объяснение — в течение двух рабочих дней после затребования (ст. 193 "
                         u8"ч. 1), день затребования не считается; не дано — составить акт в "
                         u8"следующий рабочий день."_w1251));
    }
    if (input.Order) {
        calendar.TakeUnknownYears();
        addDate(answer, calendar, u8"Объявить приказ по"_w1251,
            workDaysAfter(calendar, *input.Order, 3));
        answer.AddStep(
            w(u8"Приказ объявить под подпись в течение трех рабочих дней со дня издания, "
              u8"день издания не считается, время отсутствия работника тоже (ст. 193 "
              u8"ч. 6)."_w1251));
    }
    return answer;
}

} // namespace kalvix::terms
