#include "HolidayYearFile.h"

#include "Cp1251Codec.h"
#include "Error.h"
#include "RegularFile.h"
#include "SharedFileRead.h"
#include "zuTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <limits>

namespace kalvix {

namespace {

constexpr std::string_view kMonthMark = ":>";
constexpr std::uint8_t kMaxWordsRead = 255; // ExtractWord counts words in 8 bits
constexpr char kBlankChar = ' ';

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Blanks are the space character only, as everywhere in the program's texts.
void trimBlanks(QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(kBlankChar))
        --end;
    qsizetype begin = 0;
    while (begin < end && text.at(begin) == QLatin1Char(kBlankChar))
        ++begin;
    text = text.mid(begin, end - begin);
}

// Cuts the text to its first count characters, counting a surrogate pair as one.
void truncateToCharacters(QString &text, int count)
{
    qsizetype units = 0;
    for (int taken = 0; taken < count && units < text.size(); ++taken) {
        const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size()
            && text.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    text.truncate(units);
}

[[noreturn]] void throwFileError(const char *format, const QString &path)
{
    throw Error(QString::fromLatin1(format).arg(DisplayPath(path)).toStdString());
}

} // namespace

bool ReadHolidayInteger(std::string_view text, std::int32_t &value)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == kBlankChar)
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';

    std::size_t hexDigits = std::string_view::npos;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X'))
        hexDigits = pos + 1;
    else if (pos + 1 < text.size() && text[pos] == '0'
        && (text[pos + 1] == 'x' || text[pos + 1] == 'X'))
        hexDigits = pos + 2;

    std::int64_t wide = 0;
    if (hexDigits == std::string_view::npos) {
        if (!zuTypes::ReadInteger(text, wide))
            return false;
    } else {
        if (hexDigits == text.size())
            return false;
        // Stop as soon as the magnitude leaves the 32-bit range, so that any length of
        // digits is read in 64 bits without overflow.
        constexpr std::uint64_t kLimit = std::uint64_t { 1 } << 31;
        std::uint64_t magnitude = 0;
        for (std::size_t i = hexDigits; i < text.size(); ++i) {
            const int digit = hexDigitValue(text[i]);
            if (digit < 0)
                return false;
            magnitude = magnitude * 16 + static_cast<unsigned>(digit);
            if (magnitude > kLimit)
                return false;
        }
        wide = negative ? -static_cast<std::int64_t>(magnitude)
                        : static_cast<std::int64_t>(magnitude);
    }
    if (wide < std::numeric_limits<std::int32_t>::min()
        || wide > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(wide);
    return true;
}

namespace {

// A trimmed line split at its mark (":>", "+>", "->", "!>" or "~>") of `markSize` characters at
// `mark`: the month number before it, the day words after it.
bool splitAtMark(const std::string &work, std::size_t mark, std::size_t markSize,
    std::int32_t &month, std::string &dayPart)
{
    std::string monthPart = work.substr(0, mark);
    zuTypes::TrimSpaces(monthPart);
    std::int32_t value = 0;
    if (!ReadHolidayInteger(monthPart, value))
        return false;
    month = value;
    dayPart = work.substr(mark + markSize);
    return true;
}

} // namespace

bool ReadMonthLine(const std::string &line, std::int32_t &month, std::string &dayPart)
{
    // Trimming blanks cannot make a ":>", so most lines that are no month lines are known
    // before anything is copied.
    if (line.find(kMonthMark) == std::string::npos)
        return false;
    std::string work = line;
    zuTypes::TrimSpaces(work);
    if (work.empty())
        return false;
    const std::size_t mark = work.find(kMonthMark);
    if (mark == std::string::npos)
        return false;
    return splitAtMark(work, mark, kMonthMark.size(), month, dayPart);
}

HolidaySet ReadMonthDays(const std::string &dayPart, std::uint16_t daysInMonth)
{
    // The words are those ExtractWord gives for n = 1, 2, ... with blank, comma and
    // semicolon as delimiters: since the blank is one of them, the n-th word is simply the
    // n-th run of other characters. One pass finds them, instead of rescanning the whole
    // line for every word; reading stops after the 255th, as an 8-bit word count does.
    static constexpr std::string_view kDelimiters = " ,;";
    HolidaySet days = 0;
    std::size_t pos = 0;
    for (unsigned n = 1; n <= kMaxWordsRead; ++n) {
        pos = dayPart.find_first_not_of(kDelimiters, pos);
        if (pos == std::string::npos)
            break;
        const std::size_t end = std::min(dayPart.find_first_of(kDelimiters, pos), dayPart.size());
        std::int32_t day = 0;
        if (ReadHolidayInteger(dayPart.substr(pos, end - pos), day) && day >= 1
            && day <= daysInMonth)
            days |= HolidayBit(static_cast<unsigned>(day));
        pos = end;
    }
    return days;
}

namespace {

// A month's two digits, its mark and its days, each after a blank.
std::string formatMarkedLine(std::uint16_t month, std::string_view mark, HolidaySet days)
{
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "0" + a temporary string.
    std::string line(month < 10 ? 1 : 0, '0');
    line += std::to_string(month);
    line += mark;
    for (unsigned day = 1; day <= 31; ++day) {
        if (days & HolidayBit(day)) {
            line += ' ';
            line += std::to_string(day);
        }
    }
    return line;
}

} // namespace

std::string FormatMonthLine(std::uint16_t month, HolidaySet days)
{
    return formatMarkedLine(month, kMonthMark, days);
}

HolidaySet FindMonthHolidays(
    const std::vector<std::string> &lines, std::uint16_t month, std::uint16_t daysInMonth)
{
    std::int32_t lineMonth = 0;
    std::string dayPart;
    for (const std::string &line : lines) {
        if (ReadMonthLine(line, lineMonth, dayPart) && lineMonth == month)
            return ReadMonthDays(dayPart, daysInMonth); // later lines of the month are never read
    }
    return 0;
}

void PutMonthLine(std::vector<std::string> &lines, std::uint16_t month, HolidaySet days)
{
    std::string written = FormatMonthLine(month, days);
    std::int32_t lineMonth = 0;
    std::string dayPart;
    for (std::string &line : lines) {
        if (ReadMonthLine(line, lineMonth, dayPart) && lineMonth == month) {
            line = std::move(written);
            return;
        }
    }
    lines.push_back(std::move(written));
}

std::string_view DayMarkText(DayMarkKind kind)
{
    switch (kind) {
    case DayMarkKind::WorkingWeekend:
        return "+>";
    case DayMarkKind::Shortened:
        return "->";
    case DayMarkKind::Decree:
        break;
    case DayMarkKind::TransferredDayOff:
        return "~>";
    }
    return "!>";
}

bool ReadDayMarkLine(
    const std::string &line, DayMarkKind kind, std::int32_t &month, std::string &dayPart)
{
    const std::string_view own = DayMarkText(kind);
    if (line.find(own) == std::string::npos || line.find(kMonthMark) != std::string::npos)
        return false;
    std::string work = line;
    zuTypes::TrimSpaces(work);
    const std::size_t mark = work.find(own);
    if (mark == std::string::npos)
        return false;
    // The first mark of any kind decides what the line is.
    for (const DayMarkKind other : kDayMarkKinds) {
        if (other != kind && work.find(DayMarkText(other)) < mark)
            return false;
    }
    return splitAtMark(work, mark, own.size(), month, dayPart);
}

std::string FormatDayMarkLine(DayMarkKind kind, std::uint16_t month, HolidaySet days)
{
    return formatMarkedLine(month, DayMarkText(kind), days);
}

HolidaySet FindMonthDayMarks(const std::vector<std::string> &lines, DayMarkKind kind,
    std::uint16_t month, std::uint16_t daysInMonth)
{
    std::int32_t lineMonth = 0;
    std::string dayPart;
    for (const std::string &line : lines) {
        if (ReadDayMarkLine(line, kind, lineMonth, dayPart) && lineMonth == month)
            return ReadMonthDays(dayPart, daysInMonth);
    }
    return 0;
}

void PutMonthDayMarks(
    std::vector<std::string> &lines, DayMarkKind kind, std::uint16_t month, HolidaySet days)
{
    std::int32_t lineMonth = 0;
    std::string dayPart;
    for (std::string &line : lines) {
        if (ReadDayMarkLine(line, kind, lineMonth, dayPart) && lineMonth == month) {
            line = FormatDayMarkLine(kind, month, days);
            return;
        }
    }
    if (days == 0)
        return;
    // After the month's line and the mark lines that follow it, so that a month reads as
    // one block; the lines already there keep their order.
    auto place = lines.end();
    for (auto it = lines.begin(); it != lines.end(); ++it) {
        if (ReadMonthLine(*it, lineMonth, dayPart) && lineMonth == month) {
            place = std::next(it);
            const auto isOwnMark = [&](const std::string &next) {
                std::int32_t nextMonth = 0;
                return std::any_of(
                    std::begin(kDayMarkKinds), std::end(kDayMarkKinds), [&](DayMarkKind other) {
                        return ReadDayMarkLine(next, other, nextMonth, dayPart)
                            && nextMonth == month;
                    });
            };
            while (place != lines.end() && isOwnMark(*place))
                ++place;
            break;
        }
    }
    lines.insert(place, FormatDayMarkLine(kind, month, days));
}

namespace {

template <DayMarkKind Kind>
HolidaySet findMarksOf(
    const std::vector<std::string> &lines, std::uint16_t month, std::uint16_t daysInMonth)
{
    return FindMonthDayMarks(lines, Kind, month, daysInMonth);
}

template <DayMarkKind Kind>
void putMarksOf(std::vector<std::string> &lines, std::uint16_t month, HolidaySet days)
{
    PutMonthDayMarks(lines, Kind, month, days);
}

} // namespace

std::span<const MonthMarkKind> MonthMarkKinds()
{
    using enum DayMarkKind;
    static constexpr auto kinds = std::to_array<MonthMarkKind>({
        { &MonthDayMarks::Holidays, &FindMonthHolidays, &PutMonthLine },
        // Second, so that a month filled anew reads its holidays and then which of them are
        // moved days off.
        { &MonthDayMarks::TransferredDaysOff, &findMarksOf<TransferredDayOff>,
            &putMarksOf<TransferredDayOff> },
        { &MonthDayMarks::WorkingDays, &findMarksOf<WorkingWeekend>, &putMarksOf<WorkingWeekend> },
        { &MonthDayMarks::ShortDays, &findMarksOf<Shortened>, &putMarksOf<Shortened> },
        { &MonthDayMarks::DecreeDays, &findMarksOf<Decree>, &putMarksOf<Decree> },
    });
    return kinds;
}

MonthDayMarks FindMonthMarks(
    const std::vector<std::string> &lines, std::uint16_t month, std::uint16_t daysInMonth)
{
    MonthDayMarks marks;
    for (const MonthMarkKind &kind : MonthMarkKinds())
        marks.*kind.Days = kind.Find(lines, month, daysInMonth);
    marks.TransferredDaysOff &= marks.Holidays;
    return marks;
}

void PutMonthMarks(std::vector<std::string> &lines, std::uint16_t month, const MonthDayMarks &marks)
{
    MonthDayMarks written = marks;
    written.TransferredDaysOff &= written.Holidays;
    for (const MonthMarkKind &kind : MonthMarkKinds())
        kind.Put(lines, month, written.*kind.Days);
}

MonthDayMarks MergeMonthMarks(
    const MonthDayMarks &inFile, const MonthDayMarks &read, const MonthDayMarks &current)
{
    MonthDayMarks merged;
    for (const MonthMarkKind &kind : MonthMarkKinds()) {
        const HolidaySet marked = current.*kind.Days & ~(read.*kind.Days);
        const HolidaySet unmarked = read.*kind.Days & ~(current.*kind.Days);
        merged.*kind.Days = (inFile.*kind.Days & ~unmarked) | marked;
    }
    // A holiday one copy unmarked is no moved day off either, whatever the other wrote.
    merged.TransferredDaysOff &= merged.Holidays;
    return merged;
}

std::vector<std::string> SplitYearFileText(std::string_view bytes)
{
    std::vector<std::string> lines;
    lines.reserve(16); // a year file usually holds a line per month and a heading or two
    std::size_t start = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const char c = bytes[pos];
        if (c != '\r' && c != '\n') {
            ++pos;
            continue;
        }
        lines.emplace_back(bytes.substr(start, pos - start));
        if (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n')
            ++pos;
        start = ++pos;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string JoinYearFileLines(const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

DirectoryStyle NativeDirectoryStyle()
{
    return QDir::separator() == QLatin1Char('\\') ? DirectoryStyle::Backslash
                                                  : DirectoryStyle::Slash;
}

void NormalizeHolidayDirectory(QString &directory, DirectoryStyle style)
{
    if (style == DirectoryStyle::Slash) {
        trimBlanks(directory);
        if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('/')))
            directory += QLatin1Char('/');
        return;
    }

    Cp1251Codec codec;
    bool lossless = false;
    std::string text = codec.encode(directory, &lossless);
    if (lossless) {
        zuTypes::NormalizeDirectory(text);
        directory = codec.decode(text);
        return;
    }
    // A directory with characters Windows-1251 cannot carry: the same rule character by
    // character, so that those characters stay as they are instead of being lost.
    trimBlanks(directory);
    if (directory.isEmpty())
        return;
    if (!directory.endsWith(QLatin1Char('\\')))
        directory += QLatin1Char('\\');
    for (qsizetype i = 0; i < directory.size(); ++i) {
        const std::string one = codec.encode(QStringView(directory).mid(i, 1), &lossless);
        if (!lossless || one.size() != 1)
            continue;
        const char upper = zuTypes::UpCaseRus(one.front());
        if (upper != one.front())
            directory.replace(i, 1, codec.decode(std::string_view(&upper, 1)));
    }
}

QString HolidayYearFileName(std::uint16_t year, QString &extension)
{
    trimBlanks(extension);
    truncateToCharacters(extension, 3);
    const QString used = extension.isEmpty() ? QStringLiteral("czu") : extension;
    return QStringLiteral("YE") + QString::number(year) + QLatin1Char('.') + used;
}

bool IsMarkLine(const std::string &line)
{
    std::int32_t month = 0;
    std::string days;
    return ReadMonthLine(line, month, days)
        || std::any_of(std::begin(kDayMarkKinds), std::end(kDayMarkKinds),
            [&](DayMarkKind kind) { return ReadDayMarkLine(line, kind, month, days); });
}

namespace {

YearFileShape shapeOf(std::string_view bytes, const std::vector<std::string> &lines)
{
    return { bytes.empty() || bytes.ends_with("\r\n"),
        std::all_of(lines.begin(), lines.end(), IsMarkLine) };
}

} // namespace

YearFileShape YearFileTextShape(std::string_view bytes)
{
    return shapeOf(bytes, SplitYearFileText(bytes));
}

YearFileShape WrittenYearFileShape(const std::vector<std::string> &lines)
{
    return { true, std::all_of(lines.begin(), lines.end(), IsMarkLine) };
}

bool KeepsShape(const YearFileShape &read, const YearFileShape &expected)
{
    return (read.EndsWithLineEnd || !expected.EndsWithLineEnd)
        && (read.OnlyMarkLines || !expected.OnlyMarkLines);
}

bool ReadYearFile(
    const QString &path, std::vector<std::string> &lines, YearFileShape *shape, YearFileRead how)
{
    lines.clear();
    if (shape)
        *shape = {};
    QByteArray bytes;
    FileRefusal why = FileRefusal::None;
    const FileReadResult result = how == YearFileRead::Fresh
        ? ReadFileFreshly(path, bytes, MaxReadFileSize, &why, Links::Refuse)
        : ReadRegularFile(path, bytes, MaxReadFileSize, &why, Links::Refuse);
    switch (result) {
    case FileReadResult::Missing:
        return false;
    case FileReadResult::Refused:
        if (why == FileRefusal::Link)
            throw Error(LinkRefusedMessage(path).toStdString());
        throwFileError("Cannot open file %1", path);
    case FileReadResult::Read:
        break;
    }
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    lines = SplitYearFileText(text);
    if (shape)
        *shape = shapeOf(text, lines);
    return true;
}

void WriteYearFile(const QString &path, const std::vector<std::string> &lines,
    const std::function<void()> &beforeReplace)
{
    const std::string text = JoinYearFileLines(lines);
    FileRefusal why = FileRefusal::None;
    if (!WriteFileAtomically(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
            Links::Refuse, &why, beforeReplace)) {
        if (why == FileRefusal::Link)
            throw Error(LinkRefusedMessage(path).toStdString());
        throwFileError("Cannot create file %1", path);
    }
}

} // namespace kalvix
