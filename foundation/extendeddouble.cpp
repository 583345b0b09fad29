/*
 * Converts between a double and ten bytes: a sign bit and a 15-bit exponent, then a 64-bit
 * significand that stores its leading one bit. Bytes are built and read by shifts, so the host's
 * byte order does not matter.
 */
#include "foundation/extendeddouble.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kExponentBias = 16383;
constexpr std::uint16_t kInfiniteExponent = 0x7FFF;
constexpr std::uint16_t kSignBit = 0x8000;

ExtendedBytes Pack(std::uint16_t signAndExponent, std::uint64_t significand)
{
    ExtendedBytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(signAndExponent >> 8);
    bytes[1] = static_cast<std::uint8_t>(signAndExponent);
    for (int i = 0; i < 8; ++i)
        bytes[2 + i] = static_cast<std::uint8_t>(significand >> (56 - 8 * i));
    return bytes;
}

std::uint32_t Word(const ExtendedBytes& bytes, int first)
{
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word = (word << 8) | bytes[first + i];
    return word;
}

} // namespace

ExtendedBytes EncodeExtendedDouble(double value)
{
    // Zero has no leading one bit, and frexp gives it exponent 0, which the steps below would
    // store as 16382.
    if (value == 0)
        return ExtendedBytes{};
    const std::uint16_t sign = std::signbit(value) ? kSignBit : 0;
    if (!std::isfinite(value))
        return Pack(sign | kInfiniteExponent, 0);
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);
    // The mantissa has at most 53 bits, so scaling it by 2^64 is exact and below 2^64.
    const auto significand = static_cast<std::uint64_t>(std::ldexp(mantissa, 64));
    // frexp gives a mantissa from 0.5 to below 1, one power of two off the stored form, hence the
    // minus 1: 1.0 is 0.5 * 2^1, stored as 1 + 16383 - 1 = 16383.
    const auto stored = static_cast<std::uint16_t>(exponent + kExponentBias - 1);
    return Pack(sign | stored, significand);
}

double DecodeExtendedDouble(const ExtendedBytes& bytes)
{
    const std::uint16_t signAndExponent = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    const bool negative = (signAndExponent & kSignBit) != 0;
    const int exponent = signAndExponent & kInfiniteExponent;
    if (exponent == kInfiniteExponent) {
        const double infinity = std::numeric_limits<double>::infinity();
        return negative ? -infinity : infinity;
    }
    // The two halves are each exact and their sum is the stored value, so nothing rounds
    // for any value that a double can hold.
    const double high = std::ldexp(static_cast<double>(Word(bytes, 2)), exponent - kExponentBias - 31);
    // The low word weighs 2^32 less than the high one, hence 63 against 31.
    const double low = std::ldexp(static_cast<double>(Word(bytes, 6)), exponent - kExponentBias - 63);
    const double magnitude = high + low;
    return negative ? -magnitude : magnitude;
}
