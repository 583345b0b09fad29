/*
 * Builds the marks palette from a table: each row becomes a tracked check box, placed by the row's
 * display and mode limits. A separator line, the presets panel and the details button follow in
 * that order. The frame is completed only after the last control has been added, and is then
 * returned to the caller.
 */
#include "palettes/markspalette.h"

#include <wx/button.h>
#include <wx/statline.h>

#include "app/impocontroller.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "palettes/markssettingspanel.h"
#include "palettes/palettebuilder.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "palettes/pcheckbox.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

namespace {

// One check box of the palette. modeMask holds the job modes it is offered in, and expandedOnly
// marks the boxes kept for the expanded palette.
struct MarkKind {
    int id;
    const char* labelKey;
    bool expandedOnly;
    int modeMask;
};

// The order of the rows is the order in which the boxes are added. A new kind of mark needs only a
// row here to get its box.
constexpr MarkKind kMarkKinds[] = {
    {PaletteId::kTrimMarks, "MARKS/TRIM", false, JobMode::kEveryModeMask},
    {PaletteId::kCentreMarks, "MARKS/CENTRE", true, JobMode::kFull},
    {PaletteId::kBleedMarks, "MARKS/BLEED", false, JobMode::kFull},
    {PaletteId::kRegMarks, "MARKS/REG", false, JobMode::kEveryModeMask},
    {PaletteId::kInnerMarks, "MARKS/IN", true, JobMode::kFull},
    {PaletteId::kColourBar, "MARKS/COLOR", false, JobMode::kFull},
    {PaletteId::kGreyBar, "MARKS/GRAY", false, JobMode::kFull},
    {PaletteId::kStrip, "MARKS/STRIP", true, JobMode::kFull},
    {PaletteId::kCentreLines, "MARKS/CENTRELINE", true, JobMode::kFull},
    {PaletteId::kInfoLine, "MARKS/INFO", false, JobMode::kEveryModeMask},
};

} // namespace

wxPaletteFrame* BuildMarksPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kMarksPalette);
    wxWindow* panel = frame->GetPanel();
    for (const MarkKind& kind : kMarkKinds) {
        // The panel is the parent and so deletes the box; the same holds for the other controls
        // made here with new.
        auto* box = new wxPCheckBox(panel, kind.id, LangText(kind.labelKey));
        box->SetTracked(true);
        ControlPlacement placement;
        placement.expandedOnly = kind.expandedOnly;
        placement.modeMask = kind.modeMask;
        AddPaletteControl(*frame, box, placement);
    }
    // Only the border differs from the default placement, which the panel and the button below use
    // unchanged.
    ControlPlacement line;
    line.border = 0;
    AddPaletteControl(*frame, new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                               "staticLine"),
                      line);
    AddPaletteControl(*frame, new wxMarksSettingsPanel(panel, PaletteId::kMarksPresets, controller));
    AddPaletteControl(*frame, new wxButton(panel, PaletteId::kMarksDetailsButton, LangText("MARKS/SHOWDET")));
    frame->CompleteConstruction();
    return frame;
}

