#pragma once

// The marks a close could not save because the data folder did not answer, kept in a file of
// the user's own for the next start to put back, as an unsaved protocol is kept: one file a
// close, "Kalvix-marks-20261220-153012.txt" (local date and time of the close), in the
// program's local data folder, never in the shared one. Each month's changes are kept as the
// month was read and as this copy held it, so that putting them back merges them into the
// year file as it is by then, as a save does.
//
// The file is text in UTF-8, CR LF lines: a first line naming it, then for each month
//   Файл=<the year file's absolute path>
//   Месяц=<year> <month> <days in the month>
//   Было=<a line of the month as read, in the year file's form>   (one or more)
//   Стало=<a line of the month as held>                           (one or more)
// and a last line "Конец", so that a file cut short is never taken for a whole one.

#include "HolidayYearStore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace kalvix {

// The time in such a file's name; invalid for any other name.
QDateTime MarksRecoveryFileTime(const QString &fileName);
// The recovery files of marks in folder (full paths), newest first.
QStringList MarksRecoveryFiles(const QString &folder);

// The file's text, and the changes read back from it; false, with changes empty, for a text
// that is not such a file whole.
QByteArray MarksRecoveryText(const std::vector<MonthMarksChange> &changes);
bool ReadMarksRecoveryText(const QByteArray &text, std::vector<MonthMarksChange> &changes);

// Writes the changes into a new recovery file of folder (never over one not yet offered),
// atomically and through no link; its path, or empty when it could not be written.
QString KeepMarksForRecovery(const QString &folder, const std::vector<MonthMarksChange> &changes,
    const QDateTime &time = QDateTime::currentDateTime());

enum class MarksRecoveryRead { Read, Unreadable };
// Reads a recovery file (no link followed, at most 1 MiB).
MarksRecoveryRead ReadMarksRecoveryFile(
    const QString &path, std::vector<MonthMarksChange> &changes);

} // namespace kalvix
