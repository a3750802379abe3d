/*
 * Checks a whole text against a decimal grammar before converting it, to a 64-bit integer or to a
 * double. Both readers skip leading spaces, take one optional sign and then need digits up to the
 * very end, so a trailing space makes the text fail. The result is written only on success; on
 * failure the caller's variable keeps its old value.
 */
#include "NumberReading.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace kalvix {

namespace {

// A plain range test, since std::isdigit is undefined for negative char values, which letters
// above 127 can have.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipBlanks(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

bool ReadInteger(std::string_view text, std::int64_t &value)
{
    std::size_t pos = skipBlanks(text);
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    const std::size_t digits = pos;
    // The second test refuses an empty text, blanks alone and a lone sign.
    if (skipDigits(text, pos) != text.size() || digits == text.size())
        return false;
    // Accumulate as a negative number so that INT64_MIN is representable.
    std::int64_t acc = 0;
    for (std::size_t i = digits; i < text.size(); ++i) {
        const int d = text[i] - '0';
        // Division truncates toward zero, so this is the exact limit: at -922337203685477580 a
        // next digit 8 fits and 9 fails.
        if (acc < (INT64_MIN + d) / 10)
            return false;
        acc = acc * 10 - d;
    }
    if (!negative) {
        if (acc == INT64_MIN)
            return false;
        acc = -acc;
    }
    value = acc;
    return true;
}

bool ReadNumber(std::string_view text, double &value)
{
    std::size_t pos = skipBlanks(text);
    const std::size_t start = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const std::size_t mantissa = pos;
    pos = skipDigits(text, pos);
    // A digit must precede the point: ".5" fails, while "5." passes below.
    if (pos == mantissa)
        return false;
    if (pos < text.size() && text[pos] == '.')
        pos = skipDigits(text, pos + 1);
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e')) {
        std::size_t exp = pos + 1;
        if (exp < text.size() && (text[exp] == '+' || text[exp] == '-'))
            ++exp;
        const std::size_t expDigits = skipDigits(text, exp);
        if (expDigits == exp)
            return false;
        pos = expDigits;
    }
    if (pos != text.size())
        return false;

    // from_chars takes no leading '+' and does not depend on the C locale's decimal point.
    std::string_view number = text.substr(start);
    if (number.front() == '+')
        number.remove_prefix(1);
    double parsed = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // An overflow such as "1e999" passes the grammar and fails here.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace kalvix
