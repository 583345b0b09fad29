// The impositions as the notebook edits them: its tabs give their order, and a tab added,
// closed or moved adds, removes or reorders an imposition.
#include "app/impocontroller.h"
#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"

int wxImpoController::AddImpoAt(int position)
{
    return GetImpoList().AddImpo(position);
}

// The imposition and its use of the pages go together.
void wxImpoController::RemoveImpo(int impoKey)
{
    GetImpoList().RemoveImpo(impoKey);
    GetPageSources().RemoveUsageKey(impoKey);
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
