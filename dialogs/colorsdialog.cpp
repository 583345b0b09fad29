/*
 * Edits the display colours in rows of check boxes and colour pickers, with the display-colour
 * table as the only store. LayoutRows builds the rows from the table, and ApplyRows reads the
 * controls back into it after each change. No pointers to the row controls are kept: they are
 * found by ids computed from the colour key, which lets the rows be destroyed and rebuilt at will.
 * A reset goes from the table to the rows and back, so the table has to be reset before the rows
 * are rebuilt.
 */
#include "dialogs/colorsdialog.h"

#include <algorithm>
#include <iterator>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/gbsizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "engine/colourentry.h"
#include "engine/displaycolours.h"
#include "foundation/langtext.h"
#include "host/hostbridge.h"
#include "host/mainframefactory.h"
#include "widgets/closekey.h"
#include "widgets/displayfit.h"

namespace {

// Keys run from 0 to 21, and ApplyRows visits each of them, whether it has a row or not.
constexpr int kKeyCount = 22;
constexpr int kBorder = 3;
// Written as the opacity of a ticked fill. The rows only test for a value above 0, so either
// constant shows as ticked again.
constexpr int kHatchedFill = 128;
constexpr int kSolidFill = 255;
constexpr int kLineOn = 255;

// The grid columns of a row from left to right; kColumns is their number and serves as the span of
// captions and lines.
enum Column { kLabel, kFirstLine, kOutlineCheck, kOutlineColour, kSecondLine, kFillCheck, kFillColour, kColumns };

struct ColourLabel {
    int key;
    const char* label;
};

// Keys 3, 7 and 11 have no label; 10, 17 and 19 have one but follow the rows of 9, 16 and 9.
const ColourLabel kLabels[] = {
    {0, "COLORS/SHEET"},         {1, "COLORS/IMPO"},           {2, "COLORS/WARNSHEET"},
    {4, "COLORS/POS"},           {5, "COLORS/PAGE"},           {6, "COLORS/TOP"},
    {8, "COLORS/PAGEBLEED"},     {9, "COLORS/SELPOS"},         {10, "COLORS/SELPAGE"},
    {12, "COLORS/DROP"},         {13, "COLORS/PALPAGESPAGE"},  {14, "COLORS/PALPAGESINIMPO"},
    {15, "COLORS/WARNPOS"},      {16, "COLORS/PALPAGESSEL"},   {17, "COLORS/PALPAGESLASTSEL"},
    {18, "COLORS/NONPRINT"},     {19, "COLORS/LASTSEL"},       {20, "COLORS/PAGEPREV"},
    {21, "COLORS/PAGEBLEEDPREV"},
};

// Styles drawn over other things are hatched rather than solid when filled.
const int kHatchedKeys[] = {2, 9, 10, 15, 18, 19, 20, 21};

// A null result makes AddColourRow leave the key out.
const char* LabelOf(int key)
{
    for (const ColourLabel& entry : kLabels) {
        if (entry.key == key)
            return entry.label;
    }
    return nullptr;
}

// Key 9 has the ids 4132 + 36 = 4168 to 4171. The last key, 21, ends at 4219, below the reset
// button's 4343, so more keys fit before the ids collide.
int OutlineCheckId(int key)
{
    return wxColorsDialog::kFirstRowId + 4 * key;
}

int OutlineColourId(int key)
{
    return OutlineCheckId(key) + 1;
}

int FillCheckId(int key)
{
    return OutlineCheckId(key) + 2;
}

int FillColourId(int key)
{
    return OutlineCheckId(key) + 3;
}

} // namespace

wxColorsDialog::wxColorsDialog(wxWindow* parent, wxWindowID id, const wxString& title)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog")
{
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(outer);
    m_columns = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(m_columns, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, kOkId, LangText("OK")), 0, wxEXPAND | wxALL, 10);
    buttons->Add(new wxButton(this, kResetId, LangText("COLORS/RESET")), 0, wxEXPAND | wxALL, 10);
    outer->Add(buttons, 0);
    // Builds the rows for the first time; until then m_columns is empty.
    FitOnDisplay();
    CloseOnCloseWindowKey(*this);
    // A picker's change, like a check box's, rewrites the whole table and not just its own row.
    Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& event) {
        ApplyRows();
        event.Skip();
    });
    Bind(wxEVT_CHECKBOX, &wxColorsDialog::OnRowChanged, this);
    Bind(wxEVT_BUTTON, &wxColorsDialog::OnButton, this);
}

wxColorsDialog::~wxColorsDialog()
{
    if (wxWindow* parent = GetParent())
        parent->Refresh();
}

// EndModalDialog releases what TryBeginModalDialog took, so it runs only on the path where that
// call succeeded.
int wxColorsDialog::ShowModal()
{
    if (!HostBridge::TryBeginModalDialog())
        return 0;
    CentreOnScreen(wxBOTH);
    const int result = wxDialog::ShowModal();
    HostBridge::EndModalDialog();
    return result;
}

// One column is tried first on each call, even if two were in use before. Rows that need a window
// 900 pixels high go into two columns on an area of 800, and stay in one on an area of 900.
void wxColorsDialog::FitInto(const wxRect& area)
{
    m_twoColumns = false;
    LayoutRows();
    // What the rows need, not the window's size, which the toolkit cuts to the display.
    if (ClientToWindowSize(GetSizer()->CalcMin()).GetHeight() > area.GetHeight()) {
        m_twoColumns = true;
        LayoutRows();
    }
    // Fits the window to the chosen layout and makes that its minimum size.
    GetSizer()->SetSizeHints(this);
    Layout();
}

// The work area of the display that shows the main window, which the dialog is centred on.
void wxColorsDialog::FitOnDisplay()
{
    const wxWindow* parent = GetParent();
    FitInto(WorkAreaHolding(parent ? parent->GetScreenRect() : GetScreenRect(), DisplayWorkAreas()));
}

// The groups in one column, or, on a display too low for them, in two side by side.
void wxColorsDialog::LayoutRows()
{
    // Destroys the old controls together with their grids. Without it the new rows would repeat
    // the ids of the old ones, and ApplyRows could find the wrong control. Pointers and references
    // into the old rows end here.
    m_columns->Clear(true);
    wxGridBagSizer& first = AddColumn();
    // Row 0 holds the captions from AddColumn. The counter runs on from group to group, since
    // AddGroup leaves it at the next free row.
    int row = 1;
    AddGroup(first, "COLORS/WORKAREA", true, {0, 1, 18}, row);
    AddGroup(first, "COLORS/NOPREV", false, {4, 6, 5, 8}, row);
    AddGroup(first, "COLORS/PREV", false, {20, 21}, row);
    // With one column, second is the first grid again and the rows continue below; a second column
    // has its own captions and starts over at row 1.
    wxGridBagSizer& second = m_twoColumns ? AddColumn() : first;
    if (m_twoColumns)
        row = 1;
    AddGroup(second, "COLORS/HIGHLIGHT", true, {2, 15, 9, 12}, row);
    AddGroup(second, "COLORS/PAGES", true, {13, 14, 16}, row);
}

// A column of rows under its own captions of the outline and fill columns.
wxGridBagSizer& wxColorsDialog::AddColumn()
{
    auto* rows = new wxGridBagSizer(0, 0);
    // The first column has no gap before it, the second one of 4 * 3 = 12 pixels.
    const int gap = m_columns->IsEmpty() ? 0 : 4 * kBorder;
    m_columns->Add(rows, 0, wxLEFT, gap);
    rows->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
              wxGBPosition(0, kFirstLine), wxDefaultSpan, wxEXPAND);
    rows->Add(new wxStaticText(this, wxID_ANY, LangText("COLORS/LINE")), wxGBPosition(0, kOutlineCheck),
              wxGBSpan(1, 2), wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    rows->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
              wxGBPosition(0, kSecondLine), wxDefaultSpan, wxEXPAND);
    rows->Add(new wxStaticText(this, wxID_ANY, LangText("COLORS/FILL")), wxGBPosition(0, kFillCheck),
              wxGBSpan(1, 2), wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    // The grid belongs to m_columns, so the reference holds until LayoutRows clears that sizer.
    return *rows;
}

// Takes a row for the caption, one for the line if asked for, and one for each key with a label.
// The first group starts at row 1 with a line and three keys: caption in 1, line in 2, keys in 3
// to 5, and row is left at 6.
void wxColorsDialog::AddGroup(wxGridBagSizer& rows, const char* caption, bool line,
                              std::initializer_list<int> keys, int& row)
{
    auto* title = new wxStaticText(this, wxID_ANY, LangText(caption));
    title->SetFont(title->GetFont().Bold());
    rows.Add(title, wxGBPosition(row++, 0), wxGBSpan(1, kColumns), wxALL, kBorder);
    if (line)
        rows.Add(new wxStaticLine(this, wxID_ANY), wxGBPosition(row++, 0), wxGBSpan(1, kColumns), wxEXPAND);
    for (int key : keys)
        AddColourRow(rows, key, row);
}

// Fills one grid row from the table's current entry. The counter moves on only when a row was
// added, so a key without a label leaves no gap.
void wxColorsDialog::AddColourRow(wxGridBagSizer& rows, int key, int& row)
{
    const char* label = LabelOf(key);
    if (!label)
        return;
    ColourEntry entry;
    GetDisplayColour(entry, key);
    // The tip's text key is the label's with TIP added: COLORS/SHEET gives COLORS/SHEETTIP.
    const wxString tip = LangText(wxString(label) + "TIP");
    constexpr int kCentred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* text = new wxStaticText(this, wxID_ANY, LangText(label));
    auto* outline = new wxCheckBox(this, OutlineCheckId(key), wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "check");
    // The box keeps only whether the flag is above 0; ApplyRows later writes 255 for a tick,
    // whatever positive value stood here.
    outline->SetValue(entry.lineFlag > 0);
    auto* lineColour = new wxColourPickerCtrl(this, OutlineColourId(key), entry.lineColour, wxDefaultPosition,
                                              wxDefaultSize, wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    auto* fill = new wxCheckBox(this, FillCheckId(key), wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "check");
    fill->SetValue(entry.fillOpacity > 0);
    auto* fillColour = new wxColourPickerCtrl(this, FillColourId(key), entry.fillColour, wxDefaultPosition,
                                              wxDefaultSize, wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    for (wxWindow* window : std::initializer_list<wxWindow*>{text, outline, lineColour, fill, fillColour})
        window->SetToolTip(tip);
    CancelOnCloseWindowKey(*lineColour);
    CancelOnCloseWindowKey(*fillColour);

    rows.Add(text, wxGBPosition(row, kLabel), wxDefaultSpan, kCentred, kBorder);
    rows.Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
                wxGBPosition(row, kFirstLine), wxDefaultSpan, wxEXPAND);
    rows.Add(outline, wxGBPosition(row, kOutlineCheck), wxDefaultSpan, kCentred, kBorder);
    rows.Add(lineColour, wxGBPosition(row, kOutlineColour), wxDefaultSpan, kCentred, kBorder);
    rows.Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL),
                wxGBPosition(row, kSecondLine), wxDefaultSpan, wxEXPAND);
    rows.Add(fill, wxGBPosition(row, kFillCheck), wxDefaultSpan, kCentred, kBorder);
    rows.Add(fillColour, wxGBPosition(row, kFillColour), wxDefaultSpan, kCentred, kBorder);
    ++row;
}

// Each entry starts as the table has it, and only the parts whose control is found are replaced. A
// key without a row therefore keeps its colours.
void wxColorsDialog::ApplyRows()
{
    for (int key = 0; key < kKeyCount; ++key) {
        ColourEntry entry;
        GetDisplayColour(entry, key);
        if (auto* outline = dynamic_cast<wxCheckBox*>(FindWindow(OutlineCheckId(key))))
            entry.lineFlag = outline->GetValue() ? kLineOn : 0;
        if (auto* fill = dynamic_cast<wxCheckBox*>(FindWindow(FillCheckId(key)))) {
            const bool hatched = std::find(std::begin(kHatchedKeys), std::end(kHatchedKeys), key)
                                 != std::end(kHatchedKeys);
            // A ticked fill gives 128 for key 2 and 255 for key 0; without the tick both get 0.
            entry.fillOpacity = !fill->GetValue() ? 0 : hatched ? kHatchedFill : kSolidFill;
        }
        if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(FindWindow(OutlineColourId(key))))
            entry.lineColour = picker->GetColour();
        if (auto* picker = dynamic_cast<wxColourPickerCtrl*>(FindWindow(FillColourId(key))))
            entry.fillColour = picker->GetColour();
        SetDisplayColour(key, entry);
        // The last selected position and the page of a selected one look like a selected
        // position; the marked page of a page window like its selected pages.
        if (key == 9) {
            // Keys 10, 17 and 19 have no row and come later in the loop than 9 and 16. Their own
            // turn reads back the copy made here and writes it unchanged.
            SetDisplayColour(19, entry);
            SetDisplayColour(10, entry);
        } else if (key == 16) {
            SetDisplayColour(17, entry);
        }
    }
    // The main window is looked up by its id and may be absent.
    if (wxWindow* main = wxWindow::FindWindowById(HostMainFrame::kWindowId))
        main->Refresh(true);
}

void wxColorsDialog::OnRowChanged(wxCommandEvent& event)
{
    ApplyRows();
    event.Skip();
}

void wxColorsDialog::OnButton(wxCommandEvent& event)
{
    event.Skip();
    if (event.GetId() == kOkId) {
        Close();
        return;
    }
    if (event.GetId() != kResetId)
        return;
    // The rows are rebuilt from the reset table, keeping the number of columns. ApplyRows then
    // carries the colours of rows 9 and 16 over to the keys that follow them and repaints the main
    // window. The reset button lies outside m_columns, so it survives the rebuild during its own
    // event.
    ResetDisplayColours();
    LayoutRows();
    ApplyRows();
    GetSizer()->SetSizeHints(this);
    Layout();
}
