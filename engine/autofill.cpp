/*
 * Spreads the pages of the job's groups over the sheets of one imposition, or of several that fill
 * together. AssignPages takes a dry run's sheet counts, fills for real, then removes and adds
 * sheets until the count fits; a FillScope carries the impositions and their counts through these
 * calls. A fill runs in cycles: the from-start slots forward through the sheets, then the from-end
 * slots backward over the same sheets, both drawing on one PageFeed. NextSheet and PreviousSheet
 * move the cursor and can cross between impositions where the job fills them together.
 */
#include "engine/autofill.h"
#include "engine/pagefeed.h"
#include "foundation/saturatingint.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

#include <algorithm>
#include <cstdint>

namespace {

bool IsShortOrExact(int code)
{
    return code == kFillShort || code == kFillExact;
}

// While the job fills all impositions together, a limit caps the sheets of the group.
int SheetLimit(const Impo& impo, bool jobCheck)
{
    return jobCheck && impo.autoFillLimitOn ? impo.autoFillLimit : -1;
}

// A group size below 1 would end every group before its first sheet.
bool GroupsSheets(const Impo& impo)
{
    return impo.groupingOn && impo.sheetsPerGroup >= 1;
}

// An imposition without a slot of the group gains nothing from another sheet. Slots with a
// negative page index do not count.
bool ShowsGroup(const Impo& impo, int groupId)
{
    for (int i = 0; i < impo.GetPositionCount(); ++i) {
        for (int side = 0; side < (impo.oneSided ? 1 : 2); ++side) {
            if (impo.GetSidePageGroup(i, side != 0) == groupId && impo.GetPosition(i)->GetPageIndex(side != 0) >= 0)
                return true;
        }
    }
    return false;
}

} // namespace

std::vector<Impo*> Impo::GetAssignScope() const
{
    const ImpoList& list = job->GetImpositions();
    if (!job->GetAutoFillCheck() || list.GetCount() < 2)
        return {const_cast<Impo*>(this)};
    std::vector<Impo*> scope;
    for (Impo* impo = list.GetFirstImpo(); impo && scope.size() < static_cast<std::size_t>(list.GetCount());
         impo = list.GetNextImpo(impo->GetKey()))
        scope.push_back(impo);
    return scope;
}

// Returns the stored count while the layout is valid. Otherwise the groups are filled one after
// another on the same sheets, and each searches for its own sheet count.
int Impo::AssignPages()
{
    if (layoutValid)
        return sheetCount;
    FillScope scope;
    scope.impos = GetAssignScope();
    scope.jobCheck = job->GetAutoFillCheck();
    scope.maxima.assign(scope.impos.size(), 0);
    for (Impo* impo : scope.impos) {
        impo->BuildPagePattern();
        impo->slotLists.clear();
        impo->assignment.SetPositionCount(impo->GetPositionCount());
    }
    std::int64_t unplacedTotal = 0;
    std::int64_t placedTotal = 0;
    const PageSources& sources = job->GetSources();
    const auto clearGroup = [&scope](int groupId) {
        for (Impo* impo : scope.impos)
            impo->ClearGroupCells(groupId, 0);
    };
    for (int g = 0; g < sources.GetGroupCount(); ++g) {
        const int groupId = sources.GetGroupIdAt(g);
        if (groupId < 0)
            continue;
        scope.sheets = CountGroupSheets(groupId, scope);
        int unplaced = 0;
        int placed = 0;
        int code = FillGroup(groupId, scope, unplaced, placed);
        // Search around the dry run's estimate for the fewest sheets that take every page.
        while ((code == kFillShort || code == kFillNoSlot) && RemoveSheet(scope)) {
            // Each new try fills from the beginning, so the cells of the last try have to go
            // first. FillGroup also sets both counts anew, so only the final try enters the
            // totals.
            clearGroup(groupId);
            code = FillGroup(groupId, scope, unplaced, placed);
        }
        // This loop must come second, since the first may go one sheet too far. Where three sheets
        // are needed and the last gets gaps, an estimate of 4 ends short at 4 and at 3 and full at
        // 2; one sheet is added back, 3 ends short again and the search stops.
        while (code == kFillFull && AddSheet(scope, groupId)) {
            clearGroup(groupId);
            code = FillGroup(groupId, scope, unplaced, placed);
        }
        // Groups share the sheets, so the largest count decides: groups that need 3 and 5 sheets
        // give 5.
        for (std::size_t x = 0; x < scope.impos.size(); ++x)
            scope.maxima[x] = std::max(scope.maxima[x], scope.sheets[x]);
        unplacedTotal += unplaced;
        placedTotal += placed;
    }
    int result = scope.maxima.front();
    if (scope.Size() > 1) {
        for (std::size_t x = 0; x < scope.impos.size(); ++x) {
            Impo* impo = scope.impos[x];
            impo->unplacedPageCount = SaturateToInt(unplacedTotal);
            impo->secondPageCount = SaturateToInt(placedTotal);
            impo->sheetCount = scope.maxima[x];
        }
        result = sheetCount;
    } else {
        unplacedPageCount = SaturateToInt(unplacedTotal);
        secondPageCount = SaturateToInt(placedTotal);
    }
    NumberPages(scope);
    return result;
}

// Estimates the sheets for a group with one feed that the impositions draw on in turn, so the
// order of the count calls decides who gets the pages. A bound of -1 stands for no bound.
std::vector<int> Impo::CountGroupSheets(int groupId, FillScope& scope)
{
    PageFeed feed(groupId);
    std::vector<int> counts(scope.impos.size(), 0);
    const auto count = [&](std::size_t x, int bound) {
        Impo* impo = scope.impos[x];
        int sheets = impo->CountSheets(groupId, feed, bound);
        const int limit = SheetLimit(*impo, scope.jobCheck);
        if (limit >= 0 && sheets > limit)
            sheets = limit;
        counts[x] = sheets;
        impo->assignment.EnsureSheetCount(sheets);
    };
    if (!scope.jobCheck) {
        count(0, multipleSheets ? -1 : 1);
        return counts;
    }
    // Impositions with a limit take their pages first; the others share the rest.
    for (std::size_t x = 0; x < scope.impos.size(); ++x) {
        const Impo* impo = scope.impos[x];
        if (impo->autoFillLimitOn && impo->autoFillLimit >= 1)
            count(x, impo->multipleSheets ? impo->autoFillLimit : 1);
    }
    for (std::size_t x = 0; x < scope.impos.size(); ++x) {
        const Impo* impo = scope.impos[x];
        if (!impo->autoFillLimitOn || impo->autoFillLimit < 1)
            count(x, impo->multipleSheets ? -1 : 1);
    }
    return counts;
}

// Moves on by one sheet, or returns why it cannot and leaves the cursor as it was. A full group of
// sheets is tested first, so the next cycle can go on from the same sheet.
int Impo::NextSheet(FillCursor& cursor, const FillScope& scope) const
{
    const Impo* impo = cursor.impo;
    if (GroupsSheets(*impo) && cursor.k >= impo->sheetsPerGroup)
        return kGroupFull;
    if (cursor.n >= scope.Sheets(cursor.x) || cursor.n < 0) {
        if (!scope.jobCheck)
            return kNoMoreSheets;
        const bool hasNext = cursor.x + 1 < scope.Size();
        // A cut-and-stack imposition never flows into the next one, because its sheets are run
        // again for each slot number. kGroupFull tells the caller that other impositions follow.
        if (impo->kind == kKindCutStack)
            return !hasNext || cursor.fresh ? kNoMoreSheets : kGroupFull;
        if (!hasNext)
            return kNoMoreSheets;
        // Works on a copy, which replaces the cursor only on success. The recursive call can pass
        // over impositions without sheets, and k is carried along, so a group of sheets can span
        // two impositions.
        FillCursor next = cursor;
        next.x = cursor.x + 1;
        next.impo = scope.impos[static_cast<std::size_t>(next.x)];
        next.n = 0;
        const int result = NextSheet(next, scope);
        if (result == kSheetReady)
            cursor = next;
        return result;
    }
    if (GroupsSheets(*impo))
        ++cursor.k;
    ++cursor.n;
    cursor.fresh = false;
    return kSheetReady;
}

bool Impo::PreviousSheet(FillCursor& cursor, const FillScope& scope) const
{
    const Impo* impo = cursor.impo;
    if (GroupsSheets(*impo) && cursor.k == 1)
        return false;
    if (cursor.n > 1) {
        if (GroupsSheets(*impo) && cursor.k > 1)
            --cursor.k;
        --cursor.n;
        return true;
    }
    if (!scope.jobCheck || cursor.x < 1)
        return false;
    FillCursor previous = cursor;
    previous.x = cursor.x - 1;
    previous.impo = scope.impos[static_cast<std::size_t>(previous.x)];
    // One past the last sheet, because the call below takes one off: with 3 sheets it starts at 4
    // and lands on 3. With no sheets it starts at 1 and tries the imposition before.
    previous.n = scope.Sheets(previous.x) + 1;
    if (!PreviousSheet(previous, scope))
        return false;
    cursor = previous;
    return true;
}

int Impo::FillGroup(int groupId, FillScope& scope, int& unplaced, int& placed)
{
    PageFeed feed(groupId);
    const ImpoList& list = job->GetImpositions();
    FillCursor cursor;
    bool done = false;
    int forwardCode = kFillNoSlot;
    int backwardCode = kFillNoSlot;
    Impo* resume = scope.impos.front();
    int resumeIndex = 0;
    int resumeSheet = 0;
    int step = kNoMoreSheets;
    while (!done) {
        cursor = FillCursor{resume, resumeIndex, resumeSheet, 0, true};
        const int cycleIndex = resumeIndex;
        const int cycleSheet = resumeSheet;
        bool filledForward = false;
        bool backUsed = false;
        std::int64_t stackSlot = 0;
        // Forward: the from-start slots, sheet after sheet; a cut-and-stack imposition runs
        // once per slot number down its whole stack.
        while (true) {
            cursor.n = resumeSheet;
            bool lastBackUsed = false;
            step = NextSheet(cursor, scope);
            while (step == kSheetReady) {
                filledForward = true;
                Impo* impo = cursor.impo;
                if (impo->kind == kKindCutStack) {
                    forwardCode = impo->FillStackSlot(groupId, cursor.n, static_cast<int>(stackSlot), backUsed,
                                                      feed.GetMaxPage() + 1, feed);
                    lastBackUsed = backUsed;
                } else {
                    forwardCode = impo->FillSheet(groupId, cursor.n, false, feed.GetMaxPage() + 1, feed, true);
                }
                // Tells RemoveSheet that even the only sheet may go. The backward pass can clear
                // the mark but not set it, so it stays only if neither direction found a use for
                // the sheets.
                impo->sidesLeftOver = forwardCode == kFillNoSlot || (forwardCode == kFillEmpty && cursor.n == 1);
                if (forwardCode == kFillShort || forwardCode == kFillEmpty) {
                    done = true;
                    break;
                }
                step = NextSheet(cursor, scope);
            }
            // A further pass down the same stack would otherwise find its group of sheets already
            // full.
            if (cursor.impo->kind == kKindCutStack)
                cursor.k = 0;
            if (done)
                break;
            stackSlot += lastBackUsed ? 2 : 1;
            if (cursor.impo->kind != kKindCutStack || cursor.impo->GetMaxSlot(groupId, false) < stackSlot)
                break;
            // A pass for a slot number no position carries places nothing that the next pass
            // does not redo: only the numbers that exist are passed down the stack.
            stackSlot = cursor.impo->NextSlotFrom(groupId, stackSlot);
        }
        if (done)
            break;
        const Impo* at = cursor.impo;
        // NextSheet does not step out of a cut-and-stack imposition, so the move to the next one
        // happens here, once its slot numbers are done. No backward pass runs for it.
        if (scope.jobCheck && at->kind == kKindCutStack && (step == kGroupFull || step == kNoMoreSheets) &&
            at->GetMaxSlot(groupId, false) < stackSlot && cursor.x + 1 < scope.Size()) {
            resumeIndex = cursor.x + 1;
            resume = scope.impos[static_cast<std::size_t>(resumeIndex)];
            resumeSheet = 0;
            continue;
        }
        // The next cycle goes on after the last sheet taken. With 10 sheets per group, the first
        // cycle runs sheets 1 to 10 and back, and the second starts at 11.
        resume = cursor.impo;
        resumeSheet = cursor.n;
        resumeIndex = cursor.x;
        // Backward: the from-end slots, from the last sheet of the pass to its first.
        feed.SwapSides();
        while (true) {
            Impo* impo = cursor.impo;
            backwardCode = impo->FillSheet(groupId, cursor.n, true, feed.GetMaxPage() + 1, feed, true);
            if (impo->sidesLeftOver)
                impo->sidesLeftOver =
                    backwardCode == kFillNoSlot || (backwardCode == kFillEmpty && cursor.n == resumeSheet);
            if (!PreviousSheet(cursor, scope))
                break;
            // If the pages end while earlier sheets of the pass are still to come, the group
            // counts as short. On the last sheet walked the loop has already ended, and the code
            // itself decides below.
            if (IsShortOrExact(backwardCode) || backwardCode == kFillEmpty)
                done = true;
        }
        // Swapped back, so that the next forward pass and the count of unplaced pages meet the
        // feed as it was.
        feed.SwapSides();
        if (done)
            break;
        const Impo* first = nullptr;
        for (int x = 0; x < scope.Size() && !first; ++x) {
            if (scope.Sheets(x) > 0)
                first = scope.impos[static_cast<std::size_t>(x)];
        }
        const bool finished = (scope.jobCheck && cursor.impo == first) ||
                              (scope.jobCheck && cursor.impo == list.GetFirstWithSheets()) ||
                              ((cursor.impo == list.GetFirstImpo() || !scope.jobCheck) && step == kNoMoreSheets) ||
                              IsShortOrExact(backwardCode) ||
                              (forwardCode == kFillNoSlot && backwardCode == kFillNoSlot);
        // A cycle that filled nothing forward and resumes where it began would repeat forever.
        const bool stuck = !filledForward && resumeIndex == cycleIndex && resumeSheet == cycleSheet;
        if (finished || stuck)
            break;
    }
    // Placed uses first: counting the unplaced ones takes them from the feed.
    placed = feed.GetConsumedCount();
    unplaced = CountUnplacedPages(cursor.impo->GetUsageKey(), feed);
    if (done)
        return kFillShort;
    if (forwardCode == kFillNoSlot && backwardCode == kFillNoSlot)
        return kFillNoSlot;
    // The backward pass runs last, so its code decides, and the forward code matters only where no
    // from-end slot was free: forward full with backward exact gives exact.
    if ((forwardCode == kFillFull && backwardCode == kFillNoSlot) || backwardCode == kFillFull)
        return kFillFull;
    if ((forwardCode == kFillExact && backwardCode == kFillNoSlot) || backwardCode == kFillExact)
        return kFillExact;
    return kFillShort;
}

// Takes one sheet away, from the last imposition first, and when filling together spares those
// with a limit while another can give one. Each success lowers a count, so the search in
// AssignPages ends.
bool Impo::RemoveSheet(FillScope& scope)
{
    const auto search = [&scope](bool withoutLimitOnly) {
        for (int x = scope.Size() - 1; x >= 0; --x) {
            const Impo* impo = scope.impos[static_cast<std::size_t>(x)];
            int& sheets = scope.sheets[static_cast<std::size_t>(x)];
            if (!impo->multipleSheets || (withoutLimitOnly && impo->autoFillLimitOn))
                continue;
            if (sheets > 1 || (sheets > 0 && impo->sidesLeftOver)) {
                --sheets;
                return true;
            }
        }
        return false;
    };
    if (scope.jobCheck && search(true))
        return true;
    return search(false);
}

// Adds one sheet, first to an imposition below its limit or to a single-sheet one that has none,
// then to one without a limit. If none can grow, the remaining pages stay unplaced.
bool Impo::AddSheet(FillScope& scope, int groupId)
{
    const auto grow = [&scope](std::size_t x) {
        ++scope.sheets[x];
        scope.impos[x]->assignment.EnsureSheetCount(scope.sheets[x]);
        return true;
    };
    // An imposition that holds as many sheets as can be placed takes no more.
    const auto canGrow = [&scope, groupId](std::size_t x) {
        const Impo* impo = scope.impos[x];
        return ShowsGroup(*impo, groupId) && scope.sheets[x] < impo->GetMaxSheets();
    };
    for (std::size_t x = 0; x < scope.impos.size(); ++x) {
        const Impo* impo = scope.impos[x];
        if (!canGrow(x))
            continue;
        if (!impo->multipleSheets) {
            if (scope.sheets[x] == 0)
                return grow(x);
            continue;
        }
        if (!scope.jobCheck || (impo->autoFillLimitOn && scope.sheets[x] < impo->autoFillLimit))
            return grow(x);
    }
    if (!scope.jobCheck)
        return false;
    for (std::size_t x = 0; x < scope.impos.size(); ++x) {
        const Impo* impo = scope.impos[x];
        if (impo->multipleSheets && !impo->autoFillLimitOn && canGrow(x))
            return grow(x);
    }
    return false;
}

int Impo::CountUnplacedPages(int usageKey, PageFeed& feed) const
{
    const PageSources& sources = job->GetSources();
    const int groupId = feed.GetGroupId();
    do {
        feed.Push(sources, usageKey, feed.GetMaxPage() + 1, false, false);
    } while (feed.WasLastPushUsable(false, false));
    std::int64_t count = 0;
    const bool choices[3][2] = {{false, true}, {false, false}, {true, false}};
    for (const auto& choice : choices) {
        const bool back = choice[0];
        const bool automatic = choice[1];
        while (!feed.IsHeadGap(back, automatic)) {
            if (!feed.IsHeadRepeatSet(back, automatic)) {
                const SourcePage& page = sources.GetPage(usageKey, groupId, feed.PeekPageNumber(back, automatic));
                // A valid page counts at least once, so a repeat of 0 gives 1, while an invalid
                // page gives 0. The loop then looks at the same head again, now with its repeat
                // set.
                feed.SetHeadRepeat(page.IsValid() ? std::max(1, page.GetRepeat()) : 0, back, automatic);
                continue;
            }
            // Every use a page has left counts at once, however often it repeats.
            count += feed.PopAllUses(back, automatic);
        }
    }
    return SaturateToInt(count);
}
