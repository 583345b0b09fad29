#pragma once

// The fixed window ids of the palettes' own windows and dialogs that are not option ids.
namespace PaletteId {

// The sheet-sizes dialog and its buttons.
constexpr int kSheetSizesDialog = 4336;
constexpr int kAddSheetSize = 4338;
constexpr int kDeleteSheetSize = 4340;

} // namespace PaletteId
