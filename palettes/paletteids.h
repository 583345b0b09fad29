#pragma once

// The fixed window ids of the palettes' own windows and dialogs that are not option ids.
namespace PaletteId {

// The sheet-sizes dialog and its buttons.
constexpr int kSheetSizesDialog = 4336;
constexpr int kAddSheetSize = 4338;
constexpr int kDeleteSheetSize = 4340;

// Marks palette: the kinds of marks, the named settings and the details button.
constexpr int kTrimMarks = 3755;
constexpr int kBleedMarks = 3757;
constexpr int kRegMarks = 3759;
constexpr int kInfoLine = 3761;
constexpr int kCentreMarks = 3763;
constexpr int kInnerMarks = 3768;
constexpr int kColourBar = 3774;
constexpr int kGreyBar = 3775;
constexpr int kStrip = 3777;
constexpr int kCentreLines = 3787;
constexpr int kMarksDetailsButton = 3862;
constexpr int kMarksPresetCombo = 4096;
constexpr int kMarksPresets = 4130;
constexpr int kDetailsMarksPresets = 4131;

} // namespace PaletteId
