/*
 * Builds the palette of ready-made layouts as two pages of picture buttons. Two constant tables
 * say which button goes into which grid cell and with which id, texts and picture. CreatePage
 * turns one table into a sizer, and BuildQuickPalette adds both sizers to the frame with a page
 * break between them. No handlers are attached here, so the id is what tells one button's click
 * from another's.
 */
#include "palettes/quickpalette.h"

#include <wx/gbsizer.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "palettes/layoutimages.h"
#include "palettes/palettebuilder.h"
#include "palettes/palettetable.h"
#include "widgets/imagelookup.h"
#include "widgets/imagepanel.h"
#include "widgets/label.h"
#include "widgets/palettepanel.h"
#include "widgets/paletteframe.h"

namespace {

constexpr int kPlainKind = 0;
constexpr int kPageBorder = 3;

// One button: its grid cell, the columns it covers, its window id and the keys of its label,
// picture and tip. The page title takes row 0, so button rows start at 1.
struct QuickButton {
    int row;
    int column;
    int columnSpan;
    int id;
    const char* label;
    const char* bitmap;
    const char* tip;
};

// Rows 1 and 2 hold pairs of buttons; from row 3 on a button spans both columns, so its column has
// to be 0.
const QuickButton kTwoSided[] = {
    {1, 0, 1, ControlId::kQuick1x2, "QUICK/1x2", "IDB_1x2", "QUICK/1x2TIP"},
    {1, 1, 1, ControlId::kQuick2x1Rotated, "QUICK/2x1R", "IDB_2x1R", "QUICK/2x1RTIP"},
    {2, 0, 1, ControlId::kQuick2x2, "QUICK/2x2", "IDB_2x2", "QUICK/2x2TIP"},
    {2, 1, 1, ControlId::kQuick2x1, "QUICK/2x1", "IDB_2x1", "QUICK/2x1TIP"},
    {3, 0, 2, ControlId::kQuickBooklet, "QUICK/BOOKLET", "IDB_QBOOKLET", "QUICK/BOOKLETTIP"},
    {4, 0, 2, ControlId::kQuickBooklet2, "QUICK/BOOKLET2", "IDB_BOOKLET2", "QUICK/BOOKLET2TIP"},
    {5, 0, 2, ControlId::kQuickBookletDuplicate, "QUICK/BOOKLETDUP", "IDB_BOOKLETDUP", "QUICK/BOOKLETDUPTIP"},
    {6, 0, 2, ControlId::kQuickCross, "QUICK/CROSS", "IDB_KRIZ", "QUICK/CROSSTIP"},
    {7, 0, 2, ControlId::kQuickCross3, "QUICK/CROSS3", "IDB_KRIZ3", "QUICK/CROSS3TIP"},
};

// Every button here is one column wide, two to a row. The two card buttons share one picture and
// differ in id, label and tip.
const QuickButton kOneSided[] = {
    {1, 0, 1, ControlId::kQuick1x2OneSided, "QUICK/1x2_1", "IDB_1x2J", "QUICK/1x2_1TIP"},
    {1, 1, 1, ControlId::kQuick2x1CrossOneSided, "QUICK/2x1X_1", "IDB_2x1JO", "QUICK/2x1X_1TIP"},
    {2, 0, 1, ControlId::kQuick2x2OneSided, "QUICK/2x2_1", "IDB_2x2J", "QUICK/2x2_1TIP"},
    {2, 1, 1, ControlId::kQuick3x2OneSided, "QUICK/3x2_1", "IDB_3x2J", "QUICK/3x2_1TIP"},
    {3, 0, 1, ControlId::kQuick2x2CrossOneSided, "QUICK/2x2X_1", "IDB_2x2JO", "QUICK/2x2X_1TIP"},
    {3, 1, 1, ControlId::kQuick2x2CrossTwoUp, "QUICK/2x2X_2", "IDB_2x2JK", "QUICK/2x2X_2TIP"},
    {4, 0, 1, ControlId::kQuickCard, "QUICK/VIZ", "IDB_VIZJ", "QUICK/VIZTIP"},
    {4, 1, 1, ControlId::kQuickCards, "QUICK/VIZ1", "IDB_VIZJ", "QUICK/VIZ1TIP"},
    {5, 0, 1, ControlId::kQuickBookletCross1, "QUICK/BOOKLETX_1", "IDB_QBOOKLETO", "QUICK/BOOKLETX_1TIP"},
    {5, 1, 1, ControlId::kQuickBookletCross2, "QUICK/BOOKLETX_2", "IDB_QBOOKLETK", "QUICK/BOOKLETX_2TIP"},
};

// N is deduced from the table passed in, so a row added to a table gets its button with no count
// to update. Cells must not overlap, since wxGridBagSizer refuses an item where another already
// lies.
template <std::size_t N>
wxGridBagSizer* CreatePage(wxWindow* parent, const char* titleKey, int columnGap, const QuickButton (&buttons)[N])
{
    auto* page = new wxGridBagSizer(3, columnGap);
    page->Add(new wxLabel(parent, wxID_ANY, LangText(titleKey)), wxGBPosition(0, 0), wxGBSpan(1, 2), wxEXPAND);
    for (const QuickButton& entry : buttons) {
        auto* button = new wxImagePanel(parent, entry.id, LookupBitmap(entry.bitmap), LangText(entry.label),
                                        kPlainKind);
        button->SetToolTip(LangText(entry.tip));
        page->Add(button, wxGBPosition(entry.row, entry.column), wxGBSpan(1, entry.columnSpan), wxEXPAND);
    }
    return page;
}

} // namespace

wxPaletteFrame* BuildQuickPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    // Comes before CreatePage, which looks the pictures up by name.
    AddLayoutImages();
    wxPaletteFrame* frame = CreatePaletteFrame(mainFrame, controller, PaletteId::kQuickPalette);
    ControlPlacement placement;
    placement.border = kPageBorder;
    AddPaletteSizer(*frame, CreatePage(frame->GetPanel(), "QUICK/TWOSIDE", 3, kTwoSided), placement);
    // Starts page 1: the sizer added before this call belongs to page 0, the one added after it to
    // the new page. Swapping the two would show the wrong set for the current imposition.
    frame->AddPage();
    AddPaletteSizer(*frame, CreatePage(frame->GetPanel(), "QUICK/ONESIDE", 5, kOneSided), placement);
    frame->CompleteConstruction();
    return frame;
}
