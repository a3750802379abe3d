#pragma once

// The calendar's date and text routines. They are the date library's and the text
// utilities' own functions, named here so that the calendar's code reads as it does in the
// description of the component (zuTypes::WeekDayOf, zuTypes::ExtractWord, ...); there is
// one implementation of each, so a fix in date/ or text/ reaches the calendar too.

#include "NumberReading.h"
#include "__Date.h"
#include "__Str.h"

namespace kalvix::zuTypes {

using kalvix::CharSet;

using kalvix::DateDayNumber;
using kalvix::IsLeapYear;
using kalvix::MonthLength;
using kalvix::WeekDayIndex;
using kalvix::WeekDayName;
using kalvix::WeekDayOf;

using kalvix::ExtractWord;
using kalvix::FindWord;
using kalvix::NormalizeDirectory;
using kalvix::TrimChars;
using kalvix::TrimCharsLeft;
using kalvix::TrimCharsRight;
using kalvix::TrimSpaces;
using kalvix::TrimSpacesLeft;
using kalvix::TrimSpacesRight;
using kalvix::UpCaseRus;
using kalvix::UpperCaseRus;

using kalvix::ReadInteger;

} // namespace kalvix::zuTypes
