#pragma once

#include <memory>

#include <wx/event.h>
#include <wx/thread.h>

class ImpoJob;

// Posted to the application object when a check ended without being cancelled, or when
// valid results were thrown away: the check palette shows the results again. Id -1, no data.
wxDECLARE_EVENT(CheckFinishedEvent, wxCommandEvent);

// The background job check: a thread that checks its own detached copy of the job. It
// reaches the check state through the copy's controller (JobController::GetCheckControl),
// which owns the thread and joins it, so that no check thread outlives that state.
class CheckThread : public wxThread {
public:
    explicit CheckThread(std::unique_ptr<ImpoJob> jobCopy);
    ~CheckThread() override;

protected:
    ExitCode Entry() override;

private:
    std::unique_ptr<ImpoJob> m_job;
};
