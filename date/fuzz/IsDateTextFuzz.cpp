// IsDateText on any bytes: never crashes and says exactly what ParseDateText with
// CheckDate says.

#include "FuzzRequire.h"
#include "__Date.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    const bool parsed
        = ParseDateText(text, year, month, day) == DateOk && CheckDate(year, month, day) == DateOk;
    kalvix::testing::Require(IsDateText(text) == parsed, "IsDateText agrees with ParseDateText");
    return 0;
}
