#pragma once

#include <wx/textctrl.h>

#include "widgets/dialogeventdata.h"

// Sent when an editor has been created and placed, and when it is being destroyed.
wxDECLARE_EVENT(wxEVT_POPUP_OPENED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_POPUP_CLOSED, wxCommandEvent);

// A one-line text field placed for a moment over another window. Enter, Tab, a focus loss
// or a close request commit its text once as wxEVT_POPUP_VALUE; Escape ends it without a
// value. It destroys itself either way; its owner finds it by window id, if at all.
class wxPopupEditor : public wxTextCtrl {
public:
    // Centred on (centreX, centreY) in the parent's client coordinates.
    wxPopupEditor(wxWindow* parent, wxWindowID id, int centreX, int centreY, const wxString& text,
                  int kind, int index, bool flag, const wxSize& size);
    wxPopupEditor(wxWindow* parent, wxWindowID id, int x, int y, int width, int height,
                  const wxString& text, int kind, int index, bool flag);
    ~wxPopupEditor() override;

private:
    void Place(bool centred, int x, int y);
    void OnChar(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnClose(wxCloseEvent& event);
    void SendCommand(wxEventType type, wxClientData* data);
    // The editor may be inside its own handler: it hides now and goes once that has returned.
    void DestroyLater();

    int m_kind;
    int m_index;
    bool m_flag;
    bool m_committed = false;
    bool m_ending = false;
    wxWindowID m_openId = wxID_NONE;

    wxDECLARE_EVENT_TABLE();
};
