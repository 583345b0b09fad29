#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The layout-kind palette: rows and columns or the automatic choice of them, one- or
// two-sided, the layout kind and, expanded in the normal job mode, four layout switches.
// Built without values: the controller's refresh fills them.
wxPaletteFrame* BuildLayoutPalette(wxWindow* mainFrame, wxImpoController& controller);
