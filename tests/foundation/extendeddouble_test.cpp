/*
 * Checks the conversion between double and a ten-byte big-endian extended format: a sign bit, a
 * 15-bit exponent and a 64-bit significand whose leading one is stored. Known byte patterns are
 * checked in both directions, and then extreme and random doubles are encoded and decoded again.
 * Finite values must survive unchanged except for the sign of zero, while NaN is folded into
 * infinity.
 */
#include "foundation/extendeddouble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct EncodingCase {
    double value;
    ExtendedBytes bytes;
};

class ExtendedDoubleVectorTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(ExtendedDoubleVectorTest, EncodesToTheStoredBytesAndBack)
{
    const EncodingCase& c = GetParam();
    EXPECT_EQ(EncodeExtendedDouble(c.value), c.bytes);
    const double decoded = DecodeExtendedDouble(c.bytes);
    EXPECT_EQ(decoded, c.value);
    EXPECT_FALSE(std::signbit(decoded)); // negative zero comes back as zero
}

TEST_P(ExtendedDoubleVectorTest, NegatedValueSetsTheSignBit)
{
    const EncodingCase& c = GetParam();
    // Negative zero is encoded like zero, with no sign bit, so the flipped pattern would not
    // match.
    if (c.value == 0)
        return;
    ExtendedBytes negated = c.bytes;
    negated[0] ^= 0x80;
    EXPECT_EQ(EncodeExtendedDouble(-c.value), negated);
    EXPECT_EQ(DecodeExtendedDouble(negated), -c.value);
}

// 210 is 1.640625 * 2^7, so the exponent is 16383 + 7 = 0x4006 and the significand starts with
// 0xD2. A double has 53 significant bits, so the low 11 bits of the significand are zero, as the
// end of 0.1 shows.
INSTANTIATE_TEST_SUITE_P(Table, ExtendedDoubleVectorTest, testing::Values(
    EncodingCase{1.0, {0x3F, 0xFF, 0x80, 0, 0, 0, 0, 0, 0, 0}},
    EncodingCase{210.0, {0x40, 0x06, 0xD2, 0, 0, 0, 0, 0, 0, 0}},
    EncodingCase{0.5, {0x3F, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0}},
    EncodingCase{0.1, {0x3F, 0xFB, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xD0, 0x00}},
    EncodingCase{0.0, {}},
    EncodingCase{-0.0, {}}));

TEST(ExtendedDouble, MinusHalfIsStoredAsWritten)
{
    const ExtendedBytes bytes{0xBF, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(EncodeExtendedDouble(-0.5), bytes);
    EXPECT_EQ(DecodeExtendedDouble(bytes), -0.5);
}

TEST(ExtendedDouble, InfinityAndNanAreStoredAsInfinity)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const ExtendedBytes positive{0x7F, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    const ExtendedBytes negative{0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(EncodeExtendedDouble(kInfinity), positive);
    EXPECT_EQ(EncodeExtendedDouble(-kInfinity), negative);
    // NaN shares the bytes of positive infinity, so it cannot be told apart after decoding.
    EXPECT_EQ(EncodeExtendedDouble(std::numeric_limits<double>::quiet_NaN()), positive);
    EXPECT_EQ(DecodeExtendedDouble(positive), kInfinity);
    EXPECT_EQ(DecodeExtendedDouble(negative), -kInfinity);

    // A foreign NaN pattern (all-ones exponent, significand set) still reads as infinity.
    const ExtendedBytes foreignNan{0x7F, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(DecodeExtendedDouble(foreignNan), kInfinity);
}

// A failed ASSERT leaves this helper but not the calling loop, so the remaining values are still
// tried.
void ExpectRoundTrip(double value)
{
    const double back = DecodeExtendedDouble(EncodeExtendedDouble(value));
    // Compared bit for bit; only the sign of zero is not kept.
    ASSERT_TRUE(std::memcmp(&back, &value, sizeof value) == 0 || (value == 0 && back == 0))
        << "value " << value << " came back as " << back;
}

TEST(ExtendedDouble, EveryFiniteDoubleComesBackExactly)
{
    const std::vector<double> extremes = {
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::lowest(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::nextafter(std::numeric_limits<double>::min(), 0.0), // largest subnormal
        std::numeric_limits<double>::epsilon(),
        1.0 + std::numeric_limits<double>::epsilon(),
        595.275590551181,
        -1e-300,
    };
    for (double value : extremes)
        ExpectRoundTrip(value);

    // The fixed seed repeats the same bit patterns on each run, so a failure can be reproduced.
    // Random bits spread the values over all exponents instead of crowding them at large
    // magnitudes.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        // NaN would come back as infinity, so non-finite patterns are left out.
        if (std::isfinite(value))
            ExpectRoundTrip(value);
    }

    std::uniform_real_distribution<double> lengths(-10000, 10000);
    for (int i = 0; i < 10000; ++i)
        ExpectRoundTrip(lengths(random));

    // A zero exponent field with a nonzero fraction is a subnormal. Random 64-bit patterns hit one
    // only about once in 2048, so they get a loop of their own.
    std::uniform_int_distribution<std::uint64_t> subnormalBits(1, (std::uint64_t{1} << 52) - 1);
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t bits = subnormalBits(random);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        ExpectRoundTrip(value);
    }
}

TEST(ExtendedDouble, ValuesBeyondADoubleSaturate)
{
    // Exponents that no double has, from a file written elsewhere, give infinity or zero.
    EXPECT_EQ(DecodeExtendedDouble({0x7F, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0}),
              std::numeric_limits<double>::infinity());
    // The exponent field 1 means 2^-16382, far below the smallest double of 2^-1074. The
    // comparison accepts a zero of either sign.
    EXPECT_EQ(DecodeExtendedDouble({0x80, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0}), 0.0);
}

} // namespace
