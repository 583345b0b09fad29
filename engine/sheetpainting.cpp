/*
 * Paints the current sheet layer by layer into a device context. PaintSheets fixes the order:
 * sheet and layout rectangles, positions, guide lines, marks, non-printable strips and finally
 * labels, so that later layers lie over earlier ones. The helpers map lengths to pixels through
 * the view transform, once for the front and, in a two-sided job, once more for the mirrored back.
 * The sheet origin and title worked out here are also used when output pages are generated.
 */
#include "engine/impo.h"

#include <wx/dc.h>
#include <wx/window.h>

#include "engine/drawingprimitives.h"
#include "engine/marksurface.h"
#include "engine/pagepreview.h"
#include "engine/positionpaint.h"
#include "engine/queuedlabels.h"
#include "engine/sheetcanvas.h"
#include "foundation/colourantlist.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"

namespace {

constexpr int kSheetKey = 0;
constexpr int kLayoutKey = 1;
constexpr int kWarnSheetKey = 2;
constexpr int kSeparatorKey = 3;
constexpr int kNonPrintableKey = 18;
constexpr int kCaptionHeight = 15;

const wxColour kGuideColour(0, 0, 255);
const wxColour kPassedEdgeColour(255, 0, 0);
const wxColour kInsideEdgeColour(0, 0, 0);

wxWindow* WindowOf(SheetCanvas* canvas)
{
    return canvas ? canvas->GetCanvasWindow() : nullptr;
}

void DrawCaption(wxDC& dc, const char* key, const wxRect& side, bool mirrored)
{
    DrawFittedText(dc, LangText(key), *wxWHITE, 0, side.x, side.y - kCaptionHeight, side.width, kCaptionHeight,
                   false, 12, wxFONTWEIGHT_BOLD, mirrored);
}

// The last pixel inside the rectangle, not the one after it: x 10 with width 5 gives 14. Guides
// drawn here therefore fall on the visible edge.
int Right(const wxRect& r)
{
    return r.x + r.width - 1;
}

int Bottom(const wxRect& r)
{
    return r.y + r.height - 1;
}

// A guide from the top ruler down to x, and one from the left ruler across to y.
void GuideDown(wxDC& dc, int x, int length, const wxColour& colour)
{
    DrawVLine(dc, x, 0, length, colour);
}

void GuideAcross(wxDC& dc, int y, int length, const wxColour& colour)
{
    DrawHLine(dc, 0, y, length, colour);
}

} // namespace

// The origin moves below zero only when the layout starts there: a layout at x -20 gives -20, one
// at x 30 gives 0. The size is the display size in both cases.
DRect Impo::GetDisplayRect() const
{
    const DSize size = GetDisplaySize();
    return DRect(layoutRect.GetX() < 0 ? layoutRect.GetX() : 0, layoutRect.GetY() < 0 ? layoutRect.GetY() : 0,
                 size.GetWidth(), size.GetHeight());
}

DPoint Impo::GetSheetOrigin(bool back) const
{
    if (!back)
        return sheetRect.GetPosition();
    // The back sheet starts where the space to the right of the front sheet ends after mirroring.
    // With a display width of 1000 and a sheet 700 wide at x 100, the back starts at 200.
    return DPoint(GetDisplaySize().GetWidth() - sheetRect.GetWidth() - sheetRect.GetX(), sheetRect.GetY());
}

void Impo::GetTitle(wxString& title) const
{
    title.clear();
    if (!job)
        return;
    title = job->MakeDefaultName(true, true);
    // The imposition's own name is added only when the job has several and this one is named.
    // Without a job the title stays empty.
    if (job->GetImpositions().GetCount() > 1 && !name.empty())
        title += " - " + name;
}

void Impo::DrawSheetRect(wxDC& dc, const ViewTransform& view, const DRect& rect, int colourKey) const
{
    const double displayWidth = GetDisplaySize().GetWidth();
    const wxRect front = view.RectToPixelsSide(rect, false, oneSided, displayWidth);
    DrawStyledRect(dc, front.x, front.y, front.width, front.height, colourKey, false);
    // Ends after the front for one-sided jobs, so callers need not test for that themselves.
    if (oneSided)
        return;
    const wxRect back = view.RectToPixelsSide(rect, true, oneSided, displayWidth);
    DrawStyledRect(dc, back.x, back.y, back.width, back.height, colourKey, true);
}

void Impo::DrawNonPrintableAreas(wxDC& dc, const ViewTransform& view) const
{
    if (autoSheetSize)
        return;
    const DRect& s = sheetRect;
    const Margins& m = nonPrintableMargins;
    // The left and right strips run only between the top and bottom ones, so the corners are not
    // painted twice. A sheet 1000 high with margins of 20 and 30 gets side strips 950 high,
    // starting 20 below its top.
    const double sideHeight = s.GetHeight() - m.GetTop() - m.GetBottom();
    if (m.GetBottom() > 0)
        DrawSheetRect(dc, view, DRect(s.GetX(), s.GetBottom() - m.GetBottom(), s.GetWidth(), m.GetBottom()),
                      kNonPrintableKey);
    if (m.GetTop() > 0)
        DrawSheetRect(dc, view, DRect(s.GetX(), s.GetY(), s.GetWidth(), m.GetTop()), kNonPrintableKey);
    if (m.GetLeft() > 0)
        DrawSheetRect(dc, view, DRect(s.GetX(), s.GetY() + m.GetTop(), m.GetLeft(), sideHeight), kNonPrintableKey);
    if (m.GetRight() > 0)
        DrawSheetRect(dc, view,
                      DRect(s.GetRight() - m.GetRight(), s.GetY() + m.GetTop(), m.GetRight(), sideHeight),
                      kNonPrintableKey);
}

void Impo::DrawGuideLines(wxDC& dc) const
{
    const double displayWidth = GetDisplaySize().GetWidth();
    const auto front = [&](const DRect& rect) {
        return viewTransform.RectToPixelsSide(rect, false, oneSided, displayWidth);
    };
    const wxRect l = front(layoutRect);
    GuideAcross(dc, l.y, l.x, kGuideColour);
    GuideAcross(dc, Bottom(l), l.x, kGuideColour);
    GuideDown(dc, l.x, l.y, kGuideColour);
    GuideDown(dc, Right(l), l.y, kGuideColour);

    const wxRect s = front(sheetRect);
    const auto edgeColour = [](bool passed) { return passed ? kPassedEdgeColour : kInsideEdgeColour; };
    // A sheet edge on the same pixel as the layout edge is left out, since it would paint over the
    // blue guide. Otherwise red shows that the layout passes the sheet: with the sheet at x 50, a
    // layout at 40 gives red and one at 60 gives black.
    if (s.y != l.y)
        GuideAcross(dc, s.y, s.x, edgeColour(l.y < s.y));
    if (Bottom(s) != Bottom(l))
        GuideAcross(dc, Bottom(s), s.x, edgeColour(Bottom(l) > Bottom(s)));
    if (s.x != l.x)
        GuideDown(dc, s.x, s.y, edgeColour(l.x < s.x));
    if (Right(s) != Right(l))
        GuideDown(dc, Right(s), s.y, edgeColour(Right(l) > Right(s)));

    for (int row = 0; row < rows; ++row) {
        const int index = row * columns;
        // The first position of each row stands for the whole row. The check stops reading past
        // the end when there are fewer positions than rows times columns.
        if (index >= GetPositionCount())
            break;
        const wxRect p = front(positions[index].GetRect());
        GuideAcross(dc, p.y, p.x, kGuideColour);
        GuideAcross(dc, Bottom(p), p.x, kGuideColour);
    }
    for (int column = 0; column < columns && column < GetPositionCount(); ++column) {
        const wxRect p = front(positions[column].GetRect());
        GuideDown(dc, p.x, p.y, kGuideColour);
        GuideDown(dc, Right(p), p.y, kGuideColour);
    }
}

void Impo::PaintSheets(wxDC& dc, bool lastSelection)
{
    // The same key goes to ResetNewPreviewsFlag now and to RegisterPreviewPaint at the end, so
    // both calls concern the same window.
    const int windowKey = PreviewWindowKey(canvas);
    ResetNewPreviewsFlag(windowKey);
    ClearQueuedLabels();
    DrawSheetRect(dc, viewTransform, sheetRect, kSheetKey);
    DrawSheetRect(dc, viewTransform, layoutRect, kLayoutKey);

    const double displayWidth = GetDisplaySize().GetWidth();
    if (!oneSided) {
        const wxRect front = viewTransform.RectToPixelsSide(GetDisplayRect(), false, oneSided, displayWidth);
        // The separator runs the full scrolled height, or the height of the device context when
        // there is no canvas. For a front at x 10 with width 400 it covers the pixel columns 413
        // and 414.
        const int height = canvas ? canvas->GetCanvasVirtualSize().GetHeight() : dc.GetSize().GetHeight();
        DrawStyledRect(dc, front.x + front.width + 3, 0, 2, height, kSeparatorKey, false);
        DrawCaption(dc, "DRAW/AVERS", front, false);
        DrawCaption(dc, "DRAW/REVERS", viewTransform.RectToPixelsSide(GetDisplayRect(), true, oneSided, displayWidth),
                    true);
    }

    // One bundle serves all positions in this pass. It points to the device context, the view and
    // the sources, so it must not be kept beyond this call.
    PositionPaint paint;
    paint.canvas = canvas;
    paint.dc = &dc;
    paint.usageKey = GetUsageKey();
    paint.view = &viewTransform;
    paint.sources = &GetPageSources();
    paint.oneSided = oneSided;
    paint.displayWidth = displayWidth;
    paint.lastSelection = lastSelection;
    paint.shift = assignment.GetSheetShift(currentSheet);
    paint.scaleMode = GetScaleMode();
    paint.scaleFactor = GetUserScaleFactor();
    paint.severalSources = UsesSeveralSources();
    paint.previewsOn = job && job->IsPreviewOn();
    paint.layoutKind = kind;
    paint.creepOn = creepOn;
    for (int i = 0; i < GetPositionCount(); ++i) {
        // Set before drawing, so that DrawSides already finds which position and side were hit
        // last.
        positions[i].SetPaintState(i == hitIndex, hitBack);
        positions[i].DrawSides(paint, assignment.GetCell(currentSheet, i));
    }

    // Drawn again after the positions, which would otherwise cover the sheet outline where the
    // layout outgrows it.
    if (FuzzyGreater(layoutRect.GetWidth(), sheetRect.GetWidth())
        || FuzzyGreater(layoutRect.GetHeight(), sheetRect.GetHeight()))
        DrawSheetRect(dc, viewTransform, sheetRect, kWarnSheetKey);
    if (job && job->AreRulersShown())
        DrawGuideLines(dc);

    wxString title;
    GetTitle(title);
    bool marksChanged = false;
    ColourantList colourants;
    for (int side = 0; side < SideCount(); ++side) {
        const bool back = side == 1;
        // Each side's marks are given the colourants of that side alone.
        colourants.Clear();
        CollectSideColourants(colourants, currentSheet, back);
        const MarkSheet sheet = MarkSheetOf(currentSheet, title, colourants);
        // The |= keeps Draw running for the back even when the front has already reported a
        // change; a short-circuiting test could skip it.
        marksChanged |= marks.Draw(&dc, WindowOf(canvas), &viewTransform, back, oneSided, GetSheetOrigin(back),
                                   sheet, displayWidth, paint.previewsOn, false);
    }

    DrawNonPrintableAreas(dc, viewTransform);
    // Labels come last so that no other layer hides them. The queue was emptied at the start of
    // the pass, which keeps out labels left from an earlier one.
    DrawQueuedLabels(dc);
    RegisterPreviewPaint(windowKey);
    // The job is told once, after both sides are finished, instead of in the middle of painting.
    if (marksChanged && job)
        job->Changed(false, false);
}
