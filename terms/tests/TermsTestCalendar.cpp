#include "TermsTestCalendar.h"

#include "Cp1251Codec.h"
#include "ProductionCalendar.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace kalvix::terms::testing {

namespace {

// The list of art. 112, written out again here rather than taken from the header under test.
bool onHolidayList(unsigned month, unsigned day)
{
    static const std::set<unsigned> list
        = { 101, 102, 103, 104, 105, 106, 107, 108, 223, 308, 501, 509, 612, 1104 };
    return list.count(month * 100 + day) > 0;
}

// 6 Saturday, 0 Sunday, by std::chrono.
unsigned weekday(const CivilDate &date)
{
    namespace chr = std::chrono;
    const chr::year_month_day ymd { chr::year(date.Year), chr::month(date.Month),
        chr::day(date.Day) };
    return chr::weekday(chr::sys_days(ymd)).c_encoding();
}

} // namespace

DayKind BuiltInDayKinds::KindOf(const CivilDate &date) const
{
    const unsigned day = weekday(date);
    const DayKind weekKind
        = day == 6 ? DayKind::Saturday : (day == 0 ? DayKind::Sunday : DayKind::WorkingDay);
    YearDayMarks marks;
    if (!IsCalendarKnown(date.Year) || !BuiltInYearMarks(date.Year, marks))
        return onHolidayList(date.Month, date.Day) ? DayKind::HolidayProper : weekKind;
    const MonthDayMarks &month = marks.Months[date.Month - 1];
    const HolidaySet bit = HolidaySet { 1 } << date.Day;
    if (month.Holidays & bit)
        return onHolidayList(date.Month, date.Day) ? DayKind::HolidayProper
                                                   : DayKind::TransferredDayOff;
    if (month.DecreeDays & bit)
        return DayKind::DecreeNonWorking;
    if (month.WorkingDays & bit)
        return DayKind::WorkingWeekend;
    if (month.ShortDays & bit)
        return DayKind::Shortened;
    return weekKind;
}

bool BuiltInDayKinds::IsCalendarKnown(std::uint16_t year) const
{
    YearDayMarks marks;
    return m_forgotten.count(year) == 0 && BuiltInYearMarks(year, marks);
}

const BuiltInDayKinds &BuiltInCalendar()
{
    static const BuiltInDayKinds calendar;
    return calendar;
}

CivilDate D(const char *text)
{
    unsigned day = 0, month = 0, year = 0;
    if (std::sscanf(text, "%u.%u.%u", &day, &month, &year) != 3)
        throw std::invalid_argument(text);
    return { static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(day) };
}

std::string Utf8(const std::string &cp1251)
{
    return QStringFromCp1251(cp1251).toStdString();
}

std::string Cp1251(const std::string &utf8)
{
    return Cp1251FromQString(QString::fromStdString(utf8));
}

std::string value(const TermAnswer &answer, const char *label)
{
    const TermResult *result = answer.Find(Cp1251(label));
    if (!result)
        return "-";
    std::string line = Utf8(ResultLine(*result));
    return line.substr(line.find(": ") + 2);
}

std::string notes(const TermAnswer &answer, const char *label)
{
    const TermResult *result = answer.Find(Cp1251(label));
    std::string text;
    for (const std::string &note : result ? result->Notes : std::vector<std::string>())
        text += Utf8(note);
    return text;
}

std::string allText(const TermAnswer &answer)
{
    std::string text;
    for (const std::string &line : AnswerLines(answer))
        text += Utf8(line) + "\n";
    return text;
}

} // namespace kalvix::terms::testing
