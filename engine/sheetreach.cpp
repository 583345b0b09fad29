#include "engine/sheetreach.h"

#include <algorithm>

#include "engine/impo.h"

namespace {

// More than half of the rectangle's area lies outside the sheet.
bool IsMostlyOutside(const DRect& rect, const DRect& sheet)
{
    const double width = std::min(rect.GetRight(), sheet.GetRight()) - std::max(rect.GetX(), sheet.GetX());
    const double height = std::min(rect.GetBottom(), sheet.GetBottom()) - std::max(rect.GetY(), sheet.GetY());
    const double inside = std::max(0.0, width) * std::max(0.0, height);
    return inside * 2 < rect.GetWidth() * rect.GetHeight();
}

} // namespace

// The back mirrors the front together with its sheet: the front tells for both.
std::vector<int> PositionsOffSheet(Impo& impo)
{
    impo.Recalculate(false);
    if (impo.IsAutoSheetSize())
        return {};
    DRect sheet;
    impo.GetSheetRect(sheet);
    std::vector<int> off;
    for (int j = 0; j < impo.GetPositionCount(); ++j) {
        if (IsMostlyOutside(impo.positions[j].GetRect(), sheet))
            off.push_back(j + 1);
    }
    return off;
}
