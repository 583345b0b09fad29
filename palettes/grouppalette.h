#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The group palette: sheets per group and the number of groups that gives.
wxPaletteFrame* BuildGroupPalette(wxWindow* mainFrame, wxImpoController& controller);
