// SplitDateText on any bytes: never crashes; on failure all three parts are 0, on success
// they form a date CheckDate accepts, read from a trimmed text of 8 or 10 characters.

#include "FuzzRequire.h"
#include "__Date.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::size_t trimmedLength(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    return text.find_last_not_of(' ') - first + 1;
}

} // namespace

using kalvix::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::uint16_t year = 7;
    std::uint16_t month = 7;
    std::uint16_t day = 7;
    const bool ok = SplitDateText(text, year, month, day);
    if (ok) {
        Require(CheckDate(year, month, day) == DateOk, "split date passes CheckDate");
        const std::size_t length = trimmedLength(text);
        Require(length == 8 || length == 10, "split text has 8 or 10 characters");
        if (length == 8)
            Require(year >= 1916 && year <= 2015, "two-digit year lies in its window");
    } else {
        Require(year == 0 && month == 0 && day == 0, "failure zeroes year, month and day");
    }
    std::uint16_t y2 = 0;
    std::uint16_t m2 = 0;
    std::uint16_t d2 = 0;
    Require(SplitDateText(" " + text + " ", y2, m2, d2) == ok, "blanks around change nothing");
    Require(y2 == year && m2 == month && d2 == day, "blanks around keep the parts");
    return 0;
}
