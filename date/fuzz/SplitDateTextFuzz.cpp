// SplitDateText on any bytes: never crashes; on failure all three parts are 0, on success
// they form a date CheckDate accepts, read from a trimmed text of 8 or 10 characters.

#include "__Date.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

std::size_t trimmedLength(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    return text.find_last_not_of(' ') - first + 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::uint16_t year = 7;
    std::uint16_t month = 7;
    std::uint16_t day = 7;
    const bool ok = SplitDateText(text, year, month, day);
    if (ok) {
        require(CheckDate(year, month, day) == DateOk, "split date passes CheckDate");
        const std::size_t length = trimmedLength(text);
        require(length == 8 || length == 10, "split text has 8 or 10 characters");
        if (length == 8)
            require(year >= 1916 && year <= 2015, "two-digit year lies in its window");
    } else {
        require(year == 0 && month == 0 && day == 0, "failure zeroes year, month and day");
    }
    std::uint16_t y2 = 0;
    std::uint16_t m2 = 0;
    std::uint16_t d2 = 0;
    require(SplitDateText(" " + text + " ", y2, m2, d2) == ok, "blanks around change nothing");
    require(y2 == year && m2 == month && d2 == day, "blanks around keep the parts");
    return 0;
}
