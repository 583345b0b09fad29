// The impositions as the notebook edits them: its tabs give their order, and a tab added,
// closed or moved adds, removes or reorders an imposition.
#include <algorithm>

#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

int wxImpoController::AppendImpo(int position, bool recordUndo)
{
    EditScope edit(*this, recordUndo ? "UNDO/IMPOAPPEND" : nullptr);
    ImpoList& impositions = GetImpoList();
    std::vector<int> order;
    for (const Impo* impo = impositions.GetFirstImpo(); impo; impo = impositions.GetNextImpo(impo->GetKey()))
        order.push_back(impo->GetKey());
    const int key = impositions.AddImpo(position);
    if (key < 0) {
        edit.Cancel();
        return key;
    }
    const std::vector<int> before = order;
    const int current = impositions.GetCurrentKey();
    order.insert(order.begin() + std::min(std::max(position, 0), static_cast<int>(order.size())), key);
    SetImpoOrder(order);
    // Pages it would take past the uses a job file holds: no imposition is added.
    if (!AssignRemainingPages(key)) {
        impositions.RemoveImpo(key);
        SetImpoOrder(before);
        impositions.SetCurrentImpo(current, false);
        edit.Cancel();
        return -1;
    }
    SetCurrentImpo(key);
    return key;
}

// The imposition and its use of the pages go together.
void wxImpoController::RemoveImpo(int impoKey)
{
    GetImpoList().RemoveImpo(impoKey);
    GetPageSources().RemoveUsageKey(impoKey);
}

void wxImpoController::DeleteImpo(int impoKey, int nextCurrentKey)
{
    EditScope edit(*this, "UNDO/IMPODELETE", StaleLayouts::kAll);
    RemoveImpo(impoKey);
    SetCurrentImpo(nextCurrentKey);
}

void wxImpoController::KeepOnlyImpo(int keptKey)
{
    EditScope edit(*this, "UNDO/IMPODELETEMORE", StaleLayouts::kAll);
    ImpoList& impositions = GetImpoList();
    std::vector<int> others;
    for (const Impo* impo = impositions.GetFirstImpo(); impo; impo = impositions.GetNextImpo(impo->GetKey())) {
        if (impo->GetKey() != keptKey)
            others.push_back(impo->GetKey());
    }
    for (const int key : others)
        RemoveImpo(key);
    SetImpoOrder({keptKey});
    SetCurrentImpo(keptKey);
}

void wxImpoController::MoveImpos(const std::vector<int>& impoKeys)
{
    EditScope edit(*this, "UNDO/IMPOCHANGE", StaleLayouts::kCurrent);
    SetImpoOrder(impoKeys);
}

void wxImpoController::SetImpoOrder(const std::vector<int>& impoKeys)
{
    for (size_t index = 0; index < impoKeys.size(); ++index) {
        if (Impo* impo = GetImpoList().FindImpo(impoKeys[index]))
            impo->SetIndex(static_cast<int>(index));
    }
}

// The job never keeps a current imposition that is gone.
void wxImpoController::SetCurrentImpo(int impoKey)
{
    if (GetImpoList().FindImpo(impoKey))
        GetImpoList().SetCurrentImpo(impoKey, true);
}

void wxImpoController::ShowSelectedImpo()
{
    OnImpoSelected();
    NotifyJobLoaded();
    Changed(true, true, 0);
}
