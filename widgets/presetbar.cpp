/*
 * Joins an editable combo box of presets to save and delete buttons and decides which button
 * clicks its owner gets to see. A click on a permitted entry is skipped, so it travels on to the
 * parent; one on a read-only entry ends here with a message. No member holds the modified state:
 * it exists only as a trailing "*" in the combo's text, which MarkModified writes, GetValue strips
 * and IsMarkedModified looks for. Leaving the field can also choose an entry by its typed name,
 * announced to handlers like a pick from the list.
 */
#include "widgets/presetbar.h"

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/sizer.h>

#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "widgets/imagelookup.h"
#include "widgets/dialogparentsource.h"
#include "widgets/msgdialog.h"

wxBEGIN_EVENT_TABLE(wxPresetBar, wxPanel)
    EVT_BUTTON(wxPresetBar::kSaveId, wxPresetBar::OnSave)
    EVT_BUTTON(wxPresetBar::kDeleteId, wxPresetBar::OnDelete)
wxEND_EVENT_TABLE()

namespace {

wxBitmapButton* NewPresetButton(wxWindow* parent, int id, const char* bitmap, const char* pressed)
{
    const wxBitmap image = LookupBitmap(bitmap);
    auto* button = new wxBitmapButton(parent, id, image, wxDefaultPosition, image.GetSize(), wxBORDER_NONE,
                                      wxDefaultValidator, "button");
    button->SetBitmapPressed(LookupBitmap(pressed));
    return button;
}

} // namespace

wxPresetBar::wxPresetBar(wxWindow* parent, wxWindowID comboId, const DialogParentSource* controller,
                         bool buttonsAbove)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_controller(controller)
{
    m_combo = new wxComboBox(this, comboId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                             wxCB_DROPDOWN | wxCB_SORT, wxDefaultValidator, "comboBox");
    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // The stretching spacer takes the spare width and so keeps the buttons at the right edge. It
    // is also item 0 of the row, which matters for the positions given to AddToSizer.
    m_buttonRow->AddStretchSpacer(1);
    m_saveButton = NewPresetButton(this, kSaveId, "IDB_SAVE", "IDB_SAVED");
    m_buttonRow->Add(m_saveButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    m_deleteButton = NewPresetButton(this, kDeleteId, "IDB_DELETE", "IDB_DELETED");
    m_buttonRow->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    if (buttonsAbove) {
        m_mainSizer->Add(m_buttonRow, 0, wxEXPAND);
        m_mainSizer->Add(0, 5);
        m_mainSizer->Add(m_combo, 0, wxEXPAND);
    } else {
        m_mainSizer->Add(m_combo, 0, wxEXPAND);
        m_mainSizer->Add(0, 5);
        m_mainSizer->Add(m_buttonRow, 0, wxEXPAND);
    }
    SetSizer(m_mainSizer);
    m_saveButton->SetToolTip(LangText("SETSAVE/SAVETIP"));
    m_deleteButton->SetToolTip(LangText("SETSAVE/DELETIP"));
    m_mainSizer->SetSizeHints(this);
    Layout();
    SetAutoLayout(true);
    // Focus events do not propagate to parent windows, so an event table entry on the panel would
    // not see the combo lose the focus.
    m_combo->Bind(wxEVT_KILL_FOCUS, &wxPresetBar::OnComboKillFocus, this);
}

bool wxPresetBar::IsValidIndex(int index) const
{
    return m_combo && index >= 0 && index < static_cast<int>(m_combo->GetCount());
}

int wxPresetBar::Append(const wxString& name, PresetClientData* data)
{
    if (!m_combo) {
        // The caller has handed over ownership, so without a list to take the object it must be
        // freed here.
        delete data;
        return -1;
    }
    return m_combo->Append(name, data);
}

void wxPresetBar::Delete(int index)
{
    if (IsValidIndex(index))
        m_combo->Delete(index);
}

PresetClientData* wxPresetBar::GetClientData(int index) const
{
    // This also covers wxNOT_FOUND, so callers may pass on the result of a failed search or an
    // empty selection and get null.
    if (!IsValidIndex(index))
        return nullptr;
    return dynamic_cast<PresetClientData*>(m_combo->GetClientObject(index));
}

wxString wxPresetBar::GetString(int index) const
{
    return IsValidIndex(index) ? m_combo->GetString(index) : wxString();
}

int wxPresetBar::GetCount() const
{
    return m_combo ? static_cast<int>(m_combo->GetCount()) : -1;
}

void wxPresetBar::SetSelection(int index)
{
    if (IsValidIndex(index) || (m_combo && index == wxNOT_FOUND))
        m_combo->SetSelection(index);
}

int wxPresetBar::GetSelection() const
{
    // Asks for the combo's current selection, which follows the highlighted item while the list is
    // open; GetSelectedIndex asks for the accepted one instead.
    return m_combo ? m_combo->GetCurrentSelection() : -1;
}

int wxPresetBar::GetSelectedIndex() const
{
    return m_combo ? m_combo->GetSelection() : -1;
}

void wxPresetBar::SetValue(const wxString& text)
{
    if (m_combo)
        m_combo->SetValue(text);
}

wxString wxPresetBar::GetValue() const
{
    if (!m_combo)
        return wxString();
    wxString text = m_combo->GetValue();
    // Every trailing star goes, not just one: "Draft**" gives "Draft". An entry whose own name
    // ends in a star therefore cannot be found through this value.
    while (text.EndsWith("*"))
        text.RemoveLast();
    return text;
}

void wxPresetBar::Clear()
{
    if (m_combo)
        m_combo->Clear();
}

void wxPresetBar::SetToolTip(const wxString& text)
{
    if (m_combo)
        m_combo->SetToolTip(text);
}

void wxPresetBar::AddToSizer(wxWindow* window, int position, int flags, int border)
{
    // A position equal to the item count appends. In the row as constructed, 0 puts the window at
    // the left edge, before the spacer, and 1 directly before the save button. Any other position
    // leaves the window out of the row.
    if (position < 0 || position > static_cast<int>(m_buttonRow->GetItemCount()))
        return;
    m_buttonRow->Insert(position, window, 0, flags, border);
}

int wxPresetBar::FindName(const wxString& name) const
{
    if (!m_combo)
        return -1;
    for (unsigned int i = 0; i < m_combo->GetCount(); ++i) {
        // The comparison is exact and case-sensitive, and a modified mark counts as part of the
        // name: "Draft*" does not match "Draft".
        if (m_combo->GetString(i) == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool wxPresetBar::IsReadOnly(int index) const
{
    const PresetClientData* data = GetClientData(index);
    // An index without an entry counts as writable, which lets OnSave pass on a name that is not
    // in the list yet.
    return data && data->readOnly;
}

void wxPresetBar::MarkModified(bool modified)
{
    if (!m_combo)
        return;
    // Read before the text is rewritten, because setting the text can clear the combo's selection.
    const int selection = m_combo->GetCurrentSelection();
    wxString text = m_combo->GetValue();
    if (text.empty())
        return;
    // A marked text gets no second star, so repeated calls with true are harmless. With false,
    // "Draft*" becomes "Draft" again.
    if (text.EndsWith("*")) {
        if (!modified)
            m_combo->SetValue(text.RemoveLast());
        return;
    }
    if (!modified)
        return;
    // A changed read-only entry shows no name, so that saving asks for a new one.
    m_combo->SetValue(IsReadOnly(selection) ? wxString() : text + "*");
}

bool wxPresetBar::IsMarkedModified() const
{
    // A chosen entry is unmodified by definition, even if its own name ends in a star; only free
    // text can carry the mark.
    if (!m_combo || m_combo->GetCurrentSelection() != wxNOT_FOUND)
        return false;
    const wxString text = m_combo->GetValue();
    return !text.empty() && text.EndsWith("*");
}

void wxPresetBar::ShowReadOnlyRefusal()
{
    wxWindow* parent = m_controller ? m_controller->GetParentWindow() : nullptr;
    wxMsgDialog refusal(parent, 3, false, kAnswerOk, LangText("SETSAVE/READONLY"), LangText("SETSAVE/ERROR"));
    refusal.ShowModal();
}

void wxPresetBar::OnSave(wxCommandEvent& event)
{
    const wxString name = GetValue();
    if (name.empty())
        return;
    // The name comes without its mark, so saving "Draft*" is checked against the entry "Draft". An
    // unknown name gives index -1 and passes as writable.
    if (!IsReadOnly(FindName(name))) {
        event.Skip();
        return;
    }
    ShowReadOnlyRefusal();
    // Text that belongs to no selected entry is cleared after the refusal, so the refused name
    // does not stay in the field. A selected entry keeps its text.
    if (m_combo->GetCurrentSelection() == wxNOT_FOUND)
        m_combo->SetValue(wxString());
}

void wxPresetBar::OnDelete(wxCommandEvent& event)
{
    // Only a selection counts here, not typed text: with none, the click ends without a message
    // and without reaching the parent.
    const int selection = m_combo ? m_combo->GetCurrentSelection() : wxNOT_FOUND;
    if (!IsValidIndex(selection))
        return;
    if (!IsReadOnly(selection)) {
        event.Skip();
        return;
    }
    ShowReadOnlyRefusal();
}

// Typing the exact name of an entry and leaving the field chooses that entry.
void wxPresetBar::OnComboKillFocus(wxFocusEvent& event)
{
    event.Skip();
    const wxString text = m_combo->GetValue();
    // An accepted selection needs no lookup, except when the current selection is gone and the
    // text is marked; then the two queries disagree and the text decides.
    if (m_combo->GetSelection() != wxNOT_FOUND &&
        !(m_combo->GetCurrentSelection() == wxNOT_FOUND && text.EndsWith("*")))
        return;
    if (text.empty())
        return;
    const int found = FindName(text);
    if (found == wxNOT_FOUND)
        return;
    m_combo->SetSelection(found);
    // Setting the selection from code sends no event, so the owner would not learn of the choice
    // without this one.
    wxCommandEvent chosen(wxEVT_COMBOBOX, m_combo->GetId());
    chosen.SetEventObject(m_combo);
    chosen.SetInt(found);
    chosen.SetString(text);
    m_combo->GetEventHandler()->ProcessEvent(chosen);
}
