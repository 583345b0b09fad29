#include "model/checkthread.h"

#include "model/checkcontrol.h"
#include "model/impojob.h"
#include "model/jobcontroller.h"

wxDEFINE_EVENT(CheckFinishedEvent, wxCommandEvent);

CheckThread::CheckThread(std::unique_ptr<ImpoJob> jobCopy)
    : wxThread(wxTHREAD_JOINABLE), m_job(std::move(jobCopy))
{
}

CheckThread::~CheckThread() = default;

wxThread::ExitCode CheckThread::Entry()
{
    // Nothing the checks do may reach the windows, the undo list or the change notice.
    m_job->SetDetached(true);
    JobController* controller = m_job->GetController();
    CheckControl* control = controller ? controller->GetCheckControl() : nullptr;
    if (!control) {
        m_job.reset();
        return nullptr;
    }
    control->GetCheckMessages().Clear();
    control->SetCheckBusy(true);
    const bool complete = control->BuildCheckMessages(*m_job);
    control->FinishCheck(complete);
    // The copy goes before the end is signalled: whoever waits for the check may then close
    // everything the copy refers to.
    m_job.reset();
    control->SetCheckBusy(false);
    return nullptr;
}
