/*
 * Shows two or four length fields that a padlock can tie to the first one. While locked, the other
 * fields are disabled, and a change is taken over by OnValueChanged, copied by Propagate and sent
 * on as one event per field. Those events pass through the panel's own handler again, with
 * m_propagating letting them through to the parents. OnUpdateUI releases the lock when the values
 * no longer agree.
 */
#include "widgets/lockpanel.h"

#include <wx/bmpbuttn.h>
#include <wx/gbsizer.h>
#include <wx/stattext.h>

#include "foundation/lengthunit.h"
#include "widgets/lockbutton.h"
#include "widgets/spintext.h"

namespace {

// The lock button's id is derived from the panel's, so the panel needs a fixed id whose value plus
// 100 is not used elsewhere in the same parent chain.
constexpr int kLockButtonOffset = 100;

// Fields 1 and 3 stand in the upper field row, 2 and 4 in the lower; 3 and 4 to the right.
wxGBPosition LabelPosition(int fieldNumber)
{
    // Field 3 gets row 1, column 2 and field 4 row 3, column 2; each field itself stands one
    // column right of its label. Row 0 holds the caption and row 2 the spacer.
    const int row = fieldNumber % 2 == 1 ? 1 : 3;
    const int column = fieldNumber <= 2 ? 0 : 2;
    return wxGBPosition(row, column);
}

} // namespace

wxBEGIN_EVENT_TABLE(wxLockPanel, wxPanel)
    EVT_SIZE(wxLockPanel::OnSize)
    EVT_COMMAND(wxID_ANY, wxEVT_VALUE_CHANGED, wxLockPanel::OnValueChanged)
wxEND_EVENT_TABLE()

wxLockPanel::wxLockPanel(wxWindow* parent, wxWindowID id, const wxString& title, int maxFields, bool withLock)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN, "panel"),
      m_maxFields(maxFields == 2 ? 2 : 4),
      m_valueData(std::make_unique<ValueChangedData>())
{
    m_layout = new wxGridBagSizer(2, 2);
    SetSizer(m_layout);

    auto* caption = new wxBoxSizer(wxHORIZONTAL);
    m_title = new wxStaticText(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    caption->Add(m_title, 0, wxALIGN_CENTER_VERTICAL, 0);
    if (withLock) {
        const wxWindowID buttonId = GetId() + kLockButtonOffset;
        m_lockButton = CreateLockButton(this, buttonId);
        // A horizontal box sizer takes no horizontal alignment: the button follows the title.
        caption->Add(m_lockButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
        Bind(wxEVT_BUTTON, &wxLockPanel::OnLockButton, this, buttonId);
    }
    m_layout->Add(caption, wxGBPosition(0, 0), wxGBSpan(1, m_maxFields), wxEXPAND);
    // Sets the two field rows further apart than the gap alone.
    m_layout->Add(0, 0, wxGBPosition(2, 0));
    m_layout->SetFlexibleDirection(wxBOTH);
    m_layout->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);

    UpdateLock();
    Bind(wxEVT_UPDATE_UI, &wxLockPanel::OnUpdateUI, this, GetId());
}

wxLockPanel::~wxLockPanel() = default;

// Fields fill the places in the order of the calls, and the first one added becomes the leading
// field of the lock. Once the panel is full, the result is null and nothing is created.
SpinText* wxLockPanel::AddField(wxWindowID id, const wxString& label, int textWidth)
{
    if (GetFieldCount() >= m_maxFields)
        return nullptr;
    auto* text = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_labels.push_back(text);
    auto* field = new SpinText(this, id, kUnitMillimetre, 3, textWidth, true);
    m_fields.push_back(field);

    const int n = GetFieldCount();
    const wxGBPosition at = LabelPosition(n);
    // The integer division gives no left border for fields 1 and 2 and 3 pixels for fields 3 and
    // 4, which separates the two column pairs.
    m_layout->Add(text, at, wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxLEFT, 3 * (n / 3));
    m_layout->Add(field, wxGBPosition(at.GetRow(), at.GetCol() + 1), wxDefaultSpan, wxEXPAND, 0);
    // The size is fitted only when the last field arrives, so callers should add as many fields as
    // the panel was made for.
    if (n == m_maxFields) {
        m_layout->SetSizeHints(this);
        Layout();
        UpdateLock();
    }
    return field;
}

SpinText* wxLockPanel::GetField(int index) const
{
    return index >= 0 && index < GetFieldCount() ? m_fields[index] : nullptr;
}

wxStaticText* wxLockPanel::GetFieldLabel(int index) const
{
    return index >= 0 && index < static_cast<int>(m_labels.size()) ? m_labels[index] : nullptr;
}

// Changes the state and its display only: no value is copied and no event is sent.
void wxLockPanel::SetLocked(bool locked)
{
    m_locked = locked;
    UpdateLock();
}

// The first field stays enabled because it is the one the user edits for all. Without a lock
// button the fields are left as they are.
void wxLockPanel::UpdateLock()
{
    if (!m_lockButton)
        return;
    ShowLockState(m_lockButton, m_locked);
    for (size_t i = 1; i < m_fields.size(); ++i)
        m_fields[i]->Enable(!m_locked);
}

void wxLockPanel::SetToolTips(const wxString& text)
{
    for (SpinText* field : m_fields)
        field->SetToolTip(text);
    for (wxStaticText* label : m_labels)
        label->SetToolTip(text);
    if (m_lockButton)
        m_lockButton->SetToolTip(text);
    m_title->SetToolTip(text);
    SetToolTip(text);
}

void wxLockPanel::OnLockButton(wxCommandEvent& event)
{
    // Flipped before sending, so that receivers get the new state; UpdateLock comes after them and
    // shows whatever lock state they leave behind.
    m_locked = !m_locked;
    SendLockToggled(this, event.GetId(), m_locked);
    UpdateLock();
}

// While locked, the field's own event stops here and Propagate sends replacements. Without the
// m_propagating test, each replacement would start another round without end.
void wxLockPanel::OnValueChanged(wxCommandEvent& event)
{
    if (m_locked && !m_propagating) {
        Propagate();
        return;
    }
    event.Skip();
}

// One record serves every event, which works because ProcessEvent finishes before the next call
// overwrites it. Receivers may write to it, and Propagate reads the value back.
void wxLockPanel::SendValue(wxWindowID id, double value, bool valid, bool echo)
{
    m_valueData->value = value;
    m_valueData->valid = valid;
    m_valueData->echo = echo;
    wxCommandEvent event(wxEVT_VALUE_CHANGED, id);
    event.SetEventObject(this);
    event.SetClientObject(m_valueData.get());
    GetEventHandler()->ProcessEvent(event);
    event.SetClientObject(nullptr); // the panel owns the record
}

// One event per field, so that the job receives every value; only the last is marked valid.
void wxLockPanel::Propagate()
{
    if (!m_locked || m_fields.empty())
        return;
    m_propagating = true;
    double value = 0.0;
    const bool hasValue = m_fields[0]->GetValue(value);
    // With three more fields this makes four events, the first three with valid false and the
    // fourth with valid true. An empty first field sets echo, on this event only.
    SendValue(m_fields[0]->GetId(), value, false, !hasValue);
    if (!hasValue)
        value = m_valueData->value; // the receiver may have supplied one
    for (size_t i = 1; i < m_fields.size(); ++i) {
        m_fields[i]->SetValue(value, hasValue);
        SendValue(m_fields[i]->GetId(), value, i + 1 == m_fields.size(), false);
    }
    m_propagating = false;
}

// Needs at least one field, which OnUpdateUI checks first. A filled field next to an empty one
// counts as a difference, and numbers are compared with a tolerance.
bool wxLockPanel::FieldsAgree() const
{
    double first = 0.0;
    const bool firstHasValue = m_fields[0]->GetValue(first);
    for (size_t i = 1; i < m_fields.size(); ++i) {
        double other = 0.0;
        const bool hasValue = m_fields[i]->GetValue(other);
        if (hasValue != firstHasValue || !FuzzyEqual(first, other))
            return false;
    }
    return true;
}

// A job whose values differ can no longer be shown locked; the next refresh sets the lock again.
void wxLockPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
    if (!m_fields.empty() && m_locked && !FieldsAgree()) {
        m_locked = false;
        UpdateLock();
    }
    event.Skip();
}

void wxLockPanel::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}
