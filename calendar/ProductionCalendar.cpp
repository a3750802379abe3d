#include "ProductionCalendar.h"

#include "__Date.h"

#include <QFile>

#include <mutex>
#include <optional>

namespace kalvix {

namespace {

std::int32_t monthLength(std::uint16_t year, std::uint16_t month)
{
    return MonthLengthClamped(year, month);
}

bool isWeekend(std::uint16_t year, std::uint16_t month, std::uint16_t day)
{
    const std::int32_t weekday = WeekDayOf(day, month, year);
    return weekday == 6 || weekday == 7;
}

} // namespace

int ReadDateDigits(std::string_view text)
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

void MarkSourceDay(YearDayMarks &marks, std::uint16_t month, std::uint16_t day, SourceDayKind kind)
{
    MonthDayMarks &m = marks.Months[static_cast<std::size_t>(month - 1)];
    switch (kind) {
    case SourceDayKind::DayOff:
        m.Holidays |= HolidayBit(day);
        break;
    case SourceDayKind::TransferredDayOff: // a holiday to every count, told apart on a line of its
                                           // own
        m.Holidays |= HolidayBit(day);
        m.TransferredDaysOff |= HolidayBit(day);
        break;
    case SourceDayKind::Shortened:
        m.ShortDays |= HolidayBit(day);
        if (isWeekend(marks.Year, month, day))
            m.WorkingDays |= HolidayBit(day);
        break;
    case SourceDayKind::Working:
        m.WorkingDays |= HolidayBit(day);
        break;
    case SourceDayKind::Decree:
        m.DecreeDays |= HolidayBit(day);
        break;
    }
}

const QString &DecreeWord()
{
    static const QString word = QStringLiteral("Указ");
    return word;
}

namespace {

std::optional<SourceDayKind> csvKind(std::string_view kind)
{
    if (kind == "holiday")
        return SourceDayKind::DayOff;
    if (kind == "dayoff")
        return SourceDayKind::TransferredDayOff;
    if (kind == "nonworking")
        return SourceDayKind::Decree;
    if (kind == "shortened")
        return SourceDayKind::Shortened;
    if (kind == "working")
        return SourceDayKind::Working;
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

} // namespace

QString DecreeNameOfNote(const QString &note)
{
    const qsizetype open = note.indexOf(QStringLiteral("(Указ"));
    if (open >= 0) {
        const qsizetype close = note.indexOf(QLatin1Char(')'), open);
        if (close > open)
            return note.mid(open + 1, close - open - 1);
    }
    return note.contains(DecreeWord()) ? note.trimmed() : QString();
}

std::optional<std::uint32_t> MovedFromDateOfNote(std::string_view note)
{
    constexpr std::string_view kFrom = "from ";
    if (!note.starts_with(kFrom))
        return std::nullopt;
    const std::string_view date = note.substr(kFrom.size());
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return std::nullopt;
    const int year = ReadDateDigits(date.substr(0, 4));
    const int month = ReadDateDigits(date.substr(5, 2));
    const int day = ReadDateDigits(date.substr(8, 2));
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
            ? ReadDateDigits(date.substr(0, 4))
            : -1;
        const int month = year < 0 ? -1 : ReadDateDigits(date.substr(5, 2));
        const int day = year < 0 ? -1 : ReadDateDigits(date.substr(8, 2));
        const std::optional<SourceDayKind> dayKind = csvKind(kind);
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
        MarkSourceDay(marks, m, d, *dayKind);
        if (decreeNames && *dayKind == SourceDayKind::Decree) {
            const QString name = DecreeNameOfNote(csvNote(note));
            if (!name.isEmpty())
                (*decreeNames)[DateKey(y, m, d)] = name;
        }
        if (movedFrom && *dayKind == SourceDayKind::TransferredDayOff) {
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
    // Read once, when an action or a hint first asks; start-up and the counts never get here.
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

} // namespace kalvix
