#pragma once

#include <wx/radiobut.h>

// A radio button that its panel can uncheck again when it only received the keyboard focus,
// so that tabbing onto it does not change the selection.
class wxXRadioButton : public wxRadioButton {
public:
    wxXRadioButton() = default;
    wxXRadioButton(wxWindow* parent, wxWindowID id, const wxString& label,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void SetFocusFromKbd() override;
    void SetValue(bool value) override;

    bool IsTakingKeyboardFocus() const { return m_takingKeyboardFocus; }
    void MarkRevert() { m_revertMarked = true; }
    bool IsRevertMarked() const { return m_revertMarked; }

private:
    bool m_takingKeyboardFocus = false;
    bool m_revertMarked = false;
    // GTK keeps one button of every group checked, so a button of its own can never be
    // unchecked: a hidden partner in its group takes the check instead.
    wxRadioButton* m_uncheckPartner = nullptr;

    wxDECLARE_DYNAMIC_CLASS(wxXRadioButton);
};
