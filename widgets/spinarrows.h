#pragma once

#include <wx/control.h>
#include <wx/spinbutt.h>

// A narrow up/down control: the toolkit's own spin button is far too large for a compact
// field. Sends wxEVT_SPIN_UP or wxEVT_SPIN_DOWN, then wxEVT_SPIN, for a click on an
// arrow, the mouse wheel and (with wxSP_ARROW_KEYS) the Up and Down keys.
class SpinArrows : public wxControl {
public:
    SpinArrows(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxSP_VERTICAL | wxSP_ARROW_KEYS,
               const wxString& name = "wxSpinButton");

    // Steps as an arrow click would: +1 up, -1 down.
    void Step(int direction);

    // Tab passes from the field's text to the next control: the arrows draw no focus, and a
    // stop on them swallowed the keys typed next.
    bool AcceptsFocusFromKeyboard() const override { return false; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    int m_wheelRotation = 0;
};
