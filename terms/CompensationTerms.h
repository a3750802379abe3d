#pragma once

// The compensation for unused leave at dismissal (art. 121, 127 of the Labour Code; the
// Rules on regular and additional leaves of 1930, points 28 and 35).
//
// Working years run from the hire date. A working year is lengthened by its days that do
// not count toward leave (art. 121): leave without pay beyond 14 calendar days in that
// working year, child-care leave, absence without good reason; the next one starts after
// it. The last, unfinished working year is counted in whole months from its first day; a
// remainder of 15 days or more is a whole month, less is dropped (point 35). 11 months or
// more give the whole year's days, and so do 6 months (5.5 months rounded) on liquidation
// or staff reduction (point 28). Days = months x days per year / 12, to two decimals.

#include "DayKind.h"
#include "TermsAnswer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kalvix::terms {

enum class ExcludedKind {
    UnpaidLeave, // leave without pay at the employee's request: beyond 14 days a year
    ChildCare,
    Absence, // absence without good reason
};

struct ExcludedPeriod
{
    CivilDate From;
    CivilDate To;
    ExcludedKind Kind = ExcludedKind::UnpaidLeave;
};

enum class DismissalGround { Other, LiquidationOrReduction };

struct WorkingYear
{
    CivilDate First;
    CivilDate Last; // the dismissal day for the last, unfinished one
    std::int32_t Excluded = 0; // days of it that do not count toward leave
    bool Whole = false;
};

// The working years from hire to dismissal, the last one unfinished unless the dismissal
// day ends a working year. Preconditions: valid dates, hire not after dismissal.
std::vector<WorkingYear> WorkingYears(
    const CivilDate &hire, const CivilDate &dismissal, const std::vector<ExcludedPeriod> &periods);

// Whole months of an unfinished working year by point 35, and the days left over before
// rounding. The days that do not count shorten it.
struct MonthsWorked
{
    std::int32_t Months = 0; // before rounding
    std::int32_t RemainderDays = 0;
    std::int32_t Rounded = 0; // with a remainder of 15 days or more as one month more
};
MonthsWorked CountMonths(const WorkingYear &year);

struct CompensationInput
{
    std::optional<CivilDate> Hire;
    std::optional<CivilDate> Dismissal;
    std::int32_t DaysPerYear = 28;
    std::int32_t DaysUsed = 0;
    std::vector<ExcludedPeriod> Excluded;
    DismissalGround Ground = DismissalGround::Other;
};

TermAnswer AnswerCompensation(const CompensationInput &input, const DayKindSource &source);

} // namespace kalvix::terms
