#pragma once

#include "engine/optionwindows.h"

// Finds the windows the option interface asks for by their fixed ids among all open windows;
// a window counts only when it implements what the engine needs of it.
class OptionWindowFinder : public OptionWindows {
public:
    SheetSizeView* FindSheetSizePanel() override;
    CreepInfoView* FindCreepInfo() override;
    FoldingPalette* FindInfoPalette() override;
};
