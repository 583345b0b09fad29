#pragma once

#include <memory>
#include <vector>

#include <wx/panel.h>

#include "widgets/valuechangeddata.h"

class SpinText;
class wxBitmapButton;
class wxGridBagSizer;
class wxStaticText;

// Up to four length fields that often share one value (margins, bleeds, spacing), under a
// caption with an optional lock button. While locked only the first field is editable, and
// each change of it is copied into the others and reported once per field.
class wxLockPanel : public wxPanel {
public:
    // A maximum of 2 gives two fields; any other value gives four.
    wxLockPanel(wxWindow* parent, wxWindowID id, const wxString& title, int maxFields, bool withLock);
    ~wxLockPanel() override;

    // None once the panel holds its maximum of fields.
    SpinText* AddField(wxWindowID id, const wxString& label, int textWidth);
    // Sends no event.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    virtual void SetToolTips(const wxString& text);

    int GetMaxFields() const { return m_maxFields; }
    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    // 0-based; none outside the fields.
    SpinText* GetField(int index) const;
    wxStaticText* GetFieldLabel(int index) const;
    wxStaticText* GetTitle() const { return m_title; }
    wxBitmapButton* GetLockButton() const { return m_lockButton; }

private:
    void UpdateLock();
    void Propagate();
    void SendValue(wxWindowID id, double value, bool valid, bool echo);
    void OnLockButton(wxCommandEvent& event);
    void OnValueChanged(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnSize(wxSizeEvent& event);
    bool FieldsAgree() const;

    std::vector<SpinText*> m_fields;
    std::vector<wxStaticText*> m_labels;
    wxGridBagSizer* m_layout = nullptr;
    wxBitmapButton* m_lockButton = nullptr;
    wxStaticText* m_title = nullptr;
    bool m_locked = false;
    int m_maxFields = 4;
    bool m_propagating = false;
    std::unique_ptr<ValueChangedData> m_valueData;

    wxDECLARE_EVENT_TABLE();
};
