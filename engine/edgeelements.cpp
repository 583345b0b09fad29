/*
 * Places one element beside the grid, such as a bar, a strip or the info line, and either only
 * reserves room for it or also draws it. DrawEdgeElement picks the edge, takes the measures along
 * it from RunAlong, and derives a start along the edge and a gap across it. Both passes raise the
 * extents on that side; only a surface with draw set goes on to the drawing method for the kind.
 * Since measuring and drawing share the calculation, a change to a size or gap affects both.
 */
#include "engine/controlids.h"
#include "engine/markdrawparams.h"
#include "engine/marksurface.h"
#include "engine/viewtransform.h"
#include "model/markssettings.h"

namespace {

// Along one edge of the grid: the length S available, its start S0, the room M between the
// layout block's edge and the grid, the bleed B, and where the info line starts, clear of
// the corner registration marks.
struct EdgeRun {
    double length = 0;
    double start = 0;
    double room = 0;
    double bleed = 0;
    double infoStart = 0;
};

// On the left and right edges the info line starts at opposite ends, and the back exchanges them.
// With the grid from 20 to 300 and a clearance of 15, the left edge starts at 285 on the front and
// at 35 on the back.
EdgeRun RunAlong(int edge, bool back, const DRect& block, const Margins& bleeds, const GridFrame& f,
                 double clearance)
{
    EdgeRun run;
    const bool vertical = edge == kEdgeLeft || edge == kEdgeRight;
    run.length = vertical ? block.GetHeight() : block.GetWidth();
    run.start = vertical ? block.GetY() : block.GetX();
    switch (edge) {
    case kEdgeLeft:
        run.room = f.left;
        run.bleed = bleeds.GetLeft();
        run.infoStart = back ? f.top + clearance : f.bottom - clearance;
        break;
    case kEdgeRight:
        run.room = block.GetRight() - f.right;
        run.bleed = bleeds.GetRight();
        run.infoStart = back ? f.bottom - clearance : f.top + clearance;
        break;
    case kEdgeTop:
        run.room = f.top;
        run.bleed = bleeds.GetTop();
        run.infoStart = back ? f.right - clearance : f.left + clearance;
        break;
    default:
        run.room = block.GetBottom() - f.bottom;
        run.bleed = bleeds.GetBottom();
        run.infoStart = back ? f.right - clearance : f.left + clearance;
        break;
    }
    return run;
}

} // namespace

void MarksSettings::DrawEdgeElement(int kind, const MarkSurface& surface, const MarkSheet& sheet,
                                    const GridFrame& frame, Margins& extents)
{
    // The info line's side is the starting value and stays for a kind that none of the tests below
    // matches.
    int edge = GetInfoSide();
    if (kind == kGreyBarElement)
        edge = m_greyBarSide;
    else if (kind == kColourBarElement)
        edge = m_colourBarSide;
    else if (kind == kStripElement)
        edge = m_stripSide;
    const double clearance = MarkMillimetres(10.0, m_lengthUnit) + GetMarkParams(ControlId::kRegistrationMarks, sheet.layoutBlock).length;
    const EdgeRun run = RunAlong(edge, surface.back, sheet.layoutBlock, sheet.bleeds, frame, clearance);
    const double length = GetEdgeElementLength(kind, sheet.layoutBlock);
    double start = run.infoStart;
    // The grey bar is centred at a quarter of the run and the colour bar at three quarters, so
    // both fit on one edge while neither is longer than half of it. On a run of 400 from 0, bars
    // of 100 cover 50 to 150 and 250 to 350.
    if (kind == kGreyBarElement)
        start = run.start + run.length / 4 - length / 2;
    else if (kind == kColourBarElement)
        start = run.start + 3 * run.length / 4 - length / 2;
    else if (kind == kStripElement)
        start = run.start + (run.length - length) / 2;

    // The cell: its width runs along the edge, its height across it.
    double cellWidth = MarkMillimetres(5.0, m_lengthUnit);
    double cellHeight = cellWidth;
    double gap = MarkMillimetres(10.0, m_lengthUnit);
    int screenSize = 0;
    // A strip from a file takes its size from its trim box instead of the square 5 mm cell.
    if (kind == kStripElement && m_stripSource == kStripFromFile) {
        cellWidth = m_strip.GetTrimBox().GetWidth();
        cellHeight = m_strip.GetTrimBox().GetHeight();
    }
    if (kind == kInfoLineElement) {
        cellHeight = ConvertLengthValue(m_fontSize, kUnitPoint, m_lengthUnit);
        if (surface.view)
            screenSize = static_cast<int>(surface.view->ToPixels(cellHeight) * 0.76);
        gap = MarkMillimetres(5.0, m_lengthUnit);
        // Leaving here comes before RaiseSide, so an info line whose font check fails reserves no
        // room either.
        if (!CheckInfoFont(surface))
            return;
    }
    // Drawing keeps the element inside the layout block; measuring reserves the full gap.
    if (cellHeight + gap > run.room && surface.draw)
        gap = run.room - cellHeight;
    // The bleed has the last word, even where the element then passes the block's edge; this also
    // catches a gap made negative by a cell larger than the room.
    if (gap < run.bleed)
        gap = run.bleed;
    const double minimumStart = MarkMillimetres(2.0, m_lengthUnit);
    // An element longer than its run would otherwise get a start before the run's beginning,
    // possibly below zero.
    if (start < minimumStart)
        start = minimumStart;

    DRect element;
    int orientation = 0;
    // RaiseSide counts its sides clockwise from the top, 0 to 3, so the edge constant has to be
    // translated.
    const int side = edge == kEdgeLeft ? 3 : edge == kEdgeRight ? 1 : edge == kEdgeTop ? 0 : 2;
    switch (edge) {
    case kEdgeLeft:
        // On the left and top the rectangle's origin is its far side, hence the extra cellHeight;
        // on the vertical edges width and height change places. The rectangle is one cell, and the
        // whole length goes to DrawCells separately.
        element.SetRaw(frame.left - gap - cellHeight, start, cellHeight, cellWidth);
        orientation = 1;
        break;
    case kEdgeRight:
        element.SetRaw(frame.right + gap, start, cellHeight, cellWidth);
        orientation = 3;
        break;
    case kEdgeTop:
        element.SetRaw(start, frame.top - gap - cellHeight, cellWidth, cellHeight);
        break;
    default:
        element.SetRaw(start, frame.bottom + gap, cellWidth, cellHeight);
        break;
    }
    extents.RaiseSide(side, cellHeight + gap);
    if (!surface.draw)
        return;
    if (kind == kInfoLineElement)
        DrawInfoLine(surface, sheet, element, orientation, screenSize);
    else if (kind == kStripElement && m_stripSource == kStripFromFile)
        DrawPdfStrip(surface, element, edge);
    else
        DrawCells(kind, surface, element, edge, length);
}
