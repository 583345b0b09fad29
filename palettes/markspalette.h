#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The marks palette: marks switched on kind by kind, the named marks settings and the
// button of the marks details palette.
wxPaletteFrame* BuildMarksPalette(wxWindow* mainFrame, wxImpoController& controller);

// The details button's first step: an open marks details palette is asked to close (it may
// refuse). False when none is open, and the caller builds one and refreshes all views.
bool CloseMarksDetailsPalette();
