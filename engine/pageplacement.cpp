#include "engine/pageplacement.h"

#include <algorithm>

#include "engine/sheetposition.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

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

} // namespace

PagePlacement ComputePagePlacement(const SheetPosition& position, const SourcePage& page,
                                   double shift, int scaleMode, double scaleFactor,
                                   bool mirrored)
{
    PagePlacement placement;
    const DRect& slot = position.GetRect();
    const int rotation = position.GetRotation();
    Margins bleed;
    const DSize slotSize = slot.GetSize().Rotated(rotation);
    placement.placedSize =
        page.GetPlacedMargins(scaleMode, scaleFactor, slotSize, bleed, placement.scale)
            .Rotated(rotation);
    bleed = bleed.Rotated(rotation, mirrored);

    const double width = placement.placedSize.GetWidth();
    const double height = placement.placedSize.GetHeight();
    placement.pageRect.SetRaw(
        AlignedStart(slot.GetX(), slot.GetWidth(), width, position.GetHAlign()),
        AlignedStart(slot.GetY(), slot.GetHeight(), height, position.GetVAlign()), width, height);

    placement.bleedRect = placement.pageRect;
    placement.origin = placement.pageRect.GetPosition();
    if (mirrored)
        placement.origin.AddX(placement.bleedRect.GetWidth());
    if (!slot.Contains(placement.pageRect))
        placement.colourKey = kPageOutsideKey;

    placement.bleedRect.SetRaw(placement.pageRect.GetX() - bleed.GetLeft(),
                               placement.pageRect.GetY() - bleed.GetTop(),
                               width + bleed.GetLeft() + bleed.GetRight(),
                               height + bleed.GetTop() + bleed.GetBottom());
    ApplyShift(placement, position.GetBindEdge(), shift);
    return placement;
}

Margins ComputePageOverhang(const SheetPosition& position, int usageKey,
                            const PageSources& sources, bool side, int viewIndex,
                            double shift, int scaleMode, double scaleFactor)
{
    // Each side is looked up in its own page group: a back may show another group.
    const SourcePage& page = sources.GetPage(usageKey, position.GetPageSource(side), viewIndex);
    if (!page.IsValid())
        return Margins();
    const PagePlacement placement =
        ComputePagePlacement(position, page, shift, scaleMode, scaleFactor, side);
    const DRect& slot = position.GetRect();
    const DRect& bleed = placement.bleedRect;
    return Margins(std::max(0.0, slot.GetX() - bleed.GetX()),
                   std::max(0.0, bleed.GetRight() - slot.GetRight()),
                   std::max(0.0, slot.GetY() - bleed.GetY()),
                   std::max(0.0, bleed.GetBottom() - slot.GetBottom()));
}

void SheetRectToPage(DRect& rect, bool mirrored, int t, const DSize& placedSize)
{
    const double x = rect.GetX();
    const double y = rect.GetY();
    const double w = rect.GetWidth();
    const double h = rect.GetHeight();
    const double pw = placedSize.GetWidth();
    const double ph = placedSize.GetHeight();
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
