#pragma once

#include <atomic>
#include <memory>

#include "model/checkresults.h"
#include "platform/win32/syncevent.h"

class CheckThread;
class ImpoJob;
class wxEvtHandler;

// The controller's side of the background job check: the switch, the results, the busy and
// cancel flags and the event that is signalled whenever no check runs. The controller holds
// one and forwards its check operations to it; the check thread reaches it through the job
// copy's controller. Everything runs on the GUI thread except SetCheckBusy,
// IsCheckCancelled, BuildCheckMessages and FinishCheck, which the check thread calls.
class CheckControl {
public:
    // The check-finished events go to the target (the application object); none without one.
    explicit CheckControl(wxEvtHandler* target);
    // Stops and joins a running check.
    virtual ~CheckControl();
    CheckControl(const CheckControl&) = delete;
    CheckControl& operator=(const CheckControl&) = delete;

    void SetCheckEnabled(bool enabled) { m_enabled = enabled; }
    bool IsCheckEnabled() const { return m_enabled; }
    CheckResults& GetCheckMessages() { return m_results; }
    const CheckResults& GetCheckMessages() const { return m_results; }

    // Checks a copy of the job in a thread of its own, unless a check runs, checks are
    // switched off or the results are valid. The job's controller must lead back here.
    void StartCheck(const ImpoJob& job);
    // Marks the results not valid (telling the target) and asks a running check to stop;
    // true when the results were valid.
    bool DiscardCheckResults();
    // Asks a running check to stop and returns once its thread has ended.
    void WaitForCheck();

    // The check thread's side.
    void SetCheckBusy(bool busy);
    bool IsCheckBusy() const { return m_busy; }
    bool IsCheckCancelled() const { return m_cancel; }
    // Adds the position and sheet counts and the imposition's check messages of the job's
    // current imposition; false without one or when the check was cancelled on the way.
    // Virtual so that a test can hold the thread inside a check.
    virtual bool BuildCheckMessages(const ImpoJob& job);
    // Ends a check: unless cancelled, the results become valid when the check ran to its end
    // and the target is told. Decided under the results' lock, against DiscardCheckResults.
    void FinishCheck(bool complete);

private:
    void PostFinished();
    // Joins the thread of the last check, which has ended or is about to.
    void JoinThread();

    wxEvtHandler* m_target;
    CheckResults m_results;
    bool m_enabled = false;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_cancel{false};
    SyncEvent m_ended{SyncEvent::Mode::kAutoReset, true};
    std::unique_ptr<CheckThread> m_thread;
};
