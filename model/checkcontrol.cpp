/*
 * Runs job checks one at a time on a worker thread and holds the state both threads share.
 * StartCheck clones the job and launches the thread, which then calls back into SetCheckBusy,
 * BuildCheckMessages and FinishCheck. The results' lock settles the race between finishing and
 * cancelling, while m_ended lets WaitForCheck block until the thread has dropped its copy.
 */
#include "model/checkcontrol.h"

#include <memory>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

#include "engine/impo.h"
#include "foundation/langtext.h"
#include "model/checkthread.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/jobcontroller.h"

CheckControl::CheckControl(wxEvtHandler* target) : m_target(target) {}

CheckControl::~CheckControl()
{
    // The thread works on this object's members, so it has to end before they are destroyed.
    WaitForCheck();
}

void CheckControl::StartCheck(const ImpoJob& job)
{
    if (m_busy || !m_enabled || m_results.IsValid())
        return;
    JobController* controller = job.GetController();
    // The thread finds its CheckControl through the clone's controller; if that led elsewhere,
    // m_ended here would not be signalled by it.
    if (!controller || controller->GetCheckControl() != this)
        return;
    JoinThread();
    // Set before the thread runs, so that a second StartCheck is refused and WaitForCheck blocks
    // even if the thread has not been scheduled yet.
    m_busy = true;
    m_ended.Reset();
    m_cancel = false;
    auto thread = std::make_unique<CheckThread>(job.Clone());
    // Without a running thread nobody would signal m_ended, so the busy state is taken back here.
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        m_busy = false;
        m_ended.Set();
        return;
    }
    m_thread = std::move(thread);
}

bool CheckControl::DiscardCheckResults()
{
    // Either FinishCheck got the lock first and its valid results are dropped here, or m_cancel is
    // set first and FinishCheck publishes nothing.
    CriticalSectionLock lock(m_results.GetLock());
    const bool wasValid = m_results.IsValid();
    if (wasValid) {
        m_results.SetValid(false);
        PostFinished();
    }
    if (m_busy)
        m_cancel = true;
    return wasValid;
}

void CheckControl::WaitForCheck()
{
    if (m_busy) {
        CriticalSectionLock lock(m_results.GetLock());
        m_cancel = true;
    }
    // Signalled while no check runs; the thread signals it once it has let go of its copy.
    m_ended.Wait();
    // The event resets itself when a wait succeeds; setting it again lets the next WaitForCheck,
    // such as the destructor's, return at once.
    m_ended.Set();
    JoinThread();
}

void CheckControl::JoinThread()
{
    if (!m_thread)
        return;
    m_thread->Wait();
    m_thread.reset();
}

void CheckControl::SetCheckBusy(bool busy)
{
    m_busy = busy;
    if (busy)
        m_ended.Reset();
    else
        m_ended.Set();
}

bool CheckControl::BuildCheckMessages(const ImpoJob& job)
{
    const Impo* impo = job.GetImpositions().GetCurrentImpo();
    if (!impo)
        return false;
    const int positionCount = impo->GetPositionCount();
    // Two-sided work counts both sides: 8 positions are reported as 16.
    const wxString positionsText =
        impo->IsOneSided() ? wxString::Format("%s%i", LangText("CHECKMESS/POSCOUNT"), positionCount)
                           : wxString::Format("%s%i%s", LangText("CHECKMESS/POSCOUNT"), 2 * positionCount,
                                              LangText("CHECKMESS/POSTWOSIDES"));
    m_results.Add(kCheckInformation, positionsText);
    const wxString sidesText = impo->IsOneSided() ? wxString() : LangText("CHECKMESS/TWOSIDES");
    m_results.Add(kCheckInformation,
                  wxString::Format("%s%i%s", LangText("CHECKMESS/COUNT"), impo->GetSheetCount(), sidesText));

    std::vector<wxString> texts;
    std::vector<int> kinds;
    const PageSources& sources = job.GetSources();
    impo->CheckPositions(texts, kinds, sources);
    if (m_cancel)
        return false;
    impo->CheckPages(texts, kinds, sources);
    impo->CheckSheetSize(texts, kinds);
    impo->CheckPageSizes(texts, kinds, sources);
    // Texts and kinds are parallel lists: entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_results.Add(kinds[i], texts[i]);
    return true;
}

void CheckControl::FinishCheck(bool complete)
{
    CriticalSectionLock lock(m_results.GetLock());
    if (m_cancel)
        return;
    if (complete)
        m_results.SetValid(true);
    PostFinished();
}

void CheckControl::PostFinished()
{
    if (m_target)
        wxQueueEvent(m_target, new wxCommandEvent(CheckFinishedEvent, -1));
}
