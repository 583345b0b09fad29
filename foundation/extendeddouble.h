#pragma once

#include <array>
#include <cstdint>

// A double as job files store it: 80-bit extended precision, big-endian.
using ExtendedBytes = std::array<std::uint8_t, 10>;

// Zero of either sign is ten zero bytes; infinity and NaN are stored as infinity.
ExtendedBytes EncodeExtendedDouble(double value);
// Every finite double comes back exactly; an exponent of all ones reads as infinity.
double DecodeExtendedDouble(const ExtendedBytes& bytes);
