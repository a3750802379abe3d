#include "TermsText.h"

#include "Cp1251.h"

namespace kalvix::terms {

std::string DayKindText(DayKind kind)
{
    switch (kind) {
    case DayKind::HolidayProper:
        return std::string(u8"праздник"_w1251);
    case DayKind::TransferredDayOff:
        return std::string(u8"перенесенный выходной"_w1251);
    case DayKind::DecreeNonWorking:
        return std::string(u8"нерабочий день по указу"_w1251);
    case DayKind::WorkingWeekend:
        return std::string(u8"рабочий выходной"_w1251);
    case DayKind::Shortened:
        return std::string(u8"сокращенный рабочий день"_w1251);
    case DayKind::Saturday:
    case DayKind::Sunday:
        return std::string(u8"выходной"_w1251);
    case DayKind::WorkingDay:
        return std::string(u8"рабочий день"_w1251);
    }
    return {};
}

std::string DateListText(const std::vector<CivilDate> &dates)
{
    std::string text;
    for (const CivilDate &date : dates)
        text += (text.empty() ? "" : ", ") + DateText(date);
    return text;
}

std::string DaysWithKindsText(
    TermsCalendar &calendar, const CivilDate &first, const CivilDate &last)
{
    std::string text;
    for (CivilDate day = first; day <= last; day = NextDay(day)) {
        if (!text.empty())
            text += ", ";
        text += DateWithWeekDay(day) + std::string(u8" — "_w1251)
            + DayKindText(calendar.KindOf(day));
    }
    return text;
}

} // namespace kalvix::terms
