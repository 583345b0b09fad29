#pragma once

#include <wx/clntdata.h>
#include <wx/panel.h>

class DialogParentSource;
class wxBitmapButton;
class wxBoxSizer;
class wxComboBox;

// The client object of every preset entry; palettes derive their entry records from it.
class PresetClientData : public wxClientData {
public:
    explicit PresetClientData(bool readOnly = false) : readOnly(readOnly) {}
    bool readOnly;
};

// An editable, sorted list of named settings with save and delete buttons. Read-only entries
// are neither overwritten nor deleted; other clicks pass on to the parent, which stores the
// entries. A trailing "*" marks values that differ from the chosen entry.
class wxPresetBar : public wxPanel {
public:
    static constexpr int kSaveId = 4099;
    static constexpr int kDeleteId = 4100;

    wxPresetBar(wxWindow* parent, wxWindowID comboId, const DialogParentSource* controller, bool buttonsAbove);

    // The list takes the client object; returns the item's index in the sorted list.
    int Append(const wxString& name, PresetClientData* data);
    void Delete(int index);
    PresetClientData* GetClientData(int index) const;
    wxString GetString(int index) const;
    int GetCount() const;
    void SetSelection(int index);
    int GetSelection() const;
    int GetSelectedIndex() const;
    void SetValue(const wxString& text);
    wxString GetValue() const;
    void Clear();
    void SetToolTip(const wxString& text);
    void AddToSizer(wxWindow* window, int position, int flags, int border);
    int FindName(const wxString& name) const;
    void MarkModified(bool modified);
    bool IsMarkedModified() const;

    wxComboBox* GetCombo() const { return m_combo; }
    wxBitmapButton* GetSaveButton() const { return m_saveButton; }
    wxBitmapButton* GetDeleteButton() const { return m_deleteButton; }

private:
    bool IsValidIndex(int index) const;
    bool IsReadOnly(int index) const;
    void ShowReadOnlyRefusal();
    void OnSave(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnComboKillFocus(wxFocusEvent& event);

    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    wxComboBox* m_combo = nullptr;
    wxBitmapButton* m_saveButton = nullptr;
    wxBitmapButton* m_deleteButton = nullptr;
    const DialogParentSource* m_controller;

    wxDECLARE_EVENT_TABLE();
};
