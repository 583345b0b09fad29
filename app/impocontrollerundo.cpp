// Undo and redo: every step holds a whole copy of the job as it was after a change.
#include "app/controllerevents.h"
#include "app/controllerframe.h"
#include "app/editscope.h"
#include "app/impocontroller.h"
#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"

// Keeps the job's history as a list of snapshots with m_undoIndex on the one that matches the
// present job, or -1 when the list is empty. A push clones the job behind that index, and undo and
// redo move the index and put a clone of the snapshot in the job's place. While an edit is open, a
// step is only offered to it. The first step is the starting state and cannot be undone.
void wxImpoController::PushUndo(const wxString& name, bool saved)
{
    if (m_edit) {
        m_edit->OfferStep(name, saved);
        return;
    }
    // A new change after an undo drops the steps that could have been redone.
    if (m_undoIndex + 1 < GetUndoCount())
        m_undoSteps.erase(m_undoSteps.begin() + (m_undoIndex + 1), m_undoSteps.end());
    // Unsigned on purpose: a negative limit from the settings trims nothing.
    while (static_cast<unsigned>(GetUndoCount()) > static_cast<unsigned>(m_undoLevels) && m_undoIndex > 0) {
        // Trimming comes before the push: with a limit of 3, three steps stay and the new one
        // makes four, the starting state and three undoable changes.
        m_undoSteps.erase(m_undoSteps.begin());
        --m_undoIndex;
    }
    m_savedFlag = saved;
    m_undoSteps.push_back(std::make_unique<UndoStep>(m_job->Clone(), m_jobName, m_jobPath, saved, name));
    ++m_undoIndex;
}

void wxImpoController::Undo()
{
    if (m_undoIndex > 0)
        ReplaceJobFromStep(m_undoIndex - 1);
    Changed(true, true, 0);
}

void wxImpoController::Redo()
{
    if (m_undoIndex + 1 < GetUndoCount())
        ReplaceJobFromStep(m_undoIndex + 1);
    Changed(true, true, 0);
}

void wxImpoController::ReplaceJobFromStep(int index)
{
    DiscardCheckResults();
    const int oldMode = m_job->GetJobMode();
    m_undoIndex = index;
    const UndoStep& step = *m_undoSteps[static_cast<size_t>(index)];
    // Cloned again, so that later edits of the job leave the stored step intact.
    m_job = step.GetSnapshot()->Clone();
    if (m_job->GetJobMode() != oldMode)
        SetJobMode(m_job->GetJobMode(), false);
    m_jobName = step.GetJobFileName();
    m_jobPath = step.GetJobPath();
    m_savedFlag = step.GetSavedFlag();
    if (m_frame)
        m_frame->SetCurrentUnits(m_job->GetLengthUnit(), m_job->GetWidthUnit());
    RebuildTabsKeepingSwitch();
    SendEvent(wxEVT_JOB_CHANGED, -1);
    RefreshUnitDisplays();
    DiscardCheckResults();
    m_job->GetImpositions().InvalidateLayouts();
}

void wxImpoController::ClearUndo()
{
    m_undoSteps.clear();
    m_undoIndex = -1;
    m_savedFlag = true;
}

void wxImpoController::RestartUndo(bool saved)
{
    ClearUndo();
    PushUndo(wxString(), saved);
}

bool wxImpoController::GetUndoName(wxString& name) const
{
    name.clear();
    if (m_undoIndex < 1)
        return false;
    // A step bears the name of the change that led to it, so undo names the current step and redo
    // the next one.
    name = m_undoSteps[static_cast<size_t>(m_undoIndex)]->GetName();
    return true;
}

bool wxImpoController::GetRedoName(wxString& name) const
{
    name.clear();
    if (m_undoIndex + 1 >= GetUndoCount())
        return false;
    name = m_undoSteps[static_cast<size_t>(m_undoIndex) + 1]->GetName();
    return true;
}
