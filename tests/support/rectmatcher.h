#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "foundation/drect.h"

// Failure messages show the rectangle's values instead of its bytes.
inline void PrintTo(const DRect& rect, std::ostream* out)
{
    *out << "(" << rect.GetX() << ", " << rect.GetY() << ", " << rect.GetWidth() << " x "
         << rect.GetHeight() << ")";
}

// Matches a rectangle field by field: each within the tolerance, or, with no tolerance,
// equal but for the last bits of rounding.
inline testing::Matcher<const DRect&> RectIs(double x, double y, double width, double height,
                                             double tolerance = 0)
{
    const auto field = [tolerance](double expected) -> testing::Matcher<double> {
        if (tolerance > 0)
            return testing::DoubleNear(expected, tolerance);
        return testing::DoubleEq(expected);
    };
    return testing::AllOf(testing::Property("x", &DRect::GetX, field(x)),
                          testing::Property("y", &DRect::GetY, field(y)),
                          testing::Property("width", &DRect::GetWidth, field(width)),
                          testing::Property("height", &DRect::GetHeight, field(height)));
}
