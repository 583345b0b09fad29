#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The thickness palette (window 3604, "ofset"): creep correction of the current imposition,
// with the paper thickness, the outward and inward shifts and their illustrations, and the
// creep shift of the sheet on the canvas.
wxPaletteFrame* BuildThicknessPalette(wxWindow* mainFrame, wxImpoController& controller);
