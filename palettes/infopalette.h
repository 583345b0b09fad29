#pragma once

class wxImpoController;
class wxPaletteFrame;
class wxWindow;

// The info palette (window 3613, "IPanel"): margins, cell size, spacing and bleeds with the
// automatic modes on its first page; the page, size, alignment and creep direction of the
// selected positions on its second. The controller's refresh switches the pages.
wxPaletteFrame* BuildInfoPalette(wxWindow* mainFrame, wxImpoController& controller);
