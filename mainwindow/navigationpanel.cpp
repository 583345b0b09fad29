#include "mainwindow/navigationpanel.h"

#include <climits>

#include <wx/sizer.h>
#include <wx/textctrl.h>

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
    long number = 0;
    if (!m_sheetField->GetValue().Strip(wxString::both).ToLong(&number))
        return 0;
    // Out of range for a sheet either way; keep it out of range after narrowing.
    if (number < 0 || number > INT_MAX)
        return 0;
    return static_cast<int>(number);
}
