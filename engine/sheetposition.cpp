/*
 * Implements one cell of the imposition grid: its rectangle and offsets, the page reference,
 * from-end flag and selection of each side, and the rotation, edge and alignment that both sides
 * share. A side argument of true means the back throughout. Point and rectangle tests both end in
 * ApplySelection, which alone decides how a hit or miss changes the selection. Pages and geometry
 * are stored as two separate blocks of tagged values, and each reader reports whether its block is
 * usable.
 */
#include "engine/sheetposition.h"

#include "foundation/jobfile.h"
#include "foundation/jobmode.h"
#include "model/placementlimits.h"

namespace {

// Writing and reading share these tags. A changed number would no longer match the values in job
// files already written.
constexpr std::int32_t kFrontPageTag = 30;
constexpr std::int32_t kFrontGroupTag = 31;
constexpr std::int32_t kBackPageTag = 32;
constexpr std::int32_t kBackGroupTag = 33;
constexpr std::int32_t kFrontFromEndTag = 34;
constexpr std::int32_t kBackFromEndTag = 35;
constexpr std::int32_t kRotationTag = 36;
constexpr std::int32_t kEdgeTag = 37;
constexpr std::int32_t kXTag = 38;
constexpr std::int32_t kYTag = 39;
constexpr std::int32_t kWidthTag = 40;
constexpr std::int32_t kHeightTag = 41;
constexpr std::int32_t kOffsetLeftTag = 42;
constexpr std::int32_t kOffsetRightTag = 43;
constexpr std::int32_t kOffsetTopTag = 44;
constexpr std::int32_t kOffsetBottomTag = 45;
constexpr std::int32_t kHAlignTag = 46;
constexpr std::int32_t kVAlignTag = 47;

constexpr int kBookletKind = 1;
constexpr int kCentred = 1;

bool IsAlignment(int value)
{
    return value >= 0 && value <= 2;
}

bool IsRotation(int value)
{
    return value >= 0 && value <= 3;
}

// A clockwise turn takes edge 1 to 3, 3 to 2, 2 to 4 and 4 back to 1; the other table is its exact
// inverse. Any other value, 0 included, comes back unchanged, so the entry at index 0 merely fills
// the place.
int TurnEdge(int edge, bool clockwise)
{
    static constexpr int kClockwise[] = {0, 3, 4, 2, 1};
    static constexpr int kCounter[] = {0, 4, 3, 1, 2};
    if (edge < 1 || edge > 4)
        return edge;
    return clockwise ? kClockwise[edge] : kCounter[edge];
}

} // namespace

SheetPosition::SheetPosition(int frontPageIndex) : m_frontPageIndex(frontPageIndex) {}

SheetPosition SheetPosition::SheetPositionXYWH(double x, double y, double width, double height,
                                               int frontPageIndex)
{
    SheetPosition position(frontPageIndex);
    position.m_rect.SetRaw(x, y, width, height);
    return position;
}

void SheetPosition::SetPageRef(int groupId, int pageIndex, bool fromEnd, bool side)
{
    SetPage(groupId, pageIndex, side);
    SetFromEnd(fromEnd, side);
}

void SheetPosition::SetPage(int groupId, int pageIndex, bool side)
{
    SetPageGroup(groupId, side);
    SetPageIndex(pageIndex, side);
}

void SheetPosition::SetPageIndex(int pageIndex, bool side)
{
    (side ? m_backPageIndex : m_frontPageIndex) = pageIndex;
}

void SheetPosition::SetPageGroup(int groupId, bool side)
{
    (side ? m_backPageGroup : m_frontPageGroup) = groupId;
}

bool SheetPosition::IsFromEnd(bool side, int layoutKind) const
{
    // Outside the booklet the flag reads as false, but the stored value is kept and counts again
    // once the layout is a booklet.
    if (layoutKind != kBookletKind)
        return false;
    return side ? m_backFromEnd : m_frontFromEnd;
}

void SheetPosition::SetFromEnd(bool flag, bool side)
{
    (side ? m_backFromEnd : m_frontFromEnd) = flag;
}

void SheetPosition::CopySideFrom(const SheetPosition& other, bool fromBack, bool toBack)
{
    SetPageIndex(other.GetPageIndex(fromBack), toBack);
    SetPageGroup(other.GetPageSource(fromBack), toBack);
    SetSelected(other.IsSelected(fromBack), toBack);
    // Reads the members directly, because IsFromEnd would need the layout kind and hide the flag
    // for other layouts. The source may be this same position, for instance to copy its front to
    // its back.
    SetFromEnd(fromBack ? other.m_backFromEnd : other.m_frontFromEnd, toBack);
}

void SheetPosition::SetSize(const DSize& size)
{
    m_rect.SetWidth(size.GetWidth());
    m_rect.SetHeight(size.GetHeight());
}

void SheetPosition::SetWidth(double value)
{
    m_rect.SetWidth(value); // a negative width becomes 0
}

void SheetPosition::SetHeight(double value)
{
    m_rect.SetHeight(value);
}

void SheetPosition::SetOrigin(const DPoint& origin)
{
    m_rect.SetX(origin.GetX());
    m_rect.SetY(origin.GetY());
}

// The outer rectangle is derived, and none of the setters, the turn, the unit conversion or the
// reader here refreshes it, so this must be called after they change the geometry. An x of 100
// with left offset 5, and a right edge of 300 with right offset 10, give an outer x of 95 and a
// width of 215.
void SheetPosition::UpdateOuterRect()
{
    const double x = m_rect.GetX() - m_offsets.GetLeft();
    const double y = m_rect.GetY() - m_offsets.GetTop();
    const double right = m_rect.GetRight() + m_offsets.GetRight();
    const double bottom = m_rect.GetBottom() + m_offsets.GetBottom();
    m_outerRect.SetRaw(x, y, right - x, bottom - y);
}

void SheetPosition::SetOffsetLeft(double value)
{
    m_offsets.SetLeft(value); // ignores a negative value
}

void SheetPosition::SetOffsetRight(double value)
{
    m_offsets.SetRight(value); // ignores a negative value
}

void SheetPosition::SetOffsetTop(double value)
{
    m_offsets.SetTop(value); // ignores a negative value
}

void SheetPosition::SetOffsetBottom(double value)
{
    m_offsets.SetBottom(value); // ignores a negative value
}

void SheetPosition::RotateSide(bool clockwise, bool turnRect)
{
    // Adding 3 is one quarter turn back without a negative remainder: 0 becomes 3, whereas (0 - 1)
    // % 4 would be -1 in C++.
    m_rotation = clockwise ? (m_rotation + 1) % 4 : (m_rotation + 3) % 4;
    if (turnRect) {
        // Width and height change places while the top-left corner stays. The offsets must turn
        // along, or they would belong to the wrong edges. Without turnRect only the rotation and
        // the edge change.
        m_rect.SetRaw(m_rect.GetX(), m_rect.GetY(), m_rect.GetHeight(), m_rect.GetWidth());
        m_offsets.Rotate90(clockwise);
    }
    m_edge = TurnEdge(m_edge, clockwise);
}

void SheetPosition::ConvertUnits(LengthUnit fromUnit, LengthUnit toUnit)
{
    m_rect.ConvertUnits(fromUnit, toUnit);
    m_offsets.ConvertUnits(fromUnit, toUnit);
}

void SheetPosition::SetSelected(bool flag, bool side)
{
    (side ? m_backSelected : m_frontSelected) = flag;
}

// Returns hit unchanged; the flags decide only what happens to the selection. A miss clears both
// sides for a plain select, while add or toggle keeps them. On a hit, toggle flips just this side,
// but add takes precedence when both are set. Say the front is selected and the back is hit: a
// plain select leaves only the back selected, add selects both, and toggle also ends with both.
bool SheetPosition::ApplySelection(bool hit, bool select, bool add, bool toggle, bool side)
{
    if (!hit) {
        if (select && !add && !toggle) {
            m_frontSelected = false;
            m_backSelected = false;
        }
        return false;
    }
    if (!select)
        return true;
    if (toggle && !add) {
        SetSelected(!IsSelected(side), side);
        return true;
    }
    SetSelected(true, side);
    if (!add)
        SetSelected(false, !side);
    return true;
}

bool SheetPosition::HitTest(double x, double y, bool select, bool add, bool toggle, bool side)
{
    // The edges count as inside, so a point on an edge shared by two positions hits both, and the
    // caller has to choose.
    const bool inside = x >= m_rect.GetX() && x <= m_rect.GetRight() && y >= m_rect.GetY() &&
                        y <= m_rect.GetBottom();
    return ApplySelection(inside, select, add, toggle, side);
}

bool SheetPosition::SelectIfOverlaps(const DRect& rect, bool select, bool add, bool toggle,
                                     bool side)
{
    // Touching edges count as overlap, and a rectangle without any size still selects the position
    // it lies in. The test expects left not beyond right and top not beyond bottom.
    const bool overlaps = m_rect.GetRight() >= rect.GetLeft() && m_rect.GetLeft() <= rect.GetRight() &&
                          m_rect.GetBottom() >= rect.GetTop() && m_rect.GetTop() <= rect.GetBottom();
    return ApplySelection(overlaps, select, add, toggle, side);
}

void SheetPosition::SetHighlight(bool on, bool side)
{
    m_highlight = on;
    m_highlightSide = side ? 1 : 0;
}

// The result is false whatever the state was; to learn whether a highlight was set, ask before
// calling.
bool SheetPosition::ClearHighlight()
{
    m_highlight = false;
    m_highlightSide = 0;
    return false;
}

void SheetPosition::SetPaintState(bool isCurrent, bool currentSide)
{
    m_current = isCurrent;
    m_currentSide = currentSide ? 1 : 0;
}

bool SheetPosition::IsDefaultAlign(int mode) const
{
    // Alignment matters only in quick mode; in other modes any alignment counts as default.
    if (mode != JobMode::kQuick)
        return true;
    return m_hAlign == kCentred && m_vAlign == kCentred;
}

// Returns true when the mode is not quick and nothing was touched, and false after a reset. Page
// references, rectangle, offsets and edge survive the reset.
bool SheetPosition::ResetForQuickMode(int mode)
{
    if (mode != JobMode::kQuick)
        return true;
    m_hAlign = kCentred;
    m_vAlign = kCentred;
    m_rotation = 0;
    m_frontSelected = false;
    m_backSelected = false;
    ClearHighlight();
    SetPaintState(false, false);
    return false;
}

void SheetPosition::WritePages(JobFile& file) const
{
    // ReadPages takes the values in this same order and with the same tags, so a field added here
    // needs its counterpart there.
    file.WriteInt(m_frontPageIndex, kFrontPageTag)
        .WriteInt(m_frontPageGroup, kFrontGroupTag)
        .WriteInt(m_backPageIndex, kBackPageTag)
        .WriteInt(m_backPageGroup, kBackGroupTag)
        .WriteInt(m_frontFromEnd ? 1 : 0, kFrontFromEndTag)
        .WriteInt(m_backFromEnd ? 1 : 0, kBackFromEndTag)
        .WriteInt(m_rotation, kRotationTag)
        .WriteInt(m_edge, kEdgeTag);
}

void SheetPosition::WriteGeometry(JobFile& file) const
{
    file.WriteDouble(m_rect.GetX(), kXTag)
        .WriteDouble(m_rect.GetY(), kYTag)
        .WriteDouble(m_rect.GetWidth(), kWidthTag)
        .WriteDouble(m_rect.GetHeight(), kHeightTag)
        .WriteDouble(m_offsets.GetLeft(), kOffsetLeftTag)
        .WriteDouble(m_offsets.GetRight(), kOffsetRightTag)
        .WriteDouble(m_offsets.GetTop(), kOffsetTopTag)
        .WriteDouble(m_offsets.GetBottom(), kOffsetBottomTag)
        .WriteInt(m_hAlign, kHAlignTag)
        .WriteInt(m_vAlign, kVAlignTag);
}

bool SheetPosition::ReadPages(JobFile& file)
{
    file.ReadInt(m_frontPageIndex, kFrontPageTag, true)
        .ReadInt(m_frontPageGroup, kFrontGroupTag, true)
        .ReadInt(m_backPageIndex, kBackPageTag, true)
        .ReadInt(m_backPageGroup, kBackGroupTag, true)
        .ReadBool(m_frontFromEnd, kFrontFromEndTag, true)
        .ReadBool(m_backFromEnd, kBackFromEndTag, true);
    // A damaged turn would index past the quarter-turn tables of the drawing code.
    const int rotation = file.GetInt(m_rotation, kRotationTag, true);
    m_rotation = IsRotation(rotation) ? rotation : 0;
    // Unlike the rotation, which is repaired to 0, a bad edge is kept as read and makes
    // FitsJobFile reject the block.
    m_edge = file.GetInt(m_edge, kEdgeTag, true);
    return FitsJobFile();
}

// A slot number no group can reach would only cost the page assignment time.
bool SheetPosition::FitsJobFile() const
{
    // Only an upper limit applies to the page numbers, because -1 is the regular value of an empty
    // side.
    return m_edge >= 0 && m_edge <= kMaxEdge && m_frontPageIndex <= kMaxSlotNumber &&
           m_backPageIndex <= kMaxSlotNumber;
}

bool SheetPosition::ReadGeometry(JobFile& file)
{
    m_rect.SetX(file.GetDouble(m_rect.GetX(), kXTag, true));
    m_rect.SetY(file.GetDouble(m_rect.GetY(), kYTag, true));
    // Going through the setters keeps negative lengths out: a negative width or height becomes 0,
    // and a negative offset leaves the current one in place. X and Y are taken as they are, since
    // a position may lie left of or above the origin.
    SetWidth(file.GetDouble(m_rect.GetWidth(), kWidthTag, true));
    SetHeight(file.GetDouble(m_rect.GetHeight(), kHeightTag, true));
    SetOffsetLeft(file.GetDouble(m_offsets.GetLeft(), kOffsetLeftTag, true));
    SetOffsetRight(file.GetDouble(m_offsets.GetRight(), kOffsetRightTag, true));
    SetOffsetTop(file.GetDouble(m_offsets.GetTop(), kOffsetTopTag, true));
    SetOffsetBottom(file.GetDouble(m_offsets.GetBottom(), kOffsetBottomTag, true));
    // Stored as read: the placement treats any horizontal value it does not know as the left
    // edge, and a vertical one out of range marks the block as damaged.
    m_hAlign = file.GetInt(m_hAlign, kHAlignTag, true);
    m_vAlign = file.GetInt(m_vAlign, kVAlignTag, true);
    return IsAlignment(m_vAlign);
}
