/*
 * Does the arithmetic of a rectangle stored as one corner plus width and height, so the right and
 * bottom edges are computed at each use and moving an edge means adjusting an extent. The same
 * four numbers serve y down and y up, and nothing in the object tells which, so the caller must
 * pick the method that matches. Clipping and containment allow a small tolerance. The conversions
 * at the end lead to and from 16.16 boxes, which store four edges instead of a corner and extents.
 */
#include "foundation/drect.h"

#include "foundation/fixedrect.h"
#include "foundation/margins.h"
#include "foundation/saturatingint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// An absolute slack in the rectangle's own unit; it does not grow with the size of the rectangle.
constexpr double kEpsilon = 0.00001;

// The span between two fixed edges may exceed 32 bits; as points in a double it is exact.
double FixedSpanToUnit(std::int64_t span, LengthUnit unit)
{
    return ConvertLengthValue(static_cast<double>(span) / 65536.0, kUnitPoint, unit);
}

// A stray huge or undefined value saturates instead of overflowing the conversion.
int RoundHalfUp(double v)
{
    // Halves go up below zero as well: 2.5 gives 3 and -2.5 gives -2.
    return SaturateToInt(std::floor(v + 0.5));
}

} // namespace

void DRect::Set(double x, double y, double width, double height)
{
    // x 10 with width -4 becomes x 6 with width 4, which covers the same span. The height is
    // treated the same way, as y down.
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    SetRaw(x, y, width, height);
}

void DRect::SetPointSize(const DPoint& point, const DSize& size)
{
    Set(point.GetX(), point.GetY(), size.GetWidth(), size.GetHeight());
}

void DRect::SetRaw(double x, double y, double width, double height)
{
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
}

void DRect::SetPosition(const DPoint& point)
{
    m_x = point.GetX();
    m_y = point.GetY();
}

void DRect::SetSize(const DSize& size)
{
    m_width = size.GetWidth();
    m_height = size.GetHeight();
}

double DRect::SetWidth(double v)
{
    m_width = std::max(0.0, v);
    return m_width;
}

double DRect::SetHeight(double v)
{
    m_height = std::max(0.0, v);
    return m_height;
}

void DRect::MoveLeft(double v)
{
    // Keeps the right edge in place: x 10 and width 20 moved to 4 give width 26. The width comes
    // first because it needs the old x. Moving past the right edge leaves a negative width, which
    // ClipTo clears at its end.
    m_width += m_x - v;
    m_x = v;
}

void DRect::MoveTop(double v)
{
    m_height += m_y - v;
    m_y = v;
}

DRect DRect::operator-(const DPoint& p) const
{
    return DRect(m_x - p.GetX(), m_y - p.GetY(), m_width, m_height);
}

void DRect::Subtract(const DPoint& p, bool mirrorX)
{
    m_y -= p.GetY();
    // Only the edge is mirrored and the width plays no part: x 30 about a point at 100 becomes 70
    // at any width.
    m_x = mirrorX ? p.GetX() - m_x : m_x - p.GetX();
}

void DRect::OffsetFlipY(const DPoint& p)
{
    m_x += p.GetX();
    // The top edge stays the top edge. About y 100, top 10 and height 5 give top 90; the bottom
    // was 10 + 5 = 15 and is now 90 - 5 = 85.
    m_y = p.GetY() - m_y;
}

DRect DRect::Scaled(double f) const
{
    return DRect(m_x * f, m_y * f, m_width * f, m_height * f);
}

void DRect::SwapExtents()
{
    std::swap(m_width, m_height);
}

DRect DRect::Rotated(int rotation) const
{
    // The corner stays where it is, so this is no turn about the centre.
    if (rotation == 1 || rotation == 3)
        return DRect(m_x, m_y, m_height, m_width);
    return *this;
}

void DRect::Include(const DPoint& p)
{
    // MoveLeft and MoveTop keep the far edges, so the two tests after them still see the old right
    // and bottom. An empty rectangle counts as a point: one at (0, 0) that includes (5, 5) becomes
    // 5 by 5.
    if (p.GetX() < m_x)
        MoveLeft(p.GetX());
    if (p.GetY() < m_y)
        MoveTop(p.GetY());
    if (p.GetX() > GetRight())
        m_width = p.GetX() - m_x;
    if (p.GetY() > GetBottom())
        m_height = p.GetY() - m_y;
}

void DRect::Inflate(const Margins& m, bool mirror)
{
    // With left margin 3 and right margin 5, x falls by 3, or by 5 when mirrored; the width grows
    // by 8 either way.
    m_x -= mirror ? m.GetRight() : m.GetLeft();
    m_y -= m.GetTop();
    m_width += m.GetLeft() + m.GetRight();
    m_height += m.GetTop() + m.GetBottom();
}

void DRect::InflateBottomUp(const Margins& m)
{
    m_x -= m.GetLeft();
    m_y += m.GetTop();
    m_width += m.GetLeft() + m.GetRight();
    m_height += m.GetTop() + m.GetBottom();
}

bool DRect::ClipTo(const DRect& clip, DRect& out) const
{
    // Read this rectangle's edges first: out may be this rectangle.
    const double right = GetRight();
    const double bottom = GetBottom();
    const double x = m_x;
    const double y = m_y;
    out = *this;
    bool changed = false;
    if (clip.m_x - kEpsilon > x) {
        out.MoveLeft(clip.m_x);
        changed = true;
    }
    if (clip.m_y - kEpsilon > y) {
        out.MoveTop(clip.m_y);
        changed = true;
    }
    if (clip.GetRight() + kEpsilon < right) {
        out.SetRight(clip.GetRight());
        changed = true;
    }
    if (clip.GetBottom() + kEpsilon < bottom) {
        out.SetBottom(clip.GetBottom());
        changed = true;
    }
    // Rectangles that do not meet leave a negative extent here: x 0 and width 10 clipped to 20..30
    // give x 20 and width -10, which becomes 0.
    out.m_width = std::max(0.0, out.m_width);
    out.m_height = std::max(0.0, out.m_height);
    return changed;
}

bool DRect::Contains(const DRect& other) const
{
    return m_x <= other.m_x + kEpsilon && m_y <= other.m_y + kEpsilon
        && GetBottom() + kEpsilon >= other.GetBottom() && GetRight() + kEpsilon >= other.GetRight();
}

bool DRect::ContainsBottomUp(const DRect& other) const
{
    return m_x <= other.m_x + kEpsilon && m_y + kEpsilon >= other.m_y
        && m_y - m_height <= other.m_y - other.m_height + kEpsilon
        && GetRight() + kEpsilon >= other.GetRight();
}

bool DRect::OverlapArea(const DRect& other, double& area) const
{
    double left = m_x;
    double right = GetRight();
    double top = m_y;
    double bottom = m_y - m_height;
    // Only an edge of the other that lies inside this one by more than the tolerance counts.
    if (other.m_x > left + kEpsilon)
        left = other.m_x;
    if (other.GetRight() < right - kEpsilon)
        right = other.GetRight();
    if (other.m_y < top - kEpsilon)
        top = other.m_y;
    if (other.m_y - other.m_height > bottom + kEpsilon)
        bottom = other.m_y - other.m_height;
    // Both factors are held at 0, or two negative spans would multiply into a positive area.
    area = std::max(0.0, right - left) * std::max(0.0, top - bottom);
    return ContainsBottomUp(other);
}

bool DRect::IsEqual(const DRect& other) const
{
    return FuzzyEqual(m_x, other.m_x) && FuzzyEqual(m_y, other.m_y)
        && FuzzyEqual(m_width, other.m_width) && FuzzyEqual(m_height, other.m_height);
}

wxRect DRect::Round() const
{
    // The extents are rounded by themselves, not taken from rounded edges: x 0.5 and width 1.5
    // give 1 and 2, so the right edge lands on 3 although it was exactly 2.
    return wxRect(RoundHalfUp(m_x), RoundHalfUp(m_y), RoundHalfUp(m_width), RoundHalfUp(m_height));
}

void DRect::ConvertUnits(LengthUnit from, LengthUnit to)
{
    ConvertLength(m_x, from, to);
    ConvertLength(m_y, from, to);
    ConvertLength(m_width, from, to);
    ConvertLength(m_height, from, to);
}

void DRect::SetFromFixedRect(const FixedRect& fixed, LengthUnit unit)
{
    m_x = FixedToUnit(fixed.left, unit);
    m_y = FixedToUnit(fixed.top, unit);
    m_width = FixedSpanToUnit(static_cast<std::int64_t>(fixed.right) - fixed.left, unit);
    m_height = FixedSpanToUnit(static_cast<std::int64_t>(fixed.top) - fixed.bottom, unit);
}

void DRect::ToFixedRectIn(FixedRect& out, LengthUnit unit) const
{
    out.left = UnitToFixed(m_x, unit);
    out.top = UnitToFixed(m_y, unit);
    out.right = AddFixed(out.left, UnitToFixed(m_width, unit));
    // Negating the height before rounding keeps the minimum fixed value from overflowing.
    out.bottom = AddFixed(out.top, UnitToFixed(-m_height, unit));
}

// Takes the stored numbers as points already, where ToFixedRectIn converts them from a unit.
void DRect::ToFixedRect(FixedRect& out) const
{
    out.left = PointsToFixed(m_x);
    out.top = PointsToFixed(m_y);
    out.right = AddFixed(out.left, PointsToFixed(m_width));
    out.bottom = AddFixed(out.top, PointsToFixed(-m_height));
}

void DRect::ToFixedRectFlipped(FixedRect& out, double pageHeight, LengthUnit unit) const
{
    out.left = UnitToFixed(m_x, unit);
    // On a page 800 high, y 100 and height 50 give top 700 and bottom 650.
    out.top = UnitToFixed(pageHeight - m_y, unit);
    out.right = UnitToFixed(m_x + m_width, unit);
    out.bottom = UnitToFixed(pageHeight - m_y - m_height, unit);
}
