/*
 * Both overloads test the range first, so the final cast only sees values an int can hold.
 */
#include "foundation/saturatingint.h"

#include <cmath>
#include <limits>

int SaturateToInt(double value)
{
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value))
        return 0;
    if (value >= kMax)
        return std::numeric_limits<int>::max();
    if (value <= kMin)
        return std::numeric_limits<int>::min();
    // Drops the fraction toward zero: 2.9 gives 2, -2.9 gives -2.
    return static_cast<int>(value);
}

int SaturateToInt(std::int64_t value)
{
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
