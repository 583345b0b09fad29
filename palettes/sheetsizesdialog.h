#pragma once

#include <vector>

#include <wx/dialog.h>

#include "foundation/lengthunit.h"
#include "palettes/pagesizeentry.h"

class PageSizeEntry;
class SpinText;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxTextCtrl;

// Edits the named sheet sizes of "PageSize.ini": adds, copies, renames, changes and deletes
// entries with their non-printable margins and read-only flags. The entries are the dialog's
// own copies, changed at once; the file is written only on OK (DialogId::kOk), and the dialog
// stays open when it cannot be. Cancel, Escape and the close box discard every change.
//
// The sheet-size palette's edit button creates it with its parent, PaletteId::kSheetSizesDialog,
// LangText("SHEETDET/TITLE"), the job's length unit and the data folder, shows it modally
// and reloads its list after OK.
class SheetSizesDialog : public wxDialog {
public:
    SheetSizesDialog(wxWindow* parent, wxWindowID id, const wxString& title, LengthUnit unit,
                     const wxString& dataFolder);
    ~SheetSizesDialog() override;

    // The selected entry in the fields; nothing without a selection.
    void ShowSelected();
    void LoadSizes();
    // False when the file could not be written.
    bool SaveSizes();

private:
    void BuildControls();
    SpinText* NewLengthField();
    PageSizeEntry* SelectedEntry() const;
    // The item at its place in the sorted list under the new name; returns its index.
    int RenameItem(int index, const wxString& name);
    bool AcceptName(int index, const wxString& name);
    bool MarginsFit() const;
    void ChangeSelected();
    bool FieldsDiffer(const PageSizeEntry& entry) const;
    void ApplyChange(PageSizeEntry& entry);
    void Warn(const char* key);

    void OnValueChanged(wxCommandEvent& event);
    void OnNameFocusLost(wxFocusEvent& event);
    void OnListSelected(wxCommandEvent& event);
    void OnReadOnly(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnUpdateUi(wxUpdateUIEvent& event);

    wxString m_dataFolder;
    LengthUnit m_unit;
    // The sizes as read: OK makes only the change from these to the file.
    std::vector<NamedPageSize> m_read;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_nameField = nullptr;
    SpinText* m_widthField = nullptr;
    SpinText* m_heightField = nullptr;
    SpinText* m_leftField = nullptr;
    SpinText* m_rightField = nullptr;
    SpinText* m_topField = nullptr;
    SpinText* m_bottomField = nullptr;
    wxCheckBox* m_readOnlyCheck = nullptr;
    wxButton* m_deleteButton = nullptr;
    bool m_changing = false;
};
