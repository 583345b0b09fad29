#pragma once

#include <cstdint>

// Numbers that become an int where a plain conversion would be undefined: values beyond the
// int range give its nearest end, and NaN gives 0. Values read from job files pass through
// these before they become counts, pixels or fixed-point lengths.
int SaturateToInt(double value);
int SaturateToInt(std::int64_t value);
