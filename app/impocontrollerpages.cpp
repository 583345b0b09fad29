// The pages of a page group as its pages list edits them. The pages are shared by every
// imposition, so each edit makes all their layouts stale.
#include "app/impocontroller.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"

PageGroup* wxImpoController::FindPageGroup(int groupId)
{
    PageSources& sources = GetPageSources();
    return sources.HasGroup(groupId) ? &sources.GetGroup(groupId) : nullptr;
}

void wxImpoController::CommitPages(const char* undoKey)
{
    Commit(undoKey, StaleLayouts::kAll);
}

void wxImpoController::MarkPages(int groupId, PageGroup::Marking how)
{
    if (PageGroup* group = FindPageGroup(groupId))
        group->ApplyMarking(GetCurrentUsageKey(), how);
    CommitPages("UNDO/PAGESCHANGE");
}

void wxImpoController::TogglePageInclusion(int groupId, int index)
{
    PageGroup* group = FindPageGroup(groupId);
    if (!group)
        return;
    group->SetPageIncluded(GetCurrentUsageKey(), index, false, false, true);
    CommitPages("UNDO/PAGESMARK");
}

void wxImpoController::DeleteSelectedPages(int groupId)
{
    PageGroup* group = FindPageGroup(groupId);
    if (group && group->RemoveSelected())
        CommitPages("UNDO/PAGESDELETE");
}

void wxImpoController::InsertBlankPage(int groupId)
{
    PageGroup* group = FindPageGroup(groupId);
    if (!group)
        return;
    group->InsertBlank(GetCurrentUsageKey());
    CommitPages("UNDO/PAGESINSERTBLANK");
}

bool wxImpoController::ChangeSelectedPages(int groupId, const char* undoKey,
                                           const std::function<bool(SourcePage&)>& change)
{
    PageGroup* group = FindPageGroup(groupId);
    if (!group || !group->ChangeSelected(change))
        return false;
    if (undoKey)
        CommitPages(undoKey);
    return true;
}

void wxImpoController::RotateSelectedPages(int groupId, int rotation)
{
    ChangeSelectedPages(groupId, "UNDO/PAGESROT", [rotation](SourcePage& page) { return page.SetRotation(rotation); });
}

// A repeat count is a step even when no page took it.
void wxImpoController::SetSelectedPagesRepeat(int groupId, int count)
{
    if (PageGroup* group = FindPageGroup(groupId)) {
        group->ChangeSelected([count](SourcePage& page) {
            page.SetRepeat(count);
            return true;
        });
    }
    CommitPages("UNDO/PAGESREPEAT");
}

void wxImpoController::SetSelectedPagesScale(int groupId, double percent)
{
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

int wxImpoController::AddPageGroup()
{
    return GetPageSources().AddGroup();
}

bool wxImpoController::RemovePageGroup(int groupId)
{
    if (!GetPageSources().RemoveGroup(groupId))
        return false;
    CommitPages("UNDO/PAGESDELETEGROUP");
    return true;
}

bool wxImpoController::RenamePageGroup(int groupId, int newId)
{
    PageSources& sources = GetPageSources();
    PageGroup* group = FindPageGroup(groupId);
    if (!group || newId < 0 || newId >= PageSources::kMaxGroups || sources.HasGroup(newId))
        return false;
    group->SetId(newId);
    sources.SetCurrentGroupId(newId);
    CommitPages("UNDO/PAGESCHANGE");
    return true;
}
