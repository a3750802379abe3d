#pragma once

// The annual leave (art. 115, 120, 123, 124, 136 of the Labour Code) and the leave followed
// by dismissal (art. 127, 84.1, 140): their last days, the day back at work, the days of
// payment and notice, and the extension by the employee's own illness; the maternity and
// the child-care leave (art. 255, 256).

#include "DayKind.h"
#include "TermsAnswer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kalvix::terms {

// A leave of calendar days counted from its first day as day 1 (art. 120): every day counts
// but a holiday proper, which is left out and lengthens the leave; a transferred day off, a
// weekend and a decree non-working day are days of the leave.
struct LeaveSpan
{
    CivilDate Last;
    std::vector<CivilDate> HolidaysInside; // the holidays proper the leave stepped over
};
// Preconditions: first valid, days >= 1.
LeaveSpan CountLeaveDays(const DayKindSource &source, const CivilDate &first, std::int32_t days);

inline constexpr std::int32_t kMaxLeaveDays = 365;

struct AnnualLeaveInput
{
    std::optional<CivilDate> Start;
    std::int32_t Days = 28;
    // The employee's illness during the leave; both ends or none.
    std::optional<CivilDate> SickFrom;
    std::optional<CivilDate> SickTo;
    bool SickCare = false; // a sick note for the care of a member of the family
};

TermAnswer AnswerAnnualLeave(const AnnualLeaveInput &input, const DayKindSource &source);

struct DismissalLeaveInput
{
    std::optional<CivilDate> Start;
    std::int32_t Days = 28;
};

TermAnswer AnswerDismissalLeave(const DismissalLeaveInput &input, const DayKindSource &source);

// The maternity leave (art. 255): 140 calendar days, 156 after a complicated birth, 194 for
// two or more children; art. 120 does not apply to it, so holidays are days of it.
struct MaternityInput
{
    std::optional<CivilDate> Start;
    std::int32_t Days = 140;
};
TermAnswer AnswerMaternity(const MaternityInput &input, const DayKindSource &source);

// The child-care leave (art. 256): up to one and a half and up to three years of age.
struct ChildCareInput
{
    std::optional<CivilDate> Birth;
};
TermAnswer AnswerChildCare(const ChildCareInput &input, const DayKindSource &source);

} // namespace kalvix::terms
