#pragma once

#include <initializer_list>

#include <wx/dialog.h>

class wxBoxSizer;
class wxGridBagSizer;

// The display colours: for each drawing style whether its outline is drawn and in which
// colour, and whether its area is filled and in which colour. Every change is written into
// the display-colour table and shown on the main window at once; there is no cancel, only
// the reset to the built-in colours.
class wxColorsDialog : public wxDialog {
public:
    // The four controls of the row of display-colour key k have the ids kFirstRowId + 4k
    // (outline check box, outline colour, fill check box, fill colour).
    static constexpr int kFirstRowId = 4132;
    static constexpr int kOkId = 5100;
    static constexpr int kResetId = 4343;

    wxColorsDialog(wxWindow* parent, wxWindowID id, const wxString& title);
    ~wxColorsDialog() override;

    // Shown only while the bridge's modal-dialog lock can be taken; 0 without showing otherwise.
    int ShowModal() override;

    // Writes every display colour from the rows.
    void ApplyRows();

    // The rows in one column, or in two side by side where one would be taller than the
    // area: no row is cut off on a small display.
    void FitInto(const wxRect& area);

private:
    void LayoutRows();
    wxGridBagSizer& AddColumn();
    void AddColourRow(wxGridBagSizer& rows, int key, int& row);
    void AddGroup(wxGridBagSizer& rows, const char* caption, bool line, std::initializer_list<int> keys, int& row);
    void OnButton(wxCommandEvent& event);
    void OnRowChanged(wxCommandEvent& event);
    void FitOnDisplay();

    wxBoxSizer* m_columns = nullptr;
    bool m_twoColumns = false;
};
