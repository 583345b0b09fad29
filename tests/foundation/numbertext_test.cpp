/*
 * Exercises the path from typed text to a number and back: arithmetic with unit suffixes, plain
 * number and integer parsing, and number formatting. EvaluateLengthText strips blanks, turns
 * commas into points, evaluates, and on success writes the result back into the text.
 * EvaluateExpression takes narrow text without that cleaning, and ParseNumberWithUnit reads a
 * single operand. These evaluators can report a partial value when they fail, while the plain
 * parsers leave their output untouched. Suites built on LocaleTest repeat their checks under a
 * point and a comma locale.
 */
#include "foundation/numbertext.h"

#include "tests/support/scopedlocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <tuple>

namespace {

struct ExpressionCase {
    const char* text;
    LengthUnit unit;
    double expected; // also the value reported on failure
    bool ok;
};

// GoogleTest uses this operator to print the parameter of a test; without it the struct would
// appear as raw bytes.
std::ostream& operator<<(std::ostream& out, const ExpressionCase& c)
{
    return out << "'" << c.text << "' unit " << c.unit;
}

class EvaluateLengthTextTest : public testing::TestWithParam<ExpressionCase> {};

TEST_P(EvaluateLengthTextTest, GivesValueAndOutcome)
{
    const ExpressionCase& c = GetParam();
    wxString text = wxString::FromUTF8(c.text);
    // No row expects -12345, so a match also proves that the value is written when evaluation
    // fails.
    double value = -12345;
    EXPECT_EQ(EvaluateLengthText(text, value, c.unit), c.ok);
    EXPECT_DOUBLE_EQ(value, c.expected);
}

// A suffix must match in full, whatever its case: "5in" fails because it stops short of "inch",
// yet "5mmabc" passes because mm has already matched. Operands are converted one by one, so
// 10cm+5mm is 100 + 5 = 105.
INSTANTIATE_TEST_SUITE_P(Units, EvaluateLengthTextTest, testing::Values(
    ExpressionCase{"10cm+5mm", kUnitMillimetre, 105, true},
    ExpressionCase{"1inch", kUnitMillimetre, 25.4, true},
    ExpressionCase{"1\"", kUnitMillimetre, 25.4, true},
    ExpressionCase{"72pt", kUnitMillimetre, 25.4, true},
    ExpressionCase{"72b", kUnitMillimetre, 25.4, true},
    ExpressionCase{"2x", kUnitMillimetre, 2, true},
    ExpressionCase{"2%", kUnitMillimetre, 2, true},
    ExpressionCase{"5MM", kUnitMillimetre, 5, true},
    ExpressionCase{"5Pt", kUnitMillimetre, 5 * 0.3527777777777778, true},
    ExpressionCase{"5mm", kUnitCentimetre, 0.5, true},
    ExpressionCase{"50%", kUnitPoint, 141.73228346456693, true},    // percent counts as mm
    ExpressionCase{"1 inch", kUnitPoint, 72, true},
    ExpressionCase{"12", kUnitNone, 12, true},
    ExpressionCase{"12mm", kUnitNone, 12, false},                   // no suffix in a unitless field
    ExpressionCase{"5mmabc", kUnitMillimetre, 5, true},             // text after a suffix is ignored
    ExpressionCase{"5in", kUnitMillimetre, 5, false},
    ExpressionCase{"abc", kUnitMillimetre, 0, false},
    ExpressionCase{"2\xE2\x82\xAC", kUnitMillimetre, 2, false}));   // a non-ASCII "unit"

// Blanks vanish even inside a number, so " 1 0 " is 10. Points side by side count as one, which
// makes 1..5 read as 1.5, but a second point after more digits stops the number at 1.2 and fails.
INSTANTIATE_TEST_SUITE_P(Numbers, EvaluateLengthTextTest, testing::Values(
    ExpressionCase{"1,5", kUnitMillimetre, 1.5, true},
    ExpressionCase{" 1 0 ", kUnitMillimetre, 10, true},
    ExpressionCase{"1..5", kUnitMillimetre, 1.5, true},
    ExpressionCase{".5", kUnitMillimetre, 0.5, true},
    ExpressionCase{"7.", kUnitMillimetre, 7, true},
    ExpressionCase{"1.2.3", kUnitMillimetre, 1.2, false},
    ExpressionCase{"1.2.", kUnitMillimetre, 1.2, false}));

// Operators of equal rank group from the left: 8-2-1 is 5 and not 7, and 8/2/2 is 2 and not 8.
// Multiplication goes first, so 10-2*3+1 is 10 - 6 + 1 = 5. Empty parentheses count as 0.
INSTANTIATE_TEST_SUITE_P(Arithmetic, EvaluateLengthTextTest, testing::Values(
    ExpressionCase{"8-2-1", kUnitMillimetre, 5, true},
    ExpressionCase{"8/2/2", kUnitMillimetre, 2, true},
    ExpressionCase{"2+3*4", kUnitMillimetre, 14, true},
    ExpressionCase{"10-2*3+1", kUnitMillimetre, 5, true},
    ExpressionCase{"(2+3)*4", kUnitMillimetre, 20, true},
    ExpressionCase{"(210-2*5)/3", kUnitMillimetre, 200.0 / 3, true},
    ExpressionCase{"((1))", kUnitMillimetre, 1, true},
    ExpressionCase{"()", kUnitMillimetre, 0, true},
    ExpressionCase{"2*", kUnitMillimetre, 0, true},                 // empty last operand is 0
    ExpressionCase{"2+", kUnitMillimetre, 2, true},
    ExpressionCase{"(2+)", kUnitMillimetre, 2, true}));

// A sign binds to the operand right after it, ahead of * and /: 8/-2/2 is -4 / 2 = -2, not 8 /
// -(2/2) = -8. A lone minus negates an empty operand and still succeeds.
INSTANTIATE_TEST_SUITE_P(Signs, EvaluateLengthTextTest, testing::Values(
    ExpressionCase{"-5", kUnitMillimetre, -5, true},
    ExpressionCase{"+5", kUnitMillimetre, 5, true},
    ExpressionCase{"-", kUnitMillimetre, 0, true},
    ExpressionCase{"2*-3", kUnitMillimetre, -6, true},
    ExpressionCase{"2*(-3)", kUnitMillimetre, -6, true},
    ExpressionCase{"(-3)", kUnitMillimetre, -3, true},
    ExpressionCase{"2--3", kUnitMillimetre, 5, true},
    ExpressionCase{"-2*-3", kUnitMillimetre, 6, true},
    ExpressionCase{"-(2+3)*2", kUnitMillimetre, -10, true},
    ExpressionCase{"8/-2/2", kUnitMillimetre, -2, true}));

// An error does not stop the arithmetic, and later operators cannot clear it: 6/0 keeps 6, then +
// 1 makes the reported 7. Two operands with no operator between them, as in 2(3), fail and keep
// the first one. An operator with no left operand fails as well, unlike one with no right operand.
INSTANTIATE_TEST_SUITE_P(Errors, EvaluateLengthTextTest, testing::Values(
    ExpressionCase{"3/0", kUnitMillimetre, 3, false},               // left operand is reported
    ExpressionCase{"6/0+1", kUnitMillimetre, 7, false},
    ExpressionCase{"2/(1-1)", kUnitMillimetre, 2, false},
    ExpressionCase{"2+abc*3", kUnitMillimetre, 2, false},           // bad operand reads as 0
    ExpressionCase{"5in+1", kUnitMillimetre, 6, false},             // ... or as far as it got
    ExpressionCase{"2(3)", kUnitMillimetre, 2, false},
    ExpressionCase{"(2)3", kUnitMillimetre, 2, false},
    ExpressionCase{"*3", kUnitMillimetre, 0, false},
    ExpressionCase{"(*3)", kUnitMillimetre, 0, false},
    ExpressionCase{"2**3", kUnitMillimetre, 0, false},
    ExpressionCase{"2*/3", kUnitMillimetre, 0, false},
    ExpressionCase{"-*3", kUnitMillimetre, 0, false},
    ExpressionCase{"(2+3", kUnitMillimetre, 5, false},
    ExpressionCase{"2+3)", kUnitMillimetre, 5, false},
    ExpressionCase{")(", kUnitMillimetre, 0, false},
    ExpressionCase{"((1)", kUnitMillimetre, 1, false}));

TEST(EvaluateLengthText, RewritesTextOnlyOnSuccess)
{
    wxString text = "10+5";
    double value = 0;
    ASSERT_TRUE(EvaluateLengthText(text, value, kUnitMillimetre));
    EXPECT_EQ(text.ToStdString(), "15.000000");

    // Commas and blanks are normalised even when the text does not evaluate.
    text = " 1, 5 ab c";
    // The letters match no suffix, so the call fails, but the number before them still reaches
    // value.
    EXPECT_FALSE(EvaluateLengthText(text, value, kUnitMillimetre));
    EXPECT_EQ(text.ToStdString(), "1.5abc");
    EXPECT_DOUBLE_EQ(value, 1.5);
}

TEST(EvaluateLengthText, EmptyTextLeavesValueAlone)
{
    // Blanks alone shrink to empty text, which counts as no input: the call fails and value keeps
    // its 42. EvaluateExpression differs here, as it succeeds with 0 on empty text.
    for (const char* typed : {"", "   "}) {
        wxString text(typed);
        double value = 42;
        EXPECT_FALSE(EvaluateLengthText(text, value, kUnitMillimetre)) << "'" << typed << "'";
        EXPECT_EQ(value, 42);
        EXPECT_TRUE(text.empty());
    }
}

TEST(EvaluateLengthText, NegativeZeroShowsAsZero)
{
    // In floating point these give -0.0, which printf-style formatting shows as "-0.000000", so
    // the sign has to go before the text is written.
    for (const char* typed : {"-", "-1*0", "-0"}) {
        wxString text(typed);
        double value = 1;
        EXPECT_TRUE(EvaluateLengthText(text, value, kUnitMillimetre)) << typed;
        EXPECT_EQ(text.ToStdString(), "0.000000") << typed;
    }
}

TEST(EvaluateExpression, TakesNarrowTextAsItStands)
{
    // Without the blank removal of the typed-text path a blank spoils the suffix.
    const ExpressionResult withBlank = EvaluateExpression("1 inch", kUnitPoint);
    EXPECT_FALSE(withBlank.ok);
    const ExpressionResult plain = EvaluateExpression(std::string("1inch"), kUnitPoint);
    EXPECT_TRUE(plain.ok);
    EXPECT_DOUBLE_EQ(plain.value, 72);
    const ExpressionResult empty = EvaluateExpression("", kUnitMillimetre);
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(empty.value, 0);
}

TEST(EvaluateExpression, NumberPartIsAtMost99Characters)
{
    // A 1 and 98 zeros are exactly 99 characters. One more zero fails although 1e99 fits a double
    // easily, so the limit is on length and not on size. The point counts too: "0." and 98 digits
    // make 100.
    const std::string longest = "1" + std::string(98, '0');
    const ExpressionResult fits = EvaluateExpression(longest, kUnitMillimetre);
    EXPECT_TRUE(fits.ok);
    EXPECT_DOUBLE_EQ(fits.value, 1e98);

    EXPECT_FALSE(EvaluateExpression(longest + "0", kUnitMillimetre).ok);
    EXPECT_FALSE(EvaluateExpression("0." + std::string(98, '1'), kUnitMillimetre).ok);
    EXPECT_FALSE(EvaluateExpression(std::string(100000, '7') + "mm", kUnitMillimetre).ok);
}

TEST(EvaluateExpression, NonFiniteResultFails)
{
    // 99 nines are about 1e99, so four factors reach about 1e396, beyond the double maximum of
    // about 1.8e308, and give infinity. Infinity minus infinity is then NaN. Both texts are well
    // formed, so only a check of the result can reject them.
    const std::string big(99, '9');
    const ExpressionResult overflow = EvaluateExpression(big + "*" + big + "*" + big + "*" + big, kUnitMillimetre);
    EXPECT_FALSE(overflow.ok);
    const ExpressionResult notANumber =
        EvaluateExpression(big + "*" + big + "*" + big + "*" + big + "-" + big + "*" + big + "*" + big + "*" + big,
                           kUnitMillimetre);
    EXPECT_FALSE(notANumber.ok);
}

// Puts depth copies of open before inner and depth copies of close after it. An empty close suits
// prefix signs, which need no partner.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(EvaluateExpression, NestingIsBounded)
{
    // Parentheses and signs draw on one budget of 64 levels. Either kind alone passes at 64 and
    // fails at 65, and 40 pairs of "(-" fail because they add up to 80.
    const ExpressionResult deepest = EvaluateExpression(Nested(64, "(", "7", ")"), kUnitMillimetre);
    EXPECT_TRUE(deepest.ok);
    EXPECT_EQ(deepest.value, 7);
    EXPECT_FALSE(EvaluateExpression(Nested(65, "(", "7", ")"), kUnitMillimetre).ok);

    const ExpressionResult signs = EvaluateExpression(Nested(64, "-", "7", ""), kUnitMillimetre);
    EXPECT_TRUE(signs.ok);
    // An even number of minus signs cancels out, so 64 of them leave 7 positive.
    EXPECT_EQ(signs.value, 7);
    EXPECT_FALSE(EvaluateExpression(Nested(65, "-", "7", ""), kUnitMillimetre).ok);
    EXPECT_FALSE(EvaluateExpression(Nested(40, "(-", "7", ")"), kUnitMillimetre).ok);

    // Far beyond the bound the evaluation still ends quietly.
    EXPECT_FALSE(EvaluateExpression(Nested(200000, "(", "1", ")"), kUnitMillimetre).ok);
    EXPECT_FALSE(EvaluateExpression(std::string(200000, '-'), kUnitMillimetre).ok);
}

struct OperandCase {
    const char* text;
    LengthUnit unit;
    double expected;
    bool ok;
};

TEST(ParseNumberWithUnit, ReadsOneOperand)
{
    // An empty operand succeeds as 0, while a kUnitNone target accepts a bare number and refuses
    // any suffix it meets. The expected number for 2cm goes by way of millimetres: 20 mm times the
    // inches in one millimetre.
    const OperandCase cases[] = {
        {"", kUnitMillimetre, 0, true},
        {"5", kUnitNone, 5, true},
        {"5mm", kUnitNone, 5, false},
        {"1inch", kUnitMillimetre, 25.4, true},  // '"' is tried first and does not match
        {"2xyz", kUnitMillimetre, 2, true},      // "x" matches, the rest is ignored
        {"2cm", kUnitInch, 20 * 0.03937007874015748, true},
        {"3q", kUnitMillimetre, 3, false},       // value stays as read
        {"m5", kUnitMillimetre, 0, false},
        {"1.2.3mm", kUnitMillimetre, 1.2, false},
    };
    for (const OperandCase& c : cases) {
        // Starts at -1, which no row expects, so a value left unwritten would show up in the empty
        // and failing rows.
        double value = -1;
        EXPECT_EQ(ParseNumberWithUnit(c.text, c.unit, value), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
    }
}

// The formatting and file forms must come out the same in a '.' and a ',' locale.
class LocaleTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Kept in a member because a local object would be destroyed when SetUp returns, before
        // the test body runs. GTEST_SKIP in SetUp keeps the body from running, so a machine
        // without the locale reports a skip and not a failure.
        m_locale = std::make_unique<ScopedNumericLocale>(GetParam());
        if (!m_locale->IsActive())
            GTEST_SKIP() << GetParam() << " is not installed";
    }

private:
    std::unique_ptr<ScopedNumericLocale> m_locale;
};

// The name comes from the position in testing::Values, so "C" must stay first. A third locale
// would be called CommaLocale again, and GoogleTest requires unique names within a suite.
std::string LocaleName(const testing::TestParamInfo<const char*>& info)
{
    return info.index == 0 ? "PointLocale" : "CommaLocale";
}

using FormatDecimalTest = LocaleTest;

TEST_P(FormatDecimalTest, RoundsHalfUpwardsAndTrims)
{
    // Halves go towards positive infinity, as with floor(value * 10^decimals + 0.5): 1.25 at one
    // decimal is floor(13.0), giving 1.3, while -1.25 is floor(-12.0), giving -1.2. Trailing zeros
    // and a bare separator are dropped, but 100 keeps its zeros, and a negative that rounds to
    // zero loses its sign. The separator is a point in both locales.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {210, 3, "210"},
        {12.3456, 2, "12.35"},
        {595.275590551181, 3, "595.276"},
        {-0.0005, 3, "0"},
        {0.0005, 3, "0.001"},
        {1.25, 1, "1.3"},
        {-1.25, 1, "-1.2"},
        {2.5, 0, "3"},
        {-2.5, 0, "-2"},
        {100, 0, "100"},
        {-0.4, 0, "0"},
        {0.5, 3, "0.5"},
        {-7.125, 2, "-7.12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.decimals).ToStdString(), c.expected) << c.value << " " << c.decimals;
}

TEST_P(FormatDecimalTest, HugeValueIsNotLostToOverflow)
{
    // Scaling by 10^3 for the rounding would give 1e309, which overflows a double. 1e306 has 307
    // digits before the point; only the leading ones are compared, since a double holds about 17
    // significant digits.
    const std::string text = FormatDecimal(1e306, 3).ToStdString();
    EXPECT_EQ(text.size(), 307u);
    EXPECT_EQ(text.substr(0, 5), "10000");
}

using FormatDoubleForFileTest = LocaleTest;

TEST_P(FormatDoubleForFileTest, WritesPointAndKeepsIt)
{
    // At most six decimals are written and trailing zeros are trimmed, but the point stays even
    // with nothing after it, so 210 becomes "210.".
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {1.2345674, "1.234567"},
        {0.1, "0.1"},
        {210, "210."},
        {0, "0."},
        {297.5, "297.5"},
        {-3, "-3."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDoubleForFile(c.value).ToStdString(), c.expected) << c.value;
}

using ParseDoubleTextTest = LocaleTest;

TEST_P(ParseDoubleTextTest, AcceptsEitherSeparator)
{
    // "-3." has no digit after its point, which is the shape FormatDoubleForFile gives whole
    // numbers.
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"2,5", 2.5},
        {"2.5", 2.5},
        {"-3.", -3},
        {"210", 210},
        {"0,125", 0.125},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_TRUE(ParseDoubleText(c.text, value)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST_P(ParseDoubleTextTest, FailureLeavesOutputAlone)
{
    // The whole text has to be one finite number, so a suffix or even a trailing blank is refused.
    // "1.000,5" fails because it holds two separators, 1e999 because it exceeds the double range.
    // The words inf and nan fail too, although strtod would accept them.
    for (const char* text : {"", "2.5mm", "abc", "1.000,5", "2.5 ", "1e999", "inf", "nan", "2\xC3\xA9"}) {
        double value = 7;
        EXPECT_FALSE(ParseDoubleText(wxString::FromUTF8(text), value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
}

TEST_P(ParseDoubleTextTest, ReadsWhatTheFileFormWrites)
{
    // These values need no more than six decimals, so writing them loses nothing; 1.2345674 would
    // come back as 1.234567.
    for (double v : {0.0, 210.0, -3.0, 297.5, 1.234567, 1e20}) {
        double read = 0;
        ASSERT_TRUE(ParseDoubleText(FormatDoubleForFile(v), read)) << v;
        EXPECT_EQ(read, v);
    }
}

TEST(ParseIntText, ReadsDecimalIntegersThatFitAnInt)
{
    // A leading blank or plus sign is accepted, a trailing blank is not. Both ends of the int
    // range are included: 2147483647 passes and 2147483648 fails. The lowest value is written as
    // -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const struct {
        const char* text;
        bool ok;
        int expected; // the output as it stands afterwards; 7 when untouched
    } cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-17", true, -17},
        {"+5", true, 5},
        {" 12", true, 12},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 7},
        {"-2147483649", false, 7},
        {"99999999999999999999", false, 7},
        {"", false, 7},
        {"12 ", false, 7},
        {"12x", false, 7},
        {"0x10", false, 7},
        {"1.5", false, 7},
        {"1,5", false, 7},
        {"-", false, 7},
    };
    for (const auto& c : cases) {
        int value = 7;
        EXPECT_EQ(ParseIntText(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
}

TEST(TakeIntField, ReadsUpToTheCommaAndMovesPastIt)
{
    // The text moves past the comma even when the field is bad, so a caller can go on with the
    // next one: "x,5" fails but leaves "5". With no comma the whole text is used up. 4294967296 is
    // 2^32, which would wrap to 0 in a 32-bit int, so it has to fail and leave the 7.
    const struct {
        const char* text;
        bool ok;
        int expected;
        const char* rest;
    } cases[] = {
        {"10,20,30", true, 10, "20,30"},
        {"-3", true, -3, ""},
        {"5,", true, 5, ""},
        {",5", false, 7, "5"},
        {"x,5", false, 7, "5"},
        {"4294967296,1", false, 7, "1"},
        {"", false, 7, ""},
    };
    for (const auto& c : cases) {
        wxString rest = c.text;
        int value = 7;
        EXPECT_EQ(TakeIntField(rest, value), c.ok) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
}

using EvaluateLengthTextLocaleTest = LocaleTest;

TEST_P(EvaluateLengthTextLocaleTest, RewritesWithTheLocaleSeparator)
{
    wxString text = "10+5";
    double value = 0;
    ASSERT_TRUE(EvaluateLengthText(text, value, kUnitMillimetre));
    // This compares pointers, not characters, so the instantiation has to pass kCommaLocale
    // itself; an equal string literal could take the wrong branch. The comma written here is what
    // the second evaluation must accept.
    EXPECT_EQ(text.ToStdString(), GetParam() == kCommaLocale ? "15,000000" : "15.000000");

    // The rewritten text reads back as the same value.
    ASSERT_TRUE(EvaluateLengthText(text, value, kUnitMillimetre));
    EXPECT_EQ(value, 15);
}

// Each suite name needs its own instantiation even though all four share LocaleTest, because
// GoogleTest does not run the TEST_P bodies of a suite without one.
INSTANTIATE_TEST_SUITE_P(Locales, FormatDecimalTest, testing::Values("C", kCommaLocale), LocaleName);
INSTANTIATE_TEST_SUITE_P(Locales, FormatDoubleForFileTest, testing::Values("C", kCommaLocale), LocaleName);
INSTANTIATE_TEST_SUITE_P(Locales, ParseDoubleTextTest, testing::Values("C", kCommaLocale), LocaleName);
INSTANTIATE_TEST_SUITE_P(Locales, EvaluateLengthTextLocaleTest, testing::Values("C", kCommaLocale), LocaleName);

} // namespace
