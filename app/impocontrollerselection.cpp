// Selections, drop highlights and the page windows' bookkeeping: view state that the job
// keeps. A click selects without a step, as the user does not undo a click; the selection
// commands of a pages list are steps.
#include "app/controllerframe.h"
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"

void wxImpoController::ClickPage(int groupId, int index, bool extend, bool toggle)
{
    if (PageGroup* group = FindPageGroup(groupId))
        group->SelectByClick(index, extend, toggle);
}

void wxImpoController::ClearPageSelection(int groupId)
{
    if (PageGroup* group = FindPageGroup(groupId))
        group->ClearSelection();
}

void wxImpoController::SelectPages(int groupId, const std::function<bool(int, int, bool)>& choose)
{
    EditScope edit(*this, "UNDO/PAGESCHANGESELECTED");
    if (PageGroup* group = FindPageGroup(groupId))
        group->SelectWhere(choose);
}

void wxImpoController::SetCurrentPageGroup(int groupId)
{
    GetPageSources().SetCurrentGroupId(groupId);
}

void wxImpoController::SetPagesWindowId(int windowId, int groupId)
{
    if (Impo* current = GetCurrentImpo())
        current->SetPagesWindowId(windowId, groupId);
}

// A press beside every position clears the selection, and the views follow that too.
bool wxImpoController::PressPosition(double x, double y, bool add, bool toggle, int& index, bool side)
{
    Impo* current = GetCurrentImpo();
    const bool hit = current && current->HitTestPositionIndex(x, y, true, add, toggle, index, side);
    RefreshAllViews();
    return hit;
}

void wxImpoController::SelectPositionsInRect(const DRect& rect, bool add, bool toggle, bool side)
{
    if (Impo* current = GetCurrentImpo())
        current->SelectInRect(rect, true, add, toggle, side);
}

// The imposition refreshes the job's views itself.
void wxImpoController::SelectAllPositions(bool select)
{
    if (Impo* current = GetCurrentImpo())
        current->SelectAll(select);
}

void wxImpoController::DeselectAllPositions()
{
    Impo* current = GetCurrentImpo();
    if (current && current->CountSelectedPositions() > 0)
        current->SelectAll(false);
}

void wxImpoController::HighlightDropSide(int index, bool side)
{
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    current->ClearHighlight();
    if (SheetPosition* position = current->GetPosition(index))
        position->SetHighlight(true, side);
}

void wxImpoController::ClearDropHighlight()
{
    Impo* current = GetCurrentImpo();
    if (current && current->ClearHighlight())
        RedrawCanvas();
}
