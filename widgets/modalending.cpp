#include "widgets/modalending.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "widgets/busygate.h"
#include "widgets/msgdialog.h"
#include "widgets/windowstack.h"

namespace {

constexpr int kCheckMs = 50;

void EndAsCancelled(wxDialog& dialog)
{
    if (auto* box = dynamic_cast<wxMsgDialog*>(&dialog))
        box->EndUnanswered();
    else
        dialog.EndModal(wxID_CANCEL);
}

// A toolkit ends only the innermost modal loop: an outer window is ended once the loop of the
// one ended before it has been left, which the timer looks for.
class ModalEnder : public wxTimer {
public:
    // False when no modal window is left.
    bool EndNext()
    {
        wxDialog* dialog = InnermostModal();
        if (!dialog)
            return false;
        m_endedIn = wxEventLoopBase::GetActive();
        EndAsCancelled(*dialog);
        return InnermostModal() != nullptr;
    }

    void Notify() override
    {
        if (wxEventLoopBase::GetActive() == m_endedIn)
            return;
        if (!EndNext())
            Stop();
    }

private:
    wxEventLoopBase* m_endedIn = nullptr;
};

// Stops by itself once no modal window is left; kept for a later end.
std::unique_ptr<ModalEnder> g_ender;

std::vector<wxDialog*> g_unlisted;

} // namespace

UnlistedModalScope::UnlistedModalScope(wxDialog& dialog) : m_dialog(dialog)
{
    g_unlisted.push_back(&dialog);
}

UnlistedModalScope::~UnlistedModalScope()
{
    g_unlisted.erase(std::remove(g_unlisted.begin(), g_unlisted.end(), &m_dialog), g_unlisted.end());
}

wxDialog* InnermostModal()
{
    // A file dialog opens nothing over itself: one that shows is the innermost.
    for (auto it = g_unlisted.rbegin(); it != g_unlisted.rend(); ++it) {
        if ((*it)->IsModal())
            return *it;
    }
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious()) {
        auto* dialog = dynamic_cast<wxDialog*>(node->GetData());
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

void RaiseShownDialogs()
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsShown() && !dialog->IsBeingDeleted())
            RaiseWithoutFocus(*dialog);
    }
    for (wxDialog* dialog : g_unlisted) {
        if (dialog->IsShown())
            RaiseWithoutFocus(*dialog);
    }
    if (wxDialog* innermost = InnermostModal())
        innermost->Raise();
}

void EndModalWindowsForGood()
{
    RefuseBusyGate(true);
    if (!g_ender)
        g_ender = std::make_unique<ModalEnder>();
    if (g_ender->EndNext())
        g_ender->Start(kCheckMs);
}

void AllowModalWindows()
{
    RefuseBusyGate(false);
}
