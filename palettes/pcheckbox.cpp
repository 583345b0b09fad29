#include "palettes/pcheckbox.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxPCheckBox, wxCheckBox);

wxBEGIN_EVENT_TABLE(wxPCheckBox, wxCheckBox)
    EVT_CHECKBOX(wxID_ANY, wxPCheckBox::OnClick)
    EVT_UPDATE_UI(wxID_ANY, wxPCheckBox::OnUpdateUI)
wxEND_EVENT_TABLE()

wxPCheckBox::wxPCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                         const wxSize& size, long style)
    : wxCheckBox(parent, id, label, position, size, style, wxDefaultValidator, "check")
{
}

void wxPCheckBox::SetValue(bool checked)
{
    SetCurrent(checked);
    wxCheckBox::SetValue(checked);
}

// The click goes on to the palette and the main frame as a plain check box's would.
void wxPCheckBox::OnClick(wxCommandEvent& event)
{
    SetCurrent(event.IsChecked());
    event.Skip();
}

void wxPCheckBox::OnUpdateUI(wxUpdateUIEvent& event)
{
    SetCurrent(GetValue());
    SetEnabled(IsEnabled());
    event.Skip();
}
