#include "LeaveTerms.h"

#include "Cp1251.h"
#include "TermsCalendar.h"
#include "TermsText.h"

#include <algorithm>

namespace kalvix::terms {

namespace {

std::string w(std::string_view text)
{
    return std::string(text);
}

// "Отпуск 14 дней с 04.05.2026 (понедельник): ..." and what it stepped over.
void describeLeave(TermAnswer &answer, TermsCalendar &calendar, const CivilDate &start,
    std::int32_t days, const LeaveSpan &span)
{
    std::string step = w(u8"Отпуск "_w1251) + DaysText(days) + w(u8" с "_w1251)
        + DateWithWeekDay(start) + w(u8" по "_w1251) + DateWithWeekDay(span.Last) + ", ";
    if (span.HolidaysInside.empty())
        step += w(u8"праздников внутри нет."_w1251);
    else
        step += w(u8"праздники "_w1251) + DateListText(span.HolidaysInside)
            + w(u8" в число дней отпуска не входят и продлевают его (ст. 120)."_w1251);
    answer.AddStep(step);

    std::vector<CivilDate> moved;
    std::vector<CivilDate> decree;
    for (CivilDate day = start; day <= span.Last; day = NextDay(day)) {
        const DayKind kind = calendar.source().KindOf(day);
        if (kind == DayKind::TransferredDayOff)
            moved.push_back(day);
        else if (kind == DayKind::DecreeNonWorking)
            decree.push_back(day);
    }
    if (!moved.empty())
        answer.AddStep(w(u8"Перенесенные выходные "_w1251) + DateListText(moved)
            + w(u8" — не праздники, это дни отпуска."_w1251));
    if (!decree.empty())
        answer.AddStep(w(u8"Нерабочие дни по указу "_w1251) + DateListText(decree)
            + w(u8" — дни отпуска, как их считает Роструд."_w1251));
}

// The first work day after the last day, with the days between named.
TermResult &addDayBack(TermAnswer &answer, TermsCalendar &calendar, const CivilDate &last)
{
    calendar.TakeUnknownYears();
    const CivilDate back = calendar.NextWorkDayAfter(last);
    TermResult &result = answer.AddDate(u8"Выйти на работу"_w1251, back);
    result.Notes = UnknownCalendarNotes(calendar.TakeUnknownYears());
    if (DaysFrom(last, back) > 1)
        answer.AddStep(w(u8"На работу — в первый рабочий день после отпуска; до него "_w1251)
            + DaysWithKindsText(calendar, NextDay(last), PreviousDay(back)) + ".");
    return result;
}

// A day "not later than" a date, moved back to a work day: the notes of the years it
// depended on, and the move named in a step.
CivilDate deadlineBefore(TermsCalendar &calendar, const CivilDate &day, std::string &moveText)
{
    const CivilDate deadline = calendar.WorkDayOnOrBefore(day);
    if (deadline != day)
        moveText = DaysWithKindsText(calendar, NextDay(deadline), day);
    return deadline;
}

void addPayment(TermAnswer &answer, TermsCalendar &calendar, const CivilDate &start)
{
    calendar.TakeUnknownYears();
    const CivilDate threeDays = AddDays(start, -3);
    std::string moved;
    const CivilDate pay = deadlineBefore(calendar, threeDays, moved);
    answer.AddDate(u8"Оплатить не позднее"_w1251, pay).Notes
        = UnknownCalendarNotes(calendar.TakeUnknownYears());
    std::string step = w(u8"Оплата — не позднее чем за три дня до начала (ст. 136), день оплаты "
                         u8"считается: "_w1251)
        + DateWithWeekDay(threeDays);
    if (!moved.empty())
        step += w(u8"; нерабочий день ("_w1251) + moved
            + w(u8") — оплатить накануне, в предшествующий рабочий день (Роструд)"_w1251);
    answer.AddStep(step + ".");
}

void addNotice(TermAnswer &answer, TermsCalendar &calendar, const CivilDate &start)
{
    calendar.TakeUnknownYears();
    const CivilDate twoFullWeeks = AddDays(start, -15);
    std::string moved;
    const CivilDate notice = deadlineBefore(calendar, twoFullWeeks, moved);
    answer.AddDate(u8"Уведомить не позднее"_w1251, notice).Notes
        = UnknownCalendarNotes(calendar.TakeUnknownYears());
    std::string step = w(u8"Уведомление под подпись — не позднее чем за две недели (ст. 123): "
                         u8"надежно, когда между днем уведомления и началом отпуска две полные "
                         u8"недели, "_w1251)
        + DateWithWeekDay(twoFullWeeks);
    if (!moved.empty())
        step += w(u8"; нерабочий день — на рабочий день раньше"_w1251);
    step += w(u8". Мягкое прочтение — за 14 дней до начала: "_w1251)
        + DateWithWeekDay(AddDays(start, -14)) + ".";
    answer.AddStep(step);
}

void addIllness(TermAnswer &answer, TermsCalendar &calendar, const AnnualLeaveInput &input,
    const CivilDate &start, const LeaveSpan &span)
{
    if (!input.SickFrom && !input.SickTo)
        return;
    if (!input.SickFrom || !input.SickTo) {
        answer.Missing.push_back(input.SickFrom ? w(u8"последний день болезни"_w1251)
                                                : w(u8"первый день болезни"_w1251));
        return;
    }
    if (*input.SickTo < *input.SickFrom) {
        answer.Missing.push_back(w(u8"дни болезни (конец раньше начала)"_w1251));
        return;
    }
    const std::string illness = w(u8"Болезнь с "_w1251) + DateText(*input.SickFrom)
        + w(u8" по "_w1251) + DateText(*input.SickTo);
    if (input.SickCare) {
        answer.AddValue(u8"Продлить на"_w1251, w(u8"не продлевается"_w1251));
        answer.AddStep(illness
            + w(u8": больничный по уходу за членом семьи отпуск не продлевает — ст. 124 "
                u8"продлевает его только на время болезни самого работника."_w1251));
        return;
    }
    std::int32_t covered = 0;
    const CivilDate from = std::max(*input.SickFrom, start);
    const CivilDate to = std::min(*input.SickTo, span.Last);
    for (CivilDate day = from; day <= to; day = NextDay(day)) {
        if (!calendar.IsHolidayProper(day))
            ++covered;
    }
    answer.AddValue(u8"Продлить на"_w1251, DaysText(covered));
    if (covered == 0) {
        answer.AddStep(
            illness + w(u8": на дни отпуска не приходится, отпуск не продлевается."_w1251));
        return;
    }
    const LeaveSpan extension = CountLeaveDays(calendar.source(), NextDay(span.Last), covered);
    answer.AddStep(illness + w(u8": на нее пришлось "_w1251) + DaysText(covered)
        + w(u8" отпуска (праздники в них не считаются); отпуск продлевается на них (ст. 124), "
            u8"продление тоже не включает праздники"_w1251)
        + (extension.HolidaysInside.empty() ? std::string()
                                            : " (" + DateListText(extension.HolidaysInside) + ")")
        + w(u8". По соглашению с работником продление можно заменить переносом на другой срок."_w1251));
    answer.AddDate(u8"Последний день отпуска"_w1251, extension.Last);
    addDayBack(answer, calendar, extension.Last);
}

bool readLeave(TermAnswer &answer, const std::optional<CivilDate> &start, std::int32_t days)
{
    if (!start)
        answer.Missing.push_back(w(u8"первый день отпуска"_w1251));
    if (days < 1 || days > kMaxLeaveDays)
        answer.Missing.push_back(w(u8"число дней отпуска (от 1 до 365)"_w1251));
    return answer.Missing.empty();
}

} // namespace

LeaveSpan CountLeaveDays(const DayKindSource &source, const CivilDate &first, std::int32_t days)
{
    LeaveSpan span;
    std::int32_t counted = 0;
    // Hand-marked holidays are holidays proper too; a calendar marked through and through
    // must still end the walk, so it stops after ten years of nothing but holidays.
    constexpr std::size_t kMaxHolidays = 3660;
    for (CivilDate day = first;; day = NextDay(day)) {
        if (!source.IsAnnualLeaveDay(day) && span.HolidaysInside.size() < kMaxHolidays) {
            span.HolidaysInside.push_back(day);
            continue;
        }
        if (++counted >= days) {
            span.Last = day;
            return span;
        }
    }
}

TermAnswer AnswerAnnualLeave(const AnnualLeaveInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 112, 115, 120, 123, 124, 136 ТК РФ"_w1251);
    if (!readLeave(answer, input.Start, input.Days))
        return answer;
    TermsCalendar calendar(source);
    const CivilDate start = *input.Start;
    const LeaveSpan span = CountLeaveDays(source, start, input.Days);
    answer.AddDate(u8"Последний день отпуска"_w1251, span.Last);
    addDayBack(answer, calendar, span.Last);
    answer.AddValue(u8"Праздники в отпуске"_w1251,
        span.HolidaysInside.empty() ? w(u8"нет"_w1251) : DateListText(span.HolidaysInside));
    describeLeave(answer, calendar, start, input.Days, span);
    addPayment(answer, calendar, start);
    addNotice(answer, calendar, start);
    addIllness(answer, calendar, input, start, span);
    return answer;
}

TermAnswer AnswerDismissalLeave(const DismissalLeaveInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 84.1, 120, 127, 140 ТК РФ; определение Конституционного Суда РФ от "
                     u8"25.01.2007 № 131-О-О"_w1251);
    if (!readLeave(answer, input.Start, input.Days))
        return answer;
    TermsCalendar calendar(source);
    const CivilDate start = *input.Start;
    const LeaveSpan span = CountLeaveDays(source, start, input.Days);
    answer.AddDate(u8"День увольнения"_w1251, span.Last);
    const CivilDate lastWorkDay = calendar.LastWorkDayBefore(start);
    answer.AddDate(u8"Последний рабочий день"_w1251, lastWorkDay).Notes
        = UnknownCalendarNotes(calendar.TakeUnknownYears());
    answer.AddDate(u8"Отозвать заявление можно по"_w1251, PreviousDay(start));
    describeLeave(answer, calendar, start, input.Days, span);
    answer.AddStep(w(u8"День увольнения — последний день отпуска (ст. 127 ч. 2)."_w1251));
    answer.AddStep(w(u8"Расчет, трудовую книжку или сведения о трудовой деятельности выдать и "
                     u8"приказ объявить в последний рабочий день перед отпуском: "_w1251)
        + DateWithWeekDay(lastWorkDay)
        + w(u8" (ст. 84.1, 140; так читает ст. 127 Конституционный Суд)."_w1251));
    answer.AddStep(w(u8"Заявление можно отозвать до начала отпуска, по "_w1251)
        + DateWithWeekDay(PreviousDay(start))
        + w(u8", если на место работника не приглашен в порядке перевода другой (ст. 127 ч. 4)."_w1251));
    return answer;
}

TermAnswer AnswerMaternity(const MaternityInput &input, const DayKindSource &source)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 255, 256 ТК РФ"_w1251);
    if (!input.Start)
        answer.Missing.push_back(w(u8"первый день отпуска"_w1251));
    if (input.Days < 1)
        answer.Missing.push_back(w(u8"число дней отпуска"_w1251));
    if (!answer.Missing.empty())
        return answer;
    TermsCalendar calendar(source);
    const CivilDate last = AddDays(*input.Start, input.Days - 1);
    answer.AddDate(u8"Последний день отпуска"_w1251, last);
    addDayBack(answer, calendar, last);
    answer.AddStep(w(u8"Отпуск "_w1251) + DaysText(input.Days) + w(u8" с "_w1251)
        + DateWithWeekDay(*input.Start)
        + w(u8": календарные дни подряд, праздники входят в него — ст. 120 к этому отпуску не "
            u8"применяется."_w1251));
    answer.AddStep(w(u8"Обычно за ним по заявлению следует отпуск по уходу за ребенком (ст. 256), "
                     u8"а перед ним или после него можно взять ежегодный отпуск (ст. 260)."_w1251));
    return answer;
}

TermAnswer AnswerChildCare(const ChildCareInput &input, const DayKindSource &)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 14, 256 ТК РФ"_w1251);
    if (!input.Birth) {
        answer.Missing.push_back(w(u8"день рождения ребенка"_w1251));
        return answer;
    }
    const CivilDate birth = *input.Birth;
    const CivilDate oneAndHalf = DayAfterMonths(birth, 18);
    const CivilDate three = DayAfterMonths(birth, 36);
    answer.AddDate(u8"До полутора лет — последний день"_w1251, PreviousDay(oneAndHalf));
    answer.AddDate(u8"До трех лет — последний день"_w1251, PreviousDay(three));
    answer.AddStep(w(u8"Ребенку исполняется полтора года "_w1251) + DateWithWeekDay(oneAndHalf)
        + w(u8", три года — "_w1251) + DateWithWeekDay(three)
        + w(u8": отпуск «до достижения возраста» оканчивается накануне."_w1251));
    answer.AddStep(w(u8"Другое прочтение — по сам день рождения: "_w1251) + DateWithWeekDay(three)
        + w(u8"; надежнее накануне, тогда выход на работу — в день рождения или в ближайший "
            u8"рабочий день."_w1251));
    return answer;
}

} // namespace kalvix::terms
