#include "ProductionCalendarXml.h"

#include "RegularFile.h"
#include "__Date.h"

#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kalvix {

namespace {

// One reading of a file: the root element and its year, the holidays' titles and the listed
// days, then the rest of the file, and last the days marked. A day's kind can depend on
// its holiday's title, and <holidays> may stand after <days>, so the days are marked once
// the whole file is read. Every step gives the message of what is wrong, or nothing.
class CalendarXmlReader
{
public:
    explicit CalendarXmlReader(const QByteArray &bytes)
        : m_xml(bytes)
    {
    }

    std::optional<QString> read(YearDayMarks &marks);

private:
    struct ListedDay
    {
        std::uint16_t month;
        std::uint16_t day;
        SourceDayKind kind;
        QString holiday;
        bool moved; // names the date it was moved from
    };

    std::optional<QString> readCalendarElement();
    void readHolidays();
    std::optional<QString> readDays();
    std::optional<QString> readDay();
    std::optional<QString> readToTheEnd();
    void markListedDays(YearDayMarks &marks) const;
    QString notXml() const;

    QXmlStreamReader m_xml;
    int m_year = 0;
    std::vector<ListedDay> m_listed;
    std::map<QString, QString> m_titles; // by the holiday's id
    bool m_daysSeen = false;
};

QString CalendarXmlReader::notXml() const
{
    return QStringLiteral("это не XML (строка %1: %2)")
        .arg(m_xml.lineNumber())
        .arg(m_xml.errorString());
}

std::optional<QString> CalendarXmlReader::read(YearDayMarks &marks)
{
    if (auto error = readCalendarElement())
        return error;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("holidays")) {
            readHolidays();
        } else if (m_xml.name() == QLatin1String("days")) {
            if (auto error = readDays())
                return error;
            if (m_xml.hasError())
                break;
        } else {
            m_xml.skipCurrentElement();
        }
    }
    if (auto error = readToTheEnd())
        return error;
    if (!m_daysSeen)
        return QStringLiteral("в <calendar> нет раздела <days>");
    marks.Year = static_cast<std::uint16_t>(m_year);
    markListedDays(marks);
    return std::nullopt;
}

std::optional<QString> CalendarXmlReader::readCalendarElement()
{
    if (!m_xml.readNextStartElement()) {
        if (m_xml.hasError())
            return notXml();
        return QStringLiteral("в файле нет элементов XML");
    }
    if (m_xml.name() != QLatin1String("calendar"))
        return QStringLiteral("корневой элемент <%1>, а не <calendar>").arg(m_xml.name());
    bool yearOk = false;
    m_year = m_xml.attributes().value(QLatin1String("year")).toInt(&yearOk);
    if (!yearOk || m_year < kFirstCalendarYear || m_year > kLastCalendarYear)
        return QStringLiteral("у <calendar> нет года %1–%2 в атрибуте year")
            .arg(kFirstCalendarYear)
            .arg(kLastCalendarYear);
    return std::nullopt;
}

void CalendarXmlReader::readHolidays()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("holiday"))
            m_titles[m_xml.attributes().value(QLatin1String("id")).toString()]
                = m_xml.attributes().value(QLatin1String("title")).toString();
        m_xml.skipCurrentElement();
    }
}

std::optional<QString> CalendarXmlReader::readDays()
{
    m_daysSeen = true;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("day")) {
            m_xml.skipCurrentElement();
            continue;
        }
        if (auto error = readDay())
            return error;
        m_xml.skipCurrentElement();
    }
    return std::nullopt;
}

// <day d="MM.DD" t="1|2|3" h="N"/>: the date must be one of the year's, the kind known.
std::optional<QString> CalendarXmlReader::readDay()
{
    const QString d = m_xml.attributes().value(QLatin1String("d")).toString();
    const QString t = m_xml.attributes().value(QLatin1String("t")).toString();
    const std::string dText = d.toStdString();
    const std::size_t point = dText.find('.');
    const int month = point == std::string::npos
        ? -1
        : ReadDateDigits(std::string_view(dText).substr(0, point));
    const int day = point == std::string::npos || point > 2 || dText.size() - point > 3
        ? -1
        : ReadDateDigits(std::string_view(dText).substr(point + 1));
    if (month < 1 || month > 12 || day < 1
        || day > MonthLengthClamped(
               static_cast<std::uint16_t>(m_year), static_cast<std::uint16_t>(month)))
        return QStringLiteral("день d=\"%1\" не день %2 года (ожидается ММ.ДД)").arg(d).arg(m_year);
    SourceDayKind kind = SourceDayKind::DayOff;
    if (t == QLatin1String("1"))
        kind = SourceDayKind::DayOff;
    else if (t == QLatin1String("2"))
        kind = SourceDayKind::Shortened;
    else if (t == QLatin1String("3"))
        kind = SourceDayKind::Working;
    else
        return QStringLiteral("у дня %1 неизвестный вид t=\"%2\" (ожидается 1, 2 или 3)").arg(d, t);
    m_listed.push_back({ static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day), kind,
        m_xml.attributes().value(QLatin1String("h")).toString(),
        !m_xml.attributes().value(QLatin1String("f")).trimmed().isEmpty() });
    return std::nullopt;
}

// What follows the root must be well-formed too.
std::optional<QString> CalendarXmlReader::readToTheEnd()
{
    while (!m_xml.atEnd() && !m_xml.hasError())
        m_xml.readNext();
    if (m_xml.hasError())
        return notXml();
    return std::nullopt;
}

void CalendarXmlReader::markListedDays(YearDayMarks &marks) const
{
    for (const ListedDay &listedDay : m_listed) {
        const auto title = m_titles.find(listedDay.holiday);
        const bool decree = !listedDay.holiday.isEmpty() && title != m_titles.end()
            && title->second.contains(DecreeWord());
        SourceDayKind kind = listedDay.kind;
        if (decree && kind == SourceDayKind::DayOff)
            kind = SourceDayKind::Decree;
        // A day of a holiday is a holiday proper, whatever else it names.
        else if (kind == SourceDayKind::DayOff && listedDay.moved && listedDay.holiday.isEmpty())
            kind = SourceDayKind::TransferredDayOff;
        else if (decree && kind == SourceDayKind::Shortened)
            MarkSourceDay(marks, listedDay.month, listedDay.day, SourceDayKind::Decree);
        MarkSourceDay(marks, listedDay.month, listedDay.day, kind);
    }
}

} // namespace

bool ReadProductionCalendarXml(const QByteArray &bytes, YearDayMarks &marks, QString &error)
{
    marks = YearDayMarks {};
    CalendarXmlReader reader(bytes);
    if (const std::optional<QString> failure = reader.read(marks)) {
        error = *failure;
        marks = YearDayMarks {};
        return false;
    }
    return true;
}

bool ReadProductionCalendarXmlFile(
    const QString &path, YearDayMarks &marks, QByteArray &bytes, QString &error, Links links)
{
    bytes.clear();
    // The size is asked first, for a message of its own; the read itself refuses what is
    // no regular file, never opens a pipe, and never reads past the limit.
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxCalendarXmlBytes) {
        error = QStringLiteral("файл больше %1 КиБ").arg(kMaxCalendarXmlBytes / 1024);
        return false;
    }
    QByteArray read;
    FileRefusal why = FileRefusal::None;
    switch (ReadRegularFile(path, read, kMaxCalendarXmlBytes, &why, links)) {
    case FileReadResult::Read:
        break;
    case FileReadResult::Missing:
        error = QStringLiteral("файл не найден или не является обычным файлом");
        return false;
    case FileReadResult::Refused:
        if (why == FileRefusal::Link) {
            error = QStringLiteral("файл является ссылкой на другой файл");
            return false;
        }
        error = info.isFile() ? QStringLiteral("файл не читается")
                              : QStringLiteral("файл не найден или не является обычным файлом");
        return false;
    }
    if (!ReadProductionCalendarXml(read, marks, error))
        return false;
    bytes = std::move(read);
    return true;
}

QString ImportedCalendarFileName(std::uint16_t year)
{
    return QStringLiteral("ProductionCalendar%1.xml").arg(year);
}

} // namespace kalvix
