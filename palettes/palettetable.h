#pragma once

#include <cstddef>

#include "engine/controlids.h"
#include "widgets/paletteids.h"

// The settings palettes: the values their frames are built with; their window ids are
// in widgets/paletteids.h.
// One settings palette: the construction values of its frame. Texts are language keys,
// empty where the palette has none.
struct SettingsPalette {
    int windowId;           // the frame's id
    const char* name;       // window name, also the key of its stored placement
    const char* titleKey;   // caption
    int checkId;            // the enable check box's option id, 0 for none
    const char* checkLabelKey;
    const char* checkTipKey;
    long panelStyle;        // caption buttons, PalettePanelStyle bits
    int dockType;           // PaletteDockType
    int columns;            // control columns of the panel
};

// The entry of a palette window, or null for an id that is no settings palette.
const SettingsPalette* FindSettingsPalette(int windowId);
// The whole table, in Window-menu order; the marks details, opened by a button, last.
const SettingsPalette* SettingsPalettes(std::size_t& count);
