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

// The entries of "/panels" in the order the settings file holds them; entries whose name is
// not a decimal number or whose value is not an integer are left out. For a settings file,
// the configuration must hold no unsaved changes (its lines are read back to learn the order).
std::vector<PanelListEntry> ReadPanelList(wxConfigBase& config);

