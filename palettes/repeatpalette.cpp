/*
 * Builds the palette's two choices, each a row with a radio button and a label: fill the sheet, or
 * repeat each page as often as the field in the second row says. The controls are children of the
 * frame's panel, and CompleteConstruction follows once both rows are in. No values are set here.
 */
#include "palettes/repeatpalette.h"

#include <algorithm>

#include <wx/radiobut.h>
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

// Least width of the count field in pixels; a larger font widens it through the measured text.
constexpr int kCountWidth = 30;

wxRadioButton* NewRadio(wxWindow* parent, int id, long style)
{
    // The button has no text of its own; the label beside it, which has its own id, carries the
    // words.
    return new wxRadioButton(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                             "radioButton");
}

} // namespace

wxPaletteFrame* BuildRepeatPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kRepeatPalette);
    wxWindow* panel = frame->GetPanel();

    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a group here, and the second radio button, made without it, joins that
    // group. This makes the two exclude each other, so their order of creation matters.
    fillRow->Add(NewRadio(panel, ControlId::kRepeatFill, wxRB_GROUP), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    fillRow->Add(new wxLabel(panel, ControlId::kRepeatFillLabel, LangText("REPEAT/FILL")), 1, wxEXPAND, 0);
    AddPaletteSizer(*frame, fillRow);

    auto* pageRow = new wxBoxSizer(wxHORIZONTAL);
    pageRow->Add(NewRadio(panel, ControlId::kRepeatPage, 0), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    pageRow->Add(new wxLabel(panel, ControlId::kRepeatPageLabel, LangText("REPEAT/PAGE")), 1, wxEXPAND | wxRIGHT, 3);
    // No decimals, since a repeat count is a whole number.
    auto* count = new SpinText(panel, ControlId::kRepeatCount, kUnitFactor, 0,
                               std::max(kCountWidth, panel->GetTextExtent("999x").x), true);
    RefuseBelow(*count, 1, true, controller);
    RefuseAbove(*count, kMaxRepeatCount, "MSG/REPEATABOVE", controller);
    pageRow->Add(count, 0, wxALIGN_CENTER_VERTICAL, 0);
    AddPaletteSizer(*frame, pageRow);

    frame->CompleteConstruction();
    return frame;
}
