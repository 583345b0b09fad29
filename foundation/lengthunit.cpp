/*
 * Converts lengths between units by way of millimetres, and between those units and the host's
 * 16.16 points. Every conversion is one step into millimetres and one step out, so a new unit
 * needs a case in both switches. Results going to Fixed are clamped at the ends of the range
 * instead of wrapping. The fuzzy comparisons absorb the small errors such round trips leave.
 */
#include "foundation/lengthunit.h"

#include "foundation/saturatingint.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kMmPerCm = 10.0;
constexpr double kCmPerMm = 0.1;
constexpr double kMmPerInch = 25.4;
constexpr double kInchPerMm = 0.03937007874015748;
constexpr double kMmPerPoint = 0.3527777777777778;
constexpr double kPointsPerMm = 2.8346456692913384;
constexpr double kPointsPerFixed = 1.0 / 65536.0;

// Equality is tighter than order: two values 0.0001 apart are neither equal, less nor greater
// under the fuzzy tests.
constexpr double kEqualTolerance = 0.00001;
constexpr double kOrderTolerance = 0.0005;

// Codes 0, 1, 7, 8 and unknown codes count as millimetres.
double ToMillimetres(double v, LengthUnit unit)
{
    switch (unit) {
    case kUnitCentimetre: return v * kMmPerCm;
    case kUnitInchQuote:
    case kUnitInch: return v * kMmPerInch;
    case kUnitPoint:
    case kUnitPointB: return v * kMmPerPoint;
    default: return v;
    }
}

double FromMillimetres(double mm, LengthUnit unit)
{
    switch (unit) {
    case kUnitCentimetre: return mm * kCmPerMm;
    case kUnitInchQuote:
    case kUnitInch: return mm * kInchPerMm;
    case kUnitPoint:
    case kUnitPointB: return mm * kPointsPerMm;
    default: return mm;
    }
}

} // namespace

// Changes the caller's variable in place and returns that same variable. A target of kUnitNone
// leaves the number as it is.
double& ConvertLength(double& value, LengthUnit fromUnit, LengthUnit toUnit)
{
    // The same unit leaves the value exact: through millimetres it could move by a last bit
    // at every reading of a file in the job's own units.
    if (toUnit == kUnitNone || toUnit == fromUnit)
        return value;
    value = FromMillimetres(ToMillimetres(value, fromUnit), toUnit);
    return value;
}

double ConvertLengthValue(double value, LengthUnit fromUnit, LengthUnit toUnit)
{
    return ConvertLength(value, fromUnit, toUnit);
}

double FixedToUnit(Fixed fixed, LengthUnit unit)
{
    // The raw value 65536 is one point, which comes out as about 0.3528 in millimetres.
    const double points = fixed * kPointsPerFixed;
    if (unit == kUnitNone)
        return points;
    return FromMillimetres(points * kMmPerPoint, unit);
}

Fixed PointsToFixed(double points)
{
    // 1.5 points scale to 98304. The half added below has the sign of the value, since the cast to
    // an integer cuts towards zero.
    const double scaled = points * 65536.0;
    // Truncation after adding one half away from zero rounds half away from zero.
    return SaturateToInt(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);
}

// One inch becomes 25.4 mm, then 72 points, then 4718592.
Fixed UnitToFixed(double value, LengthUnit unit)
{
    return PointsToFixed(ToMillimetres(value, unit) * kPointsPerMm);
}

Fixed AddFixed(Fixed a, Fixed b)
{
    // Summed in 64 bits, because overflow of a 32-bit signed sum is undefined and could not be
    // tested afterwards.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<Fixed>::max())
        return std::numeric_limits<Fixed>::max();
    if (sum < std::numeric_limits<Fixed>::min())
        return std::numeric_limits<Fixed>::min();
    return static_cast<Fixed>(sum);
}

bool FitsFixed(double points)
{
    // A NaN fails this comparison and so does not fit.
    return std::fabs(points) <= kLargestFixedPoints;
}

const char* GetUnitSuffix(LengthUnit unit)
{
    // Indexed by the unit code, so the order must follow the LengthUnit values; the range check
    // below guards the lookup.
    static const char* const kSuffixes[] = {"", " mm", " cm", "\"", " inch", " pt", " b", "x", " %"};
    if (unit < kUnitNone || unit > kLastUnit)
        return "";
    return kSuffixes[unit];
}

bool FuzzyEqual(double a, double b)
{
    return std::fabs(a - b) < kEqualTolerance;
}

bool FuzzyLess(double a, double b)
{
    return a < b - kOrderTolerance;
}

bool FuzzyGreater(double a, double b)
{
    return a > b + kOrderTolerance;
}
