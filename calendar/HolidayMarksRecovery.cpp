/*
 * Turns unsaved month mark changes into a framed text and back. KeepMarksForRecovery builds the
 * text with MarksRecoveryText and writes it under a path made from the time; ReadMarksRecoveryFile
 * loads the bytes and hands them to ReadMarksRecoveryText. Both directions use the year file's own
 * functions, PutMonthMarks and FindMonthMarks, so a month's lines have the same form here as
 * there. The reader works on local lists and hands its result over at the very end, so a damaged
 * text yields no partial changes.
 */
#include "HolidayMarksRecovery.h"

#include "RecoveryFileKind.h"
#include "RegularFile.h"

#include <QFileInfo>

#include <string>

namespace kalvix {

namespace {

const QString kHead = QStringLiteral("Kalvix: несохранённые отметки праздников");
const QString kFile = QStringLiteral("Файл=");
const QString kMonth = QStringLiteral("Месяц=");
const QString kRead = QStringLiteral("Было=");
const QString kHeld = QStringLiteral("Стало=");
const QString kEnd = QStringLiteral("Конец");
// Far more than a close ever keeps (a few months' lines).
constexpr qint64 kMaxSize = 1024 * 1024;

const RecoveryFileKind &marksFiles()
{
    static const RecoveryFileKind files(QStringLiteral("marks"));
    return files;
}

void appendMonthLines(
    QStringList &out, const QString &key, std::uint16_t month, const MonthDayMarks &marks)
{
    // From an empty list PutMonthMarks writes the holidays' line even for a month without holidays
    // and leaves out the other marks that have no days. So a month gives one to five lines and
    // never none, which the reader relies on.
    std::vector<std::string> lines;
    PutMonthMarks(lines, month, marks);
    for (const std::string &line : lines)
        out.push_back(key + QString::fromLatin1(line.c_str()));
}

} // namespace

QDateTime MarksRecoveryFileTime(const QString &fileName)
{
    return marksFiles().timeOf(fileName);
}

QStringList MarksRecoveryFiles(const QString &folder)
{
    return marksFiles().in(folder);
}

QByteArray MarksRecoveryText(const std::vector<MonthMarksChange> &changes)
{
    QStringList lines { kHead };
    for (const MonthMarksChange &change : changes) {
        lines.push_back(kFile + change.Path);
        lines.push_back(kMonth
            + QStringLiteral("%1 %2 %3")
                  .arg(change.Year)
                  .arg(change.Month)
                  .arg(change.DaysInMonth));
        appendMonthLines(lines, kRead, change.Month, change.Read);
        appendMonthLines(lines, kHeld, change.Month, change.Marks);
    }
    lines.push_back(kEnd);
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool ReadMarksRecoveryText(const QByteArray &text, std::vector<MonthMarksChange> &changes)
{
    changes.clear();
    QString decoded = QString::fromUtf8(text);
    if (!decoded.endsWith(QStringLiteral("\r\n")))
        return false;
    // Without the last line end the split gives no empty last element, and lines.back() is the end
    // line itself.
    decoded.chop(2);
    const QStringList lines = decoded.split(QStringLiteral("\r\n"));
    if (lines.size() < 2 || lines.front() != kHead || lines.back() != kEnd)
        return false;
    std::vector<MonthMarksChange> read;
    std::vector<std::string> wasLines;
    std::vector<std::string> heldLines;
    // Closes the month pushed last: its collected lines become the two sets of marks, and the
    // lists are emptied for the next month. At the first file line there is no month yet, which is
    // no error; a month lacking either list is one.
    const auto finish = [&]() {
        if (read.empty())
            return true;
        MonthMarksChange &change = read.back();
        if (wasLines.empty() || heldLines.empty())
            return false;
        change.Read = FindMonthMarks(wasLines, change.Month, change.DaysInMonth);
        change.Marks = FindMonthMarks(heldLines, change.Month, change.DaysInMonth);
        wasLines.clear();
        heldLines.clear();
        return true;
    };
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(kFile)) {
            if (!finish())
                return false;
            MonthMarksChange change;
            change.Path = line.mid(kFile.size());
            // The month line must follow at once and lie before the end line, hence the bound of
            // size - 1.
            if (change.Path.isEmpty() || !QFileInfo(change.Path).isAbsolute()
                || i + 1 >= lines.size() - 1 || !lines[i + 1].startsWith(kMonth))
                return false;
            const QStringList parts = lines[++i].mid(kMonth.size()).split(QLatin1Char(' '));
            bool yearRead = false, monthRead = false, daysRead = false;
            // value() gives an empty string for a missing part, which toInt refuses, so a short
            // line fails the check below instead of reading past the list.
            const int year = parts.value(0).toInt(&yearRead);
            const int month = parts.value(1).toInt(&monthRead);
            const int days = parts.value(2).toInt(&daysRead);
            if (parts.size() != 3 || !yearRead || !monthRead || !daysRead || year < 1 || year > 9999
                || month < 1 || month > 12 || days < 28 || days > 31)
                return false;
            change.Year = static_cast<std::uint16_t>(year);
            change.Month = static_cast<std::uint16_t>(month);
            change.DaysInMonth = static_cast<std::uint16_t>(days);
            read.push_back(change);
            continue;
        }
        const bool was = line.startsWith(kRead);
        if (read.empty() || (!was && !line.startsWith(kHeld)))
            return false;
        const QString value = line.mid(was ? kRead.size() : kHeld.size());
        // A character outside Latin-1, or a zero character that cuts c_str() short, does not come
        // back the same, and the comparison refuses the whole text.
        const std::string monthLine = value.toLatin1().toStdString();
        if (QString::fromLatin1(monthLine.c_str()) != value || !IsMarkLine(monthLine))
            return false;
        (was ? wasLines : heldLines).push_back(monthLine);
    }
    if (read.empty() || !finish())
        return false;
    changes = std::move(read);
    return true;
}

QString KeepMarksForRecovery(
    const QString &folder, const std::vector<MonthMarksChange> &changes, const QDateTime &time)
{
    if (folder.isEmpty() || changes.empty())
        return {};
    const QString path = marksFiles().pathFor(folder, time);
    // A taken path is refused before the write, since an atomic write would replace the file
    // there.
    if (RecoveryFileKind::isTaken(path)
        || !WriteFileAtomically(path, MarksRecoveryText(changes), Links::Refuse))
        return {};
    return path;
}

MarksRecoveryRead ReadMarksRecoveryFile(const QString &path, std::vector<MonthMarksChange> &changes)
{
    changes.clear();
    QByteArray bytes;
    if (ReadRegularFile(path, bytes, kMaxSize, nullptr, Links::Refuse) != FileReadResult::Read
        || !ReadMarksRecoveryText(bytes, changes))
        return MarksRecoveryRead::Unreadable;
    return MarksRecoveryRead::Read;
}

} // namespace kalvix
