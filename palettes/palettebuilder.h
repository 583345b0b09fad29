#pragma once

#include <wx/defs.h>

class wxImpoController;
class wxPaletteFrame;
class wxSizer;
class wxString;
class wxWindow;
struct SettingsPalette;

// What every settings palette's builder shares: the frame made from the palette table and
// the placement of its controls in the palette panel.

// Where a control goes in the palette panel. The defaults suit most controls: a 5-pixel
// border all round, hidden while minimised, shown in the normal state and in every job mode.
struct ControlPlacement {
    int border = 5;
    bool shownMinimised = false;
    bool expandedOnly = false;
    int modeMask = 65535;
    int flags = wxALL;
    int column = 0;
};

// A plain palette frame with the table's values for the window id: translated caption and
// enable check box label, the check box's tool tip set. Null for an id the table lacks.
wxPaletteFrame* CreatePaletteFrame(wxWindow* mainFrame, wxImpoController& controller, int windowId);

// The translated texts of an entry, for the frames of the palette subclasses.
wxString PaletteCaption(const SettingsPalette& entry);
wxString PaletteCheckLabel(const SettingsPalette& entry);
// Gives the frame the entry's enable check box tool tip, when it has one.
void ApplyPaletteCheckTip(wxPaletteFrame& frame, const SettingsPalette& entry);

void AddPaletteControl(wxPaletteFrame& frame, wxWindow* window, const ControlPlacement& placement = {});
void AddPaletteSizer(wxPaletteFrame& frame, wxSizer* sizer, const ControlPlacement& placement = {});
