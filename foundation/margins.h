#pragma once

#include "foundation/lengthunit.h"

class FixedRect;

// Distances outwards from the four edges of a rectangle. Sides are also addressed by an
// index running clockwise from the top: 0 top, 1 right, 2 bottom, 3 left.
class Margins {
public:
    Margins() = default;
    Margins(double left, double right, double top, double bottom)
        : m_left(left), m_right(right), m_top(top), m_bottom(bottom)
    {
    }

    Margins& Clear();
    void Reset() { Clear(); }

    double GetSide(int index) const;
    void SetSide(int index, double value);
    void AddToSide(int index, double d);
    void RaiseSide(int index, double value);
    void RaiseAll(double left, double right, double top, double bottom);

    void SetLeft(double v);
    void SetRight(double v);
    void SetTop(double v);
    void SetBottom(double v);

    double GetLeft() const { return m_left; }
    double GetRight() const { return m_right; }
    double GetTop() const { return m_top; }
    double GetBottom() const { return m_bottom; }
    double Left() const { return m_left; }
    double Right() const { return m_right; }
    double Top() const { return m_top; }
    double Bottom() const { return m_bottom; }

    Margins Scaled(double f) const;
    void ConvertUnits(LengthUnit from, LengthUnit to);

    // The fixed rectangle holds four widths, one per side.
    void SetFromFixedRect(const FixedRect& widths, LengthUnit unit);
    void SetFromFixed(const FixedRect& widths, LengthUnit unit) { SetFromFixedRect(widths, unit); }

    void Rotate90(bool clockwise);
    Margins Rotated(int rotation, bool mirror) const;
    Margins Unrotated(int rotation, bool mirror) const;

    bool IsEqual(const Margins& other) const;
    bool IsNotEqual(const Margins& other) const { return !IsEqual(other); }

private:
    double* SidePtr(int index);

    double m_left = 0;
    double m_right = 0;
    double m_top = 0;
    double m_bottom = 0;
};
