#pragma once

#include <vector>

#include <wx/event.h>
#include <wx/panel.h>

class wxRadioButton;

// Sent with the panel's id when one of its buttons is clicked; the client object is a
// SelectionChangedData holding the clicked button's window id.
wxDECLARE_EVENT(wxEVT_RADIO_PANEL_CHANGED, wxCommandEvent);

// A panel of radio buttons that reports clicks and leaves its selection to its owner.
class wxRBPanel : public wxPanel {
public:
    wxRBPanel() = default;
    wxRBPanel(wxWindow* parent, wxWindowID id);

    void AddButton(wxRadioButton* button);
    // Checks the n-th button (1-based) and no other; any other n unchecks all.
    void SetSelection(int n);
    int GetSelection() const { return m_selection; }
    virtual void SetToolTips(const wxString& text);
    void SetFocus() override;

    size_t GetButtonCount() const { return m_buttons.size(); }
    wxRadioButton* GetButton(int n) const;

protected:
    void OnButtonFocus(wxFocusEvent& event);

private:
    void OnRadio(wxCommandEvent& event);

    std::vector<wxRadioButton*> m_buttons;
    int m_selection = -1;

    wxDECLARE_DYNAMIC_CLASS(wxRBPanel);
    wxDECLARE_EVENT_TABLE();
};
