// IsIntegerText on any bytes: never crashes, ignores blanks around the text, and accepts
// every text that reads as a 64-bit integer.

#include "FuzzRequire.h"
#include "NumberReading.h"
#include "__Date.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using kalvix::testing::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kalvix;
    const std::string text(reinterpret_cast<const char *>(data), size);
    const bool integer = IsIntegerText(text);
    Require(IsIntegerText("   " + text + "   ") == integer, "blanks around change nothing");

    std::string_view trimmed = text;
    while (!trimmed.empty() && trimmed.back() == ' ')
        trimmed.remove_suffix(1);
    std::int64_t value = 0;
    if (ReadInteger(trimmed, value))
        Require(integer, "a 64-bit integer text is a number text");
    double number = 0;
    Require(ReadNumber(trimmed, number) == integer, "IsIntegerText is the number reading");
    return 0;
}
