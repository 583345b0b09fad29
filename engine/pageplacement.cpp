/*
 * Works out where a source page lands in a position's rectangle and how far it hangs over.
 * ComputePagePlacement scales and turns the page, aligns it, adds the bleed and shifts the result;
 * ComputePageOverhang measures that result against the slot. SheetRectToPage converts a rectangle
 * between the turned page and the unturned one. A side without a valid page gives default margins
 * and adds no inks.
 */
#include "engine/sheetposition.h"

#include <algorithm>

#include "foundation/colourantlist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

// For a start of 10, a room of 100 and a used length of 80, align 1 gives 20, align 2 gives 30 and
// other values 10. A centred page larger than the room sticks out equally at both ends.
double AlignedStart(double start, double room, double used, int align)
{
    if (align == 1)
        return start + (room - used) * 0.5;
    if (align == 2)
        return start + room - used;
    return start;
}

// The creep shift moves the page away from the position's bind edge.
void ApplyShift(PagePlacement& placement, int edge, double shift)
{
    double dx = 0;
    double dy = 0;
    switch (edge) {
    case 1: dx = shift; break;
    case 2: dx = -shift; break;
    case 3: dy = shift; break;
    case 4: dy = -shift; break;
    default: return;
    }
    placement.pageRect.OffsetX(dx);
    placement.pageRect.OffsetY(dy);
    placement.bleedRect.OffsetX(dx);
    placement.bleedRect.OffsetY(dy);
    placement.origin.AddX(dx);
    placement.origin.AddY(dy);
}

// Each side is looked up in its own page group: a back may show another group.
const SourcePage& SidePage(const SheetPosition& position, const PageSources& sources,
                           int usageKey, int viewIndex, bool side)
{
    return sources.GetPage(usageKey, position.GetPageSource(side), viewIndex);
}

} // namespace

PagePlacement SheetPosition::ComputePagePlacement(const SourcePage& page, double shift,
                                                  int scaleMode, double scaleFactor,
                                                  bool mirrored) const
{
    PagePlacement placement;
    const DRect& slot = m_rect;
    Margins bleed;
    // The slot is turned to the page's orientation for scaling, and the resulting size is turned
    // back to the sheet's.
    const DSize slotSize = slot.GetSize().Rotated(m_rotation);
    placement.placedSize =
        page.GetPlacedMargins(scaleMode, scaleFactor, slotSize, bleed, placement.scale)
            .Rotated(m_rotation);
    bleed = bleed.Rotated(m_rotation, mirrored);

    const double width = placement.placedSize.GetWidth();
    const double height = placement.placedSize.GetHeight();
    placement.pageRect.SetRaw(
        AlignedStart(slot.GetX(), slot.GetWidth(), width, m_hAlign),
        AlignedStart(slot.GetY(), slot.GetHeight(), height, m_vAlign), width, height);

    placement.bleedRect = placement.pageRect;
    placement.origin = placement.pageRect.GetPosition();
    // The bleed rectangle still equals the page here, so a mirrored origin moves by the page width
    // alone, to the right edge; the bleed must be added afterwards.
    if (mirrored)
        placement.origin.AddX(placement.bleedRect.GetWidth());
    // Tested before the shift and without the bleed, so neither of them leads to kPageOutsideKey.
    if (!slot.Contains(placement.pageRect))
        placement.colourKey = kPageOutsideKey;

    placement.bleedRect.SetRaw(placement.pageRect.GetX() - bleed.GetLeft(),
                               placement.pageRect.GetY() - bleed.GetTop(),
                               width + bleed.GetLeft() + bleed.GetRight(),
                               height + bleed.GetTop() + bleed.GetBottom());
    ApplyShift(placement, m_edge, shift);
    return placement;
}

Margins SheetPosition::ComputePageOverhang(int usageKey, const PageSources& sources, bool side,
                                           int viewIndex, double shift, int scaleMode,
                                           double scaleFactor) const
{
    const SourcePage& page = SidePage(*this, sources, usageKey, viewIndex, side);
    if (!page.IsValid())
        return Margins();
    const PagePlacement placement =
        ComputePagePlacement(page, shift, scaleMode, scaleFactor, side);
    const DRect& slot = m_rect;
    const DRect& bleed = placement.bleedRect;
    // With a slot from 0 to 100, a page as wide, 3 of bleed and a shift of 2 to the right, the
    // bleed runs from -1 to 105: 1 over on the left, 5 on the right.
    return Margins(std::max(0.0, slot.GetX() - bleed.GetX()),
                   std::max(0.0, bleed.GetRight() - slot.GetRight()),
                   std::max(0.0, slot.GetY() - bleed.GetY()),
                   std::max(0.0, bleed.GetBottom() - slot.GetBottom()));
}

void SheetPosition::SheetRectToPage(DRect& rect, bool mirrored, int t, const DSize& placedSize)
{
    const double x = rect.GetX();
    const double y = rect.GetY();
    const double w = rect.GetWidth();
    const double h = rect.GetHeight();
    const double pw = placedSize.GetWidth();
    const double ph = placedSize.GetHeight();
    // Values 1 and 3 swap width and height, and mirroring exchanges their formulas. For 1
    // unmirrored, a placed size of 200 by 100 takes the rectangle 10, 20, 30, 5 to 20, 160, 5, 30.
    switch (t) {
    case 1:
        if (mirrored)
            rect.SetRaw(ph - h - y, x, h, w);
        else
            rect.SetRaw(y, pw - w - x, h, w);
        return;
    case 2:
        rect.SetRaw(pw - x - w, ph - y - h, w, h);
        return;
    case 3:
        if (mirrored)
            rect.SetRaw(y, pw - w - x, h, w);
        else
            rect.SetRaw(ph - h - y, x, h, w);
        return;
    default:
        return;
    }
}

void SheetPosition::AddPageColourants(ColourantList& colourants, const PageSources& sources,
                                      int usageKey, int viewIndex, bool side) const
{
    const SourcePage& page = SidePage(*this, sources, usageKey, viewIndex, side);
    if (!page.IsValid())
        return;
    const ColourantList& inks = page.GetColourants();
    for (int i = 0; i < inks.GetCount(); ++i)
        colourants.Add(inks.GetName(i), inks.IsProcess(i), inks.GetDisplayColour(i));
}
