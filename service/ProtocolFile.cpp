#include "ProtocolFile.h"

#include "ProtocolLines.h"

#include <algorithm>

namespace kalvix {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

std::string JoinProtocolFileLines(std::span<const std::string> lines)
{
    if (lines.empty() || (lines.size() == 1 && lines.front().empty()))
        return {};
    std::string text(kByteOrderMark);
    std::size_t size = text.size();
    for (const std::string &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const std::string &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool IsValidUtf8(std::string_view bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t smallest = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            code = c & 0x1Fu;
            smallest = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            code = c & 0x0Fu;
            smallest = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            code = c & 0x07u;
            smallest = 0x10000;
        } else {
            return false; // a continuation byte first, C0/C1, or beyond F4
        }
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0u) != 0x80u)
                return false;
            code = (code << 6) | (s[i + k] & 0x3Fu);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

ProtocolEncoding DetectProtocolEncoding(std::string_view bytes)
{
    return IsValidUtf8(bytes) ? ProtocolEncoding::Utf8 : ProtocolEncoding::Windows1251;
}

std::vector<std::string> SplitProtocolFileText(std::string_view bytes, ProtocolEncoding encoding)
{
    if (encoding == ProtocolEncoding::Utf8
        && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            return lines;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

ProtocolFileText CheckProtocolFileText(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return ProtocolFileText::Utf16;
    return bytes.find('\0') == std::string_view::npos ? ProtocolFileText::Text
                                                      : ProtocolFileText::NulBytes;
}

ProtocolFileShape CheckProtocolLinesShape(std::span<const std::string> lines)
{
    // An empty memo, one empty line, is written as an empty file.
    if (lines.size() > kMaxProtocolLines)
        return ProtocolFileShape::TooManyLines;
    // The byte order mark in front of every file is not counted; a first line's own U+FEFF
    // is part of it.
    for (const std::string &line : lines) {
        if (line.size() > kMaxProtocolLineBytes)
            return ProtocolFileShape::LineTooLong;
    }
    return ProtocolFileShape::Fits;
}

ProtocolFileShape CheckProtocolFileShape(std::string_view bytes)
{
    std::size_t lines = 0;
    std::size_t start = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        const std::size_t length = (end == std::string_view::npos ? bytes.size() : end) - start;
        if (length > kMaxProtocolLineBytes)
            return ProtocolFileShape::LineTooLong;
        if (++lines > kMaxProtocolLines)
            return ProtocolFileShape::TooManyLines;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return ProtocolFileShape::Fits;
}

std::int32_t LargestPeriodNumber(std::span<const std::string> lines)
{
    std::int32_t largest = 0;
    ProtocolPeriod period;
    for (const std::string &line : lines) {
        if (ReadProtocolLine(line, period) == LineReading::Period)
            largest = std::max(largest, period.number);
    }
    return largest;
}

bool HoldsPeriods(std::span<const std::string> lines)
{
    ProtocolPeriod period;
    return std::any_of(lines.begin(), lines.end(), [&period](const std::string &line) {
        return ReadProtocolLine(line, period) == LineReading::Period;
    });
}

} // namespace kalvix
