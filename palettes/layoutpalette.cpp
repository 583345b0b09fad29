/*
 * Builds the layout palette from top to bottom: a row for the counts, the automatic check box,
 * then three tables of picture buttons with a separator line before each. AddButtons walks a
 * table, CreateButton turns an entry into an image panel, and AddPaletteControl hands the panel to
 * the frame with a placement that carries its border, job modes and whether it needs the expanded
 * palette. The pictures are added before the first one is looked up, and the frame's construction
 * is completed after the last control has gone in.
 */
#include "palettes/layoutpalette.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "engine/controlids.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "palettes/layoutimages.h"
#include "palettes/palettebuilder.h"
#include "palettes/palettetable.h"
#include "widgets/imagelookup.h"
#include "widgets/imagepanel.h"
#include "widgets/label.h"
#include "widgets/palettepanel.h"
#include "widgets/paletteframe.h"
#include "widgets/spintext.h"

namespace {

// Both kinds are passed on to wxImagePanel as they are, and CreateButton also branches on them.
constexpr int kRadioKind = 2;
constexpr int kCheckKind = 1;
constexpr int kButtonBorder = 2;
constexpr int kCountFieldWidth = 30;

// The texts are language keys and picture names, resolved only when the button is built. A missing
// disabled picture has to be an empty string and not null, because CreateButton reads its first
// character.
struct LayoutButton {
    int id;
    int kind;
    const char* label;
    const char* normal;
    const char* selected;
    const char* selectedHover;
    const char* hover;
    const char* disabled; // empty for none
    const char* tip;
};

// The entries are added in table order, so moving a line here moves the button in the palette.
const LayoutButton kSides[] = {
    {ControlId::kOneSided, kRadioKind, "LAYOUT/ONE", "IDB_ONESIDE1", "IDB_ONESIDES", "IDB_ONESIDSH", "IDB_ONESIDEH",
     "", "MNU/IMPO/ONETIP"},
    {ControlId::kTwoSided, kRadioKind, "LAYOUT/TWO", "IDB_TWOSIDES1", "IDB_TWOSIDESS", "IDB_TWOSIDSH",
     "IDB_TWOSIDESH", "", "MNU/IMPO/TWOTIP"},
};

const LayoutButton kKinds[] = {
    {ControlId::kKindNup, kRadioKind, "LAYOUT/NUP", "IDB_NUP1", "IDB_NUPS", "IDB_NUPSH", "IDB_NUPH", "",
     "MNU/IMPO/NUPTIP"},
    {ControlId::kKindCutStack, kRadioKind, "LAYOUT/CUTSTACK", "IDB_CUTSTACK1", "IDB_CUTSTACKS", "IDB_CUTSTACKSH",
     "IDB_CUTSTACKH", "", "MNU/IMPO/CUTSTACKTIP"},
    {ControlId::kKindBooklet, kRadioKind, "LAYOUT/BOOKLET", "IDB_BOOKLET1", "IDB_BOOKLETS", "IDB_BOOKLETSH",
     "IDB_BOOKLETH", "", "MNU/IMPO/BOOKLETTIP"},
};

// Shown expanded and in the normal job mode only.
const LayoutButton kSwitches[] = {
    {ControlId::kAutoSize, kCheckKind, "LAYOUT/AUTOSIZE", "IDB_AUTO1", "IDB_AUTO1S", "IDB_AUTO1S", "IDB_AUTO1H", "",
     "MNU/IMPO/AUTOSIZETIP"},
    {ControlId::kAutoFill, kCheckKind, "LAYOUT/AUTOFILL", "IDB_AUTOFIL1", "IDB_AUTOFILS", "IDB_AUTOFILS",
     "IDB_AUTOFILH", "IDB_AUTOFILD", "MNU/IMPO/AUTOFILLTIP"},
    {ControlId::kBind, kCheckKind, "LAYOUT/BIND", "IDB_LOCK1", "IDB_LOCKS", "IDB_LOCKS", "IDB_LOCKH", "IDB_LOCKD",
     "MNU/IMPO/LOCKTIP"},
    {ControlId::kMoreSheets, kCheckKind, "LAYOUT/MORE", "IDB_VICEARCHU1", "IDB_VICEARCHUS", "IDB_VICEARCHUS",
     "IDB_VICEARCHUH", "", "MNU/IMPO/AUTOMORETIP"},
};

wxImagePanel* CreateButton(wxWindow* parent, const LayoutButton& entry)
{
    // A single radio button: only the refresh unchecks the others of its group.
    auto* button = new wxImagePanel(parent, entry.id, LookupBitmap(entry.normal), LangText(entry.label), entry.kind,
                                    entry.kind == kRadioKind ? wxRB_SINGLE : 0);
    button->SetSelectedBitmap(LookupBitmap(entry.selected));
    button->SetSelectedHoverBitmap(LookupBitmap(entry.selectedHover));
    button->SetHoverBitmap(LookupBitmap(entry.hover));
    // Of the three tables only the auto-fill and bind switches name such a picture; for the others
    // the setter is not called at all.
    if (*entry.disabled)
        button->SetDisabledBitmap(LookupBitmap(entry.disabled));
    button->SetToolTip(LangText(entry.tip));
    // A switch that is off keeps the palette expanded, so that it is never hidden.
    if (entry.kind == kCheckKind)
        button->SetExpected(false);
    return button;
}

// N is deduced from the array, so a table can grow or shrink without a count to keep in step.
template <std::size_t N>
void AddButtons(wxPaletteFrame& frame, const LayoutButton (&entries)[N], const ControlPlacement& placement)
{
    for (const LayoutButton& entry : entries)
        AddPaletteControl(frame, CreateButton(frame.GetPanel(), entry), placement);
}

SpinText* CreateCountField(wxWindow* parent, int id)
{
    // A plain count: no unit and no decimals.
    auto* field = new SpinText(parent, id, kUnitNone, 0, kCountFieldWidth, true);
    // A layout needs at least one row and one column, so the minimum is 1 rather than 0.
    field->SetMin(1, true);
    return field;
}

wxSizer* CreateCountRow(wxWindow* parent)
{
    // The labels have proportion 0 and keep their own width; the two fields have proportion 1 and
    // share what is left equally.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxLabel(parent, wxID_ANY, LangText("LAYOUT/ROWS")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(CreateCountField(parent, ControlId::kRows), 1, wxEXPAND | wxRIGHT, 3);
    row->Add(new wxLabel(parent, wxID_ANY, LangText("LAYOUT/COLS")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(CreateCountField(parent, ControlId::kColumns), 1, wxEXPAND);
    return row;
}

wxStaticLine* CreateSeparator(wxWindow* parent)
{
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
}

} // namespace

wxPaletteFrame* BuildLayoutPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    // Has to run before CreateButton, which looks the pictures up by name.
    AddLayoutImages();
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kLayoutPalette);
    wxWindow* panel = frame->GetPanel();
    AddPaletteSizer(*frame, CreateCountRow(panel));
    auto* automatic = new wxCheckBox(panel, ControlId::kAutoLayout, LangText("LAYOUT/AUTO"), wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, "check");
    automatic->SetToolTip(LangText("LAYOUT/AUTOTIP"));
    AddPaletteControl(*frame, automatic);

    ControlPlacement separator;
    separator.border = 0;
    ControlPlacement button;
    button.border = kButtonBorder;
    AddPaletteControl(*frame, CreateSeparator(panel), separator);
    AddButtons(*frame, kSides, button);
    AddPaletteControl(*frame, CreateSeparator(panel), separator);
    AddButtons(*frame, kKinds, button);

    // Changed only now, so that the sides and kinds above keep the default placement. The last
    // separator gets the same limits as the switches, or it would stay behind alone when they are
    // hidden.
    separator.expandedOnly = button.expandedOnly = true;
    separator.modeMask = button.modeMask = JobMode::kFull;
    AddPaletteControl(*frame, CreateSeparator(panel), separator);
    AddButtons(*frame, kSwitches, button);
    frame->CompleteConstruction();
    return frame;
}
