/*
 * Shows the fill state of the current imposition and lets the user step to its neighbours. The
 * constructor builds the controls on the palette's panel, and UpdateCounts then fills them from
 * the controller; RefreshContent runs the same method again later. Both buttons end in
 * SelectNeighbour, which only turns the notebook's page: the imposition changes through the
 * notebook's own event, not through the controller reference held here. BuildAutoFillPalette
 * creates the frame and completes it once the constructor has returned.
 */
#include "palettes/autofillframe.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/impolist.h"
#include "palettes/palettebuilder.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "widgets/paletteids.h"
#include "widgets/label.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"

namespace {

constexpr int kPanelStyle = PaletteMinimiseButton | PaletteCloseButton;
constexpr int kRowBorder = 5;
constexpr int kRowFlags = wxALL;
constexpr int kFieldWidth = 60;
// Stands between a pixel width and a text in one label string, such as 180@Cover; UpdateCounts
// builds the name label that way.
constexpr char kWidthSeparator = '@';

// Unset counts are negative.
wxString CountText(int count)
{
    // Zero is a real count and shows as 0; a dash stands for values below it.
    return count < 0 ? wxString("-") : wxString::Format("%i", count);
}

} // namespace

wxAutoFillFrame::wxAutoFillFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& windowName,
                                 int dockType, wxImpoController& controller)
    : wxPaletteFrame(parent, id, title, windowName, LangText("AUTOFILL/CHECK"), ControlId::kAutoFillCheck, dockType,
                     &controller, kPanelStyle, false, 0, false, 1),
      m_controller(controller)
{
    SetCheckToolTip(LangText("AUTOFILL/CHECKTIP"));
    BuildControls();
    // Button events climb from the panel to this frame, so binding by id here reaches both
    // buttons.
    Bind(wxEVT_BUTTON, &wxAutoFillFrame::OnPrevious, this, PaletteId::kPreviousImpo);
    Bind(wxEVT_BUTTON, &wxAutoFillFrame::OnNext, this, PaletteId::kNextImpo);
}

wxLabel* wxAutoFillFrame::NewLabel(const wxString& text, const char* tipKey, int id)
{
    auto* label = new wxLabel(GetPanel(), id, text);
    label->SetToolTip(LangText(tipKey));
    return label;
}

// A caption at the left and its value at the right, both centred vertically.
void wxAutoFillFrame::AddRow(wxWindow* left, wxWindow* right, int rightBorderFlags, int rightBorder)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, wxSizerFlags().CenterVertical());
    row->AddStretchSpacer(1);
    row->Add(right, wxSizerFlags().CenterVertical().Border(rightBorderFlags, rightBorder));
    AddSizer(row, kRowBorder, false, false, JobMode::kEveryModeMask, kRowFlags, 0);
}

// Creation order sets the keyboard's tab order, while the rows on screen follow the AddControl,
// AddRow and AddSizer calls. Reordering the one does not reorder the other.
void wxAutoFillFrame::BuildControls()
{
    wxWindow* parent = GetPanel();
    m_nameLabel = NewLabel(LangText("AUTOFILL/IMPO"), "AUTOFILL/IMPOTIP");
    m_uniqueCaption = NewLabel(LangText("AUTOFILL/POSUNIQ"), "AUTOFILL/POSUNIQTIP");
    m_fullCaption = NewLabel(LangText("AUTOFILL/POSFULL"), "AUTOFILL/POSFULLTIP");
    m_uniqueValue = NewLabel("00000", "AUTOFILL/POSUNIQTIP");
    m_fullValue = NewLabel("00000", "AUTOFILL/POSFULLTIP");
    m_maxField = new SpinText(parent, ControlId::kAutoFillLimit, kUnitNone, 0, parent->FromDIP(kFieldWidth), true);
    m_maxField->SetToolTip(LangText("AUTOFILL/MAXBOXTIP"));
    m_maxField->SetMin(0, true);
    wxLabel* leftCaption = NewLabel(LangText("AUTOFILL/LEFT"), "AUTOFILL/LEFTTIP");
    m_leftValue = NewLabel("00000", "AUTOFILL/LEFTTIP");
    // The check box has no text of its own; its caption is a separate label with its own id.
    m_limitCheck = new wxCheckBox(parent, ControlId::kAutoFillLimitOn, wxString(), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, "check");
    m_limitCheck->SetToolTip(LangText("AUTOFILL/MAXTIP"));
    wxLabel* limitLabel = NewLabel(LangText("AUTOFILL/MAX"), "AUTOFILL/MAXTIP", ControlId::kAutoFillLimitLabel);
    m_prevButton = new wxButton(parent, PaletteId::kPreviousImpo, LangText("AUTOFILL/PREV"), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    m_prevButton->SetToolTip(LangText("AUTOFILL/PREVTIP"));
    m_nextButton = new wxButton(parent, PaletteId::kNextImpo, LangText("AUTOFILL/NEXT"), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "button");
    m_nextButton->SetToolTip(LangText("AUTOFILL/NEXTTIP"));

    AddControl(m_nameLabel, kRowBorder, false, false, JobMode::kEveryModeMask, kRowFlags, 0);
    AddRow(m_uniqueCaption, m_uniqueValue);
    AddRow(m_fullCaption, m_fullValue);
    auto* limitRow = new wxBoxSizer(wxHORIZONTAL);
    limitRow->Add(m_limitCheck, wxSizerFlags().CenterVertical().Border(wxRIGHT, 6));
    limitRow->Add(limitLabel, wxSizerFlags().CenterVertical().Border(wxRIGHT, 3));
    limitRow->AddStretchSpacer(1);
    limitRow->Add(m_maxField, wxSizerFlags().CenterVertical());
    AddSizer(limitRow, kRowBorder, false, false, JobMode::kEveryModeMask, kRowFlags, 0);
    AddRow(leftCaption, m_leftValue);
    AddRow(m_prevButton, m_nextButton, wxLEFT, 3);
    // Comes last because it writes to the labels and buttons created above, which are null until
    // then.
    UpdateCounts();
}

// Without a current imposition the old texts and button states stay.
void wxAutoFillFrame::UpdateCounts()
{
    Impo* current = m_controller.GetCurrentImpo();
    if (!current)
        return;
    wxString name;
    m_controller.GetImpoName(name, current->GetKey());

    const ImpoList& impositions = m_controller.GetImpoList();
    // With a single imposition both buttons are off, whatever the list returns as its neighbours.
    const bool several = impositions.GetCount() > 1;
    m_nextButton->Enable(several && impositions.GetNextImpo(current->GetKey()) != nullptr);
    m_prevButton->Enable(several && impositions.GetPreviousImpo(current->GetKey()) != nullptr);

    // Cut to the label's present width, so that a long name never widens the palette.
    m_nameLabel->SetLabel(wxString::Format("%i%s%s", m_nameLabel->GetSize().x, wxString(kWidthSeparator), name));

    bool repeats = false;
    // Sets repeats as well, so it must run before the caption is chosen.
    const int unique = current->CountUniquePositions(repeats);
    m_uniqueCaption->SetLabel(LangText(repeats ? "AUTOFILL/POSUNIQ" : "AUTOFILL/POS"));
    m_uniqueCaption->Enable(unique >= 0);
    m_uniqueValue->SetLabel(CountText(unique));

    const int unplaced = current->GetUnplacedPageCount();
    // The placed count is shown only if the unplaced one is known: -1 unplaced gives a dash in
    // both fields and greys the placed one, while 0 unplaced shows 0 beside the second page count.
    const int placed = unplaced >= 0 ? current->GetSecondPageCount() : -1;
    m_fullValue->SetLabel(CountText(placed));
    m_fullValue->Enable(placed >= 0);
    m_fullCaption->Enable(placed >= 0);
    m_leftValue->SetLabel(CountText(unplaced));
    Refresh();
}

void wxAutoFillFrame::OnPrevious(wxCommandEvent&)
{
    SelectNeighbour(false);
}

void wxAutoFillFrame::OnNext(wxCommandEvent&)
{
    SelectNeighbour(true);
}

// The notebook's page change makes the imposition current; the tabs follow the order of
// the impositions. Without a notebook the palette only takes the focus back.
void wxAutoFillFrame::SelectNeighbour(bool next)
{
    if (auto* notebook = dynamic_cast<wxBookCtrlBase*>(wxWindow::FindWindowById(PaletteId::kImpoNotebook))) {
        const int selection = notebook->GetSelection();
        // SetSelection sends the page-change events that ChangeSelection would leave out, and the
        // switch of imposition depends on them.
        const int target = next ? selection + 1 : selection - 1;
        // wxNOT_FOUND is -1, so stepping forward without a selection would give 0 and pass the
        // range test; hence the separate check. With 4 tabs and index 3 selected, next gives 4 and
        // is refused.
        if (selection != wxNOT_FOUND && target >= 0 && target < static_cast<int>(notebook->GetPageCount()))
            notebook->SetSelection(static_cast<size_t>(target));
    }
    SetFocus();
}

wxPaletteFrame* BuildAutoFillPalette(wxWindow* mainFrame, wxImpoController& controller)
{
    const SettingsPalette& entry = *FindSettingsPalette(PaletteId::kAutoFillPalette);
    auto* frame = new wxAutoFillFrame(mainFrame, entry.windowId, PaletteCaption(entry), entry.name, entry.dockType,
                                      controller);
    // Called after the constructor, when virtual calls reach wxAutoFillFrame; inside a base
    // constructor they would not.
    frame->CompleteConstruction();
    return frame;
}
