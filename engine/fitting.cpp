// Bringing the layout up to date: page assignment, fitting the grid to the sheet,
// automatic rows and columns, the sheet size and the block's place on the sheet.
#include "engine/impo.h"

#include <wx/app.h>
#include <wx/utils.h>

#include "foundation/busycursorscope.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/placementlimits.h"

namespace {

constexpr int kAutoGridLimit = 1000;

// A sheet of 700 and a block of 600 give 0, 50 or 100 for start, centre and end. A larger block
// gives a negative offset, which PlaceLayoutOnSheet handles.
double AlignedOffset(double sheetExtent, double blockExtent, int align)
{
    if (align == 1)
        return (sheetExtent - blockExtent) * 0.5;
    if (align == 2)
        return sheetExtent - blockExtent;
    return 0.0;
}

// The limit is held in points, so the comparison is made there and the result converted back to
// the caller's unit.
double CappedSheetSide(double extent, LengthUnit unit)
{
    if (FuzzyGreater(ConvertLengthValue(extent, unit, kUnitPoint), kMaxSheetSidePoints))
        return ConvertLengthValue(kMaxSheetSidePoints, kUnitPoint, unit);
    return extent;
}

} // namespace

// An invalid layout is worked out in a fixed order: counts, fit, sheet size, place on the sheet,
// outer rectangles. Each step uses what the one before it left. A valid layout only has its view
// refreshed.
bool Impo::Recalculate(bool refreshView)
{
    BusyCursorScope busy;
    if (!layoutValid) {
        if (autoLayout && kind != kKindBooklet) {
            AutoColumns();
            AutoRows();
        }
        // The automatic counts were tried with a restricted fit mode, so the fit is repeated here
        // with the real one.
        FitToSheet(GetFitMode());
        if (autoSheetSize) {
            const LengthUnit unit = job->GetLengthUnit();
            sheetRect.SetHeight(CappedSheetSide(layoutRect.GetHeight(), unit));
            sheetRect.SetWidth(CappedSheetSide(layoutRect.GetWidth(), unit));
        }
        PlaceLayoutOnSheet(AlignedOffset(sheetRect.GetWidth(), layoutRect.GetWidth(), sheetAlignH),
                           AlignedOffset(sheetRect.GetHeight(), layoutRect.GetHeight(), sheetAlignV));
        ComputeOuterRects();
        // The order of the two tests matters: with no sheets the first gives 0 and the second
        // lifts it to 1, so the current sheet is at least 1.
        if (currentSheet > sheetCount)
            currentSheet = sheetCount;
        if (currentSheet < 1)
            currentSheet = 1;
    }
    if (refreshView) {
        FitView(false);
        ShowCreepInfo();
    }
    // Set only at the end, because FitToSheet assigns pages only while the layout is invalid.
    SetLayoutValid(true);
    return true;
}

void Impo::FitToSheet(int mode)
{
    if (!layoutValid) {
        sheetCount = AssignPages();
        bool anyPage = false;
        for (int sheet = 1; sheet <= assignment.GetSheetCount() && !anyPage; ++sheet) {
            for (int i = 0; i < GetPositionCount() && !anyPage; ++i) {
                anyPage = assignment.GetPageIndex(sheet, i, false) >= 0
                    || assignment.GetPageIndex(sheet, i, true) >= 0;
            }
        }
        // A layout in which no position of any sheet holds a page, on either side, counts as
        // having no sheets.
        if (!anyPage)
            sheetCount = 0;
    }
    AutoSizePositions();
    computedScale = 1.0;
    // Scaling takes two passes: the grid is laid out at 1.0 to measure it, and after the factor is
    // known everything is laid out again below.
    if ((mode == 1 || mode == 2) && !autoSheetSize && autoSize) {
        ComputeAutoBleeds(1.0, mode);
        ComputeAutoGaps(1.0, mode);
        ComputeAutoMargins();
        PlaceGrid(1.0);
        ComputeLayoutRect();
        // Gaps and margins keep their size; only the positions scale.
        double fixedV = margins.GetTop() + margins.GetBottom();
        for (int k = 0; k < static_cast<int>(rowGaps.size()); ++k)
            fixedV += GetRowGapValue(k);
        double fixedH = margins.GetLeft() + margins.GetRight();
        for (int k = 0; k < static_cast<int>(columnGaps.size()); ++k)
            fixedH += GetColumnGapValue(k);
        const double roomV = sheetRect.GetHeight() - fixedV;
        const double roomH = sheetRect.GetWidth() - fixedH;
        const double gridV = layoutRect.GetHeight() - fixedV;
        const double gridH = layoutRect.GetWidth() - fixedH;
        // With no room left beside gaps and margins the error is shown and the scale stays 1.0. An
        // empty grid also keeps 1.0, which avoids dividing by zero.
        if (!FuzzyGreater(roomV, 0.0) || !FuzzyGreater(roomH, 0.0)) {
            ShowError("MSG/FITERROR");
        } else if (FuzzyGreater(gridV, 0.0) && FuzzyGreater(gridH, 0.0)) {
            // The smaller ratio wins so that both directions fit. With 600 of room for a grid 300
            // high and 450 for one 300 wide, the ratios are 2.0 and 1.5, and the scale is 1.5.
            computedScale = roomV / gridV;
            if (roomH / gridH < computedScale)
                computedScale = roomH / gridH;
        }
    }
    const double scale = computedScale;
    ComputeAutoBleeds(scale, mode);
    ComputeAutoGaps(scale, mode);
    ComputeAutoMargins();
    PlaceGrid(scale);
    ComputeCreep();
    ComputeLayoutRect();
}

void Impo::AutoRows()
{
    AutoGridSide(true);
}

void Impo::AutoColumns()
{
    AutoGridSide(false);
}

// Raises the count until the block overflows the sheet, then lowers it until it fits. With rows
// 300 high on a sheet of 1000, a start at 3 tries 4, overflows at 1200 and returns to 3. A start
// that is already too large goes straight to lowering.
void Impo::AutoGridSide(bool byRows)
{
    // Counting never fits or fills: the count is what fits at the pages' own size.
    const int fitMode = GetFitMode() == 3 ? 3 : 0;
    const auto setCount = [&](int n, bool showError) {
        return byRows ? SetGridSize(n, columns, showError) : SetGridSize(rows, n, showError);
    };
    const auto overflows = [&] {
        return byRows ? FuzzyLess(sheetRect.GetHeight(), layoutRect.GetHeight())
                      : FuzzyLess(sheetRect.GetWidth(), layoutRect.GetWidth());
    };
    for (int n = byRows ? rows : columns; n < kAutoGridLimit; ++n) {
        if (!setCount(n, false))
            return;
        FitToSheet(fitMode);
        // A single row or column that overflows is not the end yet: 2 is tried, and lowering then
        // settles on 1 even though it does not fit.
        if (!overflows() || n <= 1)
            continue;
        for (--n; n >= 1; --n) {
            setCount(n, true);
            FitToSheet(fitMode);
            if (!overflows())
                return;
        }
        return;
    }
}

void Impo::PlaceLayoutOnSheet(double x, double y)
{
    sheetRect.SetX(0);
    sheetRect.SetY(0);
    double dx = x - layoutRect.GetX();
    double dy = y - layoutRect.GetY();
    // A block larger than the sheet keeps its place; the sheet gets room in front of it.
    if (FuzzyLess(x, 0.0)) {
        // A block of 800 centred on a sheet of 700 comes in with x = -50: the sheet moves to 50
        // and the block stays at 0, so it sticks out by 50 on both sides.
        sheetRect.SetX(-x);
        x = 0;
        dx = 0;
    }
    if (FuzzyLess(y, 0.0)) {
        sheetRect.SetY(-y);
        y = 0;
        dy = 0;
    }
    // The positions move by the difference from the block's present place, so this must run before
    // layoutRect takes its new origin.
    for (SheetPosition& position : positions) {
        const DRect& rect = position.GetRect();
        position.SetOrigin(DPoint(rect.GetX() + dx, rect.GetY() + dy));
    }
    layoutRect.SetX(x);
    layoutRect.SetY(y);
    layoutOriginX = x;
    layoutOriginY = y;
}
