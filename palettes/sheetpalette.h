#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The sheet-size palette: manual size switch, the sheet-size panel and the alignment of the
// layout on the sheet. Built without values; the opener refreshes all views after it.
wxPaletteFrame* BuildSheetPalette(wxWindow* mainFrame, wxImpoController& controller);
