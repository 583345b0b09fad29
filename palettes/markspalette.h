#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The marks palette: marks switched on kind by kind, the named marks settings and the
// button of the marks details palette.
wxPaletteFrame* BuildMarksPalette(wxWindow* mainFrame, wxImpoController& controller);
