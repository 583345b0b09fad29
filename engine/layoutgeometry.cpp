// Position sizes, gaps, bleeds, margins and the layout block of an imposition.
#include "engine/impo.h"

#include <algorithm>

#include "engine/marksreach.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

namespace {

constexpr double kDefaultPageWidthMm = 210.0;
constexpr double kDefaultPageHeightMm = 297.0;

constexpr int kSideTop = 0;
constexpr int kSideRight = 1;
constexpr int kSideBottom = 2;
constexpr int kSideLeft = 3;

double LargerOf(double current, double candidate)
{
    return FuzzyGreater(candidate, current) ? candidate : current;
}

// The gap grows to twice the overhang next to it, never shrinks.
void RaiseGap(GridGap& gap, double overhang)
{
    // Each neighbour has half of the gap for its overhang, so the larger one decides: overhangs of
    // 3 and 5 call for a gap of 10, not 8.
    const double wanted = 2 * overhang;
    if (FuzzyGreater(wanted, gap.value))
        gap.value = wanted;
}

} // namespace

int Impo::GetFitMode() const
{
    if (!scaleOn)
        return 0;
    if (scaleToFit)
        return 1;
    if (scaleToFill)
        return 2;
    return 3;
}

// Fit and fill have no single factor, so sizes are taken unscaled there and GetFitMode carries the
// choice to the overhang calculation. The two methods have to read the flags alike: without
// scaleOn, both ignore fit, fill and userScale.
double Impo::GetPageFactor() const
{
    if (!scaleOn || scaleToFit || scaleToFill)
        return 1.0;
    return userScale;
}

// k counts from 0 and means the gap below row k + 1. A negative stored gap is laid out as 0 and a
// missing entry also gives 0, so PlaceGrid can ask without checking the vector.
double Impo::GetRowGapValue(int k) const
{
    if (k < 0 || k >= static_cast<int>(rowGaps.size()))
        return 0.0;
    return std::max(0.0, rowGaps[static_cast<std::size_t>(k)].value);
}

double Impo::GetColumnGapValue(int k) const
{
    if (k < 0 || k >= static_cast<int>(columnGaps.size()))
        return 0.0;
    return std::max(0.0, columnGaps[static_cast<std::size_t>(k)].value);
}

// Columns count from 1 and the gap meant is the one before the column, so column 2 reaches
// columnGaps[0] and column 1 has none. Setting a gap also fixes it, which keeps ComputeAutoGaps
// from overwriting it. A column out of range changes nothing and does not invalidate the layout.
void Impo::SetColumnGap(int column, double value)
{
    if (column < 2 || column > columns || column - 2 >= static_cast<int>(columnGaps.size()))
        return;
    GridGap& gap = columnGaps[static_cast<std::size_t>(column - 2)];
    gap.SetValue(value);
    gap.SetFixed(true);
    SetLayoutValid(false);
}

void Impo::SetRowGap(int row, double value)
{
    if (row < 2 || row > rows || row - 2 >= static_cast<int>(rowGaps.size()))
        return;
    GridGap& gap = rowGaps[static_cast<std::size_t>(row - 2)];
    gap.SetValue(value);
    gap.SetFixed(true);
    SetLayoutValid(false);
}

// Returns the stored value as it is, without the clamping of GetColumnGapValue; -1.0 stands for a
// column that has no gap before it.
double Impo::GetColumnGap(int column) const
{
    if (column < 2 || column > columns || column - 2 >= static_cast<int>(columnGaps.size()))
        return -1.0;
    return columnGaps[static_cast<std::size_t>(column - 2)].value;
}

double Impo::GetRowGap(int row) const
{
    if (row < 2 || row > rows || row - 2 >= static_cast<int>(rowGaps.size()))
        return -1.0;
    return rowGaps[static_cast<std::size_t>(row - 2)].value;
}

// Switching to manual freezes the gaps at their present values. Switching to automatic only
// releases them; the values change at the next ComputeAutoGaps.
void Impo::SetGapsAutomatic(bool automatic)
{
    for (GridGap& gap : rowGaps)
        gap.SetFixed(!automatic);
    for (GridGap& gap : columnGaps)
        gap.SetFixed(!automatic);
    SetLayoutValid(false);
}

void Impo::ComputeSideOverhang(int sheet, int positionIndex, bool side, int fitMode,
                               Margins& out) const
{
    const SheetPosition& position = positions[static_cast<std::size_t>(positionIndex)];
    out = position.ComputePageOverhang(GetUsageKey(), job->GetSources(), side,
                                       assignment.GetViewIndex(sheet, positionIndex, side), 0.0,
                                       fitMode, GetPageFactor());
}

double Impo::CapOverhang(double value) const
{
    const ImpoList& list = job->GetImpositions();
    // The limit applies to one overhang, so an automatic gap can still reach twice the maximum
    // bleed.
    if (list.GetRestrict() && FuzzyGreater(value, list.GetMaxBleed()))
        return list.GetMaxBleed();
    return value;
}

void Impo::AutoSizePositions()
{
    if (!autoSize)
        return;
    std::vector<DSize> saved;
    saved.reserve(positions.size());
    // The old sizes are cleared because PlaceGrid takes the largest width in a column and the
    // largest height in a row, so an old size left in place would win over a smaller page. They
    // are kept in saved for slots that get no page.
    for (SheetPosition& position : positions) {
        saved.push_back(position.GetSize());
        position.SetSize(DSize(0, 0));
    }
    const PageSources& sources = job->GetSources();
    const int usageKey = GetUsageKey();
    const double factor = GetPageFactor();
    const int sheets = assignment.GetSheetCount();
    for (int i = 0; i < GetPositionCount(); ++i) {
        SheetPosition& position = positions[static_cast<std::size_t>(i)];
        double width = 0;
        double height = 0;
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            for (const bool side : {false, true}) {
                if (side && oneSided)
                    break;
                const SourcePage& page = sources.GetPage(
                    usageKey, position.GetPageSource(side), assignment.GetViewIndex(sheet, i, side));
                if (!page.IsValid())
                    continue;
                const DSize size = page.GetScaledSize(factor).Rotated(position.GetRotation());
                width = LargerOf(width, size.GetWidth());
                height = LargerOf(height, size.GetHeight());
            }
        }
        if (FuzzyGreater(width, 0.0))
            position.SetWidth(width);
        if (FuzzyGreater(height, 0.0))
            position.SetHeight(height);
    }
    FillMissingSizes(saved);
}

void Impo::FillMissingSizes(const std::vector<DSize>& savedSizes)
{
    // Placing the grid first spreads the sizes found. In a 2 x 2 grid where only the first
    // position has a page, its width reaches the slot below and its height the slot beside it.
    // Column 2 still has no width and row 2 no height; these take the saved size or, failing that,
    // the default page.
    PlaceGrid(1.0);
    const LengthUnit unit = job->GetLengthUnit();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        SheetPosition& position = positions[i];
        const DSize saved = i < savedSizes.size() ? savedSizes[i] : DSize();
        const DSize size = position.GetSize();
        if (FuzzyEqual(size.GetWidth(), 0.0)) {
            position.SetWidth(FuzzyGreater(saved.GetWidth(), 0.0)
                                  ? saved.GetWidth()
                                  : ConvertLengthValue(kDefaultPageWidthMm, kUnitMillimetre, unit));
        }
        if (FuzzyEqual(size.GetHeight(), 0.0)) {
            position.SetHeight(FuzzyGreater(saved.GetHeight(), 0.0)
                                   ? saved.GetHeight()
                                   : ConvertLengthValue(kDefaultPageHeightMm, kUnitMillimetre, unit));
        }
    }
}

// Sizes are multiplied in place, so a second call with a scale other than 1 scales them again;
// gaps and margins are not scaled. Columns take their widest slot and rows their highest, starting
// at the left and top margins. With a left margin of 10, widths of 100 and 120 and a gap of 5, the
// second column starts at 115.
void Impo::PlaceGrid(double scale)
{
    for (SheetPosition& position : positions)
        position.SetSize(position.GetSize().Scaled(scale));
    for (int c = 1; c <= columns; ++c) {
        double width = 0;
        for (int r = 1; r <= rows; ++r)
            width = std::max(width, GetPositionAt(r, c)->GetSize().GetWidth());
        for (int r = 1; r <= rows; ++r)
            GetPositionAt(r, c)->SetWidth(width);
    }
    double y = margins.GetTop();
    for (int r = 1; r <= rows; ++r) {
        double rowHeight = 0;
        for (int c = 1; c <= columns; ++c)
            rowHeight = std::max(rowHeight, GetPositionAt(r, c)->GetSize().GetHeight());
        double x = margins.GetLeft();
        for (int c = 1; c <= columns; ++c) {
            SheetPosition& position = *GetPositionAt(r, c);
            const double width = position.GetSize().GetWidth();
            position.SetRect(DRect(x, y, width, rowHeight));
            x += width;
            if (c < columns)
                x += GetColumnGapValue(c - 1);
        }
        y += rowHeight;
        if (r < rows)
            y += GetRowGapValue(r - 1);
    }
}

// Gaps that are not fixed start again from 0, so they can also become smaller than before, and
// with noMargins they stay at 0. All sheets and sides raise the same gaps, so the largest overhang
// found next to a gap decides.
void Impo::ComputeAutoGaps(double scale, int fitMode)
{
    for (GridGap& gap : rowGaps) {
        if (!gap.fixed)
            gap.value = 0;
    }
    for (GridGap& gap : columnGaps) {
        if (!gap.fixed)
            gap.value = 0;
    }
    if (noMargins)
        return;
    std::vector<Margins> overhangs(positions.size());
    const auto overhang = [&](int r, int c) -> const Margins& {
        return overhangs[static_cast<std::size_t>(r * columns + c)];
    };
    for (int sheet = 1; sheet <= assignment.GetSheetCount(); ++sheet) {
        // The backs of a one-sided imposition show no page and add nothing.
        for (const bool side : {false, true}) {
            for (int i = 0; i < GetPositionCount(); ++i)
                ComputeSideOverhang(sheet, i, side, fitMode, overhangs[static_cast<std::size_t>(i)]);
            // With a single column there is no neighbour at k + 1, so the column gaps are skipped
            // whatever columnGaps holds.
            for (int k = 0; columns != 1 && k < static_cast<int>(columnGaps.size()); ++k) {
                GridGap& gap = columnGaps[static_cast<std::size_t>(k)];
                if (gap.fixed)
                    continue;
                for (int r = 0; r < rows; ++r) {
                    RaiseGap(gap, CapOverhang(overhang(r, k).GetRight() * scale));
                    RaiseGap(gap, CapOverhang(overhang(r, k + 1).GetLeft() * scale));
                }
            }
            for (int k = 0; k < static_cast<int>(rowGaps.size()); ++k) {
                GridGap& gap = rowGaps[static_cast<std::size_t>(k)];
                if (gap.fixed)
                    continue;
                for (int c = 0; c < columns; ++c) {
                    RaiseGap(gap, CapOverhang(overhang(k, c).GetBottom() * scale));
                    RaiseGap(gap, CapOverhang(overhang(k + 1, c).GetTop() * scale));
                }
            }
        }
    }
}

void Impo::ComputeAutoBleeds(double scale, int fitMode)
{
    if (!autoBleeds)
        return;
    bleeds = Margins();
    const auto raise = [&](int sheet, int r, int c, int sideIndex) {
        const int index = r * columns + c;
        for (const bool side : {false, true}) {
            Margins overhang;
            ComputeSideOverhang(sheet, index, side, fitMode, overhang);
            bleeds.RaiseSide(sideIndex, overhang.GetSide(sideIndex) * scale);
        }
    };
    for (int sheet = 1; sheet <= assignment.GetSheetCount(); ++sheet) {
        for (int c = 0; c < columns; ++c) {
            raise(sheet, 0, c, kSideTop);
            raise(sheet, rows - 1, c, kSideBottom);
        }
        for (int r = 0; r < rows; ++r) {
            raise(sheet, r, 0, kSideLeft);
            raise(sheet, r, columns - 1, kSideRight);
        }
    }
    const ImpoList& list = job->GetImpositions();
    // The maximum bleed is applied first, then a manual margin: an overhang of 5 with a maximum of
    // 3 and a margin of 2 ends at 2. Automatic margins set no limit here, because
    // ComputeAutoMargins derives them from these bleeds afterwards.
    for (int sideIndex = 0; sideIndex < 4; ++sideIndex) {
        double bleed = bleeds.GetSide(sideIndex);
        if (list.GetRestrict() && FuzzyGreater(bleed, list.GetMaxBleed()))
            bleed = list.GetMaxBleed();
        if (!autoMargins && FuzzyGreater(bleed, margins.GetSide(sideIndex)))
            bleed = margins.GetSide(sideIndex);
        bleeds.SetSide(sideIndex, bleed);
    }
}

void Impo::ComputeAutoMargins()
{
    // Without a canvas (a clone that is never shown) the margins stay as they are.
    if (!autoMargins || !canvas)
        return;
    // The bleeds must be settled before this, as they are the starting value that the marks can
    // raise. PlaceGrid starts at the margins and ComputeLayoutRect adds them, so both have to run
    // afterwards for new margins to take effect.
    margins = bleeds;
    Margins room;
    MeasureMarksReach(marks, positions, rows, columns, layoutRect, bleeds, room);
    margins.RaiseAll(room.GetLeft(), room.GetRight(), room.GetTop(), room.GetBottom());
}

void Impo::ComputeLayoutRect()
{
    double width = 0;
    double height = 0;
    for (const SheetPosition& position : positions) {
        width = LargerOf(width, position.GetRect().GetRight());
        height = LargerOf(height, position.GetRect().GetBottom());
    }
    // The right and bottom edges already contain the left and top margins, because PlaceGrid
    // starts there, so only the opposite margins are added.
    layoutRect = DRect(0, 0, width + margins.GetRight(), height + margins.GetBottom());
}
