#pragma once

#include <array>
#include <vector>

#include "widgets/paletteframe.h"

class PaletteController;
class PanelAnimationTimer;
class wxDockMiniFrame;
class wxFrame;
class wxPaletteFrame;
class wxPanel;

// The process-wide state of the palette framework, shared by the frame, the layout, the
// animation and the persistence. GUI thread only.
struct PaletteGlobals {
    std::array<std::vector<wxPaletteFrame*>, 5> lists;

    wxPanel* leftColumnPanel = nullptr;
    wxPanel* canvasBandPanel = nullptr;
    wxDockMiniFrame* placeholder = nullptr;
    wxFrame* mainFrame = nullptr;
    wxPanel* wideBandPanel = nullptr;
    wxPanel* topBandPanel = nullptr;
    PanelAnimationTimer* timer = nullptr;
    PaletteController* controller = nullptr;
    PaletteWindowIds windowIds;

    bool layoutSaved = false;
    bool relayoutRunning = false;
    bool constructionPending = false;
    bool noAnimation = false;
    bool layoutSuspended = false;
    bool sizeChanged = false;

    int canvasBandHeight = 0;
    int leftColumnWidth = 0;
    int wideBandHeight = 0;
    int topBandHeight = 0;
};

PaletteGlobals& Palettes();

// The lists in the order in which the whole set is walked for showing, hiding and modes.
constexpr std::array<int, 5> kAllListsOrder = {0, 1, 3, 2, 4};
