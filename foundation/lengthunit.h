#pragma once

#include <cstdint>

// Integer code of a length unit, as stored in job files and settings:
// 0 none, 1 mm, 2 cm, 3 and 4 inch, 5 and 6 point, 7 factor, 8 percent.
using LengthUnit = int;

enum : LengthUnit {
    kUnitNone = 0,
    kUnitMillimetre = 1,
    kUnitCentimetre = 2,
    kUnitInchQuote = 3,
    kUnitInch = 4,
    kUnitPoint = 5,
    kUnitPointB = 6,
    kUnitFactor = 7,
    kUnitPercent = 8,
};

constexpr LengthUnit kFirstSuffixUnit = 1;
constexpr LengthUnit kLastUnit = 8;

// A 16.16 fixed-point length in points, the host's length type.
using Fixed = std::int32_t;
// The longest length in whole points that a Fixed holds, either way from zero.
constexpr double kLargestFixedPoints = 32767;

double& ConvertLength(double& value, LengthUnit fromUnit, LengthUnit toUnit);
double ConvertLengthValue(double value, LengthUnit fromUnit, LengthUnit toUnit);

double FixedToUnit(Fixed fixed, LengthUnit unit);
// Rounds half away from zero; lengths beyond the 16.16 range saturate.
Fixed UnitToFixed(double value, LengthUnit unit);
// Points times 65536, rounded half away from zero and saturated like UnitToFixed.
Fixed PointsToFixed(double points);
// Sum of two fixed values, saturated to the 16.16 range.
Fixed AddFixed(Fixed a, Fixed b);
// Whether a length in points lies within kLargestFixedPoints of zero (never NaN).
bool FitsFixed(double points);

// The suffix shown after a value of this unit; empty for codes outside 0..8.
const char* GetUnitSuffix(LengthUnit unit);

bool FuzzyEqual(double a, double b);
bool FuzzyLess(double a, double b);
bool FuzzyGreater(double a, double b);
