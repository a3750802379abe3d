#include "__Date.h"

#include <gtest/gtest.h>

using namespace kalvix;

TEST(CheckDate, LeapDay)
{
    EXPECT_EQ(CheckDate(2000, 2, 29), DateOk);
    EXPECT_EQ(CheckDate(1900, 2, 29), DateBadDay);
}
