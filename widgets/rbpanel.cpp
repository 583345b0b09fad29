/*
 * Turns clicks on a group of radio buttons into one panel event and steers the keyboard focus to
 * the selected button. The stored selection changes only in SetSelection, not on a click, so an
 * owner that accepts a change has to call it.
 */
#include "widgets/rbpanel.h"

#include <wx/radiobut.h>

#include "widgets/selectionchangeddata.h"
#include "widgets/xradiobutton.h"

wxDEFINE_EVENT(wxEVT_RADIO_PANEL_CHANGED, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(wxRBPanel, wxPanel);

wxBEGIN_EVENT_TABLE(wxRBPanel, wxPanel)
    EVT_RADIOBUTTON(wxID_ANY, wxRBPanel::OnRadio)
wxEND_EVENT_TABLE()

wxRBPanel::wxRBPanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
}

void wxRBPanel::AddButton(wxRadioButton* button)
{
    // The order of adding sets the 1-based number of each button. Only the pointer is kept, so a
    // button must live as long as the panel uses it.
    m_buttons.push_back(button);
}

wxRadioButton* wxRBPanel::GetButton(int n) const
{
    if (n < 1 || n > static_cast<int>(m_buttons.size()))
        return nullptr;
    return m_buttons[n - 1];
}

void wxRBPanel::SetSelection(int n)
{
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->SetValue(static_cast<int>(i) + 1 == n);
    // Stored even when no button has this number: with three buttons, 4 unchecks all, and SetFocus
    // then finds no target.
    m_selection = n;
}

void wxRBPanel::SetToolTips(const wxString& text)
{
    SetToolTip(text);
    for (wxRadioButton* button : m_buttons)
        button->SetToolTip(text);
}

// The panel never takes the focus itself; it hands it to the selected button.
void wxRBPanel::SetFocus()
{
    if (wxRadioButton* selected = GetButton(m_selection))
        selected->SetFocus();
}

void wxRBPanel::OnRadio(wxCommandEvent& event)
{
    auto* button = dynamic_cast<wxXRadioButton*>(event.GetEventObject());
    // A button marked by OnButtonFocus was only reached by the focus, so its event is dropped
    // rather than reported as a choice.
    if (button && button->IsRevertMarked())
        return;
    SelectionChangedData data(event.GetId(), true);
    wxCommandEvent changed(wxEVT_RADIO_PANEL_CHANGED, GetId());
    changed.SetEventObject(this);
    changed.SetClientObject(&data);
    GetEventHandler()->ProcessEvent(changed);
    // The record lives on this stack frame; receivers must copy what they need before returning.
    changed.SetClientObject(nullptr);
}

void wxRBPanel::OnButtonFocus(wxFocusEvent& event)
{
    auto* button = dynamic_cast<wxXRadioButton*>(event.GetEventObject());
    auto* panel = button ? dynamic_cast<wxRBPanel*>(button->GetParent()) : nullptr;
    // The panel is taken from the button's parent and not from this object. A checked button, or
    // focus not taken by keyboard, gets the normal handling.
    if (!button || button->GetValue() || !panel || !button->IsTakingKeyboardFocus()) {
        event.Skip();
        return;
    }
    // Without a previous window the focus counts as coming from outside.
    if (wxWindow* previous = event.GetWindow()) {
        auto* previousRadio = dynamic_cast<wxXRadioButton*>(previous);
        const bool previousChecked = previousRadio && previousRadio->GetValue();
        if (previous->GetParent() == button->GetParent() && previousChecked)
            event.Skip();
        if (previous->GetParent() == button->GetParent())
            return;
    }
    // The focus enters the panel from outside.
    if (wxRadioButton* selected = panel->GetButton(panel->m_selection))
        selected->SetFocus();
    else
        button->MarkRevert();
}
