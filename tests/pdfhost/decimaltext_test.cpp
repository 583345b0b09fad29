/*
 * Fixed cases pin down rounding, dropped zeros and the sign of zero, then 200000 pseudo-random
 * values are compared with qpdf's own text. DecimalText keeps the minus of a value that rounds to
 * zero; the content-number functions write a plain 0.
 */
#include "platform/pdfhost/decimaltext.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>
#include <qpdf/QUtil.hh>

#include "platform/pdfhost/contentoperators.h"

namespace {

TEST(DecimalTextTest, RoundsAndDropsTrailingZeros)
{
    struct Case {
        double value;
        int places;
        const char* text;
    };
    const Case cases[] = {
        {0, 5, "0"},
        {100, 5, "100"},
        {-2.5, 5, "-2.5"},
        {595.275590551, 5, "595.27559"},
        {0.000004, 5, "0"},
        {0.000005, 5, "0.00001"},
        {1.999999, 5, "2"},
        {-0.000004, 5, "-0"},
        {1e20, 2, "100000000000000000000"},
        {0.1234567, 6, "0.123457"},
        {std::numeric_limits<double>::infinity(), 5, "inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecimalText(c.value, c.places), c.text) << c.value;
    // About 1.8e308 has 309 integer digits; the zero fraction goes, and its point too.
    EXPECT_EQ(DecimalText(std::numeric_limits<double>::max(), 5).size(), 309u);
}

TEST(DecimalTextTest, ContentNumbersWriteNoNegativeZero)
{
    EXPECT_EQ(ContentNumber(-0.000004), "0");
    EXPECT_EQ(ContentNumber(-0.0), "0");
    const double values[] = {1, -0.000001, 2.5};
    // A space follows the last number as well, so more content can be appended directly.
    EXPECT_EQ(ContentNumbers(values, 3), "1 0 2.5 ");
    std::string out = "q ";
    AppendContentNumbers(out, values, 3);
    EXPECT_EQ(out, "q 1 0 2.5 ");
}

// Documents written before kept the PDF library's own formatting: the same values must give
// the same bytes.
TEST(DecimalTextTest, AgreesWithThePdfLibrarysFormatting)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> points(-20000, 20000);
    for (int i = 0; i < 200000; ++i) {
        double value = points(random);
        // Five-place values moved half a step, as 1.23457 to 1.234575, where the double's tiny
        // binary error decides the rounding.
        if (i % 4 == 1)
            value = std::round(value * 1e5) / 1e5 + 5e-6; // halfway cases
        if (i % 4 == 2) {
            // Raw bits reach huge, tiny and non-finite values; comparing text lets even NaN match.
            const std::uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
        }
        for (const int places : {5, 6})
            ASSERT_EQ(DecimalText(value, places), QUtil::double_to_string(value, places, true)) << value;
    }
}

} // namespace
