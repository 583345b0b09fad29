/*
 * Builds the sheet-size palette from top to bottom: the size panel, a separating line and the
 * alignment control. The size panel takes the default placement and so belongs to every job mode,
 * while the line and the alignment share a placement limited to full mode.
 */
#include "palettes/sheetpalette.h"

#include <wx/statline.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "palettes/palettebuilder.h"
#include "palettes/sheetsizepanel.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"
#include "widgets/paletteids.h"
#include "widgets/zarovnani.h"

wxPaletteFrame* BuildSheetPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kSheetSizePalette);
    wxWindow* panel = frame->GetPanel();
    AddPaletteControl(*frame, new wxSheetSizePanel(panel, ControlId::kSheetSizePanel, controller));
    ControlPlacement fullModeOnly;
    fullModeOnly.modeMask = JobMode::kFull;
    fullModeOnly.border = 0;
    AddPaletteControl(*frame, new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                               "staticLine"),
                      fullModeOnly);
    // The placement is used again with another border. The line has already been added with 0, so
    // this change reaches only the alignment control.
    fullModeOnly.border = 5;
    AddPaletteControl(*frame, new wxZarovnani(panel, ControlId::kSheetAlign, LangText("SHEET/ALIGN"), 1, false),
                      fullModeOnly);
    frame->CompleteConstruction();
    return frame;
}
