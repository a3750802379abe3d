#pragma once

// Terms of the Labour Code by its art. 14, and the questions that stand on them: notice of
// resignation (art. 80, 71, 280), probation (art. 70, 71), staff reduction (art. 180) and a
// disciplinary sanction (art. 193).
//
// Art. 14: a term tied to the start of a right or duty begins on the day of the event
// (day 1 = the event); one tied to its end begins on the next day. A term in calendar days
// counts the non-working days. A term in weeks, months or years ends on the corresponding
// date of its last week, month or year, or on that month's last day where it has no such
// date; begun on the day of the event, it ends the day before that. A term in working days
// counts the work days of the five-day week. Its part 4: a term whose last day is a non-working
// day ends on the next work day. Practice was split on the decree non-working days of 2020
// and 2021: the move goes past them too, and the answer names the unmoved date.

#include "DayKind.h"
#include "TermsAnswer.h"
#include "TermsCalendar.h"

#include <cstdint>
#include <optional>

namespace kalvix::terms {

enum class TermUnit { CalendarDays, WorkingDays, Weeks, Months, Years };
enum class TermStart {
    OnEventDay, // day 1 = the event
    NextDay, // day 1 = the day after it
};

struct TermEnd
{
    CivilDate Last; // the term's last day as counted
    CivilDate Moved; // by part 4, past every non-working day
    // The other reading of the decree days, taken for working days: the move of part 4, or
    // for a term of working days the count itself.
    CivilDate MovedOverDaysOff;
};

// Preconditions: a valid event date, count >= 1, results within the date library's years.
TermEnd Art14Term(TermsCalendar &calendar, const CivilDate &event, std::int32_t count,
    TermUnit unit, TermStart start);

struct TermInput
{
    std::optional<CivilDate> Event;
    std::int32_t Count = 1;
    TermUnit Unit = TermUnit::CalendarDays;
    TermStart Start = TermStart::NextDay;
};
TermAnswer AnswerTerm(const TermInput &input, const DayKindSource &source);

enum class ResignationNotice {
    TwoWeeks, // art. 80
    ThreeDaysOnProbation, // art. 71 part 4
    OneMonthHead, // art. 280, the head of the organisation
};
struct ResignationInput
{
    std::optional<CivilDate> Receipt; // the day the employer received the letter
    ResignationNotice Notice = ResignationNotice::TwoWeeks;
};
TermAnswer AnswerResignation(const ResignationInput &input, const DayKindSource &source);

struct ProbationInput
{
    std::optional<CivilDate> FirstDay;
    std::int32_t Months = 3; // 0..6
    std::int32_t Weeks = 0; // 0..2, for contracts of up to six months
    std::int32_t AbsenceDays = 0; // illness, leave and other absence: not counted (art. 70)
};
TermAnswer AnswerProbation(const ProbationInput &input, const DayKindSource &source);

struct ReductionInput
{
    std::optional<CivilDate> Notice;
};
TermAnswer AnswerReduction(const ReductionInput &input, const DayKindSource &source);

struct DisciplineInput
{
    std::optional<CivilDate> Discovery;
    std::optional<CivilDate> Offence;
    std::int32_t AbsenceDays = 0; // the employee's illness and leave after the discovery
    std::optional<CivilDate> ExplanationRequested;
    std::optional<CivilDate> Order;
};
TermAnswer AnswerDiscipline(const DisciplineInput &input, const DayKindSource &source);

} // namespace kalvix::terms
