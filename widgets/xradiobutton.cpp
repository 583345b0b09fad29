/*
 * Makes a lone radio button that can be unchecked on GTK. A single button is created as the head
 * of a group, a hidden partner joins that group, and SetValue(false) checks the partner instead.
 */
#include "widgets/xradiobutton.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxXRadioButton, wxRadioButton);

namespace {

long NativeStyle(long style)
{
#ifdef __WXGTK__
    if (style & wxRB_SINGLE)
        return (style & ~wxRB_SINGLE) | wxRB_GROUP;
#endif
    return style;
}

} // namespace

wxXRadioButton::wxXRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxRadioButton(parent, id, label, pos, size, NativeStyle(style), wxDefaultValidator, "radioButton")
{
    // An unchanged style means the button was not single, or the platform needs no partner;
    // SetValue then goes straight to the toolkit.
    if (NativeStyle(style) == style)
        return;
    // Created right after this button, the partner joins its group; the parent owns it.
    m_uncheckPartner = new wxRadioButton(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(0, 0), 0,
                                         wxDefaultValidator, "uncheckPartner");
    m_uncheckPartner->Hide();
    // With the partner checked, the button itself starts unchecked.
    m_uncheckPartner->SetValue(true);
}

void wxXRadioButton::SetValue(bool value)
{
    if (!value && m_uncheckPartner) {
        m_uncheckPartner->SetValue(true);
        return;
    }
    wxRadioButton::SetValue(value);
}

void wxXRadioButton::SetFocusFromKbd()
{
    // The flag is up only during SetFocus, so a focus handler running inside it can tell keyboard
    // focus from a click and call MarkRevert. The check is undone after the focus has moved, and
    // the mark is cleared for the next time.
    m_takingKeyboardFocus = true;
    SetFocus();
    m_takingKeyboardFocus = false;
    if (m_revertMarked)
        SetValue(false);
    m_revertMarked = false;
}
