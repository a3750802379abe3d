// ParseDateText on any bytes: never crashes, and what it accepts is a valid date from
// 1583 on that does not depend on blanks around the text.

#include "FuzzRequire.h"
#include "__Date.h"

#include <cstddef>
#include <cstdint>
#include <string>

using kalvix::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    const DateStatus status = ParseDateText(text, year, month, day);
    Require(status == DateOk || status == DateNoText, "status is 0 or 2");
    if (status == DateOk) {
        Require(year >= FirstGregorianYear, "accepted year from 1583 on");
        Require(CheckDate(year, month, day) == DateOk, "accepted date passes CheckDate");
    }
    std::uint16_t y2 = 0;
    std::uint16_t m2 = 0;
    std::uint16_t d2 = 0;
    const DateStatus padded = ParseDateText("  " + text + "  ", y2, m2, d2);
    Require(padded == status, "blanks around do not change the status");
    if (status == DateOk)
        Require(y2 == year && m2 == month && d2 == day, "blanks around do not change the date");
    return 0;
}
