#pragma once

#include <vector>

#include <wx/gdicmn.h>

class wxConfigBase;

// One entry of the settings group "/panels": a window id and what to reopen for it (a
// negative value: the palette whose Window-menu command is id - 500; 0 or more: the page
// window of that page group).
struct PanelListEntry {
    int windowId = 0;
    int value = -1;
};

// The entries of "/panels" in the order the settings hold them; entries whose name is not a
// decimal number or whose value is not an integer are left out.
std::vector<PanelListEntry> ReadPanelList(wxConfigBase& config);

// A stored placement brought back onto a screen of the size: moved left and up until its far
// edges are on the screen, then not left of or above its top-left corner. The size stays.
wxRect ClampPlacementToScreen(const wxRect& placement, const wxSize& screen);
