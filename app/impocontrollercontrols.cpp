// Brings the palettes' controls and the navigation bar to the current imposition, control
// by control through their window ids; the windows skip the ids that are not open.
#include "app/controllerframe.h"
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/drect.h"
#include "foundation/margins.h"
#include "model/impojob.h"
#include "model/impolist.h"

namespace {


struct IdRange {
    int first;
    int last;
};

constexpr IdRange kOptionControls[] = {{3696, 3737}, {3739, 3796}, {3798, 3807}};
constexpr IdRange kAlignmentPanels{3836, 3839};
constexpr IdRange kNumericFields{3874, 3939};
constexpr IdRange kEnabledControls{3696, 3953};

} // namespace

void wxImpoController::RefreshOptionControl(int id)
{
    if (!m_frame)
        return;
    if (id == kPreviewsId) {
        m_frame->SetControlState(id, m_previewsOn);
        return;
    }
    bool state = false;
    if (GetOptionState(id, state))
        m_frame->SetControlState(id, state);
}

void wxImpoController::RefreshSheetSize(const Impo& current)
{
    Margins margins;
    current.GetNonPrintableMargins(margins);
    double width = 0;
    double height = 0;
    current.GetSheetSize(width, height);
    DRect layout;
    current.GetLayoutRect(layout);
    m_frame->ShowSheetSize(margins, width, height, layout, current.IsAutoSheetSize());
}

void wxImpoController::RefreshControls()
{
    const Impo* current = GetCurrentImpo();
    if (!current)
        return;
    for (const IdRange& range : kOptionControls) {
        for (int id = range.first; id <= range.last; ++id)
            RefreshOptionControl(id);
    }
    for (int id = kAlignmentPanels.first; id <= kAlignmentPanels.last; ++id) {
        int choice = 0;
        if (current->GetChoice(id, choice))
            m_frame->SetControlChoice(id, choice);
    }
    for (int id = kNumericFields.first; id <= kNumericFields.last; ++id) {
        double value = 0;
        bool valid = false;
        if (current->GetValue(id, value, valid))
            m_frame->SetControlValue(id, value, valid);
    }
    RefreshSheetSize(*current);
    m_frame->SyncMarksPresets();
    for (int id = kEnabledControls.first; id <= kEnabledControls.last; ++id) {
        bool enabled = true;
        if (current->IsOptionEnabled(id, enabled))
            m_frame->EnableControl(id, enabled);
    }
    ShowNavigation();
    const ImpoList& impositions = m_job->GetImpositions();
    m_frame->ShowControl(ControlId::kFollowPrevious, impositions.CanFollowPrevious(current->GetKey()));
    current->ShowCreepInfo();
    const bool several = impositions.GetCount() > 1;
    m_frame->ShowControl(kVeryFirstSheetId, several);
    m_frame->ShowControl(kVeryLastSheetId, several);
    RefreshUnitDisplays();
}
