#pragma once

// Ids of the palette framework: the caption buttons, the palette accelerators' commands and
// the main window's windows that the docking layout knows by id.
namespace PaletteId {

// Caption buttons of a palette panel.
constexpr int kMinimiseButton = 1200;
constexpr int kCloseButton = 1204;
constexpr int kMenuButton = 1205;
constexpr int kExpandButton = 1206;

// Commands of the palette accelerator table.
constexpr int kCloseMainWindow = 3620; // Alt+F4
constexpr int kFocusCanvas = 4126;     // Ctrl+Space

// The palettes' window ids, and the notebook of impositions kept in "/panels". A settings
// palette's window id is its Window-menu command + kWindowIdOffset.
constexpr int kSheetSizePalette = 3601;
constexpr int kMarksPalette = 3602;
constexpr int kRepeatPalette = 3603;
constexpr int kThicknessPalette = 3604;
constexpr int kGroupPalette = 3605;
constexpr int kScalePalette = 3606;
constexpr int kLayoutPalette = 3608;
constexpr int kQuickPalette = 3609;
constexpr int kImpoNotebook = 3610;
constexpr int kAutoFillPalette = 3611;
constexpr int kCheckPalette = 3612;
constexpr int kInfoPalette = 3613;
constexpr int kToolsPalette = 3614;
constexpr int kMainPalette = 3615;
constexpr int kFilePalette = 3616;
constexpr int kMarksDetailsPalette = 4127;

// The spacer panels of the bands and the canvas.
constexpr int kLeftColumnPanel = 4076;
constexpr int kWideBandPanel = 4078;
constexpr int kCanvas = 4079;
constexpr int kCanvasBandPanel = 4110;

// A palette's window id is its Window-menu command + this.
constexpr int kWindowIdOffset = 500;
// The Window-menu command of the impositions notebook, by which the controller asks for it too.
constexpr int kImpoNotebookCommand = kImpoNotebook - kWindowIdOffset;

} // namespace PaletteId
