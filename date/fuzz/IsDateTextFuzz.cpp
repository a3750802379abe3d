// IsDateText on any bytes: never crashes and says exactly what ParseDateText with
// CheckDate says.

#include "__Date.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    if (IsDateText(text) != parsed) {
        std::fprintf(stderr, "broken promise: IsDateText agrees with ParseDateText\n");
        std::abort();
    }
    return 0;
}
