// Change notification: every edit ends in one commit, and the main window hears of a change
// once, through one notice that says what changed. The controller's own events, sent along
// the handler chain, ask the main window for the palettes a job needs.
#include "app/controllerevents.h"
#include "app/controllerframe.h"
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/busycursorscope.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"

void wxImpoController::SendEvent(const wxEventType& type, int id, wxClientData* clientObject)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(this);
    event.SetClientObject(clientObject);
    ProcessEvent(event);
    // The client object belongs to the sender, not to the event.
    event.SetClientObject(nullptr);
}

void wxImpoController::Changed(bool recalculate, bool refreshPalettes, int hint)
{
    if (m_edit) {
        m_edit->AddNotice(recalculate, refreshPalettes, hint != 0);
        return;
    }
    BusyCursorScope busy;
    if (recalculate)
        RecalculateCurrent();
    Announce(recalculate, refreshPalettes, hint != 0);
}

void wxImpoController::RedrawCanvas()
{
    Changed(false, false, 0);
}

// Once the palettes stand: every view follows the job, then the imposition recalculates
// with its own view refreshed for the canvas they left.
void wxImpoController::ShowStartJob()
{
    Changed(true, true, 1);
    RecalculateCurrent();
}

void wxImpoController::RecalculateCurrent()
{
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    // A layout computed anew changes what the check finds: one that ran before it (while a
    // loaded job waited for its windows, its sheets not yet counted) describes another job.
    if (!current->IsLayoutValid())
        DiscardCheckResults();
    current->Recalculate(true);
}

// The palettes the job now uses are made before the controls are set, so that theirs are
// set too; the views then hear of the change once.
void wxImpoController::Announce(bool recalculated, bool refreshPalettes, bool allPalettes)
{
    int changes = 0;
    if (recalculated) {
        SendEvent(wxEVT_JOB_CHANGED, -1);
        RefreshControlsOnce();
        changes |= kLayoutChanged;
    }
    if (refreshPalettes)
        changes |= kPagesChanged;
    if (allPalettes)
        changes |= kAllChanged;
    if (m_frame)
        m_frame->ShowChange(changes);
}

void wxImpoController::NotifyJobLoaded()
{
    SendEvent(wxEVT_JOB_CHANGED, -1);
}

// The notebook's page-change events during the rebuild must not switch the imposition.
void wxImpoController::RebuildTabsKeepingSwitch()
{
    const bool switchEnabled = m_notebookSwitchEnabled;
    m_notebookSwitchEnabled = false;
    const bool hasNotebook = m_frame && m_frame->RebuildImpoTabs();
    m_notebookSwitchEnabled = switchEnabled;
    const Impo* current = GetCurrentImpo();
    if (hasNotebook && current)
        m_frame->SelectImpoTab(current->GetKey());
}

void wxImpoController::RefreshImpoTabs()
{
    RebuildTabsKeepingSwitch();
    NotifyJobLoaded();
    RefreshUnitDisplays();
}

void wxImpoController::RefreshIfNewPreviews()
{
    if (m_frame && m_frame->HasNewCanvasPreviews())
        m_frame->ShowChange(0);
}

void wxImpoController::RefreshAllViews()
{
    if (RefreshControlsOnce() && m_frame)
        m_frame->ShowChange(kPagesChanged);
}

// A refresh while one runs does nothing, and events the refresh causes switch no imposition.
bool wxImpoController::RefreshControlsOnce()
{
    if (!m_notebookSwitchEnabled)
        return false;
    m_notebookSwitchEnabled = false;
    if (m_frame)
        RefreshControls();
    m_notebookSwitchEnabled = true;
    return true;
}

void wxImpoController::RefreshUnitDisplays()
{
    if (!m_frame)
        return;
    m_frame->ApplyUnitDisplays(m_job->GetLengthUnit(), m_job->GetWidthUnit());
    m_frame->ApplyPresetUnits(m_job->GetLengthUnit(), m_job->GetWidthUnit());
}

void wxImpoController::SetJobMode(int mode, bool recordUndo)
{
    if (recordUndo) {
        // The tabs and the units follow before the edit's notice.
        EditScope edit(*this, "UNDO/MODE");
        m_job->SetJobMode(mode);
        RebuildTabsKeepingSwitch();
        RefreshUnitDisplays();
    } else {
        m_job->SetJobMode(mode);
        if (m_frame)
            m_frame->RebuildImpoTabs();
    }
    SendEvent(wxEVT_MODE_CHANGED, mode);
}

void wxImpoController::AutoSpace(bool automatic)
{
    DiscardCheckResults();
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    bool changes = false;
    for (const auto* gaps : {&current->rowGaps, &current->columnGaps}) {
        for (const GridGap& gap : *gaps)
            changes = changes || gap.fixed == automatic;
    }
    // Nothing to record; the spacing box is brought back to the imposition's state.
    if (!changes) {
        RefreshAllViews();
        return;
    }
    EditScope edit(*this, "UNDO/AUTOSPACE");
    edit.Notify(true, false);
    current->SetGapsAutomatic(automatic);
}
