#include "Cp1251.h"
#include "__Str.h"

#include <gtest/gtest.h>

using namespace kalvix;

TEST(TrimSpaces, BlanksOnlyBecomeEmpty)
{
    std::string s = "   ";
    TrimSpaces(s);
    EXPECT_EQ(s, "");
}
