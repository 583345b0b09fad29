/*
 * Looks windows up by id on each request and casts them to the interface asked for, giving null
 * for a missing or unsuitable one.
 */
#include "palettes/optionwindowfinder.h"

#include <wx/window.h>

#include "engine/controlids.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"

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
    // The result points to a member of this finder, so callers must not delete it, and each call
    // sets its frame anew.
    m_infoPalette.frame = dynamic_cast<wxPaletteFrame*>(wxWindow::FindWindowById(PaletteId::kInfoPalette));
    return m_infoPalette.frame ? &m_infoPalette : nullptr;
}

void OptionWindowFinder::PaletteFolding::Minimise()
{
    // The weak reference turns null when the frame is destroyed, so a kept pointer then folds
    // nothing.
    if (frame)
        frame->GetPanel()->Minimise();
}

void OptionWindowFinder::PaletteFolding::Restore()
{
    if (frame)
        frame->GetPanel()->Restore();
}
