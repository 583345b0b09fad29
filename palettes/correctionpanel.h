#pragma once

#include <wx/panel.h>

class wxBitmapButton;
class wxCheckBox;

// The edge towards which the creep shift of the selected positions goes, or automatic. Its
// check box (3795) and buttons (3853 none, 3854 left, 3855 right, 3856 up, 3857 down) send
// their events up to the main window; the button of the current direction looks pressed.
class wxCorrectionPanel : public wxPanel {
public:
    // Direction codes shared with the imposition; mixed shows no button pressed.
    enum Direction { kNone = 0, kLeft = 1, kRight = 2, kUp = 3, kDown = 4, kMixed = 5 };
    static constexpr int kDirectionCount = 5;

    wxCorrectionPanel(wxWindow* parent, wxWindowID id);

    void UpdateDirection(int direction);

    wxCheckBox* GetAutoCheck() const { return m_autoCheck; }
    // By direction code 0 to 4.
    wxBitmapButton* GetButton(int direction) const;
    // The direction whose button looks pressed; -1 when none does.
    int GetPressedDirection() const { return m_pressed; }

private:
    wxCheckBox* m_autoCheck = nullptr;
    wxBitmapButton* m_buttons[kDirectionCount] = {};
    int m_pressed = -1;
};
