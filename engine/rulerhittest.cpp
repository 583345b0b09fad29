/*
 * Finds what lies at a point on the horizontal or vertical ruler: a gap, an outer margin, or a
 * column or row itself. Two thin wrappers choose the axis, and one shared routine converts lengths
 * to front-side pixels and compares them with the scrolled coordinate. Gaps are tried first, then
 * the two margins, then the column or row bodies. A hit reports the kind and value and moves the
 * caller's coordinate to the middle of the element.
 */
#include "engine/impo.h"

#include "engine/sheetcanvas.h"

bool Impo::HitTestHorizontalRuler(int& x, int& elementKind, int& elementIndex, double& value) const
{
    return HitTestRuler(x, true, elementKind, elementIndex, value);
}

bool Impo::HitTestVerticalRuler(int& y, int& elementKind, int& elementIndex, double& value) const
{
    return HitTestRuler(y, false, elementKind, elementIndex, value);
}

// Along one axis: the columns of the first row (horizontal ruler) or the first positions of
// the rows (vertical ruler). Gaps and margins get 4 pixels of tolerance before and 2 after,
// so a double click near a thin gap still finds it; the first test that matches wins.
bool Impo::HitTestRuler(int& coordinate, bool horizontal, int& elementKind, int& elementIndex,
                        double& value) const
{
    const double displayWidth = GetDisplaySize().GetWidth();
    const int offset = !canvas ? 0
        : horizontal           ? canvas->GetScrollOffset().x
                               : canvas->GetScrollOffset().y;
    // The view transform works in virtual-area pixels, so the scroll offset is added here and
    // taken off again when a hit is returned.
    const int pixel = coordinate + offset;
    const auto toPixel = [&](double length) {
        const DPoint point = horizontal ? DPoint(length, 0) : DPoint(0, length);
        const wxPoint result = viewTransform.PointToPixelsSide(point, false, oneSided, displayWidth);
        return horizontal ? result.x : result.y;
    };
    const int count = horizontal ? columns : rows;
    const auto rectOf = [&](int i) -> const DRect& {
        // With 3 columns, row 2 of the vertical ruler is read from positions[6].
        return positions[static_cast<std::size_t>(horizontal ? i : i * columns)].GetRect();
    };
    const auto startOf = [&](const DRect& rect) { return toPixel(horizontal ? rect.GetLeft() : rect.GetTop()); };
    const auto endOf = [&](const DRect& rect) { return toPixel(horizontal ? rect.GetRight() : rect.GetBottom()); };
    const auto found = [&](int first, int second, bool tolerant) {
        // Both comparisons are strict: a gap from 100 to 103 is hit from 97 to 104. Without the
        // tolerance a gap of zero width could never be hit.
        if (tolerant ? !(first - 4 < pixel && pixel < second + 2) : !(first < pixel && pixel < second))
            return false;
        coordinate = (first + second) / 2 - offset;
        return true;
    };

    for (int i = 0; i + 1 < count; ++i) {
        if (found(endOf(rectOf(i)), startOf(rectOf(i + 1)), true)) {
            elementKind = horizontal ? kRulerColumnGap : kRulerRowGap;
            elementIndex = i;
            value = horizontal ? GetColumnGapValue(i) : GetRowGapValue(i);
            return true;
        }
    }
    // From here on the grid must hold at least one position. The margin hits leave elementIndex as
    // the caller set it.
    if (found(startOf(layoutRect), startOf(rectOf(0)), true)) {
        elementKind = horizontal ? kRulerLeftMargin : kRulerTopMargin;
        value = horizontal ? margins.GetLeft() : margins.GetTop();
        return true;
    }
    if (found(endOf(rectOf(count - 1)), endOf(layoutRect), true)) {
        elementKind = horizontal ? kRulerRightMargin : kRulerBottomMargin;
        value = horizontal ? margins.GetRight() : margins.GetBottom();
        return true;
    }
    for (int i = 0; i < count; ++i) {
        if (found(startOf(rectOf(i)), endOf(rectOf(i)), false)) {
            elementKind = horizontal ? kRulerColumnWidth : kRulerRowHeight;
            elementIndex = i;
            value = horizontal ? rectOf(i).GetWidth() : rectOf(i).GetHeight();
            return true;
        }
    }
    coordinate = pixel;
    return false;
}
