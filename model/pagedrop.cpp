/*
 * Moves the selected pages of one group to a slot, one at a time. Two passes run out from the
 * marked page, first to the end and then to the start, and adjust the offset after each move.
 * Within one group a copy serves as the source, so that removals there do not disturb the target.
 */
#include "model/pagedrop.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "model/pagegroup.h"
#include "model/pagesources.h"

namespace {

// Positions below 0 count as 0 and past the end append; the offsets come from a reference
// that may hold any number.
int InsertPosition(long long index, long long offset)
{
    return static_cast<int>(std::clamp(index - offset, 0LL, static_cast<long long>(INT_MAX)));
}

void MovePage(PageGroup& source, PageGroup& target, int index, long long offset, int usageKey)
{
    const SourcePage page = source.GetPage(index);
    target.InsertCopy(usageKey, page, InsertPosition(index, offset));
    source.RemovePage(index);
}

} // namespace

bool MoveSelectedPages(PageSources& sources, int targetGroupId, int slot, int pageIndex, int sourceGroupId,
                       int usageKey)
{
    if (!sources.HasGroup(targetGroupId) || !sources.HasGroup(sourceGroupId))
        return false;
    PageGroup& target = sources.GetGroup(targetGroupId);
    const int marked = sources.GetGroup(sourceGroupId).FindMarked();
    if (marked < 0)
        return false;

    std::unique_ptr<PageGroup> ownCopy;
    PageGroup* source = &sources.GetGroup(sourceGroupId);
    if (sourceGroupId == targetGroupId) {
        ownCopy = std::make_unique<PageGroup>(target);
        source = ownCopy.get();
        for (int i = target.GetCount(); i >= 0; --i) {
            if (!target.IsSelected(i))
                continue;
            target.RemovePage(i);
            // Each page removed before the slot pulls it down by one: slot 4 with pages 1 and 2
            // selected becomes 2. The start offset below needs this corrected slot.
            if (i < slot)
                --slot;
        }
    } else {
        target.Select(-1, false, true, false);
        target.ClearMarks();
    }

    const long long start = static_cast<long long>(pageIndex) - slot;
    long long offset = start;
    for (int i = marked; i < source->GetCount();) {
        if (source->IsSelected(i)) {
            // The removal brings the next page to i, so i stays and the offset drops instead: from
            // marked page 2 to slot 5 the offsets are -3 and -4, and pages 2 and 3 land at 5 and
            // 6.
            MovePage(*source, target, i, offset, usageKey);
            --offset;
        } else {
            ++i;
        }
    }
    // Going down, a removal does not shift the pages still to come. With marked page 4 and slot 2,
    // start is 2 and page 3 goes to 3 - 1 = 2, which pushes the marked page to 3.
    offset = start - 1;
    for (int i = marked; i >= 0; --i) {
        if (source->IsSelected(i)) {
            MovePage(*source, target, i, offset, usageKey);
            --offset;
        }
    }
    return true;
}
