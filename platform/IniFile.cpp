#include "IniFile.h"

#include "Error.h"
#include "NumberReading.h"
#include "RegularFile.h"

#include <climits>

namespace kalvix {

namespace {

struct Line
{
    QByteArray text; // without its line end
    QByteArray end; // "\r\n", "\n", "\r" or empty for a last line without one
};

std::vector<Line> splitLines(const QByteArray &data)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c != '\n' && c != '\r')
            continue;
        const bool crlf = c == '\r' && i + 1 < data.size() && data[i + 1] == '\n';
        lines.push_back({ data.mid(start, i - start), crlf ? "\r\n" : QByteArray(1, c) });
        if (crlf)
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        lines.push_back({ data.mid(start), QByteArray() });
    return lines;
}

// "[name]" with blanks allowed around it; the name as written.
std::optional<QByteArray> sectionName(const QByteArray &line)
{
    const QByteArray t = line.trimmed();
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return std::nullopt;
    return t.mid(1, t.size() - 2).trimmed();
}

// "key=value": the key as written, trimmed.
std::optional<QByteArray> keyName(const QByteArray &line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return std::nullopt;
    const QByteArray key = line.left(eq).trimmed();
    if (key.isEmpty() || key.front() == ';')
        return std::nullopt;
    return key;
}

bool sameName(const QByteArray &a, const QString &b)
{
    return QString::fromLatin1(a).compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QByteArray> readFile(
    const QString &path, Links links, bool &refused, bool &refusedAsLink)
{
    QByteArray bytes;
    FileRefusal why = FileRefusal::None;
    const FileReadResult result = ReadRegularFile(path, bytes, MaxReadFileSize, &why, links);
    refused = result == FileReadResult::Refused;
    refusedAsLink = refused && why == FileRefusal::Link;
    if (result != FileReadResult::Read)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<int> ParseIniInteger(const QByteArray &value)
{
    const QByteArray t = value.trimmed();
    bool ok = false;
    std::int64_t number = 0;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        const QByteArray digits = t.mid(2);
        if (digits.front() == '+' || digits.front() == '-')
            return std::nullopt;
        number = digits.toLongLong(&ok, 16);
    } else {
        ok = ReadInteger(
            std::string_view(t.constData(), static_cast<std::size_t>(t.size())), number);
    }
    if (!ok || number < INT_MIN || number > INT_MAX)
        return std::nullopt;
    return static_cast<int>(number);
}

TIniFile::TIniFile(QString path, Links links)
    : m_path(std::move(path))
    , m_links(links)
    , m_data(readFile(m_path, m_links, m_readRefused, m_readRefusedAsLink))
{
}

std::optional<QByteArray> TIniFile::readValue(const QString &section, const QString &key) const
{
    if (!m_data)
        return std::nullopt;
    bool inSection = false;
    for (const Line &line : splitLines(*m_data)) {
        if (const auto name = sectionName(line.text)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        if (const auto name = keyName(line.text); name && sameName(*name, key))
            return line.text.mid(line.text.indexOf('=') + 1);
    }
    return std::nullopt;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QByteArray> value = readValue(section, key);
    if (!value)
        return defaultValue;
    return ParseIniInteger(*value).value_or(defaultValue);
}

QString TIniFile::ReadString(
    const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<QByteArray> value = readValue(section, key);
    return value ? QString::fromUtf8(value->trimmed()) : defaultValue;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteValues(
    const QString &section, const std::vector<std::pair<QString, QString>> &values) const
{
    // A file that is there but could not be read is never replaced by the few keys known.
    if (m_readRefused)
        throw Error("Unable to write to " + m_path.toStdString());
    const QByteArray newLine = "\r\n";
    std::vector<Line> lines = splitLines(m_data.value_or(QByteArray()));

    // Where the section starts (its header) and where its last non-blank line is.
    std::optional<std::size_t> header;
    std::size_t lastInSection = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i].text)) {
            if (header)
                break;
            if (sameName(*name, section)) {
                header = i;
                lastInSection = i;
            }
            continue;
        }
        if (header && !lines[i].text.trimmed().isEmpty())
            lastInSection = i;
    }
    if (!header) {
        if (!lines.empty() && lines.back().end.isEmpty())
            lines.back().end = newLine;
        lines.push_back({ "[" + section.toLatin1() + "]", newLine });
        header = lines.size() - 1;
        lastInSection = *header;
    }

    for (const auto &[key, value] : values) {
        const QByteArray text = key.toLatin1() + "=" + value.toUtf8();
        bool replaced = false;
        for (std::size_t i = *header + 1; i <= lastInSection; ++i) {
            if (const auto name = keyName(lines[i].text); name && sameName(*name, key)) {
                lines[i].text = text;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            if (lines[lastInSection].end.isEmpty())
                lines[lastInSection].end = newLine;
            lines.insert(
                lines.begin() + static_cast<std::ptrdiff_t>(lastInSection + 1), { text, newLine });
            ++lastInSection;
        }
    }

    QByteArray data;
    for (const Line &line : lines)
        data += line.text + line.end;

    FileRefusal why = FileRefusal::None;
    if (!WriteFileAtomically(m_path, data, m_links, &why)) {
        if (why == FileRefusal::Link)
            throw Error(LinkRefusedMessage(m_path).toStdString());
        throw Error("Unable to write to " + m_path.toStdString());
    }
}

} // namespace kalvix
