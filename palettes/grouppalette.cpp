/*
 * Builds a palette of two rows, each a caption with a count field. The frame is created first
 * because the rows need its panel as their parent, and CompleteConstruction is called only after
 * both rows are in.
 */
#include "palettes/grouppalette.h"

#include <algorithm>

#include <wx/sizer.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "palettes/palettebuilder.h"
#include "palettes/palettetable.h"
#include "widgets/label.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"

namespace {

constexpr int kCountWidth = 30;

// A caption with its count field; the field takes whole numbers from 1.
wxSizer* CountRow(wxWindow* parent, const char* key, int id, bool withSpin)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the caption the spare width of the row, while the field keeps its own.
    row->Add(new wxLabel(parent, wxID_ANY, LangText(key)), 1, wxEXPAND | wxRIGHT, 2);
    // Wide enough for four digits in the parent's font, but at least kCountWidth.
    auto* field = new SpinText(parent, id, kUnitNone, 0, std::max(kCountWidth, parent->GetTextExtent("9999").x), withSpin);
    field->SetMin(1, true);
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL, 0);
    return row;
}

} // namespace

wxPaletteFrame* BuildGroupPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kGroupPalette);
    wxWindow* panel = frame->GetPanel();
    AddPaletteSizer(*frame, CountRow(panel, "GROUP/SHEETCOUNT", ControlId::kSheetsPerGroup, true));
    AddPaletteSizer(*frame, CountRow(panel, "GROUP/COUNT", ControlId::kGroupCount, false));
    frame->CompleteConstruction();
    return frame;
}
