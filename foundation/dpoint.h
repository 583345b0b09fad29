/*
 * Holds a position and an extent as pairs of doubles. Neither records its unit, so the caller must
 * know it and pass the right source unit to ConvertUnits.
 */
#pragma once

#include "foundation/lengthunit.h"

// A point in the job's length unit.
class DPoint {
public:
    DPoint() = default;
    DPoint(double x, double y) : m_x(x), m_y(y) {}

    void SetX(double value) { m_x = value; }
    void SetY(double value) { m_y = value; }
    void AssignX(double value) { SetX(value); }

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }

    void AddX(double d) { m_x += d; }
    void AddY(double d) { m_y += d; }

    DPoint operator-(const DPoint& other) const { return {m_x - other.m_x, m_y - other.m_y}; }

    void ConvertUnits(LengthUnit from, LengthUnit to)
    {
        ConvertLength(m_x, from, to);
        ConvertLength(m_y, from, to);
    }

private:
    double m_x = 0;
    double m_y = 0;
};

// A width and height in the job's length unit.
class DSize {
public:
    DSize() = default;
    DSize(double width, double height) : m_width(width), m_height(height) {}

    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

    // Each extent is judged by itself: (-1, 5) on a size of 10 by 20 gives 10 by 5. NaN fails the
    // comparison too and leaves the old value.
    void SetNonNegative(double width, double height)
    {
        SetWidthIfValid(width);
        SetHeightIfValid(height);
    }
    void SetWidthIfValid(double width)
    {
        if (width >= 0)
            m_width = width;
    }
    void SetHeightIfValid(double height)
    {
        if (height >= 0)
            m_height = height;
    }

    DSize Scaled(double f) const { return {f * m_width, f * m_height}; }

    // A quarter turn either way exchanges the extents.
    DSize Rotated(int rotation) const
    {
        // Expects quarter turns counted 0 to 3; the number is not reduced modulo 4, so any value
        // but 1 and 3 leaves the size as it is.
        if (rotation == 1 || rotation == 3)
            return {m_height, m_width};
        return *this;
    }

private:
    double m_width = 0;
    double m_height = 0;
};
