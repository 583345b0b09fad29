/*
 * Converts the sheet, the layout and its rows, columns and gaps from layout units to pixels, and
 * switches a gap between fixed and free. Rectangles and lock button positions pass through
 * viewTransform for the front side and then lose the canvas's scroll offset; gap sizes are only
 * scaled. Positions are stored row by row, so a row is measured by its first position and a column
 * by its position in the first row. Queries that return false leave their output arguments
 * untouched.
 */
#include "engine/impo.h"

#include "engine/sheetcanvas.h"
#include "foundation/langtext.h"
#include "model/impojob.h"

namespace {

// The canvas's own pixels of a virtual-area pixel rectangle.
wxRect ToClient(wxRect rect, const SheetCanvas* canvas)
{
    // Without a canvas there is no scrolling to take off. With a scroll offset of 40, a virtual x
    // of 150 becomes 110.
    if (canvas)
        rect.Offset(-canvas->GetScrollOffset());
    return rect;
}

int ToClientY(int y, const SheetCanvas* canvas)
{
    return canvas ? y - canvas->GetScrollOffset().y : y;
}

int ToClientX(int x, const SheetCanvas* canvas)
{
    return canvas ? x - canvas->GetScrollOffset().x : x;
}

bool InGaps(int index, const std::vector<GridGap>& gaps)
{
    return index >= 0 && index < static_cast<int>(gaps.size());
}

} // namespace

wxRect Impo::FrontClientRect(const DRect& rect) const
{
    return ToClient(viewTransform.RectToPixelsSide(rect, false, oneSided, GetDisplaySize().GetWidth()), canvas);
}

bool Impo::GetRowPixelRect(int row, wxRect& pixels, double& height) const
{
    // The row's first position: with 3 columns, row 2 starts at index 6.
    const long index = static_cast<long>(row) * columns;
    if (row < 0 || index >= GetPositionCount())
        return false;
    const DRect& rect = positions[static_cast<std::size_t>(index)].GetRect();
    pixels = FrontClientRect(rect);
    height = rect.GetHeight();
    return true;
}

bool Impo::GetColumnPixelRect(int column, wxRect& pixels, double& width) const
{
    // The test against columns keeps the index within the first row; the last test covers a grid
    // with fewer positions than columns.
    if (column < 0 || column >= columns || column >= GetPositionCount())
        return false;
    const DRect& rect = positions[static_cast<std::size_t>(column)].GetRect();
    pixels = FrontClientRect(rect);
    width = rect.GetWidth();
    return true;
}

bool Impo::GetColumnGapPixels(int index, int& pixels, double& value) const
{
    // There is one gap fewer than columns, so 3 columns accept indexes 0 and 1.
    if (index < 0 || index >= columns - 1)
        return false;
    value = GetColumnGapValue(index);
    pixels = viewTransform.ToPixels(value);
    return true;
}

bool Impo::GetRowGapPixels(int index, int& pixels, double& value) const
{
    if (index < 0 || index >= rows - 1)
        return false;
    value = GetRowGapValue(index);
    pixels = viewTransform.ToPixels(value);
    return true;
}

void Impo::GetLayoutPixelRect(wxRect& pixels) const
{
    pixels = FrontClientRect(layoutRect);
}

void Impo::GetSheetPixelRect(wxRect& pixels) const
{
    pixels = FrontClientRect(sheetRect);
}

bool Impo::GetRowLockButtonPos(int& y, bool& fixed, int index) const
{
    // First position of the row below the gap. A negative index would wrap in this unsigned
    // product, but InGaps turns it away before the value is used.
    const std::size_t below = static_cast<std::size_t>(index + 1) * static_cast<std::size_t>(columns);
    if (!InGaps(index, rowGaps) || below >= positions.size())
        return false;
    const double bottom = positions[static_cast<std::size_t>(index) * columns].GetRect().GetBottom();
    const double top = positions[below].GetRect().GetY();
    // Halfway between the two rows: a bottom of 100 and a top of 110 give 105. Only y is read from
    // the result, so x can be 0.
    const DPoint middle(0, (bottom + top) / 2);
    y = ToClientY(viewTransform.PointToPixelsSide(middle, false, oneSided, GetDisplaySize().GetWidth()).y, canvas);
    fixed = rowGaps[static_cast<std::size_t>(index)].fixed;
    return true;
}

bool Impo::GetColumnLockButtonPos(int& x, bool& fixed, int index) const
{
    // The gap lies between positions index and index + 1, so both have to exist.
    if (!InGaps(index, columnGaps) || index + 1 >= GetPositionCount())
        return false;
    const double right = positions[static_cast<std::size_t>(index)].GetRect().GetRight();
    const double left = positions[static_cast<std::size_t>(index) + 1].GetRect().GetX();
    const DPoint middle((right + left) / 2, 0);
    x = ToClientX(viewTransform.PointToPixelsSide(middle, false, oneSided, GetDisplaySize().GetWidth()).x, canvas);
    fixed = columnGaps[static_cast<std::size_t>(index)].fixed;
    return true;
}

// Flips the fixed flag and leaves the gap's value alone. The flag changes before the job is
// notified and the undo step recorded, so both see the new state; without a job the change still
// applies but no undo step is made.
void Impo::LockSpacing(int index, bool column)
{
    std::vector<GridGap>& gaps = column ? columnGaps : rowGaps;
    if (InGaps(index, gaps))
        gaps[static_cast<std::size_t>(index)].fixed = !gaps[static_cast<std::size_t>(index)].fixed;
    SetLayoutValid(false);
    if (!job)
        return;
    job->Changed(true, false);
    job->RecordUndo(LangText("UNDO/LOCKSPACE"));
}
