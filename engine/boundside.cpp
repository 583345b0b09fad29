// The two sides of a bound position show the two pages of one leaf.
#include "engine/impo.h"

namespace {

// Reads the stored from-end flag, whatever the layout kind makes of it.
constexpr int kStoredFlagKind = Impo::kKindBooklet;

bool SameSide(const SheetPosition& a, const SheetPosition& b, bool side)
{
    return a.GetPageSource(side) == b.GetPageSource(side) && a.GetPageIndex(side) == b.GetPageIndex(side)
        && a.IsFromEnd(side, kStoredFlagKind) == b.IsFromEnd(side, kStoredFlagKind);
}

} // namespace

bool Impo::UpdateBoundSide(int positionIndex, bool side)
{
    SheetPosition* position = GetPosition(positionIndex);
    if (!bind || !position)
        return false;
    const SheetPosition before = *position;
    const int group = position->GetPageSource(side);
    const int pageIndex = position->GetPageIndex(side);
    if (pageIndex < 0) {
        position->SetPage(group, -1, !side);
    } else {
        // Pages 0 and 1, 2 and 3 and so on are the two sides of one leaf.
        const int partner = pageIndex % 2 == 0 ? pageIndex + 1 : pageIndex - 1;
        position->SetPageRef(group, partner, position->IsFromEnd(side, kind), !side);
    }
    return !SameSide(before, *position, !side);
}
