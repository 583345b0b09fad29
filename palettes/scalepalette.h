#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The scale palette: the placed pages' scale in percent, or fitted to or filling their positions.
wxPaletteFrame* BuildScalePalette(wxWindow* mainFrame, wxImpoController& controller);
