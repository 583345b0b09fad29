/*
 * Draws the grey bar, the colour bar and the edge strip of a sheet, either as requests to the
 * document output or as pixels on screen, as the surface decides. DrawCells steps along the edge,
 * takes each cell's ink from GetCellColour and hands the cell to AddRectangle. A strip from a file
 * goes through DrawPdfStrip instead: a placed page in the document, a preview or a tinted
 * placeholder on screen. Rectangles arrive in front-side coordinates; the document branches mirror
 * them for the back themselves, while the screen branches pass the side on.
 */
#include <cmath>

#include <wx/window.h>

#include "engine/clippedpreview.h"
#include "engine/drawingprimitives.h"
#include "engine/marksurface.h"
#include "engine/pagepreview.h"
#include "engine/positionpaint.h"
#include "engine/sheetcanvas.h"
#include "engine/viewtransform.h"
#include "model/hostlink.h"
#include "model/markssettings.h"

namespace {

// The index of the last cell, not the number of cells: the loop and the range checks run from 0 to
// 10 inclusive, so kColourBarCells must have eleven entries.
constexpr int kBarSteps = 10;
// How far beyond the visible area a large strip is rendered.
constexpr int kLargeStripMargin = 20;

// The PDF separation name that prints on all plates at once.
const wxString kRegistration = "All";

struct Cmyk {
    double c, m, y, k;
};

// Solid yellow, magenta and cyan, their overprints in pairs, black, then each ink at half
// strength.
const Cmyk kColourBarCells[] = {
    {0, 0, 1, 0}, {0, 1, 0, 0},   {1, 0, 0, 0},   {1, 1, 0, 0},   {1, 0, 1, 0},   {0, 1, 1, 0},
    {0, 0, 0, 1}, {0, 0, 0.5, 0}, {0, 0.5, 0, 0}, {0.5, 0, 0, 0}, {0, 0, 0, 0.5},
};

const Cmyk kStripCells[] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}};

// The corner of the placed strip at which its page's top-left corner lies after t
// clockwise quarter turns.
DPoint StripCorner(const DRect& r, int quarterTurns)
{
    // The corner moves with the page: one clockwise turn takes its top left to the top right,
    // three take it to the bottom left. DrawPdfStrip passes 0, 1 or 3 only.
    if (quarterTurns == 1)
        return DPoint(r.GetRight(), r.GetTop());
    if (quarterTurns == 3)
        return DPoint(r.GetLeft(), r.GetBottom());
    return DPoint(r.GetLeft(), r.GetTop());
}

} // namespace

double MarksSettings::GetEdgeElementLength(int kind, const DRect& layoutBlock) const
{
    // 10 steps of 5 mm give 50 mm, the distance from the start of the first cell to the start of
    // the last.
    if (kind == kGreyBarElement || kind == kColourBarElement)
        return kBarSteps * MarkMillimetres(5.0, m_lengthUnit);
    if (kind != kStripElement)
        return 0.0;
    // The width holds for the left and right edges too, as the quarter turn lays it along the
    // edge.
    if (m_stripSource == kStripFromFile)
        return m_strip.GetTrimBox().GetWidth();
    // A built-in strip on the left of a block 297 mm high gets 297 - 10 = 287 mm.
    const bool vertical = m_stripSide == kEdgeLeft || m_stripSide == kEdgeRight;
    return (vertical ? layoutBlock.GetHeight() : layoutBlock.GetWidth()) - MarkMillimetres(10.0, m_lengthUnit);
}

void MarksSettings::GetCellColour(CmykColour& out, int kind, int cell)
{
    if (kind == kGreyBarElement && cell >= 0 && cell <= kBarSteps) {
        out.SetSeparation(kRegistration, cell * 0.1);
        return;
    }
    const Cmyk* colour = nullptr;
    // The range check keeps the lookup inside the table; a strip has no upper limit because its
    // four inks repeat, so cell 5 takes entry 1, magenta.
    if (kind == kColourBarElement && cell >= 0 && cell <= kBarSteps)
        colour = &kColourBarCells[cell];
    else if (kind == kStripElement && cell >= 0)
        colour = &kStripCells[cell % 4];
    // An unknown kind or a cell out of range becomes solid black.
    if (!colour) {
        out.Set(0, 0, 0, 1);
        return;
    }
    out.Set(colour->c, colour->m, colour->y, colour->k);
}

// Eleven cells for the bars, one per 5 mm for the built-in strip; the bars thus run 55 mm.
void MarksSettings::DrawCells(int kind, const MarkSurface& surface, const DRect& element, int edge,
                              double length) const
{
    const double step = MarkMillimetres(5.0, m_lengthUnit);
    const int steps = kind == kStripElement ? static_cast<int>(std::trunc(length / step)) : kBarSteps;
    const bool vertical = edge == kEdgeLeft || edge == kEdgeRight;
    // The outline is not drawn; its colour is the paper's.
    const CmykColour unused = GetPaperColour();
    for (int i = 0; i <= steps; ++i) {
        // The element is the first cell, not the whole bar: its size is kept and only its position
        // moves along the edge.
        DRect cell = element;
        if (vertical)
            cell.SetY(element.GetY() + i * step);
        else
            cell.SetX(element.GetX() + i * step);
        CmykColour fill;
        GetCellColour(fill, kind, i);
        AddRectangle(surface, cell, unused, fill, 0.0, false);
    }
}

void MarksSettings::AddRectangle(const MarkSurface& surface, const DRect& rect, const CmykColour& stroke,
                                 const CmykColour& fill, double lineWidth, bool stroked) const
{
    if (surface.InDocument()) {
        double x = rect.GetX();
        // With a display width of 500, a cell at 20 that is 10 wide moves to 470, so its centre
        // lies at 475.
        if (surface.back)
            x = surface.displayWidth - x - rect.GetWidth();
        const DPoint centre(x + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
        surface.output->RequestAddRectangle(m_drawOrigin, centre, rect.GetWidth(), lineWidth, stroke, fill, true,
                                            stroked);
        return;
    }
    if (!surface.OnScreen())
        return;
    const wxRect p = surface.view->RectToPixels(rect, surface.back, surface.displayWidth);
    if (stroked)
        DrawFilledRectOutlined(*surface.dc, p.x, p.y, p.width, p.height, stroke.ToWxColour(), fill.ToWxColour(),
                               surface.back);
    else
        DrawFilledRect(*surface.dc, p.x, p.y, p.width, p.height, fill.ToWxColour(), surface.back);
}

// A strip without a file is not placed: an empty path would make the host place a page of
// whatever document it has open.
void MarksSettings::DrawPdfStrip(const MarkSurface& surface, const DRect& element, int edge) const
{
    // The strip's page lies upright at the top and bottom and is turned to run along the sides.
    int turns = edge == kEdgeLeft ? 3 : edge == kEdgeRight ? 1 : 0;
    if (surface.InDocument()) {
        if (!m_strip.HasFile())
            return;
        DRect placed = element;
        if (surface.back) {
            placed.SetX(surface.displayWidth - element.GetX() - element.GetWidth());
            // Mirroring reverses the turn, so 3 becomes 1 and 1 becomes 3; 0 is left alone so that
            // it does not become 4.
            if (turns != 0)
                turns = 4 - turns;
        }
        surface.output->RequestPlacePdfForm(m_drawOrigin, m_strip, StripCorner(placed, turns),
                                            m_strip.GetTrimBox().GetPosition(), 1.0, turns, placed);
        return;
    }
    if (!surface.OnScreen())
        return;
    if (m_drawPreviews) {
        // On a canvas of another type, or none, nothing is drawn, not even the placeholder.
        if (auto* canvas = dynamic_cast<SheetCanvas*>(m_drawCanvas))
            DrawStripPreview(surface, *canvas, element, turns);
        return;
    }
    // Without previews the strip shows as its placeholder.
    CmykColour fill;
    fill.Set(0, 0, 0, 0.3);
    CmykColour stroke;
    stroke.Set(0, 0, 0, 0);
    AddRectangle(surface, element, stroke, fill, 0.0, false);
}

// Only the visible part of the strip page is asked for; a large strip only near the visible
// area. The rectangles go into the page's own orientation, as for a placed page.
void MarksSettings::DrawStripPreview(const MarkSurface& surface, SheetCanvas& canvas, const DRect& element,
                                     int turns) const
{
    const ViewTransform& view = *surface.view;
    const bool back = surface.back;
    PlacedPreview placed;
    placed.view = &view;
    placed.side = back;
    placed.oneSided = surface.oneSided;
    placed.displayWidth = surface.displayWidth;
    // On the back the strip is measured from its right edge, which mirroring puts on the left.
    placed.origin = DPoint(back ? element.GetRight() : element.GetX(), element.GetY());
    placed.placedSize = DSize(element.GetWidth(), element.GetHeight());
    placed.quarterTurns = turns;
    const wxRect pixels = view.RectToPixelsSide(element, back, surface.oneSided, surface.displayWidth);
    // The whole element is both what is shown and the source, since nothing around the strip is
    // cropped away.
    const ClippedPreview preview = ClipPreview(placed, canvas, element, element, pixels, kLargeStripMargin);
    const DRect& trim = m_strip.GetTrimBox();
    DrawPagePreview(*surface.dc, m_strip.GetFileName(), m_strip.GetPageNumber(), 0,
                    DPoint(trim.GetX(), trim.GetY()), PreviewWindowKey(&canvas), view.GetZoom(), 1.0, preview.clip,
                    preview.source, preview.orientation, preview.pixels, trim);
}
