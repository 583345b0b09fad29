#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

#include "engine/impo.h"
#include "engine/optionwindows.h"
#include "engine/sheetnavigation.h"
#include "foundation/jobmode.h"
#include "foundation/margins.h"
#include "tests/engine/enginefixture.h"
#include "tests/engine/fakecanvas.h"

// A job out of quick mode, whose first imposition has a valid layout before each step, so
// that a test sees which steps invalidate it.
struct OptionsJob : EngineJob {

    OptionsJob()
    {
        job->SetJobMode(JobMode::kFull);
        First().SetLayoutValid(true);
    }

    void Select(int position, bool side = false) { First().GetPosition(position)->SetSelected(true, side); }
};

// A canvas whose navigation bar, while open, holds a typed sheet number.
class NavigatingCanvas : public FakeCanvas, public SheetNavigation {
public:
    SheetNavigation* GetNavigation() override { return navigationOpen ? this : nullptr; }
    int GetCurrentSheet() const override { return typedSheet; }

    bool navigationOpen = true;
    int typedSheet = 1;
};

// Windows the option interface finds while the test runs; each one is open when its flag is.
class FakeWindows : public OptionWindows, public SheetSizeView, public CreepInfoView, public FoldingPalette {
public:
    FakeWindows() { m_previous = OptionWindows::Install(this); }
    ~FakeWindows() override { OptionWindows::Install(m_previous); }
    FakeWindows(const FakeWindows&) = delete;
    FakeWindows& operator=(const FakeWindows&) = delete;

    SheetSizeView* FindSheetSizePanel() override { return sheetPanelOpen ? this : nullptr; }
    CreepInfoView* FindCreepInfo() override { return creepInfoOpen ? this : nullptr; }
    FoldingPalette* FindInfoPalette() override { return infoPaletteOpen ? this : nullptr; }

    bool GetSheetSize(double& w, double& h) const override
    {
        w = width;
        h = height;
        return sizeValid;
    }
    void GetMargins(Margins& out) const override { out = margins; }
    void ShowCreepText(const wxString& text) override { creepText = text; }
    void Minimise() override { folds += "-"; }
    void Restore() override { folds += "+"; }

    bool sheetPanelOpen = true;
    bool creepInfoOpen = true;
    bool infoPaletteOpen = true;
    double width = 0;
    double height = 0;
    bool sizeValid = true;
    Margins margins;
    wxString creepText;
    std::string folds;
    NavigatingCanvas canvas;

private:
    OptionWindows* m_previous = nullptr;
};
