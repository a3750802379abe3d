#pragma once

// Holiday sets for the calendar's tests, written as the list of their days.

#include "HolidayYearFile.h"

#include <initializer_list>

namespace kalvix::testing {

inline HolidaySet Days(std::initializer_list<unsigned> days)
{
    HolidaySet set = 0;
    for (unsigned day : days)
        set |= HolidayBit(day);
    return set;
}

} // namespace kalvix::testing
