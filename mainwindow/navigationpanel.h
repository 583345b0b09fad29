#pragma once

#include <wx/panel.h>

#include "engine/sheetnavigation.h"

class wxTextCtrl;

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
