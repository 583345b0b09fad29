/*
 * Builds a titled box whose one-column grid holds the caption line and the rows below it, and
 * decides what in it is visible. The Add methods put an item into a row's sizer and enter it in up
 * to three hide lists, but hide nothing themselves. UpdateEnabled later combines the check box,
 * the lock flags and those lists, shows or hides rows and items, and lays the group out again. A
 * changed lock flag therefore reaches the listed items only at the next UpdateEnabled.
 */
#include "widgets/gpanel.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>
#include <wx/wupdlock.h>

#include "foundation/jobmode.h"
#include "widgets/lockbutton.h"
#include "widgets/lockpanel.h"
#include "widgets/spintext.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxGPanel, wxPanel);

wxBEGIN_EVENT_TABLE(wxGPanel, wxPanel)
    EVT_UPDATE_UI(wxID_ANY, wxGPanel::OnUpdateUI)
wxEND_EVENT_TABLE()

namespace {

wxFlexGridSizer* NewRowSizer()
{
    // One row with an open number of columns: each item added takes the next column.
    auto* row = new wxFlexGridSizer(1, 0, 0, 0);
    row->SetFlexibleDirection(wxBOTH);
    return row;
}

void ApplyToolTipToSizer(wxSizer* sizer, const wxString& tip)
{
    // Nested sizers are walked recursively; spacers are neither window nor sizer and are passed
    // over.
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            item->GetWindow()->SetToolTip(tip);
        else if (item->IsSizer())
            ApplyToolTipToSizer(item->GetSizer(), tip);
    }
}

} // namespace

wxGPanel::wxGPanel(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& checkLabel,
                   int checkId, int rowCount)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "panel"),
      m_checkId(checkId)
{
    m_boxSizer = new wxStaticBoxSizer(wxVERTICAL, this, title);
    m_bodyGrid = new wxFlexGridSizer(0, 1, 0, 0);
    m_bodyGrid->SetFlexibleDirection(wxBOTH);
    m_bodyGrid->AddGrowableCol(0);
    m_boxSizer->Add(m_bodyGrid, 1, wxEXPAND);

    m_captionGrid = new wxFlexGridSizer(1, 0, 0, 0);
    m_captionGrid->SetFlexibleDirection(wxBOTH);
    // An id of 0 means a group without a check box, which UpdateEnabled treats as checked.
    if (m_checkId != 0) {
        m_checkBox = new wxCheckBox(this, m_checkId, checkLabel, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "check");
        m_captionGrid->Add(m_checkBox, 0, wxALL, 3);
        Bind(wxEVT_CHECKBOX, &wxGPanel::OnCheckBox, this, m_checkId);
    }
    // The bound is inclusive: a rowCount of 3 makes four sizers, rows 0 to 3, and GetRowCount
    // returns 4. Row 0 shares the caption line with the check box.
    for (int row = 0; row <= rowCount; ++row) {
        wxFlexGridSizer* rowSizer = NewRowSizer();
        m_rowSizers.push_back(rowSizer);
        m_rowItemCounts.push_back(0);
        if (row == 0) {
            m_captionGrid->Add(rowSizer, 1, wxEXPAND);
            // With a check box in column 0, row 0 sits in column 1 and takes the spare width;
            // without one it is column 0 itself.
            m_captionGrid->AddGrowableCol(m_checkBox ? 1 : 0);
            m_bodyGrid->Add(m_captionGrid, 1, wxEXPAND);
        } else {
            m_bodyGrid->Add(rowSizer, 1, wxEXPAND);
        }
    }
    SetSizer(m_boxSizer);
    m_boxSizer->SetSizeHints(this);
    Layout();
}

wxSizer* wxGPanel::GetRowSizer(int row) const
{
    return IsValidRow(row) ? m_rowSizers[row] : nullptr;
}

void wxGPanel::AddToLists(const Item& item, bool inLockedHidden, bool inForceHidden, bool inRequestHidden)
{
    if (inLockedHidden)
        m_lockedHidden.push_back(item);
    if (inForceHidden)
        m_forceHidden.push_back(item);
    if (inRequestHidden)
        m_requestHidden.push_back(item);
}

void wxGPanel::GrowColumnIfExpanding(int row, int flags)
{
    // The count before the increment is the column the new item took: after two items, a third
    // with wxEXPAND makes column 2 growable. Whatever is added to a row must raise this count, or
    // later items would make the wrong column grow.
    if (flags & wxEXPAND)
        m_rowSizers[row]->AddGrowableCol(m_rowItemCounts[row]);
    ++m_rowItemCounts[row];
}

void wxGPanel::AddWindow(wxWindow* window, int row, int flags, bool inLockedHidden, bool inForceHidden,
                         bool inRequestHidden, int border)
{
    if (IsValidRow(row)) {
        m_rowSizers[row]->Add(window, 0, flags, border);
        GrowColumnIfExpanding(row, flags);
        AddToLists(Item{window, nullptr}, inLockedHidden, inForceHidden, inRequestHidden);
    }
    if (GetToolTip())
        window->SetToolTip(GetToolTip()->GetTip());
}

void wxGPanel::AddSizer(wxSizer* sizer, int row, int flags, bool inLockedHidden, bool inForceHidden,
                        bool inRequestHidden, int border)
{
    if (!IsValidRow(row))
        return;
    m_rowSizers[row]->Add(sizer, 0, flags, border);
    GrowColumnIfExpanding(row, flags);
    AddToLists(Item{nullptr, sizer}, inLockedHidden, inForceHidden, inRequestHidden);
    if (GetToolTip())
        ApplyToolTipToSizer(sizer, GetToolTip()->GetTip());
}

void wxGPanel::AddControl(SpinText* field, int row, int flags, bool inLockedHidden, bool inForceHidden,
                          bool inRequestHidden, int border)
{
    AddWindow(field, row, flags, inLockedHidden, inForceHidden, inRequestHidden, border);
    // Set again through the field's own type: AddWindow sees a plain wxWindow, whose SetToolTip is
    // not virtual.
    if (GetToolTip())
        field->SetToolTip(GetToolTip()->GetTip());
}

void wxGPanel::AddControlWithHelp(wxLockPanel* panel, int row, int flags, bool inLockedHidden,
                                  bool inForceHidden, bool inRequestHidden, int border)
{
    AddWindow(panel, row, flags, inLockedHidden, inForceHidden, inRequestHidden, border);
    if (GetToolTip())
        panel->SetToolTips(GetToolTip()->GetTip());
}

void wxGPanel::AddToUnlockedList(wxWindow* window)
{
    // Only lists the window; placing it in a row or sizer is left to the caller.
    m_requestHidden.push_back(Item{window, nullptr});
}

void wxGPanel::AddSpacer(int row, int size, bool stretch)
{
    if (!IsValidRow(row))
        return;
    // Size and stretch are independent: a size of 8 with stretch takes two columns, a fixed one
    // and then a growing one.
    if (size != 0) {
        m_rowSizers[row]->Add(size, 0);
        ++m_rowItemCounts[row];
    }
    if (stretch) {
        m_rowSizers[row]->AddStretchSpacer(1);
        m_rowSizers[row]->AddGrowableCol(m_rowItemCounts[row]);
        ++m_rowItemCounts[row];
    }
}

void wxGPanel::AddLockButton(wxWindowID id, int row, int flags)
{
    // A group has one lock button at most; a second call changes nothing.
    if (!IsValidRow(row) || m_lockButton)
        return;
    m_lockButton = CreateLockButton(this, id);
    m_rowSizers[row]->Add(m_lockButton, 0, flags, 3);
    ++m_rowItemCounts[row];
    m_lockButton->Bind(wxEVT_BUTTON, &wxGPanel::OnLockButton, this);
    if (GetToolTip())
        m_lockButton->SetToolTip(GetToolTip()->GetTip());
}

void wxGPanel::SetLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    // Only the button's image follows here, and unlike a click this sends no lock event.
    UpdateLockBitmaps();
}

void wxGPanel::SetLockMode(int mode)
{
    m_lockMode = mode;
    if (m_lockButton)
        m_lockButton->Show(mode != JobMode::kQuick);
}

void wxGPanel::UpdateLockBitmaps()
{
    ShowLockState(m_lockButton, m_locked);
}

bool wxGPanel::Contains(const ItemList& list, const Item& item)
{
    for (const Item& listed : list) {
        if (listed == item)
            return true;
    }
    return false;
}

void wxGPanel::ShowItem(const Item& item, bool show)
{
    if (item.window)
        item.window->Show(show);
    else if (item.sizer)
        m_bodyGrid->Show(item.sizer, show, true);
}

void wxGPanel::UpdateEnabled(bool showRows, bool hideRequested)
{
    // Thaws at the end only if it froze here, so a caller's own freeze stays in force.
    const bool freeze = !IsFrozen();
    if (freeze)
        Freeze();
    bool checked = true;
    if (m_checkBox) {
        checked = m_checkBox->GetValue();
        SetCurrent(checked);
    }
    const bool showBody = checked && showRows;
    // Row 0 collapses with the others while the check box beside it stays, so the user can open
    // the group again.
    m_captionGrid->Show(m_rowSizers[0], showBody, false);
    // Showing row 0 also shows a lock button placed in it, which quick mode keeps hidden.
    if (m_lockMode == JobMode::kQuick && m_lockButton)
        m_lockButton->Hide();
    for (size_t row = 1; row < m_rowSizers.size(); ++row)
        m_bodyGrid->Show(m_rowSizers[row], showBody, false);
    // Showing a row shows everything in it, so the lists come after the rows; applied earlier,
    // their hiding would be undone.
    if (checked) {
        // m_locked starts out true, so without this test a group with no lock button would hide
        // this list.
        if (m_lockButton) {
            for (const Item& item : m_lockedHidden)
                ShowItem(item, !m_locked);
        }
        // The last list holding an item decides, so the lock is tested again here. With m_locked
        // true and m_forceLocked false, an item in both lists stays hidden, while one in this list
        // alone is shown.
        for (const Item& item : m_forceHidden) {
            const bool alsoLocked = Contains(m_lockedHidden, item);
            ShowItem(item, alsoLocked ? !m_forceLocked && !m_locked : !m_forceLocked);
        }
        for (const Item& item : m_requestHidden) {
            const bool alsoLocked = Contains(m_lockedHidden, item);
            ShowItem(item, alsoLocked ? !hideRequested && !m_locked : !hideRequested);
        }
    }
    // Recomputes the minimum size from what is visible now, so a collapsed group gives its space
    // back.
    m_boxSizer->SetSizeHints(this);
    Layout();
    if (freeze)
        Thaw();
}

void wxGPanel::UpdateState()
{
    UpdateLockBitmaps();
    UpdateEnabled(false, false);
}

void wxGPanel::SetToolTips(const wxString& text)
{
    for (const ItemList* list : {&m_lockedHidden, &m_forceHidden, &m_requestHidden}) {
        for (const Item& item : *list) {
            if (item.window)
                item.window->SetToolTip(text);
        }
    }
    if (m_checkBox)
        m_checkBox->SetToolTip(text);
    if (m_lockButton)
        m_lockButton->SetToolTip(text);
    // Kept on the panel as well, where the Add methods read it for items added later.
    SetToolTip(text);
}

void wxGPanel::OnLockButton(wxCommandEvent& event)
{
    // Flipped before the event goes out, so a receiver that asks IsLocked gets the new state.
    m_locked = !m_locked;
    SendLockToggled(this, event.GetId(), m_locked);
    UpdateLockBitmaps();
}

void wxGPanel::OnCheckBox(wxCommandEvent& event)
{
    // Recorded before Skip, so handlers further along find the new value; the rows are not touched
    // here.
    SetCurrent(event.IsChecked());
    event.Skip();
}

void wxGPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    // Update events from child controls pass through here too, which picks up a SetValue on the
    // check box that sent no event.
    if (m_checkBox)
        SetCurrent(m_checkBox->GetValue());
    SetEnabled(IsEnabled());
    event.Skip();
}
