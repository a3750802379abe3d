// Compiled by CTest with exactly one KALVIX_CASE_* macro defined: each case must stop the
// build with the reason given in CMakeLists.txt. Without a macro it must compile clean.

#include "Cp1251.h"

using namespace kalvix;

#if defined(KALVIX_CASE_GREEK)
constexpr auto text = u8"Ωmega"_w1251;
#elif defined(KALVIX_CASE_UNASSIGNED_0X98)
constexpr auto text = u8"\u0098"_w1251; // the C1 control whose byte 0x98 has no character
#elif defined(KALVIX_CASE_EMOJI)
constexpr auto text = u8"\U0001F600"_w1251;
#elif defined(KALVIX_CASE_OVERLONG_A)
constexpr auto text = u8"\xC1\x81"_w1251; // 'A' in two bytes
#elif defined(KALVIX_CASE_OVERLONG_NUL)
constexpr auto text = u8"\xE0\x80\x80"_w1251;
#elif defined(KALVIX_CASE_SURROGATE)
constexpr auto text = u8"\xED\xA0\x80"_w1251;
#elif defined(KALVIX_CASE_TRUNCATED)
constexpr auto text = u8"\xD0"_w1251;
#elif defined(KALVIX_CASE_BAD_CONTINUATION)
constexpr auto text = u8"\xD0"
                      "a"_w1251; // a lead byte followed by ASCII
#elif defined(KALVIX_CASE_STRAY_CONTINUATION)
constexpr auto text = u8"\x90"_w1251;
#else
constexpr auto text = u8"Понедельник ё Ё"_w1251;
#endif

static_assert(!text.empty());
