#pragma once

// The production calendar of a year in the public yearly XML form the user imports:
//
//   <calendar year="Y"><holidays><holiday id="N" title="..."/>...</holidays>
//     <days><day d="MM.DD" t="1|2|3" h="N" f="MM.DD"/>...</days></calendar>
//
// t=1 a day off, t=2 a shortened working day, t=3 a working Saturday or Sunday. A t=1 day
// whose holiday's title names a decree of the President (holds "Указ") is a paid
// non-working day of that decree, not a day off; a t=2 day of such a holiday is both. A
// t=1 day that names the date it was moved from (f) and no holiday (h) is a day off moved
// there by a transfer; any other t=1 day is a holiday proper. An imported file is kept in the
// folder of the year files under ImportedCalendarFileName, and serves that year from then on,
// before the built-in data. The marks it gives are those of ProductionCalendar.h.

#include "ProductionCalendar.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kalvix {

// An imported XML file may not be larger than this; a real one is a few kilobytes.
inline constexpr qint64 kMaxCalendarXmlBytes = 1024 * 1024;

// The XML form, read with QXmlStreamReader. False, with what is wrong (Russian, for the
// error box) in error: not well-formed, another root element, no year or one outside
// kFirstCalendarYear..kLastCalendarYear, no <days>, a day the year lacks, an unknown t.
bool ReadProductionCalendarXml(const QByteArray &bytes, YearDayMarks &marks, QString &error);

// The same for a file: it must be a regular file of at most kMaxCalendarXmlBytes; nothing
// larger is read. bytes gets the file's contents when it is valid. The copy of an imported
// year in the data folder is read with Links::Refuse: a link there is refused unread.
bool ReadProductionCalendarXmlFile(const QString &path, YearDayMarks &marks, QByteArray &bytes,
    QString &error, Links links = Links::Follow);

// "ProductionCalendar2028.xml": the name of an imported year in the year files' folder.
QString ImportedCalendarFileName(std::uint16_t year);

} // namespace kalvix
