// The background job check: the controller starts it on a copy of the job, throws its results
// away on every change and waits for it before the window closes.
#include <wx/app.h>

#include "app/impocontroller.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"

namespace {

constexpr int kInformation = 2;

} // namespace

void wxImpoController::StartCheck()
{
    if (m_checkBusy || !m_checkEnabled || m_checkResults.IsValid())
        return;
    m_checkBusy = true;
    m_checkEvent.Reset();
    m_checkCancel = false;
    if (!LaunchCheckThread(m_job->Clone())) {
        m_checkBusy = false;
        m_checkEvent.Set();
    }
}

// Marks the results stale but never empties them: a running check still fills the store.
bool wxImpoController::DiscardCheckResults()
{
    const bool wasValid = m_checkResults.IsValid();
    if (wasValid) {
        m_checkResults.SetValid(false);
        PostCheckFinished();
    }
    if (m_checkBusy)
        m_checkCancel = true;
    return wasValid;
}

void wxImpoController::WaitForCheck()
{
    if (!m_checkBusy)
        return;
    m_checkCancel = true;
    m_checkEvent.Wait();
}

void wxImpoController::SetCheckBusy(bool busy)
{
    m_checkBusy = busy;
    if (busy)
        m_checkEvent.Reset();
    else
        m_checkEvent.Set();
}

bool wxImpoController::BuildCheckMessages(const ImpoJob& job)
{
    const Impo* impo = job.GetImpositions().GetCurrentImpo();
    if (!impo)
        return false;
    const bool oneSided = impo->IsOneSided();
    if (oneSided)
        m_checkResults.Add(kInformation, wxString::Format("%s%i", LangText("CHECKMESS/POSCOUNT"),
                                                          impo->GetPositionCount()));
    else
        m_checkResults.Add(kInformation,
                           wxString::Format("%s%i%s", LangText("CHECKMESS/POSCOUNT"), 2 * impo->GetPositionCount(),
                                            LangText("CHECKMESS/POSTWOSIDES")));
    m_checkResults.Add(kInformation,
                       wxString::Format("%s%i%s", LangText("CHECKMESS/COUNT"), impo->GetSheetCount(),
                                        oneSided ? wxString() : LangText("CHECKMESS/TWOSIDES")));

    wxArrayString texts;
    wxArrayInt kinds;
    RunPositionCheck(*impo, job.GetSources(), texts, kinds);
    if (m_checkCancel)
        return false;
    RunRemainingChecks(*impo, job.GetSources(), texts, kinds);
    for (size_t i = 0; i < texts.size() && i < kinds.size(); ++i)
        m_checkResults.Add(kinds[i], texts[i]);
    // A change meanwhile makes these results stale: they must not become valid.
    return !m_checkCancel;
}

// The check palette empties or refills itself when the application object hands this on.
void wxImpoController::PostCheckFinished()
{
    if (wxTheApp)
        wxTheApp->QueueEvent(new wxCommandEvent(wxEVT_CHECK_FINISHED, -1));
}
