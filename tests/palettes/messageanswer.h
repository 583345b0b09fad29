#pragma once

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "tests/support/modaldriver.h"
#include "widgets/msgdialog.h"

// Answers the next message box a window shows, keeping its text; one box per answer. It
// looks on a timer, so that the user's own clicks go on arriving meanwhile.
class MessageAnswer {
public:
    explicit MessageAnswer(int button) : m_button(button)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(20);
    }
    const wxString& Text() const { return m_text; }
    int Count() const { return m_count; }

private:
    void Look()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxMsgDialog*>(window);
            if (!box || !box->IsModal())
                continue;
            m_timer.Stop();
            m_text = dynamic_cast<wxStaticText*>(box->FindWindow("staticText"))->GetLabel();
            ++m_count;
            ClickButton(*box, m_button);
            return;
        }
    }

    int m_button;
    wxTimer m_timer;
    wxString m_text;
    int m_count = 0;
};

