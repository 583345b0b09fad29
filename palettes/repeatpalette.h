#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The repeat palette: each page filling the sheet, or repeated a number of times.
wxPaletteFrame* BuildRepeatPalette(wxWindow* mainFrame, wxImpoController& controller);
