#include "tests/support/modaldriver.h"

#include <memory>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>

namespace {

int g_generation = 0;
int g_abandoned = 0;

wxDialog* FindModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

struct PendingAction {
    std::function<void(wxDialog&)> action;
    wxStopWatch clock;
    int timeLimitMs = 0;
    int generation = 0;
    wxDialog* dialog = nullptr; // the dialog the action ran on, watched until it ends
};

void Poll(const std::shared_ptr<PendingAction>& pending);

void PollLater(const std::shared_ptr<PendingAction>& pending)
{
    wxTheApp->CallAfter([pending] { Poll(pending); });
}

void Poll(const std::shared_ptr<PendingAction>& pending)
{
    if (pending->generation != g_generation)
        return;
    wxDialog* dialog = FindModalDialog();
    if (pending->action) {
        if (dialog) {
            pending->dialog = dialog;
            auto action = std::move(pending->action);
            pending->action = nullptr;
            action(*dialog);
        }
        PollLater(pending);
        return;
    }
    if (!dialog || dialog != pending->dialog)
        return; // the dialog has ended
    if (pending->clock.Time() > pending->timeLimitMs) {
        ++g_abandoned;
        dialog->EndModal(kAbandonedModal);
        return;
    }
    PollLater(pending);
}

} // namespace

void WhenModal(std::function<void(wxDialog&)> action, int timeLimitMs)
{
    auto pending = std::make_shared<PendingAction>();
    pending->action = std::move(action);
    pending->timeLimitMs = timeLimitMs;
    pending->generation = g_generation;
    PollLater(pending);
}

int AbandonedModalCount()
{
    return g_abandoned;
}

void CancelModalActions()
{
    ++g_generation;
}

void ClickButton(wxDialog& dialog, int id)
{
    wxWindow* target = dialog.FindWindow(id);
    if (!target)
        target = &dialog;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(click);
}

namespace {

void PressKey(wxDialog& dialog, int key, bool alt)
{
    wxKeyEvent press(wxEVT_CHAR_HOOK);
    press.m_keyCode = key;
    press.m_altDown = alt;
    press.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(press);
}

} // namespace

void PressEscape(wxDialog& dialog)
{
    PressKey(dialog, WXK_ESCAPE, false);
}

void PressAltF4(wxDialog& dialog)
{
    PressKey(dialog, WXK_F4, true);
}
