#pragma once

// The employee whose service the protocol computes: how the name travels in the protocol
// file, and where it shows in the printed protocol and in proposed file names.
//
// The protocol file carries the name in a line of its own before the memo's lines:
//
//   Сотрудник: Иванов Иван Иванович
//   |Nп/п|   Дата1   |   Дата2   |Коэфф.|   Дней | Лет/Мес/Дней
//   ...
//
// The line is written and recognised here only, and only as the file's first line; it
// never enters the memo. To any other reader (an older Kalvix, an editor) it is a remark:
// its first word is no number and it holds no ":>" unless the name does, so the totals
// leave it alone. A file without it holds no name. When the name is empty but the memo's
// own first line begins like the employee line, an empty employee line goes first, so that
// the memo's line comes back as it was.

#include <QString>
#include <QStringList>

namespace kalvix {

// The name as it is written anywhere: runs of white space (line breaks included) as one
// blank, none at the ends.
QString EmployeeName(const QString &typed);

// The file's lines for the memo's blocks and the employee.
QStringList ProtocolFileBlocks(const QStringList &memoBlocks, const QString &employee);

// Takes the employee line off the file's lines, if it stands first, and gives its name;
// an empty name when there is none.
QString TakeProtocolEmployee(QStringList &fileBlocks);

// "Расчет стажа", or "Расчет стажа — <name>": the title of the printed protocol and of
// its PDF.
QString ProtocolTitle(const QString &employee);

// "Стаж <name>" + suffix (".txt", ".pdf"), with every character that a file name cannot
// hold on Windows or Linux (\ / : * ? " < > |, control characters) as "_", and without the
// dots and blanks Windows drops from a name's end. Empty for an empty name.
QString EmployeeFileName(const QString &employee, const QString &suffix);

} // namespace kalvix
