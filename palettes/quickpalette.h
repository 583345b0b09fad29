#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The quick-layouts palette: ready-made layouts as picture buttons, the two-sided ones on
// page 0 and the one-sided ones on page 1; the controller's refresh shows the page that
// matches the current imposition.
wxPaletteFrame* BuildQuickPalette(wxWindow* mainFrame, wxImpoController& controller);
