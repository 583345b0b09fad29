#include <cmath>

#include <wx/window.h>

#include "engine/drawingprimitives.h"
#include "engine/marksurface.h"
#include "engine/pagepreview.h"
#include "engine/positionpaint.h"
#include "engine/sheetcanvas.h"
#include "engine/viewtransform.h"
#include "model/hostlink.h"
#include "model/markssettings.h"

namespace {

constexpr int kBarSteps = 10;

const wxString kRegistration = "All";

struct Cmyk {
    double c, m, y, k;
};

const Cmyk kColourBarCells[] = {
    {0, 0, 1, 0}, {0, 1, 0, 0},   {1, 0, 0, 0},   {1, 1, 0, 0},   {1, 0, 1, 0},   {0, 1, 1, 0},
    {0, 0, 0, 1}, {0, 0, 0.5, 0}, {0, 0.5, 0, 0}, {0.5, 0, 0, 0}, {0, 0, 0, 0.5},
};

const Cmyk kStripCells[] = {{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}};

// The corner of the placed strip at which its page's top-left corner lies after t
// clockwise quarter turns.
DPoint StripCorner(const DRect& r, int quarterTurns)
{
    if (quarterTurns == 1)
        return DPoint(r.GetRight(), r.GetTop());
    if (quarterTurns == 3)
        return DPoint(r.GetLeft(), r.GetBottom());
    return DPoint(r.GetLeft(), r.GetTop());
}

} // namespace

double MarksSettings::GetEdgeElementLength(int kind, const DRect& layoutBlock) const
{
    if (kind == kGreyBarElement || kind == kColourBarElement)
        return kBarSteps * MarkMillimetres(5.0, m_lengthUnit);
    if (kind != kStripElement)
        return 0.0;
    if (m_stripSource == kStripFromFile)
        return m_strip.GetTrimBox().GetWidth();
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
    if (kind == kColourBarElement && cell >= 0 && cell <= kBarSteps)
        colour = &kColourBarCells[cell];
    else if (kind == kStripElement && cell >= 0)
        colour = &kStripCells[cell % 4];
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
        if (surface.back)
            x = surface.displayWidth - x - rect.GetWidth();
        const DPoint centre(x + rect.GetWidth() / 2, rect.GetY() + rect.GetHeight() / 2);
        HostLink::Get().RequestAddRectangle(m_drawOrigin, centre, rect.GetWidth(), lineWidth, stroke, fill, true,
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
    int turns = edge == kEdgeLeft ? 3 : edge == kEdgeRight ? 1 : 0;
    if (surface.InDocument()) {
        if (!m_strip.HasFile())
            return;
        DRect placed = element;
        if (surface.back) {
            placed.SetX(surface.displayWidth - element.GetX() - element.GetWidth());
            if (turns != 0)
                turns = 4 - turns;
        }
        HostLink::Get().RequestPlacePdfForm(m_drawOrigin, m_strip, StripCorner(placed, turns),
                                            m_strip.GetTrimBox().GetPosition(), 1.0, turns, placed);
        return;
    }
    if (!surface.OnScreen())
        return;
    if (m_drawPreviews) {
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
    const DPoint origin(back ? element.GetRight() : element.GetX(), element.GetY());
    const DSize placedSize(element.GetWidth(), element.GetHeight());
    wxRect pixels = view.RectToPixelsSide(element, back, surface.oneSided, surface.displayWidth);
    if (back)
        pixels.x -= pixels.width;
    const wxPoint start = canvas.GetScrollOffset();
    const wxSize client = canvas.GetCanvasClientSize();
    const wxRect visible(start.x - 1, start.y - 1, client.x + 2, client.y + 2);
    const auto toDocument = [&](const wxRect& r) {
        return view.PixelsToRect(r.x, r.y, r.x + r.width - 1, r.y + r.height - 1, back, surface.displayWidth,
                                 surface.oneSided);
    };
    const auto toStrip = [&](DRect rect) {
        if (back)
            rect.OffsetX(rect.GetWidth());
        rect.Subtract(origin, back);
        MapStripClip(rect, back, turns, placedSize);
        return rect;
    };
    DRect clip;
    element.ClipTo(toDocument(visible), clip);
    clip = toStrip(clip);
    pixels.Intersect(visible);

    DRect full = element;
    const double bytes = 3.0 * view.ToPixels(element.GetWidth()) * view.ToPixels(element.GetHeight());
    if (bytes > kLargestPreviewBytes)
        element.ClipTo(toDocument(wxRect(visible).Inflate(20)), full);
    full = toStrip(full);
    const int orientation = back && turns % 2 == 1 ? turns ^ 2 : turns;
    const DRect& trim = m_strip.GetTrimBox();
    DrawPagePreview(*surface.dc, m_strip.GetFileName(), m_strip.GetPageNumber(), 0,
                    DPoint(trim.GetX(), trim.GetY()), PreviewWindowKey(&canvas), view.GetZoom(), 1.0, clip, full,
                    orientation, pixels, trim);
}

void MarksSettings::MapStripClip(DRect& rect, bool mirrored, int quarterTurns, const DSize& placedSize)
{
    const double x = rect.GetX();
    const double y = rect.GetY();
    const double w = rect.GetWidth();
    const double h = rect.GetHeight();
    const double W = placedSize.GetWidth();
    const double H = placedSize.GetHeight();
    switch (quarterTurns) {
    case 1:
        rect.SetRaw(mirrored ? H - h - y : y, mirrored ? x : W - w - x, h, w);
        break;
    case 2:
        rect.SetRaw(W - x - w, H - y - h, w, h);
        break;
    case 3:
        rect.SetRaw(mirrored ? y : H - h - y, mirrored ? W - w - x : x, h, w);
        break;
    default:
        break;
    }
}
