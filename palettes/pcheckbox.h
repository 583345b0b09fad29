#pragma once

#include <wx/checkbox.h>

#include "widgets/checkstateinfo.h"

// The check box of the palettes: its check-state record lets the palette panel keep the
// palette expanded while the box is set and shown only in the expanded state.
class wxPCheckBox : public wxCheckBox, public CheckStateInfo {
public:
    // For creation by class name.
    wxPCheckBox() = default;
    wxPCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The record follows a value set from outside (the controller's refresh).
    void SetValue(bool checked) override;

private:
    void OnClick(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    wxDECLARE_DYNAMIC_CLASS(wxPCheckBox);
    wxDECLARE_EVENT_TABLE();
};
