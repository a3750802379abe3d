// Terms by art. 14 and the questions on them: resignation, probation, staff reduction and
// a disciplinary sanction.

#include "LabourCodeTerms.h"
#include "TermsTestCalendar.h"

#include <gtest/gtest.h>

using namespace kalvix;
using namespace kalvix::terms;
using namespace kalvix::terms::testing;

namespace {

constexpr TermStart kOnEvent = TermStart::OnEventDay;
constexpr TermStart kNext = TermStart::NextDay;

TEST(Art14TermTest, EveryUnitBothStartsMonthEndsAndMoves)
{
    const struct
    {
        const char *name;
        const char *event;
        int count;
        TermUnit unit;
        TermStart start;
        const char *last;
        const char *moved;
        const char *overDaysOff; // the decree days taken for working days
        std::set<std::uint16_t> unknown;
    } rows[] = {
        { "calendar days from the next day", "03.03.2026", 14, TermUnit::CalendarDays, kNext,
            "17.03.2026", "17.03.2026", "17.03.2026", {} },
        { "calendar days from the event", "03.03.2026", 14, TermUnit::CalendarDays, kOnEvent,
            "16.03.2026", "16.03.2026", "16.03.2026", {} },
        { "working days over a holiday proper", "19.02.2026", 2, TermUnit::WorkingDays, kNext,
            "24.02.2026", "24.02.2026", "24.02.2026", {} },
        { "working days from a working event day", "19.02.2026", 2, TermUnit::WorkingDays, kOnEvent,
            "20.02.2026", "20.02.2026", "20.02.2026", {} },
        { "working days over the New Year holidays", "30.12.2025", 2, TermUnit::WorkingDays, kNext,
            "13.01.2026", "13.01.2026", "13.01.2026", {} },
        { "weeks ending on a transferred day off", "27.04.2026", 2, TermUnit::Weeks, kNext,
            "11.05.2026", "12.05.2026", "12.05.2026", {} },
        { "weeks from the event ending on a Sunday", "27.04.2026", 2, TermUnit::Weeks, kOnEvent,
            "10.05.2026", "12.05.2026", "12.05.2026", {} },
        { "a month ending on a holiday proper", "08.12.2025", 1, TermUnit::Months, kNext,
            "08.01.2026", "12.01.2026", "12.01.2026", {} },
        { "a month from the event", "08.12.2025", 1, TermUnit::Months, kOnEvent, "07.01.2026",
            "12.01.2026", "12.01.2026", {} },
        { "31 January: the month has no such day", "31.01.2026", 1, TermUnit::Months, kNext,
            "28.02.2026", "02.03.2026", "02.03.2026", {} },
        { "31 January from the event", "31.01.2026", 1, TermUnit::Months, kOnEvent, "28.02.2026",
            "02.03.2026", "02.03.2026", {} },
        { "31 January into a leap February", "31.01.2028", 1, TermUnit::Months, kNext, "29.02.2028",
            "29.02.2028", "29.02.2028", { 2028 } },
        { "29 February a year on", "29.02.2024", 1, TermUnit::Years, kNext, "28.02.2025",
            "28.02.2025", "28.02.2025", {} },
        { "29 February a year on from the event", "29.02.2024", 1, TermUnit::Years, kOnEvent,
            "28.02.2025", "28.02.2025", "28.02.2025", {} },
        { "31 December two months on", "31.12.2025", 2, TermUnit::Months, kNext, "28.02.2026",
            "02.03.2026", "02.03.2026", {} },
        { "31 December a year on from the event", "31.12.2025", 1, TermUnit::Years, kOnEvent,
            "30.12.2026", "30.12.2026", "30.12.2026", {} },
        { "ending on a decree non-working day of 2020", "06.04.2020", 1, TermUnit::Weeks, kNext,
            "13.04.2020", "12.05.2020", "13.04.2020", {} },
        { "ending on a Sunday before the decree days", "27.03.2020", 2, TermUnit::CalendarDays,
            kNext, "29.03.2020", "12.05.2020", "30.03.2020", {} },
        // A decree day on a Saturday or Sunday was a weekend day in any reading.
        { "ending on a decree Saturday of 2020", "02.04.2020", 2, TermUnit::CalendarDays, kNext,
            "04.04.2020", "12.05.2020", "06.04.2020", {} },
        { "ending on a decree Saturday of 2021", "30.09.2021", 1, TermUnit::Months, kNext,
            "30.10.2021", "08.11.2021", "01.11.2021", {} },
        { "working days over the decree days of 2021", "28.10.2021", 2, TermUnit::WorkingDays,
            kNext, "08.11.2021", "08.11.2021", "01.11.2021", {} },
        { "ending on 31 December, a transferred day off", "31.10.2026", 2, TermUnit::Months, kNext,
            "31.12.2026", "11.01.2027", "11.01.2027", {} },
        { "ending on 31 January, a Saturday", "31.12.2025", 1, TermUnit::Months, kNext,
            "31.01.2026", "02.02.2026", "02.02.2026", {} },
        { "a month from 29 February", "29.02.2024", 1, TermUnit::Months, kNext, "29.03.2024",
            "29.03.2024", "29.03.2024", {} },
        { "ending on a holiday proper of a year without a calendar", "24.04.2028", 1,
            TermUnit::Weeks, kNext, "01.05.2028", "02.05.2028", "02.05.2028", { 2028 } },
        { "ending in a year without a calendar", "08.12.2027", 1, TermUnit::Months, kNext,
            "08.01.2028", "10.01.2028", "10.01.2028", { 2028 } },
        { "years into a year without a calendar", "15.01.2026", 3, TermUnit::Years, kNext,
            "15.01.2029", "15.01.2029", "15.01.2029", { 2029 } },
    };
    for (const auto &row : rows) {
        TermsCalendar calendar(BuiltInCalendar());
        const TermEnd end = Art14Term(calendar, D(row.event), row.count, row.unit, row.start);
        EXPECT_EQ(DateText(end.Last), row.last) << row.name;
        EXPECT_EQ(DateText(end.Moved), row.moved) << row.name;
        EXPECT_EQ(DateText(end.MovedOverDaysOff), row.overDaysOff) << row.name;
        EXPECT_EQ(calendar.TakeUnknownYears(), row.unknown) << row.name;
    }
}

TEST(Art14TermTest, TermQuestion)
{
    const struct
    {
        const char *name;
        TermInput input;
        const char *last;
        const char *moved;
        const char *says;
    } rows[] = {
        { "one month from 8 December", { D("08.12.2025"), 1, TermUnit::Months, kNext },
            "08.01.2026 (четверг)", "12.01.2026 (понедельник)",
            "08.01.2026 (четверг) — праздник, 09.01.2026 (пятница) — перенесенный выходной" },
        { "two weeks from 27 April", { D("27.04.2026"), 2, TermUnit::Weeks, kNext },
            "11.05.2026 (понедельник)", "12.05.2026 (вторник)", "(ст. 14 ч. 4)" },
        { "nothing moves", { D("03.03.2026"), 14, TermUnit::CalendarDays, kNext },
            "17.03.2026 (вторник)", "17.03.2026 (вторник)", "переноса нет" },
        { "the decree days: the other reading named",
            { D("06.04.2020"), 1, TermUnit::Weeks, kNext }, "13.04.2020 (понедельник)",
            "12.05.2020 (вторник)",
            "Другое прочтение: нерабочие дни по указу не выходные и срок не переносят — "
            "13.04.2020 (понедельник)" },
        { "working days over the decree days: the other reading named",
            { D("28.10.2021"), 2, TermUnit::WorkingDays, kNext }, "08.11.2021 (понедельник)",
            "08.11.2021 (понедельник)",
            "Другое прочтение: они рабочие дни пятидневной недели — 01.11.2021 (понедельник)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerTerm(row.input, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Последний день срока"), row.last) << row.name;
        EXPECT_EQ(value(answer, "С учетом переноса (ч. 4)"), row.moved) << row.name;
        EXPECT_NE(allText(answer).find(row.says), std::string::npos) << row.name << "\n"
                                                                     << allText(answer);
    }
    const TermAnswer unknown
        = AnswerTerm({ D("08.12.2027"), 1, TermUnit::Months, kNext }, BuiltInCalendar());
    EXPECT_EQ(notes(unknown, "Последний день срока"), "");
    EXPECT_EQ(notes(unknown, "С учетом переноса (ч. 4)"),
        "Календарь 2028 года не утвержден: дата может сдвинуться");
    EXPECT_EQ(Utf8(AnswerTerm({ D("01.01.9990"), 10, TermUnit::Years, kNext }, BuiltInCalendar())
                       .Missing.at(0)),
        "срок, оканчивающийся не позднее 9999 года");
    EXPECT_EQ(value(AnswerTerm({ D("01.01.9990"), 9, TermUnit::Years, kNext }, BuiltInCalendar()),
                  "Последний день срока"),
        "01.01.9999 (пятница)");
    EXPECT_EQ(Utf8(AnswerTerm({ std::nullopt, 1, TermUnit::Months, kNext }, BuiltInCalendar())
                       .Missing.at(0)),
        "день события");
}

TEST(ResignationTest, NoticeEndsAndMoves)
{
    const struct
    {
        const char *name;
        const char *receipt;
        ResignationNotice notice;
        const char *expires;
        const char *dismissal;
    } rows[] = {
        { "over the New Year holidays", "25.12.2025", ResignationNotice::TwoWeeks,
            "08.01.2026 (четверг)", "12.01.2026 (понедельник)" },
        { "onto a transferred day off", "27.04.2026", ResignationNotice::TwoWeeks,
            "11.05.2026 (понедельник)", "12.05.2026 (вторник)" },
        { "nothing moves", "03.03.2026", ResignationNotice::TwoWeeks, "17.03.2026 (вторник)",
            "17.03.2026 (вторник)" },
        { "three days on probation", "30.04.2026", ResignationNotice::ThreeDaysOnProbation,
            "03.05.2026 (воскресенье)", "04.05.2026 (понедельник)" },
        { "a month for the head", "31.01.2026", ResignationNotice::OneMonthHead,
            "28.02.2026 (суббота)", "02.03.2026 (понедельник)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer
            = AnswerResignation({ D(row.receipt), row.notice }, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Срок истекает"), row.expires) << row.name;
        EXPECT_EQ(value(answer, "День увольнения"), row.dismissal) << row.name;
        EXPECT_EQ(Utf8(answer.Results.at(0).Label), "День увольнения") << row.name;
    }
}

TEST(ProbationTest, LastDayMoveAndWarning)
{
    const struct
    {
        const char *name;
        ProbationInput input;
        const char *last;
        const char *moved;
        const char *warn;
    } rows[] = {
        { "three months ending on 1 May", { D("02.02.2026"), 3, 0, 0 }, "01.05.2026 (пятница)",
            "04.05.2026 (понедельник)", "28.04.2026 (вторник)" },
        { "lengthened by 5 days of absence", { D("02.02.2026"), 3, 0, 5 }, "06.05.2026 (среда)",
            "06.05.2026 (среда)", "30.04.2026 (четверг)" },
        { "three months from 5 November", { D("05.11.2025"), 3, 0, 0 }, "04.02.2026 (среда)",
            "04.02.2026 (среда)", "30.01.2026 (пятница)" },
        { "two weeks", { D("02.03.2026"), 0, 2, 0 }, "15.03.2026 (воскресенье)",
            "16.03.2026 (понедельник)", "12.03.2026 (четверг)" },
        { "from 31 August, six months", { D("31.08.2026"), 6, 0, 0 }, "28.02.2027 (воскресенье)",
            "01.03.2027 (понедельник)", "25.02.2027 (четверг)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerProbation(row.input, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Последний день испытания"), row.last) << row.name;
        EXPECT_EQ(value(answer, "Если это нерабочий день"), row.moved) << row.name;
        EXPECT_EQ(value(answer, "Предупредить не позднее"), row.warn) << row.name;
    }
    const struct
    {
        const char *name;
        ProbationInput input;
        const char *missing;
    } wrong[] = {
        { "no first day", { std::nullopt, 3, 0, 0 }, "первый день работы" },
        { "months and weeks", { D("02.02.2026"), 3, 1, 0 }, "срок испытания: месяцы или недели" },
        { "neither", { D("02.02.2026"), 0, 0, 0 }, "срок испытания: месяцы или недели" },
        { "too long", { D("02.02.2026"), 7, 0, 0 },
            "срок испытания: до 6 месяцев или до 2 недель" },
    };
    for (const auto &row : wrong) {
        const TermAnswer answer = AnswerProbation(row.input, BuiltInCalendar());
        ASSERT_FALSE(answer.Missing.empty()) << row.name;
        EXPECT_EQ(Utf8(answer.Missing[0]), row.missing) << row.name;
        EXPECT_TRUE(answer.Results.empty()) << row.name;
    }
}

TEST(ReductionTest, TwoMonthsAndTheEarliestDismissal)
{
    const struct
    {
        const char *name;
        const char *notice;
        const char *expires;
        const char *earliest;
    } rows[] = {
        { "17 May is a Sunday", "16.03.2026", "16.05.2026 (суббота)", "18.05.2026 (понедельник)" },
        { "from 31 December to the end of February", "31.12.2025", "28.02.2026 (суббота)",
            "02.03.2026 (понедельник)" },
        { "a working day after", "14.04.2026", "14.06.2026 (воскресенье)",
            "15.06.2026 (понедельник)" },
        { "before the May holidays", "28.02.2026", "28.04.2026 (вторник)", "29.04.2026 (среда)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerReduction({ D(row.notice) }, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Два месяца истекают"), row.expires) << row.name;
        EXPECT_EQ(value(answer, "Уволить не ранее"), row.earliest) << row.name;
    }
}

TEST(DisciplineTest, MonthSixMonthsExplanationAndOrder)
{
    const struct
    {
        const char *name;
        DisciplineInput input;
        std::vector<std::pair<const char *, const char *>> expected;
        const char *says;
    } rows[] = {
        { "15 days of absence, 5 July a Sunday",
            { D("20.05.2026"), D("15.05.2026"), 15, std::nullopt, std::nullopt },
            { { "Применить не позднее", "06.07.2026 (понедельник)" },
                { "Не позднее шести месяцев со дня проступка", "16.11.2026 (понедельник)" } },
            "Обычное прочтение — месяц со следующего дня: 05.07.2026 (воскресенье), с переносом "
            "по ст. 14 ч. 4 — 06.07.2026 (понедельник)" },
        { "the safe reading a day earlier",
            { D("10.03.2026"), std::nullopt, 0, std::nullopt, std::nullopt },
            { { "Применить не позднее", "09.04.2026 (четверг)" },
                { "Не позднее шести месяцев со дня проступка", "-" } },
            "Обычное прочтение — месяц со следующего дня: 10.04.2026 (пятница)." },
        { "six months bind first",
            { D("10.03.2026"), D("15.09.2025"), 0, std::nullopt, std::nullopt },
            { { "Не позднее шести месяцев со дня проступка", "16.03.2026 (понедельник)" } },
            "Действует более ранний из двух сроков: 16.03.2026 (понедельник)." },
        { "explanation over 23 February",
            { std::nullopt, std::nullopt, 0, D("19.02.2026"), D("05.06.2026") },
            { { "Объяснение ждать по", "24.02.2026 (вторник)" },
                { "Акт можно составить", "25.02.2026 (среда)" },
                { "Объявить приказ по", "10.06.2026 (среда)" } },
            "Не заполнено: день обнаружения проступка; день проступка" },
        { "explanation over the New Year holidays",
            { std::nullopt, std::nullopt, 0, D("30.12.2025"), std::nullopt },
            { { "Объяснение ждать по", "13.01.2026 (вторник)" },
                { "Акт можно составить", "14.01.2026 (среда)" } },
            "день затребования не считается" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerDiscipline(row.input, BuiltInCalendar());
        for (const auto &[label, expected] : row.expected)
            EXPECT_EQ(value(answer, label), expected) << row.name << ": " << label;
        EXPECT_NE(allText(answer).find(row.says), std::string::npos) << row.name << "\n"
                                                                     << allText(answer);
    }
}

} // namespace
