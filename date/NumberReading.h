#pragma once

// The two ways a date field or a count is read as a number.

#include <cstdint>
#include <string_view>

namespace kalvix {

// Optional leading blanks, an optional sign, then digits and nothing else.
// False for any other text and for a value beyond 64 bits.
bool ReadInteger(std::string_view text, std::int64_t &value);

// Optional leading blanks, an optional sign, digits with an optional decimal point and
// fraction, and an optional exponent (E or e, optional sign, digits), nothing after them.
// False for any other text and for a value beyond the range of a double.
bool ReadNumber(std::string_view text, double &value);

} // namespace kalvix
