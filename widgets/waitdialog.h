#pragma once

#include <wx/dialog.h>

class wxStaticText;

// A captioned box with one line that asks the user to wait. It has no buttons: its owner
// ends it, and an answer that came before the box was on screen ends it at its activation.
class WaitDialog : public wxDialog {
public:
    WaitDialog(wxWindowID id, const wxString& message, const wxString& title);

    void SetMessage(const wxString& message);
    void SetCloseOnActivate();
    // Ends at once when the answer came before the loop ran: a window that is never
    // activated (no window manager) would otherwise wait for ever.
    int ShowModal() override;
    bool IsCloseOnActivate() const { return m_closeOnActivate; }

private:
    void OnActivate(wxActivateEvent& event);

    wxStaticText* m_text;
    bool m_closeOnActivate = false;
};
