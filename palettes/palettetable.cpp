/*
 * Holds the fixed list of settings palettes and gives it out in two ways: one row by window id, or
 * the whole array with its length. The rows last as long as the program, so the pointers stay
 * valid and callers must not free them.
 */
#include "palettes/palettetable.h"

#include <iterator>

#include "widgets/paletteframe.h"

namespace {

// The values follow the field order of SettingsPalette, and a value put in the wrong place can
// still compile, since several neighbours are plain strings. A row without an enable check box has
// 0 for the id and two empty keys, as the layout row shows. Row order counts, because
// SettingsPalettes gives out the array as it stands.
const SettingsPalette kPalettes[] = {
    {PaletteId::kSheetSizePalette, "pagesize", "SHEET/TITLE", ControlId::kManualSheetSize, "SHEET/MANUAL",
     "SHEET/CHECKTIP", PaletteMinimiseButton | PaletteCloseButton, DockLeftColumn, 1},
    {PaletteId::kMarksPalette, "marks", "MARKS/TITLE", ControlId::kMoreMarksFlagsFirst, "MARKS/ENABLE", "",
     PaletteMinimiseButton | PaletteCloseButton | PaletteExpandButton, DockLeftColumn, 1},
    {PaletteId::kRepeatPalette, "repeat", "REPEAT/TITLE", ControlId::kRepeatOn, "ENABLE", "",
     PaletteMinimiseButton | PaletteCloseButton, DockLeftColumn, 1},
    {PaletteId::kThicknessPalette, "ofset", "THICKNESS/TITLE", ControlId::kCreepOn, "ENABLE", "",
     PaletteMinimiseButton | PaletteCloseButton, DockLeftColumn, 1},
    {PaletteId::kGroupPalette, "group", "GROUP/TITLE", ControlId::kGroupingOn, "GROUP/ENABLE", "",
     PaletteMinimiseButton | PaletteCloseButton, DockLeftColumn, 1},
    {PaletteId::kScalePalette, "scale", "SCALE/TITLE", ControlId::kScaleOn, "SCALE/ENABLE", "SCALE/CHECKTIP",
     PaletteMinimiseButton | PaletteCloseButton, DockLeftColumn, 1},
    {PaletteId::kLayoutPalette, "sides", "LAYOUT/TITLE", 0, "", "", PaletteExpandButton, DockLeftColumn, 1},
    {PaletteId::kQuickPalette, "quick", "QUICK/TITLE", 0, "", "", PaletteMinimiseButton | PaletteCloseButton,
     DockLeftColumn, 1},
    {PaletteId::kAutoFillPalette, "autofill", "AUTOFILL/TITLE", ControlId::kAutoFillCheck, "AUTOFILL/CHECK",
     "AUTOFILL/CHECKTIP", PaletteMinimiseButton | PaletteCloseButton, DockLeftColumn, 1},
    {PaletteId::kCheckPalette, "check", "CHECK/TITLE", 0, "", "", PaletteMinimiseButton | PaletteCloseButton,
     DockCanvasBand, 1},
    // The info frame adds the side caption itself.
    {PaletteId::kInfoPalette, "IPanel", "", 0, "", "", PaletteMinimiseButton | PaletteExpandButton,
     DockWideBand, 1},
    {PaletteId::kMarksDetailsPalette, "marksdet", "MARKS/DET", 0, "", "",
     PaletteMinimiseButton | PaletteCloseButton | PaletteExpandButton, DockFloating, 2},
};

} // namespace

// The search is linear and the first match wins, so window ids must differ: a second row with the
// same id would not be found.
const SettingsPalette* FindSettingsPalette(int windowId)
{
    for (const SettingsPalette& entry : kPalettes) {
        if (entry.windowId == windowId)
            return &entry;
    }
    return nullptr;
}

const SettingsPalette* SettingsPalettes(std::size_t& count)
{
    // The length comes from the array itself, so a new row needs no count changed.
    count = std::size(kPalettes);
    return kPalettes;
}
