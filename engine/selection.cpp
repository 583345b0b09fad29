/*
 * Finds the positions at a point or in a rectangle, updates their selection and drop highlight,
 * and reads a common page reference or page order out of the selection. The hit tests hand the
 * selection flags to each position, which applies them itself, so one pass both finds the hits and
 * deselects the rest. While bind is set, removing a page from one side is carried to the other
 * side through UpdateBoundSide.
 */
#include "engine/impo.h"

#include "engine/sheetcanvas.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/pagesources.h"

bool Impo::HitTestPosition(double x, double y, bool select, bool add, bool toggle,
                           SheetPosition*& position, bool side)
{
    int positionIndex = -1;
    if (!HitTestPositionIndex(x, y, select, add, toggle, positionIndex, side))
        return false;
    position = GetPosition(positionIndex);
    return true;
}

bool Impo::HitTestPositionIndex(double x, double y, bool select, bool add, bool toggle,
                                int& positionIndex, bool side)
{
    bool hit = false;
    // Every position applies the selection rules; of overlapping ones the last wins.
    for (int i = 0; i < GetPositionCount(); ++i) {
        // The loop must not stop at the first hit: a plain select clears a position's selection
        // when that position is missed, so an early exit would leave old selections standing.
        if (!positions[static_cast<std::size_t>(i)].HitTest(x, y, select, add, toggle, side))
            continue;
        // PaintSheets reads hitIndex and hitBack to mark the current position. A click that misses
        // everything leaves the previous one current.
        hitIndex = i;
        hitBack = side;
        positionIndex = i;
        hit = true;
    }
    return hit;
}

bool Impo::SelectInRect(const DRect& rect, bool select, bool add, bool toggle, bool side)
{
    bool changed = false;
    for (SheetPosition& position : positions) {
        // True means that the rectangle overlaps a position, even one whose selection stays as it
        // was. A position that is merely deselected does not count.
        if (position.SelectIfOverlaps(rect, select, add, toggle, side))
            changed = true;
    }
    return changed;
}

bool Impo::HasSelection() const
{
    for (const SheetPosition& position : positions) {
        if (position.HasSelection())
            return true;
    }
    return false;
}

bool Impo::ClearHighlight()
{
    bool wasSet = false;
    for (SheetPosition& position : positions) {
        // The state has to be read before the reset below wipes it.
        if (position.IsHighlighted())
            wasSet = true;
        position.ClearHighlight();
    }
    return wasSet;
}

void Impo::ClearHighlightIfOutside()
{
    if (!canvas || !canvas->IsCursorOutside())
        return;
    // Repaints only when a highlight was really removed.
    if (ClearHighlight())
        canvas->RefreshCanvas();
}

PageSources& Impo::GetPageSources() const
{
    return job->GetSources();
}

void Impo::UpdateBoundSide(SheetPosition& position, bool side)
{
    if (!bind)
        return;
    const int groupId = position.GetPageSource(side);
    const int pageIndex = position.GetPageIndex(side);
    // An emptied side empties its partner too, which still takes over the group.
    if (pageIndex < 0) {
        position.SetPage(groupId, -1, !side);
        return;
    }
    // Pages 0 and 1, 2 and 3 and so on are the two sides of one leaf.
    const int partner = pageIndex % 2 == 0 ? pageIndex + 1 : pageIndex - 1;
    position.SetPage(groupId, partner, !side);
    // IsFromEnd answers false for layouts other than the booklet, so there the partner's flag is
    // stored as false.
    position.SetFromEnd(position.IsFromEnd(side, kind), !side);
}

void Impo::DeletePage()
{
    for (SheetPosition& position : positions) {
        for (bool side : {false, true}) {
            if (!position.IsSelected(side))
                continue;
            position.SetPageIndex(-1, side);
            // Must follow SetPageIndex, because it reads the new index back from the position.
            UpdateBoundSide(position, side);
        }
    }
    if (!IsQuickMode())
        autoFill = false;
    NotifyEdit(true, "UNDO/DELEPAGE");
}

void Impo::GetPositionPage(int& groupId, int& pageIndex, int positionIndex, bool side) const
{
    const SheetPosition* position = GetPosition(positionIndex);
    if (!position)
        return;
    // The group is the one stored in the position, but the index comes from the page assignment.
    // Without a position both outputs keep the caller's values.
    groupId = position->GetPageSource(side);
    pageIndex = assignment.GetPageIndex(1, positionIndex, side);
}

bool Impo::GetSelectedPageRef(int& groupId, int& pageIndex) const
{
    bool first = true;
    for (const SheetPosition& position : positions) {
        for (bool side : {false, true}) {
            if (!position.IsSelected(side))
                continue;
            // The first selected side sets both values; a later one that differs turns the value
            // into -1, and it stays so. Group 0 page 2 together with group 0 page 5 gives group 0,
            // page -1 and a true result.
            if (first) {
                groupId = position.GetPageSource(side);
                pageIndex = position.GetPageIndex(side);
                first = false;
                continue;
            }
            if (position.GetPageSource(side) != groupId)
                groupId = -1;
            if (position.GetPageIndex(side) != pageIndex)
                pageIndex = -1;
        }
    }
    return groupId >= 0 || pageIndex >= 0;
}

bool Impo::GetSelectedOrder(bool& fromBeginning) const
{
    // Only a disagreement gives false. With nothing selected the result is true and fromBeginning
    // is left untouched.
    bool first = true;
    for (const SheetPosition& position : positions) {
        for (bool side : {false, true}) {
            if (!position.IsSelected(side))
                continue;
            const bool sideFromBeginning = !position.IsFromEnd(side, kind);
            if (first) {
                fromBeginning = sideFromBeginning;
                first = false;
            } else if (sideFromBeginning != fromBeginning) {
                return false;
            }
        }
    }
    return true;
}

bool Impo::UsesSeveralSources() const
{
    const PageSources& sources = job->GetSources();
    if (sources.GetGroupCount() > 1)
        return true;
    // The first group's id is the reference; if it is negative, the first side that holds a page
    // supplies one. Sides without a page are ignored in both loops.
    int reference = sources.GetGroupIdAt(0);
    for (std::size_t i = 0; i < positions.size() && reference < 0; ++i) {
        for (int s = 0; s < SideCount() && reference < 0; ++s) {
            const bool side = s == 1;
            if (positions[i].GetPageSource(side) >= 0 && positions[i].GetPageIndex(side) >= 0)
                reference = positions[i].GetPageSource(side);
        }
    }
    for (const SheetPosition& position : positions) {
        for (int s = 0; s < SideCount(); ++s) {
            const bool side = s == 1;
            if (position.GetPageIndex(side) >= 0 && position.GetPageSource(side) != reference)
                return true;
        }
    }
    return false;
}

void Impo::GetGroupLetter(wxString& text, int groupNumber, bool force) const
{
    text.clear();
    if (force || UsesSeveralSources())
        text = wxString(wxUniChar('A' + groupNumber));
}
