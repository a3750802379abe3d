// The annual leave and the leave before dismissal over the built-in calendar.

#include "LeaveTerms.h"
#include "TermsTestCalendar.h"

#include <gtest/gtest.h>

using namespace kalvix;
using namespace kalvix::terms;
using namespace kalvix::terms::testing;

namespace {

const std::string kNo2028 = "Календарь 2028 года не утвержден: дата может сдвинуться";

TEST(LeaveTermsTest, LastDayDayBackAndHolidays)
{
    const struct
    {
        const char *name;
        const char *start;
        int days;
        const char *last;
        const char *back;
        const char *holidays;
        std::string backNote;
    } rows[] = {
        { "Saturday 9 May lengthens, Monday 11 May counts", "04.05.2026", 14,
            "18.05.2026 (понедельник)", "19.05.2026 (вторник)", "09.05.2026", "" },
        { "across New Year with a transferred day off on each side", "29.12.2025", 14,
            "19.01.2026 (понедельник)", "20.01.2026 (вторник)",
            "01.01.2026, 02.01.2026, 03.01.2026, 04.01.2026, 05.01.2026, 06.01.2026, 07.01.2026, "
            "08.01.2026",
            "" },
        { "published case of 2016", "25.04.2016", 17, "13.05.2016 (пятница)",
            "16.05.2016 (понедельник)", "01.05.2016, 09.05.2016", "" },
        { "31 December 2026 is a day of the leave", "20.12.2026", 28, "24.01.2027 (воскресенье)",
            "25.01.2027 (понедельник)",
            "01.01.2027, 02.01.2027, 03.01.2027, 04.01.2027, 05.01.2027, 06.01.2027, 07.01.2027, "
            "08.01.2027",
            "" },
        { "9 January 2026 is a day of the leave", "01.01.2026", 14, "22.01.2026 (четверг)",
            "23.01.2026 (пятница)",
            "01.01.2026, 02.01.2026, 03.01.2026, 04.01.2026, 05.01.2026, 06.01.2026, 07.01.2026, "
            "08.01.2026",
            "" },
        { "holiday proper on a Sunday", "02.03.2026", 14, "16.03.2026 (понедельник)",
            "17.03.2026 (вторник)", "08.03.2026", "" },
        { "ending on a Sunday", "03.08.2026", 14, "16.08.2026 (воскресенье)",
            "17.08.2026 (понедельник)", "нет", "" },
        { "ending before a holiday and a weekend", "25.05.2026", 18, "11.06.2026 (четверг)",
            "15.06.2026 (понедельник)", "нет", "" },
        { "starting on a holiday proper", "01.05.2026", 1, "02.05.2026 (суббота)",
            "04.05.2026 (понедельник)", "01.05.2026", "" },
        // The decree days of 2020 are days of the leave; nobody came back to work on them.
        { "decree days of 2020 inside and after", "30.03.2020", 14, "12.04.2020 (воскресенье)",
            "12.05.2020 (вторник)", "нет", "" },
        { "one day", "18.05.2026", 1, "18.05.2026 (понедельник)", "19.05.2026 (вторник)", "нет",
            "" },
        { "into a year without a calendar: the last day is exact, the day back may move",
            "27.12.2027", 14, "17.01.2028 (понедельник)", "18.01.2028 (вторник)",
            "01.01.2028, 02.01.2028, 03.01.2028, 04.01.2028, 05.01.2028, 06.01.2028, 07.01.2028, "
            "08.01.2028",
            kNo2028 },
        { "May of a year without a calendar", "02.05.2028", 10, "12.05.2028 (пятница)",
            "15.05.2028 (понедельник)", "09.05.2028", kNo2028 },
        { "the longest leave", "01.01.2026", 365, "22.01.2027 (пятница)",
            "25.01.2027 (понедельник)",
            "01.01.2026, 02.01.2026, 03.01.2026, 04.01.2026, 05.01.2026, 06.01.2026, 07.01.2026, "
            "08.01.2026, 23.02.2026, 08.03.2026, 01.05.2026, 09.05.2026, 12.06.2026, 04.11.2026, "
            "01.01.2027, 02.01.2027, 03.01.2027, 04.01.2027, 05.01.2027, 06.01.2027, 07.01.2027, "
            "08.01.2027",
            "" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer
            = AnswerAnnualLeave({ D(row.start), row.days, {}, {}, false }, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Последний день отпуска"), row.last) << row.name;
        EXPECT_EQ(value(answer, "Выйти на работу"), row.back) << row.name;
        EXPECT_EQ(value(answer, "Праздники в отпуске"), row.holidays) << row.name;
        EXPECT_EQ(notes(answer, "Выйти на работу"), row.backNote) << row.name;
        EXPECT_EQ(notes(answer, "Последний день отпуска"), "") << row.name;
        EXPECT_TRUE(answer.Missing.empty()) << row.name;
        EXPECT_NE(allText(answer).find("Основание: ст. 112, 115, 120, 123, 124, 136 ТК РФ"),
            std::string::npos)
            << row.name;
    }
}

TEST(LeaveTermsTest, PaymentAndNoticeMoveBackToAWorkDay)
{
    const struct
    {
        const char *name;
        const char *start;
        const char *pay;
        const char *notice;
        const char *lenient; // named in the steps
    } rows[] = {
        { "pay on the eve of 1 May", "04.05.2026", "30.04.2026 (четверг)", "17.04.2026 (пятница)",
            "20.04.2026 (понедельник)" },
        { "pay before the New Year holidays", "12.01.2026", "30.12.2025 (вторник)",
            "26.12.2025 (пятница)", "29.12.2025 (понедельник)" },
        { "pay on a shortened day", "15.06.2026", "11.06.2026 (четверг)", "29.05.2026 (пятница)",
            "01.06.2026 (понедельник)" },
        { "notice back over 1 May", "18.05.2026", "15.05.2026 (пятница)", "30.04.2026 (четверг)",
            "04.05.2026 (понедельник)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer
            = AnswerAnnualLeave({ D(row.start), 14, {}, {}, false }, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Оплатить не позднее"), row.pay) << row.name;
        EXPECT_EQ(value(answer, "Уведомить не позднее"), row.notice) << row.name;
        EXPECT_NE(allText(answer).find(
                      std::string("Мягкое прочтение — за 14 дней до начала: ") + row.lenient),
            std::string::npos)
            << row.name << "\n"
            << allText(answer);
    }
}

TEST(LeaveTermsTest, NotesOfAYearWithoutACalendarOnMovedDeadlines)
{
    // 10.01.2028 - 3 is 07.01.2028, a holiday proper: the move back depends on the transfers
    // of 2028 and of 2027.
    const TermAnswer answer
        = AnswerAnnualLeave({ D("10.01.2028"), 14, {}, {}, false }, BuiltInCalendar());
    EXPECT_EQ(value(answer, "Оплатить не позднее"), "30.12.2027 (четверг)");
    EXPECT_EQ(notes(answer, "Оплатить не позднее"), kNo2028);
    BuiltInDayKinds forgetful;
    forgetful.Forget(2026);
    const TermAnswer unknown = AnswerAnnualLeave({ D("04.05.2026"), 14, {}, {}, false }, forgetful);
    EXPECT_EQ(value(unknown, "Последний день отпуска"), "18.05.2026 (понедельник)");
    EXPECT_EQ(value(unknown, "Выйти на работу"), "19.05.2026 (вторник)");
    EXPECT_EQ(notes(unknown, "Выйти на работу"),
        "Календарь 2026 года не утвержден: дата может сдвинуться");
}

TEST(LeaveTermsTest, ExtendedByTheEmployeesOwnIllness)
{
    const struct
    {
        const char *name;
        const char *start;
        int days;
        const char *sickFrom;
        const char *sickTo;
        bool care;
        const char *extension;
        const char *last; // of the extended leave, or the plain one
        const char *back;
        const char *says; // in the steps
    } rows[] = {
        { "a holiday inside the illness is no day of leave", "04.05.2026", 14, "08.05.2026",
            "12.05.2026", false, "4 дня", "22.05.2026 (пятница)", "25.05.2026 (понедельник)",
            "на нее пришлось 4 дня отпуска" },
        { "illness from before the leave", "04.05.2026", 14, "01.05.2026", "05.05.2026", false,
            "2 дня", "20.05.2026 (среда)", "21.05.2026 (четверг)", "продлевается на них" },
        { "the extension skips a holiday proper", "01.06.2026", 10, "08.06.2026", "10.06.2026",
            false, "3 дня", "14.06.2026 (воскресенье)", "15.06.2026 (понедельник)",
            "продление тоже не включает праздники (12.06.2026)" },
        { "illness after the leave", "04.05.2026", 14, "19.05.2026", "25.05.2026", false, "0 дней",
            "18.05.2026 (понедельник)", "19.05.2026 (вторник)", "на дни отпуска не приходится" },
        { "care of a member of the family", "04.05.2026", 14, "08.05.2026", "12.05.2026", true,
            "не продлевается", "18.05.2026 (понедельник)", "19.05.2026 (вторник)",
            "больничный по уходу за членом семьи отпуск не продлевает" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerAnnualLeave(
            { D(row.start), row.days, D(row.sickFrom), D(row.sickTo), row.care },
            BuiltInCalendar());
        EXPECT_EQ(value(answer, "Продлить на"), row.extension) << row.name;
        EXPECT_EQ(value(answer, "Последний день отпуска"), row.last) << row.name;
        EXPECT_EQ(value(answer, "Выйти на работу"), row.back) << row.name;
        EXPECT_NE(allText(answer).find(row.says), std::string::npos) << row.name << "\n"
                                                                     << allText(answer);
    }
}

// A calendar whose every day is marked a holiday, as a clerk's hand could mark it.
class EveryDayAHoliday : public DayKindSource
{
public:
    DayKind KindOf(const CivilDate &) const override { return DayKind::HolidayProper; }
    bool IsCalendarKnown(std::uint16_t) const override { return true; }
};

TEST(LeaveTermsTest, AWalkOverNothingButHolidaysEnds)
{
    const LeaveSpan span = CountLeaveDays(EveryDayAHoliday(), D("01.01.2026"), 28);
    EXPECT_EQ(span.HolidaysInside.size(), 3660u);
    EXPECT_LT(span.Last, D("01.01.2037"));
}

TEST(LeaveTermsTest, MissingInputsAreNamed)
{
    const struct
    {
        const char *name;
        AnnualLeaveInput input;
        const char *missing;
        bool hasResults;
    } rows[] = {
        { "no start", { std::nullopt, 28, {}, {}, false }, "первый день отпуска", false },
        { "no days", { D("04.05.2026"), 0, {}, {}, false }, "число дней отпуска (от 1 до 365)",
            false },
        { "too many days", { D("04.05.2026"), 366, {}, {}, false },
            "число дней отпуска (от 1 до 365)", false },
        { "illness without its end", { D("04.05.2026"), 14, D("08.05.2026"), {}, false },
            "последний день болезни", true },
        { "illness without its start", { D("04.05.2026"), 14, {}, D("08.05.2026"), false },
            "первый день болезни", true },
        { "illness the wrong way round",
            { D("04.05.2026"), 14, D("10.05.2026"), D("08.05.2026"), false },
            "дни болезни (конец раньше начала)", true },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerAnnualLeave(row.input, BuiltInCalendar());
        ASSERT_EQ(answer.Missing.size(), 1u) << row.name;
        EXPECT_EQ(Utf8(answer.Missing[0]), row.missing) << row.name;
        EXPECT_EQ(!answer.Results.empty(), row.hasResults) << row.name;
        EXPECT_EQ(value(answer, "Продлить на"), "-") << row.name;
    }
}

TEST(DismissalLeaveTermsTest, DismissalDayLastWorkingDayAndWithdrawal)
{
    const struct
    {
        const char *name;
        const char *start;
        int days;
        const char *dismissal;
        const char *lastWorkDay;
        const char *withdraw;
    } rows[] = {
        { "28 days from Monday 26 April 2027", "26.04.2027", 28, "25.05.2027 (вторник)",
            "23.04.2027 (пятница)", "25.04.2027 (воскресенье)" },
        { "leave after the New Year holidays", "12.01.2026", 14, "25.01.2026 (воскресенье)",
            "30.12.2025 (вторник)", "11.01.2026 (воскресенье)" },
        { "leave from a Wednesday", "20.05.2026", 7, "26.05.2026 (вторник)", "19.05.2026 (вторник)",
            "19.05.2026 (вторник)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer
            = AnswerDismissalLeave({ D(row.start), row.days }, BuiltInCalendar());
        EXPECT_EQ(value(answer, "День увольнения"), row.dismissal) << row.name;
        EXPECT_EQ(value(answer, "Последний рабочий день"), row.lastWorkDay) << row.name;
        EXPECT_EQ(value(answer, "Отозвать заявление можно по"), row.withdraw) << row.name;
    }
    EXPECT_EQ(Utf8(AnswerDismissalLeave({ std::nullopt, 28 }, BuiltInCalendar()).Missing.at(0)),
        "первый день отпуска");
}

} // namespace

namespace {

TEST(MaternityLeaveTest, CalendarDaysWithTheirHolidays)
{
    const struct
    {
        const char *name;
        const char *start;
        int days;
        const char *last;
        const char *back;
    } rows[] = {
        { "140 days", "02.03.2026", 140, "19.07.2026 (воскресенье)", "20.07.2026 (понедельник)" },
        { "194 days", "02.03.2026", 194, "11.09.2026 (пятница)", "14.09.2026 (понедельник)" },
        { "156 days over the May holidays", "01.04.2026", 156, "03.09.2026 (четверг)",
            "04.09.2026 (пятница)" },
        { "140 days over New Year", "01.12.2025", 140, "19.04.2026 (воскресенье)",
            "20.04.2026 (понедельник)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerMaternity({ D(row.start), row.days }, BuiltInCalendar());
        EXPECT_EQ(value(answer, "Последний день отпуска"), row.last) << row.name;
        EXPECT_EQ(value(answer, "Выйти на работу"), row.back) << row.name;
        EXPECT_NE(allText(answer).find("отпуск по уходу за ребенком"), std::string::npos)
            << row.name;
    }
}

TEST(ChildCareLeaveTest, TheDayBeforeEachBirthday)
{
    const struct
    {
        const char *name;
        const char *birth;
        const char *oneAndHalf;
        const char *three;
    } rows[] = {
        { "15 January", "15.01.2026", "14.07.2027 (среда)", "14.01.2029 (воскресенье)" },
        { "29 February", "29.02.2024", "28.08.2025 (четверг)", "28.02.2027 (воскресенье)" },
        { "31 August", "31.08.2026", "29.02.2028 (вторник)", "30.08.2029 (четверг)" },
        { "1 January", "01.01.2026", "30.06.2027 (среда)", "31.12.2028 (воскресенье)" },
    };
    for (const auto &row : rows) {
        const TermAnswer answer = AnswerChildCare({ D(row.birth) }, BuiltInCalendar());
        EXPECT_EQ(value(answer, "До полутора лет — последний день"), row.oneAndHalf) << row.name;
        EXPECT_EQ(value(answer, "До трех лет — последний день"), row.three) << row.name;
        EXPECT_NE(
            allText(answer).find("Другое прочтение — по сам день рождения"), std::string::npos)
            << row.name;
    }
}

} // namespace
