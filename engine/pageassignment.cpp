/*
 * Decides which page of a group falls on which side of which sheet. GetSlots sorts a group's sides
 * by slot number; FillSheet walks them, pushes one page per free number into a PageFeed and writes
 * the page at the feed's head into the assignment grid. FillStackSlot does this for one slot
 * number and its partner on the other side. CountSheets runs FillSheet without writing. Order
 * numbers come last, since SetCell clears them.
 */
#include "engine/autofill.h"
#include "engine/pagefeed.h"
#include "foundation/langtext.h"
#include "foundation/saturatingint.h"
#include "model/impojob.h"
#include "model/pagesources.h"
#include "model/placementlimits.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A side is a slot of a group when it names the group and a page index; a one-sided
// imposition has no back slots.
bool IsSlot(const SheetPosition& position, bool side, int groupId, bool fromEnd, int kind, bool oneSided)
{
    if (side && oneSided)
        return false;
    return groupId >= 0 && position.GetPageSource(side) == groupId && position.GetPageIndex(side) >= 0 &&
           position.IsFromEnd(side, kind) == fromEnd;
}

} // namespace

int Impo::GetSidePageGroup(int positionIndex, bool back) const
{
    const SheetPosition* position = GetPosition(positionIndex);
    if (!position || (back && oneSided))
        return -1;
    return position->GetPageSource(back);
}

// Looks at the group alone: a side counts without a page index, and the back counts even when the
// imposition is one-sided.
bool Impo::UsesPageSource(int groupId) const
{
    for (const SheetPosition& position : positions) {
        if (position.GetPageSource(false) == groupId || position.GetPageSource(true) == groupId)
            return true;
    }
    return false;
}

int Impo::GetAutoFillLimit() const
{
    if (!job->GetAutoFillCheck())
        return sheetCount;
    return autoFillLimitOn ? autoFillLimit : -1;
}

void Impo::Reset()
{
    // The selection is looked for in a pass of its own, because one selected position anywhere
    // decides whether unselected ones are skipped; with no selection every position is reset.
    bool anySelected = false;
    for (const SheetPosition& position : positions)
        anySelected = anySelected || position.HasSelection();
    for (SheetPosition& position : positions) {
        if (anySelected && !position.HasSelection())
            continue;
        position.SetRotation(0);
        position.SetBindEdge(0);
    }
    if (kind == kKindBooklet && autoFill && IsBookletGrid() && !IsQuickMode())
        autoFill = false;
    SetLayoutValid(false);
    job->Changed(true, false);
    job->RecordUndo(LangText("UNDO/RESET"));
}

int Impo::GetMaxSlot(int groupId, bool fromEnd) const
{
    int top = -1;
    for (const SheetPosition& position : positions) {
        for (bool side : {false, true}) {
            if (IsSlot(position, side, groupId, fromEnd, kind, oneSided))
                top = std::max(top, position.GetPageIndex(side));
        }
    }
    return top;
}

// The list is built once per group and direction and then reused. It depends on the positions'
// groups and page indices, on kind and on oneSided, so slotLists must be emptied when one of those
// changes, or fills go on using the old slots.
const Impo::SlotList& Impo::GetSlots(int groupId, bool fromEnd)
{
    const auto known = slotLists.find({groupId, fromEnd});
    if (known != slotLists.end())
        return known->second;
    SlotList list;
    for (int i = 0; i < GetPositionCount(); ++i) {
        const SheetPosition& position = positions[static_cast<std::size_t>(i)];
        for (bool side : {false, true}) {
            if (IsSlot(position, side, groupId, fromEnd, kind, oneSided))
                list.sides.push_back({position.GetPageIndex(side), i, side});
        }
    }
    std::sort(list.sides.begin(), list.sides.end());
    // Each run is a half-open range of sides with the same number, which works only on the sorted
    // list: slots 0, 0, 1, 3 give the runs 0-2, 2-3 and 3-4.
    for (std::size_t begin = 0; begin < list.sides.size();) {
        std::size_t end = begin + 1;
        while (end < list.sides.size() && list.sides[end].slot == list.sides[begin].slot)
            ++end;
        list.runs.emplace_back(begin, end);
        begin = end;
    }
    return slotLists.emplace(std::make_pair(groupId, fromEnd), std::move(list)).first->second;
}

// The smallest from-start slot number of the group at or after slot; slot itself when there
// is none.
std::int64_t Impo::NextSlotFrom(int groupId, std::int64_t slot) const
{
    std::int64_t next = -1;
    for (const SheetPosition& position : positions) {
        for (bool side : {false, true}) {
            const std::int64_t number = position.GetPageIndex(side);
            if (IsSlot(position, side, groupId, false, kind, oneSided) && number >= slot && (next < 0 || number < next))
                next = number;
        }
    }
    return next < 0 ? slot : next;
}

// Sheets beyond these could not be placed: the grid of a large imposition holds fewer.
int Impo::GetMaxSheets() const
{
    // The inner maximum avoids a division by zero without positions; the outer one leaves at least
    // one sheet when positions outnumber the cell bound.
    return std::min(kMaxAssignedSheets, std::max(1, kMaxAssignedCells / std::max(1, GetPositionCount())));
}

int Impo::CountGroupSides(int groupId, bool fromEnd) const
{
    int count = 0;
    for (const SheetPosition& position : positions) {
        for (bool side : {false, true}) {
            if (IsSlot(position, side, groupId, fromEnd, kind, oneSided))
                ++count;
        }
    }
    return count;
}

// A negative sheet asks only whether the slot exists; otherwise one of its sides must still be
// empty on that sheet.
bool Impo::HasSlot(int slot, int groupId, bool side, bool fromEnd, int sheet) const
{
    for (int i = 0; i < GetPositionCount(); ++i) {
        const SheetPosition& position = positions[static_cast<std::size_t>(i)];
        if (!IsSlot(position, side, groupId, fromEnd, kind, oneSided) || position.GetPageIndex(side) != slot)
            continue;
        if (sheet < 0 || assignment.GetViewIndex(sheet, i, side) < 0)
            return true;
    }
    return false;
}

bool Impo::FindFreeSlot(int slot, int groupId, bool fromEnd, int sheet, bool& side) const
{
    for (int i = 0; i < GetPositionCount(); ++i) {
        const SheetPosition& position = positions[static_cast<std::size_t>(i)];
        for (bool back : {false, true}) {
            if (!IsSlot(position, back, groupId, fromEnd, kind, oneSided) || position.GetPageIndex(back) != slot)
                continue;
            if (sheet < 0 || assignment.GetViewIndex(sheet, i, back) < 0) {
                side = back;
                return true;
            }
        }
    }
    return false;
}

// Writes the page to both sides wherever the number matches, over cells already filled. The sheet
// must exist in the grid by now, as SetCell drops writes outside it.
void Impo::PlacePageInSlots(int sheet, int slot, int groupId, bool side, bool fromEnd, int viewPosition,
                            int pageIndex)
{
    for (int i = 0; i < GetPositionCount(); ++i) {
        const SheetPosition& position = positions[static_cast<std::size_t>(i)];
        for (bool target : {side, !side}) {
            if (IsSlot(position, target, groupId, fromEnd, kind, oneSided) && position.GetPageIndex(target) == slot)
                assignment.SetCell(sheet, i, target, viewPosition, pageIndex);
        }
    }
}

// firstSheet itself is kept, so 0 clears from sheet 1. A negative group clears the sides of every
// group.
void Impo::ClearGroupCells(int groupId, int firstSheet)
{
    for (int sheet = firstSheet + 1; sheet <= assignment.GetSheetCount(); ++sheet) {
        for (int i = 0; i < GetPositionCount(); ++i) {
            for (bool side : {false, true}) {
                if (groupId < 0 || positions[static_cast<std::size_t>(i)].GetPageSource(side) == groupId)
                    assignment.SetCell(sheet, i, side, -1, -1);
            }
        }
    }
}

// The order of the tests sets the precedence: a page's own repeat beats the imposition's settings,
// a booklet otherwise uses each page once, and a cut stack takes the fixed count even with
// repeatFill on. The 0 for an invalid page reads as a gap in the feed.
int Impo::GetPageRepeat(int groupId, int viewPosition, bool fromEnd, bool side) const
{
    const SourcePage& page = job->GetSources().GetPage(GetUsageKey(), groupId, viewPosition);
    if (!page.IsValid())
        return 0;
    if (page.GetRepeat() >= 1)
        return page.GetRepeat();
    if (!repeatOn || kind == kKindBooklet)
        return 1;
    if (!repeatFill || kind == kKindCutStack)
        return repeatCount;
    // One page fills every slot of the side.
    int count = 0;
    for (const SheetPosition& position : positions) {
        if (IsSlot(position, side, groupId, fromEnd, kind, oneSided))
            ++count;
    }
    return count;
}

// With write false the grid is left alone but the feed still advances. Sheets beyond the grid read
// as free, which lets a count run past its end.
int Impo::FillSheet(int groupId, int sheet, bool fromEnd, int firstView, PageFeed& feed, bool write)
{
    feed.ResetLastSide();
    // Only the slot numbers that exist are visited: a number without a slot takes no page, it
    // only moves the view positions of the numbers after it on.
    const SlotList& list = GetSlots(groupId, fromEnd);
    const std::vector<SlotSide>& slots = list.sides;
    if (slots.empty())
        return kFillNoSlot;
    const PageSources& sources = job->GetSources();
    const int usageKey = GetUsageKey();
    const std::int64_t top = slots.back().slot;
    // From the end the highest number takes firstView: with firstView 8 and slots 0 to 3, slot 2
    // gets view 10 from the start and 9 from the end. The sum is made in 64 bits and clamped to
    // int.
    const auto viewAt = [firstView, top, fromEnd](std::int64_t slot) {
        return SaturateToInt(std::int64_t{firstView} + (fromEnd ? top - slot : slot));
    };
    bool anyFree = false, frontMet = false, backMet = false;
    bool frontGap = false, backGap = false, realMet = false;
    // Runs of sides that share a slot number, ascending; a from-end fill takes them backwards.
    const std::size_t runCount = list.runs.size();
    for (std::size_t r = 0; r < runCount; ++r) {
        const auto [first, last] = list.runs[fromEnd ? runCount - 1 - r : r];
        const int slot = slots[first].slot;
        const SlotSide* free = nullptr;
        for (std::size_t k = first; k < last && !free; ++k) {
            if (assignment.GetViewIndex(sheet, slots[k].position, slots[k].back) < 0)
                free = &slots[k];
        }
        if (!free)
            continue;
        const bool side = free->back;
        anyFree = true;
        (side ? backMet : frontMet) = true;
        // The pushed page need not be the one placed: with a repeat of 2 and front slots 0 to 3,
        // the head gives pages 0, 0, 1, 1 while 2 and 3 wait for the next sheet.
        feed.Push(sources, usageKey, viewAt(slot), side, oneSided);
        if (feed.IsHeadGap(side, oneSided))
            (side ? backGap : frontGap) = true;
        else
            realMet = true;
        // The count is set once, when the page reaches the head; setting it again at the next slot
        // would start it over and the page might never leave.
        if (!feed.IsHeadRepeatSet(side, oneSided))
            feed.SetHeadRepeat(GetPageRepeat(groupId, feed.PeekPageNumber(side, oneSided), fromEnd, side), side,
                               oneSided);
        // The page goes to the whole run for one use, so sides sharing a number show the same
        // page. A gap also stores its view position, with page index -1, which marks the cell as
        // taken.
        if (write) {
            for (std::size_t k = first; k < last; ++k)
                assignment.SetCell(sheet, slots[k].position, slots[k].back, feed.PeekPageNumber(side, oneSided),
                                   feed.PeekPageIndex(side, oneSided));
        }
        feed.Pop(side, oneSided);
    }
    if (!anyFree)
        return kFillNoSlot;
    if (!realMet)
        return kFillEmpty;
    // A sheet is short only if each side in use met a gap: with front slots 0 and 2, back slots 1
    // and 3 and five pages, sheet 2 places page 4 and then runs out on both sides.
    if ((backGap || !backMet || oneSided) && (frontGap || !frontMet))
        return kFillShort;
    if (!feed.IsExhausted())
        return kFillFull;
    // The next sheet starts with the first slot number in the order of the fill.
    const std::int64_t first = fromEnd ? 0 : slots.front().slot;
    // The next fill begins one past the highest page: if that is 7 and the lowest slot is 2, the
    // first page needed is 10.
    const bool more = sources.GetPage(usageKey, groupId, SaturateToInt(feed.GetMaxPage() + first + 1)).IsValid();
    return more ? kFillFull : kFillExact;
}

// kFillShort can come back with the first page already placed, when only the partner slot found no
// page; backUsed is then true.
int Impo::FillStackSlot(int groupId, int sheet, int slot, bool& backUsed, int firstView, PageFeed& feed)
{
    backUsed = false;
    bool side = false;
    if (!FindFreeSlot(slot, groupId, false, sheet, side))
        return kFillNoSlot;
    const PageSources& sources = job->GetSources();
    const int usageKey = GetUsageKey();
    const auto placeNext = [&](int view, int target, bool targetSide) {
        feed.Push(sources, usageKey, view, side, oneSided);
        // An exhausted feed ends the fill before anything is written, so unlike in FillSheet no
        // gap is stored.
        if (feed.IsExhausted())
            return false;
        if (!feed.IsHeadRepeatSet(side, oneSided))
            feed.SetHeadRepeat(GetPageRepeat(groupId, feed.PeekPageNumber(side, oneSided), false, side), side,
                               oneSided);
        PlacePageInSlots(sheet, target, groupId, targetSide, false, feed.PeekPageNumber(side, oneSided),
                         feed.PeekPageIndex(side, oneSided));
        feed.Pop(side, oneSided);
        return true;
    };
    if (!placeNext(firstView, slot, side))
        return kFillShort;
    // The next slot number on the other side takes the following page: a stack printed
    // front and back.
    if (slot < std::numeric_limits<int>::max() && HasSlot(slot + 1, groupId, !side, false, -1)) {
        backUsed = true;
        if (!placeNext(firstView + 1, slot + 1, !side))
            return kFillShort;
    }
    if (!feed.IsExhausted())
        return kFillFull;
    const bool more = sources.GetPage(usageKey, groupId, feed.GetMaxPage() + 1).IsValid();
    return more ? kFillFull : kFillExact;
}

int Impo::CountSheets(int groupId, PageFeed& feed, int limit)
{
    const int fromEnd = CountGroupSides(groupId, true);
    const int fromStart = CountGroupSides(groupId, false);
    // Without a limit of its own the count still stops where no more sheets could be placed.
    const int most = limit < 0 || limit > GetMaxSheets() ? GetMaxSheets() : limit;
    int d = 1;
    int code = kFillNoSlot;
    while (true) {
        // Each round starts after the highest real page pushed so far; a new feed has -1 there, so
        // sheet 1 starts with view 0.
        code = FillSheet(groupId, d, false, feed.GetMaxPage() + 1, feed, false);
        if (code == kFillFull) {
            // Passing the limit leaves d one too high with the code still kFillFull; the cap after
            // the loop corrects d, and the code shows that the count was cut off.
            ++d;
            if (d <= most)
                continue;
            break;
        }
        // A booklet's sheets carry from-end slots too: only their share of the pages
        // counted from the start ran through the from-start slots.
        if (code == kFillShort || code == kFillExact) {
            // With two from-start and two from-end sides, 4 counted sheets become 4 * 2 / 4 = 2.
            if (fromEnd >= 1)
                d = d * fromStart / (fromEnd + fromStart);
        } else if (code == kFillEmpty) {
            if (fromEnd >= 1)
                d = d * fromStart / (fromEnd + fromStart) - 1;
        } else {
            return 0;
        }
        break;
    }
    if (most < d)
        d = most;
    d = std::max(d, 0);
    if (fromEnd >= 1 && code == kFillFull) {
        // Move the feed past the pages this imposition's from-end slots take.
        feed.SwapSides();
        for (int n = d; n >= 1; --n) {
            if (FillSheet(groupId, n, true, feed.GetMaxPage() + 1, feed, false) != kFillFull)
                break;
        }
        feed.SwapSides();
    }
    return d;
}

// A side's number is the place of the page it shows in its group's order, so the large label
// names the page that prints there: counting slots instead ran on over sheets, stacks and
// impositions that hold none of the group's pages.
void Impo::NumberPages(const FillScope& scope)
{
    for (int x = 0; x < scope.Size(); ++x) {
        Impo& impo = *scope.impos[static_cast<std::size_t>(x)];
        PageAssignmentGrid& grid = impo.assignment;
        // The grid is sized first, since order numbers for sheets outside it would be dropped; a
        // maximum of 0 still keeps one sheet.
        grid.SetSheetCount(std::max(1, scope.maxima[static_cast<std::size_t>(x)]));
        for (int sheet = 1; sheet <= grid.GetSheetCount(); ++sheet) {
            for (int i = 0; i < impo.GetPositionCount(); ++i) {
                for (bool side : {false, true}) {
                    const int view = grid.GetViewIndex(sheet, i, side);
                    if (view >= 0)
                        grid.SetOrderNumber(sheet, i, side, view);
                }
            }
        }
    }
}
