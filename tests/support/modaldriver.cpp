#include "tests/support/modaldriver.h"

#include "tests/support/testtimescale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

namespace {

// A dialog that has not come by then never will: a loaded machine shows one in seconds. Scaled
// as every limit of the tests (tests/support/testtimescale.h), the caller's too.
const int kArrivalLimitMs = ScaledMs(120000);
constexpr int kPollMs = 10;

int g_generation = 0;
int g_abandoned = 0;

// One action waiting for its dialog, then the dialog watched until it ends. The first look
// is queued at once, so that a dialog shown next runs the action among its loop's first queued
// events; later looks come from a timer. A look that queued the next one itself would never let
// the queue empty: the toolkit would hand out looks and nothing else, and a dialog that never
// comes would hang the test. The timer's looks queue nothing, so they leave a wait for idle
// alone.
class PendingAction : public wxTimer, public std::enable_shared_from_this<PendingAction> {
public:
    PendingAction(std::function<void(wxDialog&)> action, int timeLimitMs)
        : m_action(std::move(action)), m_timeLimitMs(ScaledMs(timeLimitMs)), m_generation(g_generation)
    {
    }

    void Begin()
    {
        auto self = shared_from_this();
        wxTheApp->CallAfter([self] { self->Look(); });
        Start(kPollMs);
    }

    bool IsDone() const { return m_done; }
    bool IsWaiting() const { return m_action && !Stale(); }

    void Notify() override
    {
        const auto self = shared_from_this(); // an action may forget this entry
        if (Stale()) {
            Finish();
            return;
        }
        if (m_action && m_clock.Time() > kArrivalLimitMs) {
            Finish();
            ADD_FAILURE() << "no modal dialog came within " << kArrivalLimitMs / 1000
                          << " s for the action waiting for one";
            return;
        }
        // The action waits until what the dialog's showing queued has run, as the first look would.
        if (m_action && wxTheApp->HasPendingEvents())
            return;
        Look();
    }

private:
    bool Stale() const { return m_done || m_generation != g_generation; }

    void Finish()
    {
        m_done = true;
        Stop();
    }

    void Look()
    {
        if (Stale())
            return;
        wxDialog* dialog = TopModalDialog();
        if (m_action) {
            if (!dialog)
                return;
            m_dialog = dialog;
            m_clock.Start();
            auto action = std::move(m_action);
            m_action = nullptr;
            action(*dialog);
            return;
        }
        if (!IsModalDialog(m_dialog)) {
            Finish(); // the dialog has ended
            return;
        }
        if (m_clock.Time() <= m_timeLimitMs)
            return;
        // A dialog shown over it runs its loop inside the watched one's: it is ended first.
        ++g_abandoned;
        dialog->EndModal(kAbandonedModal);
        if (dialog == m_dialog)
            Finish();
    }

    std::function<void(wxDialog&)> m_action;
    int m_timeLimitMs;
    int m_generation;
    wxStopWatch m_clock;          // since the wait began, then since the action ran
    wxDialog* m_dialog = nullptr; // the dialog the action ran on, watched until it ends
    bool m_done = false;
};

// Kept until done; never freed at exit, when the toolkit has gone before the timers could.
std::vector<std::shared_ptr<PendingAction>>& Pending()
{
    static auto* pending = new std::vector<std::shared_ptr<PendingAction>>;
    return *pending;
}

void ForgetDone()
{
    auto& pending = Pending();
    pending.erase(std::remove_if(pending.begin(), pending.end(), [](const auto& entry) { return entry->IsDone(); }),
                  pending.end());
}

} // namespace

void WhenModal(std::function<void(wxDialog&)> action, int timeLimitMs)
{
    ForgetDone();
    auto pending = std::make_shared<PendingAction>(std::move(action), timeLimitMs);
    Pending().push_back(pending);
    pending->Begin();
}

int AbandonedModalCount()
{
    return g_abandoned;
}

void ResetAbandonedModalCount()
{
    g_abandoned = 0;
}

void CancelModalActions()
{
    const auto& pending = Pending();
    const auto waiting = std::count_if(pending.begin(), pending.end(), [](const auto& entry) { return entry->IsWaiting(); });
    ForgetModalActions();
    if (waiting == 0)
        return;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    ADD_FAILURE() << (test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("a test"))
                  << " ended with " << waiting << " modal action(s) still waiting for a dialog that never came";
}

void ForgetModalActions()
{
    ++g_generation;
}

wxDialog* TopModalDialog()
{
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

bool IsModalDialog(const wxDialog* dialog)
{
    for (wxWindow* window : wxTopLevelWindows) {
        if (window == dialog)
            return dialog->IsModal();
    }
    return false;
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
