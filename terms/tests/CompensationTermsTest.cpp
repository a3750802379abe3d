// The compensation for unused leave: working years, their lengthening, point 35's months
// and point 28's whole years.

#include "CompensationTerms.h"
#include "TermsCalendar.h"
#include "TermsTestCalendar.h"

#include <gtest/gtest.h>

using namespace kalvix;
using namespace kalvix::terms;
using namespace kalvix::terms::testing;

namespace {

TEST(CompensationTermsTest, MonthsAndDays)
{
    const struct
    {
        const char *name;
        const char *hire;
        const char *dismissal;
        int perYear;
        int used;
        std::vector<ExcludedPeriod> excluded;
        DismissalGround ground;
        const char *years;
        const char *lastYear;
        const char *months;
        const char *earned;
        const char *due;
    } rows[] = {
        { "published case: 6 months 15 days are 7 months", "12.05.2025", "26.11.2025", 28, 0, {},
            DismissalGround::Other, "0", "с 12.05.2025 по 26.11.2025", "7", "16,33", "16,33" },
        { "6 months 14 days are 6 months", "16.03.2026", "29.09.2026", 28, 0, {},
            DismissalGround::Other, "0", "с 16.03.2026 по 29.09.2026", "6", "14,00", "14,00" },
        { "11 months give the whole year", "01.02.2026", "31.12.2026", 28, 0, {},
            DismissalGround::Other, "0", "с 01.02.2026 по 31.12.2026",
            "11 (как за полный год, п. 28)", "28,00", "28,00" },
        { "10 months 15 days round to 11", "01.02.2026", "15.12.2026", 28, 0, {},
            DismissalGround::Other, "0", "с 01.02.2026 по 15.12.2026",
            "11 (как за полный год, п. 28)", "28,00", "28,00" },
        { "staff reduction after 5.5 months", "10.01.2026", "24.06.2026", 28, 0, {},
            DismissalGround::LiquidationOrReduction, "0", "с 10.01.2026 по 24.06.2026",
            "6 (как за полный год, п. 28)", "28,00", "28,00" },
        { "the same months on another ground", "10.01.2026", "24.06.2026", 28, 0, {},
            DismissalGround::Other, "0", "с 10.01.2026 по 24.06.2026", "6", "14,00", "14,00" },
        { "staff reduction under 5.5 months", "10.01.2026", "23.06.2026", 28, 0, {},
            DismissalGround::LiquidationOrReduction, "0", "с 10.01.2026 по 23.06.2026", "5",
            "11,67", "11,67" },
        { "month ends from 31 January", "31.01.2026", "30.04.2026", 28, 0, {},
            DismissalGround::Other, "0", "с 31.01.2026 по 30.04.2026", "3", "7,00", "7,00" },
        { "one day short of three months from 31 January", "31.01.2026", "29.04.2026", 28, 0, {},
            DismissalGround::Other, "0", "с 31.01.2026 по 29.04.2026", "3", "7,00", "7,00" },
        { "dismissed on 31 January", "01.09.2025", "31.01.2026", 28, 0, {}, DismissalGround::Other,
            "0", "с 01.09.2025 по 31.01.2026", "5", "11,67", "11,67" },
        { "from 30 September to the end of February", "30.09.2025", "28.02.2026", 28, 0, {},
            DismissalGround::Other, "0", "с 30.09.2025 по 28.02.2026", "5", "11,67", "11,67" },
        { "from 31 August to 29 February", "31.08.2027", "29.02.2028", 28, 0, {},
            DismissalGround::Other, "0", "с 31.08.2027 по 29.02.2028", "6", "14,00", "14,00" },
        { "dismissed on 31 December a year after 1 January", "01.01.2026", "31.12.2026", 28, 0, {},
            DismissalGround::Other, "1", "с 01.01.2026 по 31.12.2026", "0", "28,00", "28,00" },
        { "dismissed on the last day of a working year", "01.03.2026", "28.02.2027", 28, 0, {},
            DismissalGround::Other, "1", "с 01.03.2026 по 28.02.2027", "0", "28,00", "28,00" },
        { "hired on 29 February", "29.02.2024", "28.02.2025", 28, 0, {}, DismissalGround::Other,
            "1", "с 29.02.2024 по 28.02.2025", "0", "28,00", "28,00" },
        { "two years and the published months", "12.05.2023", "26.11.2025", 28, 10, {},
            DismissalGround::Other, "2", "с 12.05.2025 по 26.11.2025", "7", "72,33", "62,33" },
        { "leave granted in advance", "12.05.2025", "26.11.2025", 28, 28, {},
            DismissalGround::Other, "0", "с 12.05.2025 по 26.11.2025", "7", "16,33", "-11,67" },
        { "a working year lengthened by 6 of 20 unpaid days", "01.03.2024", "15.03.2025", 28, 0,
            { { D("01.06.2024"), D("20.06.2024"), ExcludedKind::UnpaidLeave } },
            DismissalGround::Other, "1", "с 07.03.2025 по 15.03.2025", "0", "28,00", "28,00" },
        { "14 unpaid days lengthen nothing", "01.03.2024", "15.03.2025", 28, 0,
            { { D("01.06.2024"), D("14.06.2024"), ExcludedKind::UnpaidLeave } },
            DismissalGround::Other, "1", "с 01.03.2025 по 15.03.2025", "1", "30,33", "30,33" },
        { "unpaid days of the last year shorten its months", "16.03.2026", "05.10.2026", 28, 0,
            { { D("01.06.2026"), D("20.06.2026"), ExcludedKind::UnpaidLeave } },
            DismissalGround::Other, "0", "с 16.03.2026 по 05.10.2026", "6", "14,00", "14,00" },
        { "absence counts in full", "16.03.2026", "30.09.2026", 28, 0,
            { { D("01.06.2026"), D("01.06.2026"), ExcludedKind::Absence } }, DismissalGround::Other,
            "0", "с 16.03.2026 по 30.09.2026", "6", "14,00", "14,00" },
        { "child-care leave lengthens the year", "01.01.2024", "10.02.2025", 28, 0,
            { { D("01.02.2024"), D("31.03.2024"), ExcludedKind::ChildCare } },
            DismissalGround::Other, "0", "с 01.01.2024 по 10.02.2025",
            "11 (как за полный год, п. 28)", "28,00", "28,00" },
    };
    for (const auto &row : rows) {
        CompensationInput input { D(row.hire), D(row.dismissal), row.perYear, row.used,
            row.excluded, row.ground };
        const TermAnswer answer = AnswerCompensation(input, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Рабочих лет отработано"), row.years) << row.name;
        EXPECT_EQ(value(answer, "Последний рабочий год"), row.lastYear) << row.name;
        EXPECT_EQ(value(answer, "Месяцев к компенсации"), row.months) << row.name;
        EXPECT_EQ(value(answer, "Дней заработано"), row.earned) << row.name;
        EXPECT_EQ(value(answer, "Дней использовано"), std::to_string(row.used)) << row.name;
        EXPECT_EQ(value(answer, "Дней к компенсации"), row.due) << row.name << "\n"
                                                                << allText(answer);
        EXPECT_TRUE(answer.Missing.empty()) << row.name;
    }
}

TEST(CompensationTermsTest, ElevenMonthsOnlyByRoundingNameTheOtherReading)
{
    const struct
    {
        const char *name;
        const char *dismissal;
        bool named;
    } rows[] = {
        { "10 months 15 days", "15.12.2026", true },
        { "11 months worked", "31.12.2026", false },
        { "10 months 14 days", "14.12.2026", false },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerCompensation(
            { D("01.02.2026"), D(row.dismissal), 28, 0, {}, DismissalGround::Other },
            BuiltInCalendar());
        EXPECT_EQ(allText(answer).find("Другое прочтение: 11 месяцев по п. 28 — без округления, "
                                       "тогда 11 x 28 / 12 = 25,67")
                != std::string::npos,
            row.named)
            << row.name << "\n"
            << allText(answer);
    }
}

TEST(CompensationTermsTest, WorkingYearsAreLengthenedByTheDaysThatDoNotCount)
{
    const struct
    {
        const char *name;
        std::vector<ExcludedPeriod> excluded;
        const char *firstLast;
        int excludedDays;
    } rows[] = {
        { "none", {}, "28.02.2025", 0 },
        { "20 unpaid days, 6 beyond 14",
            { { D("01.06.2024"), D("20.06.2024"), ExcludedKind::UnpaidLeave } }, "06.03.2025", 6 },
        { "unpaid days of two periods add up",
            { { D("01.06.2024"), D("10.06.2024"), ExcludedKind::UnpaidLeave },
                { D("01.09.2024"), D("10.09.2024"), ExcludedKind::UnpaidLeave } },
            "06.03.2025", 6 },
        { "absence", { { D("02.09.2024"), D("03.09.2024"), ExcludedKind::Absence } }, "02.03.2025",
            2 },
        // The 6 days of the lengthening take in the child-care leave that starts on the
        // first day after the plain year: the year grows again by all of it.
        { "the lengthened year takes in more",
            { { D("01.06.2024"), D("20.06.2024"), ExcludedKind::UnpaidLeave },
                { D("01.03.2025"), D("10.03.2025"), ExcludedKind::ChildCare } },
            "16.03.2025", 16 },
    };
    for (const auto &row : rows) {
        const std::vector<WorkingYear> years
            = WorkingYears(D("01.03.2024"), D("31.12.2025"), row.excluded);
        ASSERT_GE(years.size(), 2u) << row.name;
        EXPECT_EQ(years[0].First, D("01.03.2024")) << row.name;
        EXPECT_EQ(years[0].Last, D(row.firstLast)) << row.name;
        EXPECT_EQ(years[0].Excluded, row.excludedDays) << row.name;
        EXPECT_TRUE(years[0].Whole) << row.name;
        EXPECT_EQ(years[1].First, NextDay(D(row.firstLast))) << row.name;
        EXPECT_FALSE(years.back().Whole) << row.name;
        EXPECT_EQ(years.back().Last, D("31.12.2025")) << row.name;
    }
}

TEST(CompensationTermsTest, WhatIsMissingOrWrong)
{
    const struct
    {
        const char *name;
        CompensationInput input;
        const char *missing;
    } rows[] = {
        { "no dates", { std::nullopt, std::nullopt, 28, 0, {}, DismissalGround::Other },
            "день приема на работу" },
        { "no dismissal", { D("01.02.2026"), std::nullopt, 28, 0, {}, DismissalGround::Other },
            "день увольнения" },
        { "dismissal before hire",
            { D("01.02.2026"), D("31.01.2026"), 28, 0, {}, DismissalGround::Other },
            "день увольнения не раньше дня приема" },
        { "a period the wrong way round",
            { D("01.02.2026"), D("31.12.2026"), 28, 0,
                { { D("10.03.2026"), D("01.03.2026"), ExcludedKind::Absence } },
                DismissalGround::Other },
            "период с 10.03.2026 по 01.03.2026: конец раньше начала" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerCompensation(row.input, BuiltInCalendar());
        ASSERT_FALSE(answer.Missing.empty()) << row.name;
        EXPECT_EQ(Utf8(answer.Missing[0]), row.missing) << row.name;
    }
}

} // namespace
