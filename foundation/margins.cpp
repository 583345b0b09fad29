/*
 * Holds four edge distances and changes them by side, by unit, or by quarter turns and mirroring.
 * Index access goes through one mapping from index to field, and an index outside 0 to 3 changes
 * nothing and reads as 0. The named setters refuse negative values, but the constructor and
 * SetSide store what they get, so a negative side can occur and mirroring has to allow for it. The
 * values carry no unit of their own; the caller must keep track of it.
 */
#include "foundation/margins.h"

#include "foundation/fixedrect.h"

#include <algorithm>

namespace {

// A quarter-turn code either way; codes 1 and 3 of one direction are 3 and 1 of the other.
int Opposite(int rotation)
{
    // Codes 0 and 2 are their own opposites, as no turn and a half turn look the same either way.
    return rotation == 1 || rotation == 3 ? 4 - rotation : rotation;
}

// The codes count clockwise quarter turns, and the arguments stand in the constructor's order:
// left, right, top, bottom. With code 1 the old bottom becomes the left and the old left becomes
// the top. Other codes leave the sides unturned.
Margins TurnSides(const Margins& m, int rotation)
{
    switch (rotation) {
    case 1: return Margins(m.GetBottom(), m.GetTop(), m.GetLeft(), m.GetRight());
    case 2: return Margins(m.GetRight(), m.GetLeft(), m.GetBottom(), m.GetTop());
    case 3: return Margins(m.GetTop(), m.GetBottom(), m.GetRight(), m.GetLeft());
    default: return m;
    }
}

// Exchanges left and right, but a negative side is not carried across to the other edge.
Margins MirrorSides(const Margins& m)
{
    const double left = m.GetLeft();
    const double right = m.GetRight();
    // Left 2 and right 5 become 5 and 2, but left -2 and right 5 become 5 and 5: the right edge
    // keeps its own value rather than take the negative one.
    return Margins(right >= 0 ? right : left, left >= 0 ? left : right, m.GetTop(), m.GetBottom());
}

Margins Turn(const Margins& m, int rotation, bool mirror)
{
    if (!mirror)
        return TurnSides(m, rotation);
    // Turning the opposite way and then mirroring gives, for sides that aren't negative, the same
    // as mirroring first and then turning by the code itself. Exchanging the two steps without
    // reversing the turn would swap the results of codes 1 and 3.
    return MirrorSides(TurnSides(m, Opposite(rotation)));
}

} // namespace

Margins& Margins::Clear()
{
    *this = Margins();
    return *this;
}

double* Margins::SidePtr(int index)
{
    switch (index) {
    case 0: return &m_top;
    case 1: return &m_right;
    case 2: return &m_bottom;
    case 3: return &m_left;
    default: return nullptr;
    }
}

double Margins::GetSide(int index) const
{
    switch (index) {
    case 0: return m_top;
    case 1: return m_right;
    case 2: return m_bottom;
    case 3: return m_left;
    default: return 0;
    }
}

void Margins::SetSide(int index, double value)
{
    if (double* side = SidePtr(index))
        *side = value;
}

void Margins::AddToSide(int index, double d)
{
    // The sum stops at zero: a side of 3 with -5 added becomes 0, not -2.
    if (double* side = SidePtr(index))
        *side = std::max(0.0, *side + d);
}

// Only ever enlarges the side; a smaller value leaves it alone.
void Margins::RaiseSide(int index, double value)
{
    double* side = SidePtr(index);
    if (side && value > *side)
        *side = value;
}

void Margins::RaiseAll(double left, double right, double top, double bottom)
{
    m_left = std::max(m_left, left);
    m_right = std::max(m_right, right);
    m_top = std::max(m_top, top);
    m_bottom = std::max(m_bottom, bottom);
}

// A negative value is ignored and the old distance stays, rather than being clamped to zero. The
// other three named setters do the same.
void Margins::SetLeft(double v)
{
    if (v >= 0)
        m_left = v;
}

void Margins::SetRight(double v)
{
    if (v >= 0)
        m_right = v;
}

void Margins::SetTop(double v)
{
    if (v >= 0)
        m_top = v;
}

void Margins::SetBottom(double v)
{
    if (v >= 0)
        m_bottom = v;
}

Margins Margins::Scaled(double f) const
{
    return Margins(m_left * f, m_right * f, m_top * f, m_bottom * f);
}

void Margins::ConvertUnits(LengthUnit from, LengthUnit to)
{
    ConvertLength(m_left, from, to);
    ConvertLength(m_right, from, to);
    ConvertLength(m_top, from, to);
    ConvertLength(m_bottom, from, to);
}

void Margins::SetFromFixedRect(const FixedRect& widths, LengthUnit unit)
{
    m_left = FixedToUnit(widths.left, unit);
    m_right = FixedToUnit(widths.right, unit);
    m_top = FixedToUnit(widths.top, unit);
    m_bottom = FixedToUnit(widths.bottom, unit);
}

void Margins::Rotate90(bool clockwise)
{
    *this = TurnSides(*this, clockwise ? 1 : 3);
}

Margins Margins::Rotated(int rotation, bool mirror) const
{
    return Turn(*this, rotation, mirror);
}

Margins Margins::Unrotated(int rotation, bool mirror) const
{
    return Turn(*this, Opposite(rotation), mirror);
}

// Compares side by side with the tolerance of FuzzyEqual, so both margins must be in the same unit
// for the answer to mean anything.
bool Margins::IsEqual(const Margins& other) const
{
    return FuzzyEqual(m_left, other.m_left) && FuzzyEqual(m_right, other.m_right)
        && FuzzyEqual(m_top, other.m_top) && FuzzyEqual(m_bottom, other.m_bottom);
}
