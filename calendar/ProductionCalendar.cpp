#include "ProductionCalendar.h"

#include "RegularFile.h"

#include "Error.h"
#include "zuTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <mutex>
#include <optional>
#include <vector>

namespace kalvix {

namespace {

std::int32_t monthLength(std::uint16_t year, std::uint16_t month)
{
    std::int32_t length = 0;
    bool ok = false;
    MonthLength(year, month, length, ok);
    return ok ? length : 0;
}

bool isWeekend(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    const std::int32_t weekday = zuTypes::WeekDayOf(day, month, year);
    return weekday == 6 || weekday == 7;
}

// A decimal number of exactly the given digits, or -1.
int digitsValue(std::string_view text)
{
    if (text.empty() || text.size() > 4)
        return -1;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

enum class DayKind { DayOff, TransferredDayOff, Shortened, Working, Decree };

// Adds one day of a kind to the year, the way the year file keeps it.
void addDay(YearDayMarks &marks, std::uint16_t month, std::uint16_t day, DayKind kind)
{
    MonthDayMarks &m = marks.Months[static_cast<std::size_t>(month - 1)];
    switch (kind) {
    case DayKind::DayOff:
        m.Holidays |= HolidayBit(day);
        break;
    case DayKind::TransferredDayOff: // a holiday to every count, told apart on a line of its own
        m.Holidays |= HolidayBit(day);
        m.TransferredDaysOff |= HolidayBit(day);
        break;
    case DayKind::Shortened:
        m.ShortDays |= HolidayBit(day);
        if (isWeekend(marks.Year, month, day))
            m.WorkingDays |= HolidayBit(day);
        break;
    case DayKind::Working:
        m.WorkingDays |= HolidayBit(day);
        break;
    case DayKind::Decree:
        m.DecreeDays |= HolidayBit(day);
        break;
    }
}

std::optional<DayKind> csvKind(std::string_view kind)
{
    if (kind == "holiday")
        return DayKind::DayOff;
    if (kind == "dayoff")
        return DayKind::TransferredDayOff;
    if (kind == "nonworking")
        return DayKind::Decree;
    if (kind == "shortened")
        return DayKind::Shortened;
    if (kind == "working")
        return DayKind::Working;
    return std::nullopt;
}

const QString kBuiltInResource = QStringLiteral(":/kalvix/production-calendar-ru.csv");

// The note field of a CSV line: as it stands, or the text between its quotes with each
// doubled quote taken as one.
QString csvNote(std::string_view field)
{
    std::string note(field);
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        note.clear();
        for (std::size_t i = 1; i + 1 < field.size(); ++i) {
            note += field[i];
            if (field[i] == '"' && field[i + 1] == '"')
                ++i;
        }
    }
    return QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
}

const QString kDecreeWord = QStringLiteral("Указ");

} // namespace

QString DecreeNameOfNote(const QString &note)
{
    const qsizetype open = note.indexOf(QStringLiteral("(Указ"));
    if (open >= 0) {
        const qsizetype close = note.indexOf(QLatin1Char(')'), open);
        if (close > open)
            return note.mid(open + 1, close - open - 1);
    }
    return note.contains(kDecreeWord) ? note.trimmed() : QString();
}

std::optional<std::uint32_t> MovedFromDateOfNote(std::string_view note)
{
    constexpr std::string_view kFrom = "from ";
    if (!note.starts_with(kFrom))
        return std::nullopt;
    const std::string_view date = note.substr(kFrom.size());
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return std::nullopt;
    const int year = digitsValue(date.substr(0, 4));
    const int month = digitsValue(date.substr(5, 2));
    const int day = digitsValue(date.substr(8, 2));
    if (year < kFirstCalendarYear || month < 1 || month > 12 || day < 1
        || day > monthLength(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month)))
        return std::nullopt;
    return DateKey(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
        static_cast<std::uint16_t>(day));
}

bool ReadProductionCalendarCsv(std::string_view text, std::map<std::uint16_t, YearDayMarks> &years,
    QString &error, std::map<std::uint32_t, QString> *decreeNames,
    std::map<std::uint32_t, std::uint32_t> *movedFrom)
{
    years.clear();
    if (decreeNames)
        decreeNames->clear();
    if (movedFrom)
        movedFrom->clear();
    std::size_t pos = 0;
    int number = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || line.starts_with("date,"))
            continue;
        // Only the first two fields are read; the note after them may hold commas.
        const std::size_t comma = line.find(',');
        const std::string_view date = line.substr(0, comma);
        std::string_view kind
            = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
        const std::size_t noteComma = kind.find(',');
        const std::string_view note
            = noteComma == std::string_view::npos ? std::string_view() : kind.substr(noteComma + 1);
        kind = kind.substr(0, noteComma);
        const int year = date.size() == 10 && date[4] == '-' && date[7] == '-'
            ? digitsValue(date.substr(0, 4))
            : -1;
        const int month = year < 0 ? -1 : digitsValue(date.substr(5, 2));
        const int day = year < 0 ? -1 : digitsValue(date.substr(8, 2));
        const std::optional<DayKind> dayKind = csvKind(kind);
        if (year < kFirstCalendarYear || year > kLastCalendarYear || month < 1 || month > 12
            || day < 1
            || day
                > monthLength(static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month))
            || !dayKind) {
            error = QStringLiteral("строка %1: не дата и вид дня").arg(number);
            years.clear();
            if (decreeNames)
                decreeNames->clear();
            if (movedFrom)
                movedFrom->clear();
            return false;
        }
        const auto y = static_cast<std::uint16_t>(year);
        const auto m = static_cast<std::uint16_t>(month);
        const auto d = static_cast<std::uint16_t>(day);
        YearDayMarks &marks = years[y];
        marks.Year = y;
        addDay(marks, m, d, *dayKind);
        if (decreeNames && *dayKind == DayKind::Decree) {
            const QString name = DecreeNameOfNote(csvNote(note));
            if (!name.isEmpty())
                (*decreeNames)[DateKey(y, m, d)] = name;
        }
        if (movedFrom && *dayKind == DayKind::TransferredDayOff) {
            const QByteArray plain = csvNote(note).toUtf8();
            if (const auto from = MovedFromDateOfNote(
                    std::string_view(plain.constData(), static_cast<std::size_t>(plain.size()))))
                (*movedFrom)[DateKey(y, m, d)] = *from;
        }
    }
    return true;
}

namespace {

struct BuiltInData
{
    std::map<std::uint16_t, YearDayMarks> years;
    std::map<std::uint32_t, QString> decreeNames;
    std::map<std::uint32_t, std::uint32_t> movedFrom;
};

const BuiltInData &builtInData()
{
    // Read once, when an action or a hint first asks; start-up and the walks never get here.
    static std::once_flag once;
    static BuiltInData data;
    std::call_once(once, [] {
        QFile file(kBuiltInResource);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        QString error;
        if (!ReadProductionCalendarCsv(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                data.years, error, &data.decreeNames, &data.movedFrom))
            qWarning("built-in production calendar: %s", qPrintable(error));
    });
    return data;
}

} // namespace

bool BuiltInYearMarks(std::uint16_t year, YearDayMarks &marks)
{
    const auto &years = builtInData().years;
    const auto found = years.find(year);
    if (found == years.end())
        return false;
    marks = found->second;
    return true;
}

QString BuiltInDecreeName(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    const auto &names = builtInData().decreeNames;
    const auto found = names.find(DateKey(year, month, day));
    return found == names.end() ? QString() : found->second;
}

std::optional<std::uint32_t> BuiltInDayOffMovedFrom(
    std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    const auto &moved = builtInData().movedFrom;
    const auto found = moved.find(DateKey(year, month, day));
    if (found == moved.end())
        return std::nullopt;
    return found->second;
}

bool ReadProductionCalendarXml(const QByteArray &bytes, YearDayMarks &marks, QString &error)
{
    marks = YearDayMarks {};
    QXmlStreamReader xml(bytes);
    const auto fail = [&](const QString &what) {
        error = what;
        marks = YearDayMarks {};
        return false;
    };
    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            return fail(QStringLiteral("это не XML (строка %1: %2)")
                            .arg(xml.lineNumber())
                            .arg(xml.errorString()));
        return fail(QStringLiteral("в файле нет элементов XML"));
    }
    if (xml.name() != QLatin1String("calendar"))
        return fail(QStringLiteral("корневой элемент <%1>, а не <calendar>").arg(xml.name()));
    bool yearOk = false;
    const int year = xml.attributes().value(QLatin1String("year")).toInt(&yearOk);
    if (!yearOk || year < kFirstCalendarYear || year > kLastCalendarYear)
        return fail(QStringLiteral("у <calendar> нет года %1–%2 в атрибуте year")
                        .arg(kFirstCalendarYear)
                        .arg(kLastCalendarYear));
    marks.Year = static_cast<std::uint16_t>(year);

    // A day's kind can depend on its holiday's title, and <holidays> may stand after
    // <days>, so the days are marked once the whole file is read.
    struct ListedDay
    {
        std::uint16_t month;
        std::uint16_t day;
        DayKind kind;
        QString holiday;
        bool moved; // names the date it was moved from
    };
    std::vector<ListedDay> listed;
    std::map<QString, QString> titles;
    bool daysSeen = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("holidays")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("holiday"))
                    titles[xml.attributes().value(QLatin1String("id")).toString()]
                        = xml.attributes().value(QLatin1String("title")).toString();
                xml.skipCurrentElement();
            }
            continue;
        }
        if (xml.name() != QLatin1String("days")) {
            xml.skipCurrentElement();
            continue;
        }
        daysSeen = true;
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("day")) {
                xml.skipCurrentElement();
                continue;
            }
            const QString d = xml.attributes().value(QLatin1String("d")).toString();
            const QString t = xml.attributes().value(QLatin1String("t")).toString();
            const std::string dText = d.toStdString();
            const std::size_t point = dText.find('.');
            const int month = point == std::string::npos
                ? -1
                : digitsValue(std::string_view(dText).substr(0, point));
            const int day = point == std::string::npos || point > 2 || dText.size() - point > 3
                ? -1
                : digitsValue(std::string_view(dText).substr(point + 1));
            if (month < 1 || month > 12 || day < 1
                || day > monthLength(marks.Year, static_cast<std::uint16_t>(month)))
                return fail(QStringLiteral("день d=\"%1\" не день %2 года (ожидается ММ.ДД)")
                                .arg(d)
                                .arg(year));
            DayKind kind = DayKind::DayOff;
            if (t == QLatin1String("1"))
                kind = DayKind::DayOff;
            else if (t == QLatin1String("2"))
                kind = DayKind::Shortened;
            else if (t == QLatin1String("3"))
                kind = DayKind::Working;
            else
                return fail(
                    QStringLiteral("у дня %1 неизвестный вид t=\"%2\" (ожидается 1, 2 или 3)")
                        .arg(d, t));
            listed.push_back({ static_cast<std::uint16_t>(month), static_cast<std::uint16_t>(day),
                kind, xml.attributes().value(QLatin1String("h")).toString(),
                !xml.attributes().value(QLatin1String("f")).trimmed().isEmpty() });
            xml.skipCurrentElement();
        }
        if (xml.hasError())
            break;
    }
    // What follows the root must be well-formed too.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    if (xml.hasError())
        return fail(QStringLiteral("это не XML (строка %1: %2)")
                        .arg(xml.lineNumber())
                        .arg(xml.errorString()));
    if (!daysSeen)
        return fail(QStringLiteral("в <calendar> нет раздела <days>"));
    for (const ListedDay &listedDay : listed) {
        const auto title = titles.find(listedDay.holiday);
        const bool decree = !listedDay.holiday.isEmpty() && title != titles.end()
            && title->second.contains(kDecreeWord);
        DayKind kind = listedDay.kind;
        if (decree && kind == DayKind::DayOff)
            kind = DayKind::Decree;
        // A day of a holiday is a holiday proper, whatever else it names.
        else if (kind == DayKind::DayOff && listedDay.moved && listedDay.holiday.isEmpty())
            kind = DayKind::TransferredDayOff;
        else if (decree && kind == DayKind::Shortened)
            addDay(marks, listedDay.month, listedDay.day, DayKind::Decree);
        addDay(marks, listedDay.month, listedDay.day, kind);
    }
    return true;
}

bool ReadProductionCalendarXmlFile(
    const QString &path, YearDayMarks &marks, QByteArray &bytes, QString &error)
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
    switch (ReadRegularFile(path, read, kMaxCalendarXmlBytes)) {
    case FileReadResult::Read:
        break;
    case FileReadResult::Missing:
        error = QStringLiteral("файл не найден или не является обычным файлом");
        return false;
    case FileReadResult::Refused:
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

YearDayMarks ReadYearDayMarks(const std::vector<std::string> &lines, std::uint16_t year)
{
    YearDayMarks marks;
    marks.Year = year;
    for (std::uint16_t month = 1; month <= 12; ++month) {
        const auto length = static_cast<std::uint16_t>(monthLength(year, month));
        marks.Months[month - 1] = FindMonthMarks(lines, month, length);
    }
    return marks;
}

void PutYearDayMarks(std::vector<std::string> &lines, const YearDayMarks &marks)
{
    for (std::uint16_t month = 1; month <= 12; ++month)
        PutMonthMarks(lines, month, marks.Months[month - 1]);
}

ProductionFigures &ProductionFigures::operator+=(const ProductionFigures &other)
{
    CalendarDays += other.CalendarDays;
    WorkingDays += other.WorkingDays;
    DaysOff += other.DaysOff;
    ShortWorkingDays += other.ShortWorkingDays;
    for (std::size_t i = 0; i < NormTenths.size(); ++i)
        NormTenths[i] += other.NormTenths[i];
    return *this;
}

std::array<ProductionFigures, kReportRowCount> ProductionReportRows(const YearDayMarks &marks)
{
    std::array<ProductionFigures, kReportRowCount> rows {};
    for (std::uint16_t month = 1; month <= 12; ++month) {
        const MonthDayMarks &m = marks.Months[month - 1];
        ProductionFigures &row = rows[month - 1];
        row.CalendarDays = monthLength(marks.Year, month);
        for (std::uint16_t day = 1; day <= row.CalendarDays; ++day) {
            const HolidaySet bit = HolidayBit(day);
            const bool working = !(m.Holidays & bit)
                && (!isWeekend(marks.Year, month, day) || (m.WorkingDays & bit));
            row.WorkingDays += working;
            row.ShortWorkingDays += working && (m.ShortDays & bit);
        }
        row.DaysOff = row.CalendarDays - row.WorkingDays;
        for (std::size_t i = 0; i < kWeekHours.size(); ++i) // H / 5 hours a day, in tenths
            row.NormTenths[i] = row.WorkingDays * kWeekHours[i] * 2 - row.ShortWorkingDays * 10;
    }
    const auto sum = [&rows](int firstMonth, int lastMonth) {
        ProductionFigures total;
        for (int month = firstMonth; month <= lastMonth; ++month)
            total += rows[static_cast<std::size_t>(month - 1)];
        return total;
    };
    rows[12] = sum(1, 3);
    rows[13] = sum(4, 6);
    rows[14] = sum(1, 6);
    rows[15] = sum(7, 9);
    rows[16] = sum(10, 12);
    rows[17] = sum(7, 12);
    rows[18] = sum(1, 12);
    return rows;
}

const std::array<QString, kReportRowCount> &ProductionReportRowNames()
{
    // The months first, so that their names serve MonthName too.
    static const std::array<QString, kReportRowCount> names = {
        QStringLiteral("Январь"),
        QStringLiteral("Февраль"),
        QStringLiteral("Март"),
        QStringLiteral("Апрель"),
        QStringLiteral("Май"),
        QStringLiteral("Июнь"),
        QStringLiteral("Июль"),
        QStringLiteral("Август"),
        QStringLiteral("Сентябрь"),
        QStringLiteral("Октябрь"),
        QStringLiteral("Ноябрь"),
        QStringLiteral("Декабрь"),
        QStringLiteral("I квартал"),
        QStringLiteral("II квартал"),
        QStringLiteral("1 полугодие"),
        QStringLiteral("III квартал"),
        QStringLiteral("IV квартал"),
        QStringLiteral("2 полугодие"),
        QStringLiteral("Год"),
    };
    return names;
}

const QString &MonthName(std::uint16_t month)
{
    return ProductionReportRowNames().at(static_cast<std::size_t>(month - 1));
}

const std::array<QString, kReportColumnCount> &ProductionReportColumnNames()
{
    static const std::array<QString, kReportColumnCount> names = {
        QStringLiteral("Календарных дней"),
        QStringLiteral("Рабочих дней"),
        QStringLiteral("Выходных и праздничных дней"),
        QStringLiteral("Сокращённых дней"),
        QStringLiteral("Норма часов (40 ч)"),
        QStringLiteral("Норма часов (36 ч)"),
        QStringLiteral("Норма часов (24 ч)"),
    };
    return names;
}

std::array<QString, kReportColumnCount> ProductionRowTexts(const ProductionFigures &row)
{
    return { QString::number(row.CalendarDays), QString::number(row.WorkingDays),
        QString::number(row.DaysOff), QString::number(row.ShortWorkingDays),
        HoursText(row.NormTenths[0]), HoursText(row.NormTenths[1]), HoursText(row.NormTenths[2]) };
}

std::array<double, kReportColumnCount> ProductionRowValues(const ProductionFigures &row)
{
    return { double(row.CalendarDays), double(row.WorkingDays), double(row.DaysOff),
        double(row.ShortWorkingDays), row.NormTenths[0] / 10.0, row.NormTenths[1] / 10.0,
        row.NormTenths[2] / 10.0 };
}

QString ProductionReportCsv(const std::array<ProductionFigures, kReportRowCount> &rows)
{
    QString csv = QStringLiteral("Период");
    for (const QString &name : ProductionReportColumnNames())
        csv += QLatin1Char(';') + name;
    csv += QStringLiteral("\r\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        csv += ProductionReportRowNames()[i];
        for (const QString &text : ProductionRowTexts(rows[i]))
            csv += QLatin1Char(';') + text;
        csv += QStringLiteral("\r\n");
    }
    return csv;
}

QString HoursText(std::int32_t tenths)
{
    const bool negative = tenths < 0;
    const std::int64_t magnitude = negative ? -std::int64_t { tenths } : std::int64_t { tenths };
    QString text = QString::number(magnitude / 10);
    if (magnitude % 10 != 0)
        text += QLatin1Char(',') + QString::number(magnitude % 10);
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace kalvix
