#include "mainwindow/navigationpanel.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "foundation/numbertext.h"

wxDEFINE_EVENT(wxEVT_NAVIGATION_BUTTON, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_NAVIGATION_COMMAND, wxCommandEvent);

NavigationPanel::NavigationPanel(wxWindow* parent, wxWindowID id) : wxPanel(parent, id)
{
    m_sheetField = new wxTextCtrl(this, kSheetFieldId, "1", wxDefaultPosition, wxDefaultSize,
                                  wxTE_PROCESS_ENTER | wxTE_CENTRE);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_sheetField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    SetSizer(row);
}

int NavigationPanel::GetCurrentSheet() const
{
    int number = 0;
    // No number, or a negative one, names no sheet.
    if (!ParseIntText(m_sheetField->GetValue().Strip(wxString::both), number) || number < 0)
        return 0;
    return number;
}
