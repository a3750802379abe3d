#include "HolidayMarksRecovery.h"

#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <string>

namespace kalvix {

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd-HHmmss");
const QString kHead = QStringLiteral("Kalvix: несохранённые отметки праздников");
const QString kFile = QStringLiteral("Файл=");
const QString kMonth = QStringLiteral("Месяц=");
const QString kRead = QStringLiteral("Было=");
const QString kHeld = QStringLiteral("Стало=");
const QString kEnd = QStringLiteral("Конец");
// Far more than a close ever keeps (a few months' lines).
constexpr qint64 kMaxSize = 1024 * 1024;

const QRegularExpression &recoveryName()
{
    static const QRegularExpression name(
        QStringLiteral("^Kalvix-marks-([0-9]{8}-[0-9]{6})\\.txt$"));
    return name;
}

void appendMonthLines(
    QStringList &out, const QString &key, std::uint16_t month, const MonthDayMarks &marks)
{
    std::vector<std::string> lines;
    PutMonthMarks(lines, month, marks);
    for (const std::string &line : lines)
        out.push_back(key + QString::fromLatin1(line.c_str()));
}

} // namespace

QString MarksRecoveryFileName(const QDateTime &time)
{
    return QStringLiteral("Kalvix-marks-%1.txt").arg(time.toString(kTimeFormat));
}

QDateTime MarksRecoveryFileTime(const QString &fileName)
{
    const QRegularExpressionMatch match = recoveryName().match(fileName);
    if (!match.hasMatch())
        return {};
    return QDateTime::fromString(match.captured(1), kTimeFormat);
}

QStringList MarksRecoveryFiles(const QString &folder)
{
    QStringList found;
    if (folder.isEmpty())
        return found;
    const QDir dir(folder);
    QStringList names = dir.entryList({ QStringLiteral("Kalvix-marks-*.txt") }, QDir::Files);
    names.removeIf([](const QString &name) { return !MarksRecoveryFileTime(name).isValid(); });
    // The time in the name sorts as its text.
    std::sort(names.begin(), names.end(), std::greater<>());
    for (const QString &name : names)
        found.push_back(dir.filePath(name));
    return found;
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
    decoded.chop(2);
    const QStringList lines = decoded.split(QStringLiteral("\r\n"));
    if (lines.size() < 2 || lines.front() != kHead || lines.back() != kEnd)
        return false;
    std::vector<MonthMarksChange> read;
    std::vector<std::string> wasLines;
    std::vector<std::string> heldLines;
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
            if (change.Path.isEmpty() || !QFileInfo(change.Path).isAbsolute()
                || i + 1 >= lines.size() - 1 || !lines[i + 1].startsWith(kMonth))
                return false;
            const QStringList parts = lines[++i].mid(kMonth.size()).split(QLatin1Char(' '));
            bool yearRead = false, monthRead = false, daysRead = false;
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
    // A name of its own: a recovery file not yet offered back is never overwritten.
    QDateTime named = time;
    QString path = QDir(folder).filePath(MarksRecoveryFileName(named));
    for (int tries = 0; (QFileInfo::exists(path) || IsLinkAt(path)) && tries < 60; ++tries) {
        named = named.addSecs(1);
        path = QDir(folder).filePath(MarksRecoveryFileName(named));
    }
    if (QFileInfo::exists(path) || IsLinkAt(path)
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
