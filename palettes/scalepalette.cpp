/*
 * Builds the palette for the scale of the placed pages: a row with a percent field, then one check
 * box for fitting and one for filling. The field gets its lower and upper limit before it goes
 * into the row, and the frame is completed after the last control is added.
 */
#include "palettes/scalepalette.h"

#include <algorithm>
#include <utility>

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "model/placementlimits.h"
#include "dialogs/fieldfloor.h"
#include "palettes/palettebuilder.h"
#include "palettes/palettetable.h"
#include "widgets/label.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"

namespace {

// Least field width in pixels; the measured width of "1000.00 %" takes over where the font needs
// more.
constexpr int kScaleWidth = 30;

} // namespace

wxPaletteFrame* BuildScalePalette(wxWindow* mainFrame, wxImpoController& controller)
{
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kScalePalette);
    wxWindow* panel = frame->GetPanel();

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxLabel(panel, wxID_ANY, LangText("SCALE/SCALE")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    auto* scale = new SpinText(panel, ControlId::kScale, kUnitPercent, 2,
                               std::max(kScaleWidth, panel->GetTextExtent("1000.00 %").x), true);
    RefuseBelow(*scale, 0, false, controller);
    // The limit is a factor while the field counts in percent, hence the 100: a factor of 5 would
    // mean 500 %.
    RefuseAbove(*scale, kMaxScaleFactor * 100, "MSG/SCALEABOVE", controller);
    // The toolkit takes expand and centring together as a fault: the field fills the row.
    row->Add(scale, 1, wxEXPAND, 0);
    AddPaletteSizer(*frame, row);

    // The pair type is written out because the loop cannot deduce it from bare nested braces. The
    // order here is the order on the palette.
    for (const auto& [id, key] : {std::pair<int, const char*>{ControlId::kScaleToFit, "SCALE/FIT"},
                                  std::pair<int, const char*>{ControlId::kScaleToFill, "SCALE/FILL"}}) {
        AddPaletteControl(*frame, new wxCheckBox(panel, id, LangText(key), wxDefaultPosition, wxDefaultSize, 0,
                                                 wxDefaultValidator, "check"));
    }
    frame->CompleteConstruction();
    return frame;
}
