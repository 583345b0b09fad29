#pragma once

#include <cstddef>

#include "engine/controlids.h"
#include "widgets/paletteids.h"

// The settings palettes: their window ids and the values their frames are built with.
namespace PaletteId {

// A palette's window id is its Window-menu command + kWindowIdOffset.
constexpr int kMarksPalette = 3602;
constexpr int kRepeatPalette = 3603;
constexpr int kThicknessPalette = 3604;
constexpr int kGroupPalette = 3605;
constexpr int kScalePalette = 3606;
constexpr int kQuickPalette = 3609;
constexpr int kAutoFillPalette = 3611;
constexpr int kCheckPalette = 3612;
constexpr int kMarksDetailsPalette = 4127;

} // namespace PaletteId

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
