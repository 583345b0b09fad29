/*
 * Checks that SaturateToInt drops the fraction of a double, clamps doubles and 64-bit integers to
 * the range of int, and turns NaN into 0.
 */
#include "foundation/saturatingint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturateToInt, DoublesTruncateInsideTheRangeAndSaturateOutside)
{
    struct Case {
        double value;
        int expected;
    };
    // The pairs sit on both sides of each limit, for a 32-bit int: 2147483646.9 still truncates to
    // kMax - 1, while 2147483648.0, one past kMax, clamps.
    const Case cases[] = {
        {0.0, 0},
        {7.9, 7},
        {-7.9, -7},
        {2147483646.9, kMax - 1},
        {2147483647.0, kMax},
        {2147483648.0, kMax},
        {1e300, kMax},
        {std::numeric_limits<double>::infinity(), kMax},
        {-2147483648.0, kMin},
        {-2147483649.5, kMin},
        {-1e300, kMin},
        {-std::numeric_limits<double>::infinity(), kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SaturateToInt(c.value), c.expected);
    }
}

TEST(SaturateToInt, WideIntegersSaturate)
{
    EXPECT_EQ(SaturateToInt(std::int64_t{42}), 42);
    EXPECT_EQ(SaturateToInt(std::int64_t{kMax}), kMax);
    // The braces widen kMax to 64 bits before the 1 is added; in plain int the sum would overflow,
    // which is undefined.
    EXPECT_EQ(SaturateToInt(std::int64_t{kMax} + 1), kMax);
    EXPECT_EQ(SaturateToInt(std::int64_t{kMin} - 1), kMin);
    EXPECT_EQ(SaturateToInt(std::numeric_limits<std::int64_t>::max()), kMax);
}

} // namespace
