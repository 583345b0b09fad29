#pragma once

#include "foundation/dpoint.h"
#include "foundation/lengthunit.h"

#include <wx/gdicmn.h>

class FixedRect;
class Margins;

// A rectangle of doubles in the job's length unit. Two vertical conventions are in use:
// y down (layout, screen: bottom = y + height) and y up (PDF boxes: bottom = y - height);
// each operation that depends on it says which it assumes.
class DRect {
public:
    DRect() = default;
    DRect(double x, double y, double width, double height) { Set(x, y, width, height); }

    // Normalise: a negative extent moves the edge and is stored positive.
    void Set(double x, double y, double width, double height);
    void SetPointSize(const DPoint& point, const DSize& size);
    void SetRaw(double x, double y, double width, double height);
    void SetPosition(const DPoint& point);
    void SetSize(const DSize& size);

    DPoint GetPosition() const { return {m_x, m_y}; }
    DSize GetSize() const { return {m_width, m_height}; }
    double GetX() const { return m_x; }
    double GetLeft() const { return m_x; }
    double GetY() const { return m_y; }
    double GetTop() const { return m_y; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

    void SetX(double v) { m_x = v; }
    void SetY(double v) { m_y = v; }
    double SetLeft(double v) { return m_x = v; }
    double SetTop(double v) { return m_y = v; }
    double SetWidth(double v);
    double SetHeight(double v);

    // y down.
    double GetRight() const { return m_x + m_width; }
    double GetBottom() const { return m_y + m_height; }
    void MoveLeft(double v);
    void MoveTop(double v);
    void SetRight(double v) { m_width = v - m_x; }
    void SetBottom(double v) { m_height = v - m_y; }
    void MoveRightTo(double v) { m_x = v - m_width; }
    void MoveBottomTo(double v) { m_y = v - m_height; }

    void OffsetX(double d) { m_x += d; }
    void OffsetY(double d) { m_y += d; }
    DRect operator-(const DPoint& p) const;
    void Subtract(const DPoint& p, bool mirrorX);
    // Changes between the two vertical conventions about the point.
    void OffsetFlipY(const DPoint& p);

    DRect Scaled(double f) const;
    void SwapExtents();
    void SwapSize() { SwapExtents(); }
    DRect Rotated(int rotation) const;

    // y down.
    void Include(const DPoint& p);
    void Inflate(const Margins& m, bool mirror);
    // y up.
    void InflateBottomUp(const Margins& m);
    // y down; out may be this rectangle. Returns whether anything was clipped.
    bool ClipTo(const DRect& clip, DRect& out) const;
    bool Contains(const DRect& other) const;
    // y up.
    bool ContainsBottomUp(const DRect& other) const;
    // y up: area of the overlap in out; the result is ContainsBottomUp(other).
    bool OverlapArea(const DRect& other, double& area) const;

    bool IsEqual(const DRect& other) const;
    wxRect Round() const;
    void ConvertUnits(LengthUnit from, LengthUnit to);

    // y up, fixed-point points. Values beyond the 16.16 range saturate.
    void SetFromFixedRect(const FixedRect& fixed, LengthUnit unit);
    void ToFixedRectIn(FixedRect& out, LengthUnit unit) const;
    void ToFixedRect(FixedRect& out) const;
    // From y down on a page of the given height to PDF y up.
    void ToFixedRectFlipped(FixedRect& out, double pageHeight, LengthUnit unit) const;

private:
    double m_x = 0;
    double m_y = 0;
    double m_width = 0;
    double m_height = 0;
};
