/*
 * Turns the calculated layout into output pages. Generate recalculates, then walks the sheets, and
 * GenerateSide produces a front page and, unless the job is one-sided, a back page for each.
 * Extents are worked out in display coordinates, where the back is the front mirrored across the
 * display width. The colourant collection and the mark description built here serve the painting
 * of the sheet as well.
 */
#include "engine/impo.h"

#include "engine/marksreach.h"
#include "engine/marksurface.h"
#include "foundation/colourantlist.h"
#include "model/hostlink.h"
#include "model/pagesources.h"

bool Impo::Generate()
{
    return Generate(HostLink::Get());
}

bool Impo::Generate(HostLink& output)
{
    Recalculate(false);
    // False means there was no sheet to produce; a cancelled run still returns true. Cancellation
    // is looked at between sheets, so a sheet once begun gets both its sides.
    if (sheetCount < 1)
        return false;
    ColourantList colourants;
    // A run the user cancelled draws no further sheet: nothing of it would be posted.
    for (int sheet = 1; sheet <= sheetCount && !output.IsGenerationCancelled(); ++sheet) {
        GenerateSide(output, sheet, false, colourants);
        if (!oneSided)
            GenerateSide(output, sheet, true, colourants);
        colourants.Clear();
    }
    return true;
}

// One output page: the page itself, the source pages of every position, then the marks.
void Impo::GenerateSide(HostLink& output, int sheet, bool side, ColourantList& colourants)
{
    const DPoint origin = GetSheetOrigin(side);
    DRect extent;
    DRect bleedExtent;
    GetPositionsExtent(extent, side);
    GetBleedExtent(bleedExtent, side);
    output.RequestNewSheetPage(origin, sheetRect.GetSize(), extent, bleedExtent);

    const PageSources& sources = GetPageSources();
    const int usageKey = GetUsageKey();
    const double shift = assignment.GetSheetShift(sheet);
    const int scaleMode = GetScaleMode();
    const double scaleFactor = GetUserScaleFactor();
    const double displayWidth = GetDisplaySize().GetWidth();
    for (int j = 0; j < GetPositionCount(); ++j)
        positions[j].PlacePage(output, origin, sources, usageKey, assignment.GetViewIndex(sheet, j, side), side, shift,
                               scaleMode, scaleFactor, displayWidth);

    wxString title;
    GetTitle(title);
    // The list is shared between calls, so without this the marks of the back would also show the
    // colourants of the front.
    colourants.Clear();
    CollectSideColourants(colourants, sheet, side);
    const MarkSheet marksSheet = MarkSheetOf(sheet, title, colourants);
    marks.DrawToDocument(output, side, oneSided, origin, marksSheet, displayWidth);
}

MarkSheet Impo::MarkSheetOf(int sheet, const wxString& title, const ColourantList& colourants) const
{
    MarkSheet marksSheet = MarkSheet::ForGrid(layoutRect, bleeds, positions, rows, columns);
    marksSheet.title = title;
    marksSheet.sheetNumber = sheet;
    // Only the address is kept: the list must outlive the returned MarkSheet.
    marksSheet.colourants = &colourants;
    return marksSheet;
}

void Impo::CollectSideColourants(ColourantList& colourants, int sheet, bool side) const
{
    const PageSources& sources = GetPageSources();
    const int usageKey = GetUsageKey();
    for (int j = 0; j < GetPositionCount(); ++j)
        positions[j].AddPageColourants(colourants, sources, usageKey, assignment.GetViewIndex(sheet, j, side),
                                       side);
}

ColourantList Impo::GetSheetColourants() const
{
    ColourantList colourants;
    // No clearing between the two calls, so the result covers both sides of the current sheet.
    CollectSideColourants(colourants, currentSheet, false);
    if (!oneSided)
        CollectSideColourants(colourants, currentSheet, true);
    return colourants;
}

void Impo::GetPositionsExtent(DRect& extent, bool back) const
{
    extent = DRect();
    if (positions.empty())
        return;
    // Relies on positions being stored row by row, so that the first is the top-left cell and the
    // last the bottom-right one. Without positions the extent stays a default rectangle.
    const DRect& first = positions.front().GetRect();
    const DRect& last = positions.back().GetRect();
    extent.SetRaw(first.GetX(), first.GetY(), last.GetRight() - first.GetX(), last.GetBottom() - first.GetY());
    if (back)
        extent.SetRaw(GetDisplaySize().GetWidth() - extent.GetRight(), extent.GetY(), extent.GetWidth(),
                      extent.GetHeight());
}

void Impo::GetBleedExtent(DRect& extent, bool back) const
{
    GetPositionsExtent(extent, back);
    // Mirroring puts the right bleed on the left. With bleeds of 3 left and 5 right, the back
    // starts 5 further left, and both sides grow by 8 in width.
    const double left = back ? bleeds.GetRight() : bleeds.GetLeft();
    extent.SetRaw(extent.GetX() - left, extent.GetY() - bleeds.GetTop(),
                  extent.GetWidth() + bleeds.GetLeft() + bleeds.GetRight(),
                  extent.GetHeight() + bleeds.GetTop() + bleeds.GetBottom());
}

std::vector<int> Impo::GetMarksBeyondSheet()
{
    Recalculate(false);
    if (positions.empty())
        return {};
    DRect grid;
    GetPositionsExtent(grid, false);
    // Free space between grid and sheet edge, in the order left, right, top, bottom. A sheet from
    // 0 to 700 with a grid from 50 to 600 leaves 50 and 100; a grid passing the edge gives a
    // negative value.
    const Margins room(grid.GetX() - sheetRect.GetX(), sheetRect.GetRight() - grid.GetRight(),
                       grid.GetY() - sheetRect.GetY(), sheetRect.GetBottom() - grid.GetBottom());
    return MarksBeyondRoom(marks, positions, rows, columns, layoutRect, bleeds, room);
}
