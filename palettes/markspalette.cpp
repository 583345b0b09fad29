#include "palettes/markspalette.h"

#include <wx/button.h>
#include <wx/statline.h>

#include "app/impocontroller.h"
#include "foundation/langtext.h"
#include "palettes/markssettingspanel.h"
#include "palettes/palettebuilder.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "palettes/pcheckbox.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

namespace {

constexpr int kEveryMode = 65535;
// Shown only in job mode 4.
constexpr int kFullModeOnly = 4;

struct MarkKind {
    int id;
    const char* labelKey;
    bool expandedOnly;
    int modeMask;
};

constexpr MarkKind kMarkKinds[] = {
    {PaletteId::kTrimMarks, "MARKS/TRIM", false, kEveryMode},
    {PaletteId::kCentreMarks, "MARKS/CENTRE", true, kFullModeOnly},
    {PaletteId::kBleedMarks, "MARKS/BLEED", false, kFullModeOnly},
    {PaletteId::kRegMarks, "MARKS/REG", false, kEveryMode},
    {PaletteId::kInnerMarks, "MARKS/IN", true, kFullModeOnly},
    {PaletteId::kColourBar, "MARKS/COLOR", false, kFullModeOnly},
    {PaletteId::kGreyBar, "MARKS/GRAY", false, kFullModeOnly},
    {PaletteId::kStrip, "MARKS/STRIP", true, kFullModeOnly},
    {PaletteId::kCentreLines, "MARKS/CENTRELINE", true, kFullModeOnly},
    {PaletteId::kInfoLine, "MARKS/INFO", false, kEveryMode},
};

} // namespace

wxPaletteFrame* BuildMarksPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kMarksPalette);
    wxWindow* panel = frame->GetPanel();
    for (const MarkKind& kind : kMarkKinds) {
        auto* box = new wxPCheckBox(panel, kind.id, LangText(kind.labelKey));
        box->SetTracked(true);
        ControlPlacement placement;
        placement.expandedOnly = kind.expandedOnly;
        placement.modeMask = kind.modeMask;
        AddPaletteControl(*frame, box, placement);
    }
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

