#include "palettes/optionwindowfinder.h"

#include <wx/window.h>

#include "engine/controlids.h"

namespace {

template <typename View>
View* FindView(int id)
{
    return dynamic_cast<View*>(wxWindow::FindWindowById(id));
}

} // namespace

SheetSizeView* OptionWindowFinder::FindSheetSizePanel()
{
    return FindView<SheetSizeView>(ControlId::kSheetSizePanel);
}

CreepInfoView* OptionWindowFinder::FindCreepInfo()
{
    return FindView<CreepInfoView>(ControlId::kCreepInfo);
}

FoldingPalette* OptionWindowFinder::FindInfoPalette()
{
    return FindView<FoldingPalette>(ControlId::kInfoPalette);
}
