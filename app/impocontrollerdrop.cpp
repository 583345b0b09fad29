// Pages dropped by the user: onto a slot of a pages list, onto a side of a position on the
// canvas, or a position's side onto another's. The windows find where the drop landed; the
// job changes here.
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/pagedrop.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"

namespace {

constexpr int kOnlyFirstSheetMessage = 3;
constexpr int kAnotherPageMessage = 11;
constexpr int kSelectedSidesMessage = 13;

} // namespace

bool wxImpoController::MovePagesToSlot(int targetGroupId, int slot, int pageIndex, int sourceGroupId)
{
    const Impo* current = GetCurrentImpo();
    const int usageKey = current ? current->GetUsageKey() : -1;
    PageSources& sources = GetPageSources();
    if (targetGroupId != sourceGroupId && sources.HasGroup(sourceGroupId)
        && RefuseGroupGrowth(targetGroupId, sources.GetGroup(sourceGroupId).CountSelected()))
        return false;
    // The moved pages are the current imposition's from now on.
    if (RefuseSelectedPagesKey(sourceGroupId, usageKey))
        return false;
    EditScope edit(*this, "UNDO/PAGESCHANGEORDER", StaleLayouts::kAll);
    if (!MoveSelectedPages(sources, targetGroupId, slot, pageIndex, sourceGroupId, usageKey)) {
        edit.Cancel();
        return false;
    }
    if (Impo* impo = GetCurrentImpo())
        impo->ClearHighlight();
    return true;
}

void wxImpoController::EndDropUnchanged()
{
    if (Impo* impo = GetCurrentImpo())
        impo->ClearHighlight();
    Changed(false, false, 0);
}

// The two sides trade their page assignments.
void wxImpoController::SwapPositionSides(int pressedIndex, bool pressedSide, int targetIndex, bool targetSide)
{
    Impo* impo = GetCurrentImpo();
    SheetPosition* pressed = impo ? impo->GetPosition(pressedIndex) : nullptr;
    SheetPosition* target = impo ? impo->GetPosition(targetIndex) : nullptr;
    if (!pressed || !target || (targetIndex == pressedIndex && targetSide == pressedSide)) {
        EndDropUnchanged();
        return;
    }
    EditScope edit(*this, "UNDO/PUTPAGE", StaleLayouts::kCurrent);
    SheetPosition held;
    held.CopySideFrom(*pressed, pressedSide, false);
    pressed->CopySideFrom(*target, targetSide, pressedSide);
    target->CopySideFrom(held, false, targetSide);
    impo->UpdateBoundSide(*target, targetSide);
    impo->UpdateBoundSide(*pressed, pressedSide);
    impo->ApplyOption(ControlId::kAutoFill, false);
    EndPositionDrop();
}

// A page from a pages list goes onto the side it was dropped on, or, when the user agrees,
// onto every selected side.
void wxImpoController::DropPageOnPosition(int groupId, int pageIndex, int targetIndex, bool side)
{
    Impo* impo = GetCurrentImpo();
    if (!impo || !impo->GetPosition(targetIndex)) {
        EndDropUnchanged();
        return;
    }
    wxWindow* parent = GetParentWindow();
    if (impo->GetCurrentSheet() > 1) {
        AskUserMessage(parent, kOnlyFirstSheetMessage, false, kAnswerOk, LangText("MSG/ASSIGNONLYFIRSTSHEET"),
                       "MSG/ERROR");
        EndDropUnchanged();
        return;
    }
    if (RefusePageKey(groupId, pageIndex, GetCurrentUsageKey())) {
        EndDropUnchanged();
        return;
    }
    int answer = kAnswerNo;
    if (impo->GetPosition(targetIndex)->IsSelected(side) && impo->CountSelectedPositions() > 1)
        answer = AskUserMessage(parent, kSelectedSidesMessage, true, kAnswerYes | kAnswerNo | kAnswerCancel,
                                LangText("MSG/ASSIGNTOSELECTEDPOS"), "MSG/QUERY");
    if (answer == kAnswerCancel) {
        EndDropUnchanged();
        return;
    }
    EditScope edit(*this, "UNDO/PUTPAGE", StaleLayouts::kCurrent);
    bool anotherPage = false;
    if (answer == kAnswerYes) {
        // With binding the back of a selected front follows its front.
        const bool bound = impo->IsBound();
        for (int i = 0; i < impo->GetPositionCount(); ++i) {
            const bool same = impo->GetPosition(i)->IsSelected(side);
            const bool opposite = impo->GetPosition(i)->IsSelected(!side);
            if (same)
                AssignDroppedPage(groupId, pageIndex, i, side, anotherPage);
            if (opposite && !(bound && same))
                AssignDroppedPage(groupId, pageIndex, i, !side, anotherPage);
        }
    } else {
        AssignDroppedPage(groupId, pageIndex, targetIndex, side, anotherPage);
    }
    if (anotherPage)
        AskUserMessage(parent, kAnotherPageMessage, true, kAnswerOk, LangText("MSG/ANOTHERPAGE"), "MSG/WARNING");
    EndPositionDrop();
}

// The page is used by the imposition from now on; when the layout puts another page there,
// the assignment stays and anotherPage says so.
void wxImpoController::AssignDroppedPage(int groupId, int pageIndex, int positionIndex, bool side,
                                         bool& anotherPage)
{
    Impo& impo = *GetCurrentImpo();
    SheetPosition* position = impo.GetPosition(positionIndex);
    if (!position)
        return;
    GetPageSources().GetGroup(groupId).SetPageIncluded(GetCurrentUsageKey(), pageIndex, true, false, false);
    int viewIndex = pageIndex;
    position->SetFromEnd(PageToViewPosition(viewIndex, groupId), side);
    position->SetPage(groupId, viewIndex, side);
    impo.UpdateBoundSide(*position, side);
    impo.ApplyOption(ControlId::kAutoFill, false);
    if (position->IsFromEnd(side, impo.GetLayoutKind()))
        return;
    AfterChange(false);
    impo.Recalculate(true);
    int shownGroup = groupId;
    int shownPage = pageIndex;
    impo.GetPositionPage(shownGroup, shownPage, positionIndex, side);
    if (shownGroup != groupId || shownPage != pageIndex)
        anotherPage = true;
}

void wxImpoController::EndPositionDrop()
{
    GetCurrentImpo()->ClearHighlight();
}
