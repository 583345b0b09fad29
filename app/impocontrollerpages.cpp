// The pages of a page group as its pages list edits them. The pages are shared by every
// imposition, so each edit makes all their layouts stale.
#include <algorithm>

#include "app/editscope.h"
#include "app/impocontroller.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/impojob.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/usagekeys.h"

// Finds a group by its id, applies an edit to its pages and records it as one undo step. Limits
// are checked first by the Refuse methods, which show their message and return true when the edit
// must not happen, so no step is begun for it. The edit then runs inside an EditScope, which is
// cancelled where nothing changed or the change was taken back. Most edits of selected pages share
// ChangeSelectedPages and differ only in the function they hand it. A group that does not exist
// gives null here, which callers must test.
PageGroup* wxImpoController::FindPageGroup(int groupId)
{
    PageSources& sources = GetPageSources();
    return sources.HasGroup(groupId) ? &sources.GetGroup(groupId) : nullptr;
}

void wxImpoController::SayPageKeysFull(int groupId, int pageIndex)
{
    // Indexes count from 0 and the message from 1: page index 4 of group 0 is told as page 5 of
    // group 1.
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                   LangTextWith("MSG/PAGEUSESFULL",
                                {{"%page", pageIndex + 1}, {"%group", groupId + 1}, {"%max", kMaxStoredUsageKeys}}),
                   "MSG/ERROR");
}

// A missing group or an index out of range is not refused and gives no message; false means only
// that the key limit does not stand in the way.
bool wxImpoController::RefusePageKey(int groupId, int pageIndex, int key)
{
    const PageGroup* group = FindPageGroup(groupId);
    if (!group || pageIndex < 0 || pageIndex >= group->GetCount() || group->GetPage(pageIndex).CanTakeKey(key))
        return false;
    SayPageKeysFull(groupId, pageIndex);
    return true;
}

bool wxImpoController::RefuseSelectedPagesKey(int groupId, int key)
{
    const PageGroup* group = FindPageGroup(groupId);
    for (int i = 0; group && i < group->GetCount(); ++i) {
        // Stops at the first selected page without room, so a large selection gives one message
        // and not one for each page.
        if (group->IsSelected(i) && !group->GetPage(i).CanTakeKey(key)) {
            SayPageKeysFull(groupId, i);
            return true;
        }
    }
    return false;
}

// For changes whose effect on the keys is hard to tell beforehand: the change is made, and if a
// page then has too many keys, the keys of all pages are put back. Nothing but the keys is
// restored, so a change passed in here must alter nothing else.
bool wxImpoController::ChangePageKeys(const std::function<void()>& change)
{
    PageSources& sources = GetPageSources();
    const PageSources::PageKeys before = sources.GetPageKeys();
    change();
    int groupId = -1;
    int pageIndex = -1;
    if (!sources.FindPageBeyondKeys(groupId, pageIndex))
        return true;
    // Restored before the message, so the pages are back in order while the user reads it.
    sources.SetPageKeys(before);
    SayPageKeysFull(groupId, pageIndex);
    return false;
}

void wxImpoController::MarkPages(int groupId, PageGroup::Marking how)
{
    EditScope edit(*this, "UNDO/PAGESCHANGE", StaleLayouts::kAll);
    PageGroup* group = FindPageGroup(groupId);
    if (group && !ChangePageKeys([this, group, how] { group->ApplyMarking(GetCurrentUsageKey(), how); }))
        edit.Cancel();
}

void wxImpoController::TogglePageInclusion(int groupId, int index)
{
    PageGroup* group = FindPageGroup(groupId);
    if (!group || RefusePageKey(groupId, index, GetCurrentUsageKey()))
        return;
    // Opened only after the refusal, so a page that cannot take the key leaves no undo step.
    EditScope edit(*this, "UNDO/PAGESMARK", StaleLayouts::kAll);
    group->SetPageIncluded(GetCurrentUsageKey(), index, false, false, true);
}

void wxImpoController::DeleteSelectedPages(int groupId)
{
    EditScope edit(*this, "UNDO/PAGESDELETE", StaleLayouts::kAll);
    PageGroup* group = FindPageGroup(groupId);
    if (!group || !group->RemoveSelected())
        edit.Cancel();
}

bool wxImpoController::RefuseGroupGrowth(int groupId, int adding)
{
    const PageGroup* group = FindPageGroup(groupId);
    const int count = group ? group->GetCount() : 0;
    // With room for three more pages, adding three passes and adding four is refused, with 3 as
    // the number that fits. Subtracting from the limit keeps a very large adding from overflowing
    // a sum.
    if (adding <= PageGroup::kMaxStoredPages - count)
        return false;
    // A group already over the limit would give a negative number, so it is told as 0.
    const int fit = std::max(0, PageGroup::kMaxStoredPages - count);
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                   LangTextWith("MSG/GROUPFULL",
                                {{"%max", PageGroup::kMaxStoredPages}, {"%count", count}, {"%fit", fit}, {"%add", adding}}),
                   "MSG/ERROR");
    return true;
}

void wxImpoController::InsertBlankPage(int groupId)
{
    PageGroup* group = FindPageGroup(groupId);
    if (!group || RefuseGroupGrowth(groupId, 1))
        return;
    EditScope edit(*this, "UNDO/PAGESINSERTBLANK", StaleLayouts::kAll);
    group->InsertBlank(GetCurrentUsageKey());
}

// True only when a page changed and the step was recorded. Without a key the pages are changed all
// the same and the result is still false, so false does not prove that nothing happened. The key
// is tested last for that reason: tested first, it would skip the change.
bool wxImpoController::ChangeSelectedPages(int groupId, const char* undoKey,
                                           const std::function<bool(SourcePage&)>& change)
{
    EditScope edit(*this, undoKey, StaleLayouts::kAll);
    PageGroup* group = FindPageGroup(groupId);
    // Without a key the change waits for the one that records it: nothing is told yet.
    if (!group || !group->ChangeSelected(change) || !undoKey) {
        edit.Cancel();
        return false;
    }
    return true;
}

void wxImpoController::RotateSelectedPages(int groupId, int rotation)
{
    // The setter's result says whether the page changed, so turning pages to the rotation they
    // have leaves no step.
    ChangeSelectedPages(groupId, "UNDO/PAGESROT", [rotation](SourcePage& page) { return page.SetRotation(rotation); });
}

// A repeat count is a step even when no page took it.
void wxImpoController::SetSelectedPagesRepeat(int groupId, int count)
{
    EditScope edit(*this, "UNDO/PAGESREPEAT", StaleLayouts::kAll);
    if (PageGroup* group = FindPageGroup(groupId)) {
        group->ChangeSelected([count](SourcePage& page) {
            page.SetRepeat(count);
            return true;
        });
    }
}

void wxImpoController::SetSelectedPagesScale(int groupId, double percent)
{
    // The page stores a factor, not a percentage: 50 becomes 0.5.
    ChangeSelectedPages(groupId, "UNDO/PAGESSCALE",
                        [percent](SourcePage& page) { return page.SetScaleFactor(percent * 0.01); });
}

void wxImpoController::SetSelectedPagesScaleMode(int groupId, int mode)
{
    ChangeSelectedPages(groupId, "UNDO/PAGESSCALE", [mode](SourcePage& page) { return page.SetScaleMode(mode); });
}

// The copies of a locked group come one side at a time; the last one is the step.
void wxImpoController::SetSelectedPagesBleed(int groupId, int side, double value, bool final)
{
    // Returns true whatever the old value was. Otherwise a last side that happens to be unchanged
    // would cancel the step that has to record the sides before it.
    ChangeSelectedPages(groupId, final ? "UNDO/PAGESBLEED" : nullptr, [side, value](SourcePage& page) {
        page.SetBleedSide(side, value);
        return true;
    });
}

void wxImpoController::SetSelectedPagesTrim(int groupId, int side, double offset, bool final)
{
    ChangeSelectedPages(groupId, final ? "UNDO/PAGESTRIM" : nullptr, [side, offset](SourcePage& page) {
        page.SetTrimSide(side, offset);
        return true;
    });
}

bool wxImpoController::CanAddPageGroup() const
{
    return m_job->GetSources().GetGroupCount() < PageSources::kMaxGroups;
}

bool wxImpoController::RefusePageGroupGrowth()
{
    if (CanAddPageGroup())
        return false;
    AskUserMessage(m_dialogParent, kNeverRememberedMessage, false, kAnswerOk,
                   LangTextWith("MSG/GROUPSFULL", {{"%max", PageSources::kMaxGroups}}), "MSG/ERROR");
    return true;
}

// Returns the new id, or a negative number when there is no group, and then openWindow is not
// called.
int wxImpoController::NewPageGroup(const std::function<void(int)>& openWindow)
{
    if (RefusePageGroupGrowth())
        return -1;
    EditScope edit(*this, "UNDO/PAGESNEWGROUP", StaleLayouts::kAll);
    const int groupId = GetPageSources().AddGroup();
    if (groupId < 0) {
        edit.Cancel();
        return groupId;
    }
    // Called while the edit is still open, so the window appears before the step is closed.
    openWindow(groupId);
    return groupId;
}

bool wxImpoController::RemovePageGroup(int groupId)
{
    EditScope edit(*this, "UNDO/PAGESDELETEGROUP", StaleLayouts::kAll);
    if (GetPageSources().RemoveGroup(groupId))
        return true;
    edit.Cancel();
    return false;
}

// The new id must be free and below kMaxGroups. A group's own id counts as taken, so renaming it
// to itself returns false and records nothing.
bool wxImpoController::RenamePageGroup(int groupId, int newId)
{
    PageSources& sources = GetPageSources();
    PageGroup* group = FindPageGroup(groupId);
    if (!group || newId < 0 || newId >= PageSources::kMaxGroups || sources.HasGroup(newId))
        return false;
    EditScope edit(*this, "UNDO/PAGESCHANGE", StaleLayouts::kAll);
    group->SetId(newId);
    // Comes after SetId, because until then no group has the new id.
    sources.SetCurrentGroupId(newId);
    return true;
}
