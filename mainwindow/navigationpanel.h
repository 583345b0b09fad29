#pragma once

#include <wx/panel.h>

#include "engine/sheetnavigation.h"

class wxTextCtrl;

// A click on one of the bar's sheet buttons, sent with the button's id (4114 to 4119).
wxDECLARE_EVENT(wxEVT_NAVIGATION_BUTTON, wxCommandEvent);
// A sheet number was entered in the bar's field; sent with the bar's id.
wxDECLARE_EVENT(wxEVT_NAVIGATION_COMMAND, wxCommandEvent);

// The sheet navigation bar: for now the field into which the user types a sheet number.
class NavigationPanel : public wxPanel, public SheetNavigation {
public:
    static constexpr int kSheetFieldId = 4111;

    NavigationPanel(wxWindow* parent, wxWindowID id);

    // The typed number; 0 when the field holds no whole number.
    int GetCurrentSheet() const override;
    wxTextCtrl* GetSheetField() const { return m_sheetField; }

private:
    wxTextCtrl* m_sheetField = nullptr;
};
