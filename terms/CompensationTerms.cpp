#include "CompensationTerms.h"

#include "Cp1251.h"
#include "TermsCalendar.h"

#include <algorithm>

namespace kalvix::terms {

namespace {

std::string w(std::string_view text)
{
    return std::string(text);
}

// Unpaid leave up to this many calendar days a working year counts toward leave (art. 121).
constexpr std::int32_t kCountedUnpaidDays = 14;

std::int32_t excludedDays(
    const std::vector<ExcludedPeriod> &periods, const CivilDate &first, const CivilDate &last)
{
    std::int32_t unpaid = 0;
    std::int32_t other = 0;
    for (const ExcludedPeriod &period : periods) {
        const std::int32_t shared = SharedDays(period.From, period.To, first, last);
        if (period.Kind == ExcludedKind::UnpaidLeave)
            unpaid += shared;
        else
            other += shared;
    }
    return other + std::max(0, unpaid - kCountedUnpaidDays);
}

std::string kindText(ExcludedKind kind)
{
    switch (kind) {
    case ExcludedKind::UnpaidLeave:
        return w(u8"без сохранения зарплаты сверх 14 дней"_w1251);
    case ExcludedKind::ChildCare:
        return w(u8"отпуск по уходу за ребенком"_w1251);
    case ExcludedKind::Absence:
        return w(u8"прогул"_w1251);
    }
    return {};
}

std::string periodText(const CivilDate &first, const CivilDate &last)
{
    return w(u8"с "_w1251) + DateText(first) + w(u8" по "_w1251) + DateText(last);
}

// months x days per year / 12 in hundredths, halves rounded up.
std::int64_t earnedHundredths(std::int32_t months, std::int32_t daysPerYear)
{
    const std::int64_t twelfths = std::int64_t { months } * daysPerYear * 100;
    return (twelfths * 2 + 12) / 24; // both non-negative: division truncates = floor
}

} // namespace

std::vector<WorkingYear> WorkingYears(
    const CivilDate &hire, const CivilDate &dismissal, const std::vector<ExcludedPeriod> &periods)
{
    std::vector<WorkingYear> years;
    CivilDate first = hire;
    while (first <= dismissal) {
        const CivilDate plainLast = PreviousDay(DayAfterMonths(first, 12));
        // The lengthened year can take in more days that do not count: grow it until its
        // days that do not count are those it was lengthened by. Each round only adds days,
        // and no round adds more than the periods hold.
        std::int32_t excluded = 0;
        CivilDate last = plainLast;
        for (;;) {
            const std::int32_t now = excludedDays(periods, first, last);
            if (now == excluded)
                break;
            excluded = now;
            last = AddDays(plainLast, excluded);
        }
        if (last > dismissal) {
            years.push_back({ first, dismissal, excludedDays(periods, first, dismissal), false });
            break;
        }
        years.push_back({ first, last, excluded, true });
        first = NextDay(last);
    }
    return years;
}

MonthsWorked CountMonths(const WorkingYear &year)
{
    MonthsWorked worked;
    // The days that do not count are taken off its end: the months run from its first day.
    const CivilDate end = AddDays(year.Last, -year.Excluded);
    if (end < year.First)
        return worked;
    while (DayAfterMonths(year.First, worked.Months + 1) <= NextDay(end))
        ++worked.Months;
    worked.RemainderDays = DaysInclusive(DayAfterMonths(year.First, worked.Months), end);
    worked.Rounded = worked.Months + (worked.RemainderDays >= 15 ? 1 : 0);
    return worked;
}

TermAnswer AnswerCompensation(const CompensationInput &input, const DayKindSource &)
{
    TermAnswer answer;
    answer.Basis = w(u8"ст. 121, 127 ТК РФ; Правила об очередных и дополнительных отпусках "
                     u8"1930 г., пп. 28, 35"_w1251);
    if (!input.Hire)
        answer.Missing.push_back(w(u8"день приема на работу"_w1251));
    if (!input.Dismissal)
        answer.Missing.push_back(w(u8"день увольнения"_w1251));
    if (input.DaysPerYear < 1)
        answer.Missing.push_back(w(u8"дней отпуска в году"_w1251));
    if (!answer.Missing.empty())
        return answer;
    if (*input.Dismissal < *input.Hire) {
        answer.Missing.push_back(w(u8"день увольнения не раньше дня приема"_w1251));
        return answer;
    }
    std::vector<ExcludedPeriod> periods;
    for (const ExcludedPeriod &period : input.Excluded) {
        if (period.To < period.From) {
            answer.Missing.push_back(w(u8"период "_w1251) + periodText(period.From, period.To)
                + w(u8": конец раньше начала"_w1251));
            continue;
        }
        periods.push_back(period);
    }

    const std::vector<WorkingYear> years = WorkingYears(*input.Hire, *input.Dismissal, periods);
    const std::int32_t wholeYears = static_cast<std::int32_t>(
        std::count_if(years.begin(), years.end(), [](const WorkingYear &y) { return y.Whole; }));
    answer.AddValue(u8"Рабочих лет отработано"_w1251, std::to_string(wholeYears));

    for (const WorkingYear &year : years) {
        std::string step
            = (year.Whole ? w(u8"Рабочий год "_w1251) : w(u8"Последний рабочий год "_w1251))
            + periodText(year.First, year.Last);
        if (year.Excluded > 0) {
            step += w(u8": не входят в стаж для отпуска "_w1251) + DaysText(year.Excluded);
            std::vector<ExcludedKind> kinds;
            for (const ExcludedPeriod &period : periods) {
                if (SharedDays(period.From, period.To, year.First, year.Last) > 0
                    && std::find(kinds.begin(), kinds.end(), period.Kind) == kinds.end())
                    kinds.push_back(period.Kind);
            }
            step += " (";
            for (std::size_t i = 0; i < kinds.size(); ++i)
                step += (i ? ", " : "") + kindText(kinds[i]);
            step += year.Whole ? w(u8"), год удлинен на них"_w1251)
                               : w(u8"), месяцы считаются без них"_w1251);
        }
        answer.AddStep(step + ".");
    }

    std::int64_t earned = std::int64_t { wholeYears } * input.DaysPerYear * 100;
    const WorkingYear &lastYear = years.back();
    if (lastYear.Whole) {
        answer.AddValue(u8"Последний рабочий год"_w1251, periodText(lastYear.First, lastYear.Last));
        answer.AddValue(u8"Месяцев к компенсации"_w1251, "0");
        answer.AddStep(w(u8"День увольнения завершает рабочий год: неполного года нет."_w1251));
    } else {
        answer.AddValue(
            u8"Последний рабочий год"_w1251, periodText(lastYear.First, *input.Dismissal));
        const MonthsWorked worked = CountMonths(lastYear);
        std::string step = w(u8"В последнем рабочем году "_w1251) + std::to_string(worked.Months)
            + w(u8" мес. и "_w1251) + DaysText(worked.RemainderDays);
        step += worked.RemainderDays >= 15
            ? w(u8": остаток от половины месяца (15 дней) считается за месяц (п. 35)"_w1251)
            : (worked.RemainderDays > 0
                    ? w(u8": остаток меньше половины месяца отбрасывается (п. 35)"_w1251)
                    : std::string());
        const bool wholeByEleven = worked.Rounded >= 11;
        const bool wholeByReduction
            = input.Ground == DismissalGround::LiquidationOrReduction && worked.Rounded >= 6;
        std::string months = std::to_string(worked.Rounded);
        if (wholeByEleven || wholeByReduction) {
            months += w(u8" (как за полный год, п. 28)"_w1251);
            earned += std::int64_t { input.DaysPerYear } * 100;
            step += wholeByEleven
                ? w(u8"; 11 месяцев и больше дают полную компенсацию за рабочий год (п. 28)"_w1251)
                : w(u8"; при ликвидации или сокращении штата от 5,5 месяцев — полная компенсация "
                    u8"(п. 28)"_w1251);
            // Whether point 35's rounding may make up point 28's eleven months is disputed:
            // the whole year is the safe payment, the rounded months by the twelfth the
            // other reading.
            if (wholeByEleven && worked.Months < 11)
                step
                    += w(u8". Другое прочтение: 11 месяцев по п. 28 — без округления, тогда "_w1251)
                    + std::to_string(worked.Rounded) + " x " + std::to_string(input.DaysPerYear)
                    + " / 12 = "
                    + HundredthsText(earnedHundredths(worked.Rounded, input.DaysPerYear));
        } else {
            earned += earnedHundredths(worked.Rounded, input.DaysPerYear);
            step += "; " + std::to_string(worked.Rounded) + " x "
                + std::to_string(input.DaysPerYear)
                + " / 12 = " + HundredthsText(earnedHundredths(worked.Rounded, input.DaysPerYear));
        }
        answer.AddValue(u8"Месяцев к компенсации"_w1251, months);
        answer.AddStep(step + ".");
    }
    const std::int64_t due = earned - std::int64_t { input.DaysUsed } * 100;
    answer.AddValue(u8"Дней заработано"_w1251, HundredthsText(earned));
    answer.AddValue(u8"Дней использовано"_w1251, std::to_string(input.DaysUsed));
    TermResult &result = answer.AddValue(u8"Дней к компенсации"_w1251, HundredthsText(due));
    if (due < 0)
        result.Notes.push_back(w(u8"Отрицательное число — отпуск предоставлен авансом; удержать за "
                                 u8"эти дни можно лишь в случаях ст. 137 ТК РФ"_w1251));
    answer.AddStep(w(u8"Дни считаются до сотых, половина сотой — вверх; округлить до целых дней "
                     u8"можно только в пользу работника."_w1251));
    return answer;
}

} // namespace kalvix::terms
