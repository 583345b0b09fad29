#pragma once

#include "widgets/paletteframe.h"

// The wide info palette, its caption a strip down the left side. It prefers the first place
// in its band, where it takes a row of its own (except in quick mode).
class wxInfoFrame : public wxPaletteFrame {
public:
    wxInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxString& title, int dockType,
                PaletteController* controller, long panelStyle);

    bool PrefersFirstPlace() const override { return true; }
    void AddTrackedControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly, int modeMask,
                           bool stretch);
};
