// Pages dropped on the canvas: a position dragged onto another swaps their pages; a page from
// a pages list goes onto the side it was dropped on, or onto every selected side.
#include "mainwindow/plocha.h"

#include "app/impocontroller.h"
#include "dialogs/stranadataobject.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"

namespace {

constexpr int kOnlyFirstSheetMessage = 3;
constexpr int kAnotherPageMessage = 11;
constexpr int kSelectedSidesMessage = 13;

} // namespace

wxDragResult wxPlocha::OnDragOverPage(int x, int y)
{
    Impo* impo = GetImpo();
    if (!m_controller || !impo)
        return wxDragNone;
    bool side = false;
    const DPoint point = ClientToDocument(x, y, side);
    impo->ClearHighlight();
    int hit = -1;
    const bool over = impo->HitTestPositionIndex(point.GetX(), point.GetY(), false, false, false, hit, side);
    if (over)
        impo->GetPosition(hit)->SetHighlight(true, side);
    Refresh();
    return over ? wxDragCopy : wxDragNone;
}

void wxPlocha::OnDropPage(int x, int y, const wxStranaDataObject& data)
{
    Impo* impo = GetImpo();
    if (!m_controller || !impo)
        return;
    bool side = false;
    const DPoint point = ClientToDocument(x, y, side);
    int target = -1;
    // Where no position lies there is nothing to put the page on.
    if (!impo->HitTestPositionIndex(point.GetX(), point.GetY(), false, false, false, target, side)) {
        EndDropUnchanged();
        return;
    }
    if (m_mouseState == kPositionPressed)
        SwapWithPressed(target, side);
    else
        DropFromPagesList(data.GetGroupId(), data.GetPageIndex(), target, side);
}

void wxPlocha::EndDropUnchanged()
{
    GetImpo()->ClearHighlight();
    m_controller->Changed(false, false, 0);
    Refresh();
}

// The two sides trade their page assignments; the reference the drag carried is not needed.
void wxPlocha::SwapWithPressed(int targetIndex, bool side)
{
    Impo& impo = *GetImpo();
    SheetPosition* pressed = impo.GetPosition(m_pressedIndex);
    SheetPosition* target = impo.GetPosition(targetIndex);
    if (!pressed || !target || (targetIndex == m_pressedIndex && side == m_pressedSide)) {
        EndDropUnchanged();
        return;
    }
    SheetPosition held;
    held.CopySideFrom(*pressed, m_pressedSide, false);
    pressed->CopySideFrom(*target, side, m_pressedSide);
    target->CopySideFrom(held, false, side);
    impo.UpdateBoundSide(*target, side);
    impo.UpdateBoundSide(*pressed, m_pressedSide);
    impo.ApplyOption(ControlId::kAutoFill, false);
    CommitDrop();
}

void wxPlocha::DropFromPagesList(int groupId, int pageIndex, int targetIndex, bool side)
{
    Impo& impo = *GetImpo();
    wxWindow* parent = m_controller->GetParentWindow();
    if (impo.GetCurrentSheet() > 1) {
        AskUserMessage(parent, kOnlyFirstSheetMessage, false, kAnswerOk, LangText("MSG/ASSIGNONLYFIRSTSHEET"),
                       "MSG/ERROR");
        EndDropUnchanged();
        return;
    }
    bool anotherPage = false;
    int answer = kAnswerNo;
    if (impo.GetPosition(targetIndex)->IsSelected(side) && impo.CountSelectedPositions() > 1)
        answer = AskUserMessage(parent, kSelectedSidesMessage, true, kAnswerYes | kAnswerNo | kAnswerCancel,
                                LangText("MSG/ASSIGNTOSELECTEDPOS"), "MSG/QUERY");
    if (answer == kAnswerCancel) {
        EndDropUnchanged();
        return;
    }
    if (answer == kAnswerYes) {
        // With binding the back of a selected front follows its front.
        const bool bound = impo.IsBound();
        for (int i = 0; i < impo.GetPositionCount(); ++i) {
            const bool same = impo.GetPosition(i)->IsSelected(side);
            const bool opposite = impo.GetPosition(i)->IsSelected(!side);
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
    CommitDrop();
}

// The page is used by the imposition from now on; when the layout puts another page there,
// the assignment stays and anotherPage says so.
void wxPlocha::AssignDroppedPage(int groupId, int pageIndex, int positionIndex, bool side, bool& anotherPage)
{
    Impo& impo = *GetImpo();
    SheetPosition* position = impo.GetPosition(positionIndex);
    if (!position)
        return;
    m_controller->GetPageSources().GetGroup(groupId).SetPageIncluded(m_controller->GetCurrentUsageKey(), pageIndex,
                                                                     true, false, false);
    int viewIndex = pageIndex;
    position->SetFromEnd(m_controller->PageToViewPosition(viewIndex, groupId), side);
    position->SetPage(groupId, viewIndex, side);
    impo.UpdateBoundSide(*position, side);
    impo.ApplyOption(ControlId::kAutoFill, false);
    if (position->IsFromEnd(side, impo.GetLayoutKind()))
        return;
    m_controller->AfterChange(false);
    impo.Recalculate(true);
    int shownGroup = groupId;
    int shownPage = pageIndex;
    impo.GetPositionPage(shownGroup, shownPage, positionIndex, side);
    if (shownGroup != groupId || shownPage != pageIndex)
        anotherPage = true;
}

void wxPlocha::CommitDrop()
{
    m_controller->AfterChange(false);
    GetImpo()->ClearHighlight();
    m_controller->PushUndo(LangText("UNDO/PUTPAGE"), false);
    m_controller->Changed(true, true, 0);
}
