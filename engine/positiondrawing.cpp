/*
 * Paints a sheet position for the front and the back, and asks the host to place its page in the
 * output document. DrawSides hands the page numbers of a side to Draw, which computes the
 * placement, clips page and bleed to the outer rectangle, paints preview and frames, and queues
 * the labels. PlacePage starts from the same calculation but works in lengths and mirrors the back
 * itself, whereas the painting leaves that to SidePixels. Without a canvas the picture is skipped,
 * while frames and labels still appear.
 */
#include "engine/sheetposition.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/window.h>

#include "engine/clippedpreview.h"
#include "engine/drawingprimitives.h"
#include "engine/pageassignmentgrid.h"
#include "engine/pagepreview.h"
#include "engine/positionpaint.h"
#include "engine/queuedlabels.h"
#include "engine/sheetcanvas.h"
#include "engine/viewtransform.h"
#include "foundation/langtext.h"
#include "model/hostlink.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

// How far beyond the visible area a large page is rendered.
constexpr int kLargePageMargin = 100;

// Style keys for DrawStyledRect. The plain and outside page frames, 5 and 15, come from the
// placement header because they are values of the placement's own colour key.
constexpr int kPositionKey = 4;
constexpr int kTopBandKey = 6;
constexpr int kPageBleedKey = 8;
constexpr int kSelectedEmptyKey = 9;
constexpr int kSelectedPageKey = 10;
constexpr int kDropKey = 12;
constexpr int kLastSelectedKey = 19;
constexpr int kPreviewFrameKey = 20;
constexpr int kPreviewBleedKey = 21;

// The areas that the labels of one side use, after the position's quarter turns.
struct LabelAreas {
    DRect topBand;
    DRect main;
    DRect number;
    DRect centre;
};

// The areas turn with the content: the band lies at the top for 0, right for 1, bottom for 2 and
// left for 3, and the number area at the opposite edge.
LabelAreas LabelAreasOf(const DRect& p, int rotation, double bandLimit)
{
    const bool upright = rotation == 0 || rotation == 2;
    // The limit gives way on small positions: with a limit of 20, a height of 200 gives a band of
    // 20 and a height of 60 one of 15.
    const double band = std::min(bandLimit, 0.25 * (upright ? p.GetHeight() : p.GetWidth()));
    const double x = p.GetX();
    const double y = p.GetY();
    const double w = p.GetWidth();
    const double h = p.GetHeight();
    LabelAreas areas;
    switch (rotation) {
    case 1:
        areas.topBand.SetRaw(x + w - band, y, band, h);
        areas.main.SetRaw(x, y, w - band, h);
        areas.number.SetRaw(x, y, w / 3, h);
        areas.centre.SetRaw(x + w / 3, y, w / 3, h);
        break;
    case 2:
        areas.topBand.SetRaw(x, y + h - band, w, band);
        areas.main.SetRaw(x, y, w, h - band);
        areas.number.SetRaw(x, y, w, h / 3);
        areas.centre.SetRaw(x, y + h / 3, w, h / 3);
        break;
    case 3:
        areas.topBand.SetRaw(x, y, band, h);
        areas.main.SetRaw(x + band, y, w - band, h);
        areas.number.SetRaw(x + 2 * w / 3, y, w / 3, h);
        areas.centre.SetRaw(x + w / 3, y, w / 3, h);
        break;
    // For a height of 90 from y 0 and a band of 20, main covers 20 to 90, centre 30 to 60 and
    // number 60 to 90, so the last two lie within main.
    default:
        areas.topBand.SetRaw(x, y, w, band);
        areas.main.SetRaw(x, y + band, w, h - band);
        areas.number.SetRaw(x, y + 2 * h / 3, w, h / 3);
        areas.centre.SetRaw(x, y + h / 3, w, h / 3);
        break;
    }
    return areas;
}

// Ids count from zero: group 0 is A and group 2 is C.
wxString GroupLetter(int groupId)
{
    return wxString(static_cast<wxChar>('A' + groupId));
}

// Everything a side draws in pixels goes through the one conversion of its side.
class SidePixels {
public:
    SidePixels(const PositionPaint& paint, bool side, bool oneSided)
        : m_paint(paint), m_side(side), m_oneSided(oneSided)
    {
    }
    wxRect Of(const DRect& rect) const
    {
        return m_paint.view->RectToPixelsSide(rect, m_side, m_oneSided, m_paint.displayWidth);
    }
    void Frame(const wxRect& r, int key) const { DrawStyledRect(*m_paint.dc, r.x, r.y, r.width, r.height, key, m_side); }

private:
    const PositionPaint& m_paint;
    bool m_side;
    bool m_oneSided;
};

// Only the visible part of the page is asked for; a large page only near the visible area.
void DrawPreview(const PositionPaint& paint, const SourcePage& page, const PagePlacement& placement,
                 const DRect& bleed, const wxRect& pagePixels, bool side, bool oneSided, int t)
{
    if (!paint.canvas)
        return;
    PlacedPreview placed;
    placed.view = paint.view;
    placed.side = side;
    placed.oneSided = oneSided;
    placed.displayWidth = paint.displayWidth;
    placed.origin = placement.origin;
    placed.placedSize = placement.placedSize;
    placed.quarterTurns = t;
    const ClippedPreview preview =
        ClipPreview(placed, *paint.canvas, bleed, placement.bleedRect, pagePixels, kLargePageMargin);
    DrawSourcePagePreview(*paint.dc, page, PreviewWindowKey(paint.canvas), paint.view->GetZoom(), placement.scale,
                          preview.clip, preview.source, preview.orientation, preview.pixels);
}

// A blank page is valid but not real; a side without a page is neither.
struct SideLabel {
    wxString text;
    bool valid = false;
    bool real = false;
};

void DrawLabels(const SheetPosition& position, const PositionPaint& paint, const SidePixels& pixels,
                const DRect& shown, const SideLabel& label, bool side, const SidePages& pages)
{
    const int r = position.GetRotation();
    // Twenty pixels converted to a length keep the band's limit constant on screen at any zoom.
    const LabelAreas areas = LabelAreasOf(shown, r, paint.view->ToUnits(20));
    const bool previewShown = label.valid && paint.previewsOn;
    if (!previewShown) {
        const wxRect band = pixels.Of(areas.topBand);
        pixels.Frame(band, kTopBandKey);
        QueueTopLabel(r, band.x, band.y, band.width, band.height, side);
    }
    if (position.GetBindEdge() != 0 && paint.creepOn) {
        const wxRect main = pixels.Of(areas.main);
        DrawEdgeArrow(*paint.dc, position.GetBindEdge(), main.x, main.y, main.width, main.height, side);
    }
    const wxRect centre = pixels.Of(areas.centre);
    QueueLargeLabel(label.text, r, centre.x, centre.y, centre.width, centre.height, previewShown, label.real, side);

    // A side without a page has no number to show.
    if (pages.pageIndex < 0)
        return;
    const bool fromEnd = position.IsFromEnd(side, paint.layoutKind);
    // The large label already shows the order number plus one, so the caption is dropped when it
    // would repeat it. With order, view and page index at 2 the label says 3 and stands alone;
    // with a page index of 6 the caption adds page 7.
    if (!fromEnd && pages.viewIndex == pages.orderNumber && pages.pageIndex == pages.orderNumber)
        return;
    wxString caption;
    if (fromEnd) {
        // Counted back from the last page of the group's order, as a typed from-end page is;
        // the page's own number would call the last page of eight the eighth from the end.
        const int fromLast =
            paint.sources->CountPagesInView(position.GetPageSource(side), paint.usageKey) - 1 - pages.viewIndex;
        // With eight pages in the view, index 7 gives 0 and the word for last, while index 5 gives
        // 2 and is shown as 3 from the end.
        caption = fromLast == 0 ? LangText("DRAW/LAST")
                                : wxString::Format("%i", fromLast + 1) + LangText("DRAW/FROMEND");
    } else
        caption = wxString::Format("%s%i%s", LangText("DRAW/PAGENUMBEF"), pages.pageIndex + 1,
                                   LangText("DRAW/PAGENUMAFT"));
    const wxRect number = pixels.Of(areas.number);
    QueueSmallLabel("(" + caption + ")", r, number.x, number.y, number.width, number.height, previewShown, side);
}

} // namespace

int PreviewWindowKey(SheetCanvas* canvas)
{
    wxWindow* window = canvas ? canvas->GetCanvasWindow() : nullptr;
    return window ? window->GetId() : 0;
}

int SheetPosition::EffectiveRotation(const SourcePage& page, bool side) const
{
    const int pageTurns = SideTurns(page.GetRotation(), side);
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: -1 becomes 3, and 5 becomes 1.
    return ((m_rotation + pageTurns) % 4 + 4) % 4;
}

void SheetPosition::PlacePage(HostLink& output, const DPoint& sheetOrigin, const PageSources& sources,
                              int usageKey, int viewIndex, bool side, double shift, int scaleMode,
                              double scaleFactor, double displayWidth) const
{
    const SourcePage& page = sources.GetPage(usageKey, GetPageSource(side), viewIndex);
    if (!page.IsValid())
        return;
    const PagePlacement placement = ComputePagePlacement(page, shift, scaleMode, scaleFactor, side);

    DRect clip;
    placement.bleedRect.ClipTo(m_outerRect, clip);
    DPoint origin = placement.origin;
    int t = EffectiveRotation(page, side);
    // Mirroring swaps left and right, so the new left edge comes from the old right one: with a
    // display width of 1000, a clip from 100 to 300 becomes 700 to 900. The origin of a back side
    // is the top right corner and lands on the top left. SideTurns is applied again because this
    // time it concerns the sum of page and position turns.
    if (side) {
        clip.SetRaw(displayWidth - clip.GetRight(), clip.GetY(), clip.GetWidth(), clip.GetHeight());
        origin.SetX(displayWidth - origin.GetX());
        t = SideTurns(t, side);
    }

    // The host places the page by its own origin, which a turn moves to another corner.
    const double width = placement.placedSize.GetWidth();
    const double height = placement.placedSize.GetHeight();
    // The placed size is already in sheet orientation, so width and height need no swap. A 200 by
    // 300 page at (10, 20) gets (210, 20) for one turn, (210, 320) for two and (10, 320) for
    // three.
    if (t == 1 || t == 2)
        origin.AddX(width);
    if (t == 2 || t == 3)
        origin.AddY(height);

    const DRect& trim = page.GetTrimBox();
    output.RequestPlacePageForm(sheetOrigin, page, origin, DPoint(trim.GetX(), trim.GetY()), placement.scale, t,
                                clip);
}

void SheetPosition::DrawSides(const PositionPaint& paint, const PageAssignmentCell& cell) const
{
    // A one-sided layout draws just the front and passes the flag on to the pixel conversion.
    Draw(paint, false, paint.oneSided, {cell.frontViewIndex, cell.frontOrderNumber, cell.frontPageIndex});
    if (!paint.oneSided)
        Draw(paint, true, false, {cell.backViewIndex, cell.backOrderNumber, cell.backPageIndex});
}

void SheetPosition::Draw(const PositionPaint& paint, bool side, bool oneSided, const SidePages& pages) const
{
    const SidePixels pixels(paint, side, oneSided);
    DRect area;
    m_rect.ClipTo(m_outerRect, area);
    const wxRect positionPixels = pixels.Of(area);
    const bool selected = IsSelected(side);
    const bool lastSelected = selected && m_current && GetCurrentSide() == side && paint.lastSelection;
    const bool dropTarget = m_highlight && GetHighlightSide() == side;
    // A drop target outranks the last selected side, and that outranks the key chosen by the
    // page's state.
    const auto finalKey = [&](int key) { return dropTarget ? kDropKey : lastSelected ? kLastSelectedKey : key; };

    const SourcePage& page = paint.sources->GetPage(paint.usageKey, GetPageSource(side), pages.viewIndex);
    const bool valid = page.IsValid();
    wxString label;
    bool real = false;
    // Labels follow this rectangle: the clipped position when there is no page, the clipped page
    // otherwise.
    DRect shown = area;
    if (valid) {
        // Order number 4 reads as 5, or as B5 when it comes from source 1 of several.
        label = wxString::Format("%i", pages.orderNumber + 1);
        if (paint.severalSources)
            label = GroupLetter(GetPageSource(side)) + label;
        real = !page.IsBlank();
        if (!real)
            label += LangText("DRAW/EMPTYPAGE");
        const int t = EffectiveRotation(page, side);
        const PagePlacement placement =
            ComputePagePlacement(page, paint.shift, paint.scaleMode, paint.scaleFactor, side);
        DRect bleed;
        placement.bleedRect.ClipTo(m_outerRect, bleed);
        const wxRect bleedPixels = pixels.Of(bleed);
        int key = placement.colourKey;
        // Selection hides the outside colour, but switching previews on does not.
        if (selected)
            key = kSelectedPageKey;
        else if (key != kPageOutsideKey)
            key = paint.previewsOn ? kPreviewFrameKey : kPageFrameKey;
        key = finalKey(key);
        placement.pageRect.ClipTo(m_outerRect, shown);
        const wxRect pagePixels = pixels.Of(shown);
        // The picture is painted first, since frames drawn before it would be covered.
        if (paint.previewsOn) {
            DrawPreview(paint, page, placement, bleed, pagePixels, side, oneSided, t);
            pixels.Frame(bleedPixels, kPreviewBleedKey);
            // A special key is laid over the normal frame; when both are equal, one drawing is
            // enough.
            if (key != kPreviewFrameKey)
                pixels.Frame(pagePixels, kPreviewFrameKey);
            pixels.Frame(pagePixels, key);
        } else {
            pixels.Frame(positionPixels, kPositionKey);
            pixels.Frame(bleedPixels, kPageBleedKey);
            if (key != kPageFrameKey)
                pixels.Frame(pagePixels, kPageFrameKey);
            pixels.Frame(pagePixels, key);
        }
    } else {
        pixels.Frame(positionPixels, kPositionKey);
        pixels.Frame(positionPixels, finalKey(selected ? kSelectedEmptyKey : kPositionKey));
        label = LangText("DRAW/EMPTY");
        // Source and index are set but no valid page was found, so the letter tells which group is
        // meant, for example B for source 1.
        if (GetPageSource(side) >= 0 && GetPageIndex(side) >= 0 && paint.severalSources)
            label = GroupLetter(GetPageSource(side)) + " - " + label;
    }
    DrawLabels(*this, paint, pixels, shown, {label, valid, real}, side, pages);
}
