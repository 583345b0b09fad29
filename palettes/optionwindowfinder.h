#pragma once

#include <type_traits>

#include <wx/weakref.h>

#include "engine/optionwindows.h"

class wxPaletteFrame;

// Finds the windows the option interface asks for by their fixed ids among all open windows;
// a window counts only when it implements what the engine needs of it.
class OptionWindowFinder : public OptionWindows {
public:
    SheetSizeView* FindSheetSizePanel() override;
    CreepInfoView* FindCreepInfo() override;
    FoldingPalette* FindInfoPalette() override;

private:
    // The info palette folds through its palette panel.
    class PaletteFolding : public FoldingPalette {
    public:
        void Minimise() override;
        void Restore() override;
        wxWeakRef<wxPaletteFrame> frame;
    };

    PaletteFolding m_infoPalette;
};
