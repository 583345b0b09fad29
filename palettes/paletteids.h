#pragma once

// The fixed window ids of the palettes' own windows and dialogs that are not option ids.
namespace PaletteId {

// The sheet-sizes dialog and its buttons.
constexpr int kSheetSizesDialog = 4336;
constexpr int kAddSheetSize = 4338;
constexpr int kDeleteSheetSize = 4340;

// The info palette: its groups (a group's lock button has the group's id + 100) and the
// numbering-order and creep-correction panels of its second page.
constexpr int kMarginsGroup = 3955;
constexpr int kBleedsGroup = 3956;
constexpr int kSpacingGroup = 3957;
constexpr int kCellSizeGroup = 3959;
constexpr int kPositionSizeGroup = 3960;
constexpr int kCorrectionPanel = 4091;
constexpr int kOrderPanel = 4092;

// The auto-fill palette's own buttons.
constexpr int kPreviousImpo = 3858;
constexpr int kNextImpo = 3859;

} // namespace PaletteId
