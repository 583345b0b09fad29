#pragma once

#include <vector>

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "tests/support/modaldriver.h"
#include "widgets/msgdialog.h"

// Answers the next BOXES message boxes a window shows, keeping their texts. It looks on a
// timer, so that the user's own clicks go on arriving meanwhile.
class MessageAnswer {
public:
    explicit MessageAnswer(int button, int boxes = 1) : m_button(button), m_boxes(boxes)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        m_timer.Start(20);
    }
    // The last box's text.
    const wxString& Text() const { return m_text; }
    const std::vector<wxString>& Texts() const { return m_texts; }
    int Count() const { return m_count; }

private:
    void Look()
    {
        // Only the box on top can be answered: a box shown inside another's loop (the main
        // window's notes over a write error) ends first, as it would under the user's hand.
        auto* box = dynamic_cast<wxMsgDialog*>(TopModalDialog());
        // A box just answered stays modal until its loop ends: on a busy machine the timer
        // comes again first, and counting it twice left the next box unanswered.
        if (!box || box == m_answered.get())
            return;
        m_answered = box;
        if (++m_count >= m_boxes)
            m_timer.Stop();
        m_text = dynamic_cast<wxStaticText*>(box->FindWindow("staticText"))->GetLabel();
        m_texts.push_back(m_text);
        ClickButton(*box, m_button);
    }

    int m_button;
    int m_boxes;
    wxTimer m_timer;
    wxString m_text;
    std::vector<wxString> m_texts;
    int m_count = 0;
    wxWeakRef<wxMsgDialog> m_answered;
};

