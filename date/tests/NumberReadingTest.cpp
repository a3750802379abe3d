// The integer reading and the number reading that the date texts and counts are read with.

#include "NumberReading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace kalvix;

namespace {

// One row of the ReadInteger table. A failing row has no number to expect, so its 0 is filler and
// the test compares with its own starting value instead.
struct IntegerCase
{
    const char *name;
    std::string text;
    bool ok;
    std::int64_t value; // checked when ok
};

// Together the rows fix the accepted form: blanks, at most one sign, then one or more digits up to
// the very end of the text. A tab is no such blank, and "1.0" fails although its value is whole.
// The limit is on the value, not the length: 1000 zeros and "42" pass, while the 19 digits of
// 9223372036854775808 do not.
const std::vector<IntegerCase> kIntegerCases = {
    { "digits", "2000", true, 2000 },
    { "zero", "0", true, 0 },
    { "leading zeros", "007", true, 7 },
    { "plus sign", "+15", true, 15 },
    { "minus sign", "-5", true, -5 },
    { "minus zero", "-0", true, 0 },
    { "leading blanks", "   12", true, 12 },
    { "blanks before the sign", "  -12", true, -12 },
    { "largest 64-bit value", "9223372036854775807", true, INT64_MAX },
    { "smallest 64-bit value", "-9223372036854775808", true, INT64_MIN },
    { "many leading zeros", std::string(1000, '0') + "42", true, 42 },
    { "one above the largest", "9223372036854775808", false, 0 },
    { "one below the smallest", "-9223372036854775809", false, 0 },
    { "far beyond 64 bits", std::string(100, '9'), false, 0 },
    { "empty", "", false, 0 },
    { "blanks only", "   ", false, 0 },
    { "sign only", "-", false, 0 },
    { "plus only", "+", false, 0 },
    { "trailing blank", "12 ", false, 0 },
    { "inner blank", "1 2", false, 0 },
    { "blank after the sign", "- 1", false, 0 },
    { "two signs", "+-1", false, 0 },
    { "decimal point", "1.0", false, 0 },
    { "trailing point", "1.", false, 0 },
    { "exponent", "1E3", false, 0 },
    { "tab before", "\t1", false, 0 },
    { "letter", "1a", false, 0 },
    { "high byte", "1\xB8", false, 0 },
};

TEST(ReadInteger, Table)
{
    for (const IntegerCase &row : kIntegerCases) {
        SCOPED_TRACE(row.name);
        // No row expects 123, so a success that stores nothing shows up, and so does a failure
        // that stores a partial result: after "12 " the value must still be 123, not 12.
        std::int64_t value = 123;
        EXPECT_EQ(ReadInteger(row.text, value), row.ok);
        EXPECT_EQ(value, row.ok ? row.value : 123); // a failure leaves the value alone
    }
}

struct NumberCase
{
    const char *name;
    std::string text;
    bool ok;
    double value; // checked when ok
};

// Digits must stand before the point but may be missing after it. An exponent needs a digit of its
// own and scales the mantissa: "25E-1" is 25 / 10 = 2.5. A result too large or too small for a
// double fails, yet a subnormal one counts, and a zero mantissa gives 0 whatever its exponent.
const std::vector<NumberCase> kNumberCases = {
    { "digits", "12", true, 12 },
    { "minus sign", "-3", true, -3 },
    { "plus sign", "+3", true, 3 },
    { "fraction", "1.5", true, 1.5 },
    { "trailing point", "1.", true, 1 },
    { "point and exponent", "2.E3", true, 2000 },
    { "exponent", "2E3", true, 2000 },
    { "small e", "2e3", true, 2000 },
    { "exponent with plus", "2E+3", true, 2000 },
    { "exponent with minus", "25E-1", true, 2.5 },
    { "leading blanks", "  7", true, 7 },
    { "leading zeros in the exponent", "1E0003", true, 1000 },
    { "minus zero", "-0", true, 0 },
    { "largest double", "1.7976931348623157E308", true, std::numeric_limits<double>::max() },
    { "smallest subnormal", "4.9406564584124654E-324", true,
        std::numeric_limits<double>::denorm_min() },
    { "zero with a huge exponent", "0E99999999999999999999", true, 0 },
    { "empty", "", false, 0 },
    { "blanks only", "  ", false, 0 },
    { "sign only", "+", false, 0 },
    { "leading point", ".5", false, 0 },
    { "minus and leading point", "-.5", false, 0 },
    { "bare exponent", "1E", false, 0 },
    { "exponent sign only", "1E-", false, 0 },
    { "exponent without mantissa", "E3", false, 0 },
    { "point in the exponent", "1E1.5", false, 0 },
    { "two points", "1.2.3", false, 0 },
    { "trailing blank", "1 ", false, 0 },
    { "decimal comma", "1,5", false, 0 },
    { "hexadecimal", "0x1A", false, 0 },
    { "hexadecimal float", "0x1p3", false, 0 },
    { "infinity", "inf", false, 0 },
    { "signed infinity", "-infinity", false, 0 },
    { "nan", "nan", false, 0 },
    { "overflow", "1E309", false, 0 },
    { "negative overflow", "-1E309", false, 0 },
    { "underflow to nothing", "1E-400", false, 0 },
    { "D exponent", "1D3", false, 0 },
    { "high byte", "\xB8", false, 0 },
};

TEST(ReadNumber, Table)
{
    for (const NumberCase &row : kNumberCases) {
        SCOPED_TRACE(row.name);
        double value = 123;
        EXPECT_EQ(ReadNumber(row.text, value), row.ok);
        // Compared without a tolerance, so the value must be the very double of the row. Since
        // -0.0 equals 0.0, "minus zero" does not check the sign.
        EXPECT_EQ(value, row.ok ? row.value : 123); // a failure leaves the value alone
    }
}

} // namespace
