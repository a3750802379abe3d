#pragma once

// Holiday sets for the calendar's tests, written as the list of their days, and the
// holiday files as the calendar's messages name them.

#include "HolidayYearFile.h"
#include "RegularFile.h"

#include <QString>

#include <initializer_list>

namespace kalvix::testing {

inline HolidaySet Days(std::initializer_list<unsigned> days)
{
    HolidaySet set = 0;
    for (unsigned day : days)
        set |= HolidayBit(day);
    return set;
}

// A file of a holiday directory as the program's messages name it: the directory completed
// as the calendar completes it (on Windows upper-cased, with a backslash), the whole path
// absolute and with the platform's separators.
inline QString HolidayFileInMessage(const QString &directory, const QString &name)
{
    QString completed = directory;
    if (completed.endsWith(QLatin1Char('/')))
        completed.chop(1);
    NormalizeHolidayDirectory(completed);
    return DisplayPath(completed + name);
}

} // namespace kalvix::testing
