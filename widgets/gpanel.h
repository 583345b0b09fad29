#pragma once

#include <vector>

#include <wx/panel.h>

#include "foundation/jobmode.h"
#include "widgets/checkstateinfo.h"

class SpinText;
class wxBitmapButton;
class wxCheckBox;
class wxFlexGridSizer;
class wxLockPanel;
class wxSizer;
class wxStaticBoxSizer;

// A titled group of settings rows with an optional caption check box that collapses the
// rows and an optional lock button; listed items hide while the group is locked, while the
// job forces the lock, or while the owner asks for it.
class wxGPanel : public wxPanel, public CheckStateInfo {
public:
    wxGPanel() = default;
    wxGPanel(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& checkLabel, int checkId,
             int rowCount);

    void AddWindow(wxWindow* window, int row, int flags, bool inLockedHidden, bool inForceHidden,
                   bool inRequestHidden, int border);
    void AddSizer(wxSizer* sizer, int row, int flags, bool inLockedHidden, bool inForceHidden,
                  bool inRequestHidden, int border);
    // As AddWindow; the group's tool tip reaches every part of the field or panel.
    void AddControl(SpinText* field, int row, int flags, bool inLockedHidden, bool inForceHidden,
                    bool inRequestHidden, int border);
    void AddControlWithHelp(wxLockPanel* panel, int row, int flags, bool inLockedHidden, bool inForceHidden,
                            bool inRequestHidden, int border);
    void AddToUnlockedList(wxWindow* window);
    void AddSpacer(int row, int size, bool stretch);
    void AddLockButton(wxWindowID id, int row, int flags);

    void SetLocked(bool locked);
    bool IsLocked() const { return m_locked; }
    void SetForcedLocked(bool forced) { m_forceLocked = forced; }
    void SetLockMode(int mode);
    void UpdateEnabled(bool showRows, bool hideRequested);
    void UpdateState();
    virtual void SetToolTips(const wxString& text);

    wxCheckBox* GetCheckBox() const { return m_checkBox; }
    wxBitmapButton* GetLockButton() const { return m_lockButton; }
    int GetRowCount() const { return static_cast<int>(m_rowSizers.size()); }
    wxSizer* GetRowSizer(int row) const;

private:
    // A listed item: a window or a sizer.
    struct Item {
        wxWindow* window = nullptr;
        wxSizer* sizer = nullptr;
        bool operator==(const Item& other) const { return window == other.window && sizer == other.sizer; }
    };
    using ItemList = std::vector<Item>;

    bool IsValidRow(int row) const { return row >= 0 && row < GetRowCount(); }
    void AddToLists(const Item& item, bool inLockedHidden, bool inForceHidden, bool inRequestHidden);
    void GrowColumnIfExpanding(int row, int flags);
    void ShowItem(const Item& item, bool show);
    static bool Contains(const ItemList& list, const Item& item);
    void UpdateLockBitmaps();
    void OnLockButton(wxCommandEvent& event);
    void OnCheckBox(wxCommandEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);

    int m_lockMode = JobMode::kFull;
    std::vector<wxFlexGridSizer*> m_rowSizers;
    ItemList m_lockedHidden;
    ItemList m_forceHidden;
    ItemList m_requestHidden;
    std::vector<int> m_rowItemCounts;
    wxCheckBox* m_checkBox = nullptr;
    wxFlexGridSizer* m_captionGrid = nullptr;
    wxFlexGridSizer* m_bodyGrid = nullptr;
    wxStaticBoxSizer* m_boxSizer = nullptr;
    int m_checkId = 0;
    wxBitmapButton* m_lockButton = nullptr;
    bool m_locked = true;
    bool m_forceLocked = false;

    wxDECLARE_DYNAMIC_CLASS(wxGPanel);
    wxDECLARE_EVENT_TABLE();
};
