/*
 * Lets the user set the sheet's size by typing it, choosing a named entry or turning it between
 * portrait and landscape. The fields hold the current size, m_portrait the orientation and
 * m_margins the margins that go with it; the preset bar's items carry the named entries. User
 * changes end in ApplyOrientation, which brings fields and buttons into line and notifies the main
 * window, while SetSheetSize shows the job's size without notifying. m_read keeps the entries as
 * last read or written, so that a save can tell the file what changed.
 */
#include "palettes/sheetsizepanel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "dialogs/fieldfloor.h"
#include "dialogs/dialogids.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "foundation/userquery.h"
#include "model/placementlimits.h"
#include "palettes/pagesizeentry.h"
#include "palettes/paletteids.h"
#include "palettes/sheetsizeimages.h"
#include "palettes/sheetsizesdialog.h"
#include "widgets/busygate.h"
#include "widgets/imagelookup.h"
#include "widgets/label.h"
#include "widgets/msgdialog.h"
#include "widgets/paletteframe.h"
#include "widgets/presetbar.h"
#include "widgets/spintext.h"

// The combo box and the buttons lie inside the preset bar; their events arrive here because
// command events climb from a window to its parents.
wxBEGIN_EVENT_TABLE(wxSheetSizePanel, wxPanel)
    EVT_COMBOBOX(wxSheetSizePanel::kPresetCombo, wxSheetSizePanel::OnPresetChosen)
    EVT_BUTTON(ControlId::kSheetPortrait, wxSheetSizePanel::OnPortrait)
    EVT_BUTTON(ControlId::kSheetLandscape, wxSheetSizePanel::OnLandscape)
    EVT_BUTTON(wxPresetBar::kSaveId, wxSheetSizePanel::OnSave)
    EVT_BUTTON(wxPresetBar::kDeleteId, wxSheetSizePanel::OnDelete)
    EVT_BUTTON(wxSheetSizePanel::kEditButton, wxSheetSizePanel::OnEdit)
wxEND_EVENT_TABLE()

namespace {

constexpr int kSheetFieldWidth = 60;
constexpr int kSheetWarningNeverRemembered = 3;

// The comparison is made in points but the result stays in the given unit. A value within the
// limit is returned as it came, without the rounding of a conversion there and back.
double LimitedToSheet(double value, LengthUnit unit)
{
    const double limit = ConvertLengthValue(kMaxSheetSidePoints, kUnitPoint, unit);
    return ConvertLengthValue(value, unit, kUnitPoint) > kMaxSheetSidePoints ? limit : value;
}

// With eitherWay, 297 x 210 also matches an entry of 210 x 297. The comparison is fuzzy because
// sizes converted between units rarely come out exactly equal.
bool SameSize(double width, double height, const PageSizeEntry& entry, bool eitherWay)
{
    if (FuzzyEqual(width, entry.width) && FuzzyEqual(height, entry.height))
        return true;
    return eitherWay && FuzzyEqual(width, entry.height) && FuzzyEqual(height, entry.width);
}

} // namespace

wxSheetSizePanel::wxSheetSizePanel(wxWindow* parent, wxWindowID id, wxImpoController& controller)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_controller(controller), m_unit(controller.GetLengthUnits())
{
    // Comes before BuildControls, which looks up these pictures for its buttons and takes the
    // button size from them.
    AddSheetSizeImages();
    BuildControls();
    LoadPageSizes();
    // Bound last, when the fields and the preset bar that the handlers use exist. This one needs
    // GetId(), which is known only at run time and so cannot stand in the static event table.
    Bind(wxEVT_UPDATE_UI, &wxSheetSizePanel::OnUpdateModifiedMark, this, GetId());
    Bind(wxEVT_VALUE_CHANGED, &wxSheetSizePanel::OnFieldEdited, this, ControlId::kSheetWidth);
    Bind(wxEVT_VALUE_CHANGED, &wxSheetSizePanel::OnFieldEdited, this, ControlId::kSheetHeight);
}

wxBitmapButton* wxSheetSizePanel::NewButton(int id, const char* bitmap, const char* pressed, const char* tip)
{
    const wxBitmap image = LookupBitmap(bitmap);
    auto* button = new wxBitmapButton(m_presetBar, id, image, wxDefaultPosition, image.GetSize(), wxBORDER_NONE,
                                      wxDefaultValidator, "button");
    button->SetBitmapPressed(LookupBitmap(pressed));
    button->SetToolTip(LangText(tip));
    return button;
}

SpinText* wxSheetSizePanel::NewSizeField(int id)
{
    // Wide enough for the largest sheet with its unit at the toolkit's font.
    const int width = std::max(kSheetFieldWidth, GetTextExtent("14400.000 inch").x);
    auto* field = new SpinText(this, id, kUnitMillimetre, 3, width, true);
    field->SetMin(0, true);
    // The job would keep a side no PDF page can have while the field showed the longest one.
    RefuseSaying(
        *field,
        [this](double value) {
            // The lambda reads m_unit at each check, so the limit follows a later SetUnit. The
            // fuzzy test lets a side of exactly the longest length pass when conversion puts it a
            // hair above.
            const double points = ConvertLengthValue(value, m_unit, kUnitPoint);
            return points > kMaxSheetSidePoints && !FuzzyEqual(points, kMaxSheetSidePoints);
        },
        LangText("MSG/SHEETABOVE"), m_controller);
    return field;
}

void wxSheetSizePanel::BuildControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // The bar must exist before the NewButton calls, since it is the parent of the buttons they
    // make.
    m_presetBar = new wxPresetBar(this, kPresetCombo, &m_controller, false);
    sizer->Add(m_presetBar, 0, wxEXPAND);
    sizer->Add(0, 5);
    m_portraitButton = NewButton(ControlId::kSheetPortrait, "IDB_PORTRAIT", "IDB_PORTRAITD", "SHEET/PORTRAITTIP");
    m_landscapeButton =
        NewButton(ControlId::kSheetLandscape, "IDB_LANDSCAPE", "IDB_LANDSCAPED", "SHEET/LANDSCAPETIP");
    m_editButton = NewButton(kEditButton, "IDB_EDITPAGE", "IDB_EDITPAGED", "SHEET/EDITTIP");
    // The row holds a stretching space, then the bar's save and delete buttons.
    m_presetBar->AddToSizer(m_portraitButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    m_presetBar->AddToSizer(m_landscapeButton, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    // With the two orientation buttons at 0 and 1, the stretching space has moved to 2, so 3 puts
    // this button right after it and before save and delete.
    m_presetBar->AddToSizer(m_editButton, 3, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    m_presetBar->SetToolTip(LangText("SHEET/SIZESTIP"));

    auto* grid = new wxFlexGridSizer(2, 2, 4, 2);
    grid->AddGrowableCol(1);
    m_widthField = NewSizeField(ControlId::kSheetWidth);
    m_heightField = NewSizeField(ControlId::kSheetHeight);
    grid->Add(new wxStaticText(this, wxID_ANY, LangText("SHEET/WIDTH")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_widthField, 0, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, LangText("SHEET/HEIGHT")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_heightField, 0, wxEXPAND);
    sizer->Add(grid, 0, wxEXPAND);
    // The line break reserves the height of two lines, which ShowMinSize fills later, before the
    // size hints are taken.
    m_minSizeText = new wxStaticText(this, wxID_ANY, "\n");
    sizer->Add(m_minSizeText, 0, wxTOP, 3);
    m_widthField->SetToolTip(LangText("SHEET/WIDTHTIP"));
    m_heightField->SetToolTip(LangText("SHEET/HEIGHTTIP"));
    SetSizer(sizer);
    sizer->SetSizeHints(this);
}

// Reads both fields into locals first, so the caller's values stay untouched when either field has
// no usable number.
bool wxSheetSizePanel::GetSheetSize(double& width, double& height) const
{
    double w = 0;
    double h = 0;
    if (!m_widthField->GetValue(w) || !m_heightField->GetValue(h))
        return false;
    width = w;
    height = h;
    return true;
}

void wxSheetSizePanel::ShowSize(double width, double height)
{
    m_widthField->SetValue(width, true);
    m_heightField->SetValue(height, true);
}

// Shown as the job holds it, longer than a page can be or not: a generation says so.
void wxSheetSizePanel::SetSheetSize(double width, double height)
{
    double shownWidth = 0;
    double shownHeight = 0;
    // A refresh with the size already shown ends here and leaves the chosen name and the
    // orientation as they are.
    if (GetSheetSize(shownWidth, shownHeight) && FuzzyEqual(shownWidth, width) && FuzzyEqual(shownHeight, height))
        return;
    ShowSize(width, height);
    // A match has already selected its entry inside FindMatchingEntry; the count as result means
    // none fits, so the old name is taken away.
    if (FindMatchingEntry(false) == m_presetBar->GetCount())
        m_presetBar->SetValue(wxString());
    // A square sheet shows landscape after a refresh.
    m_portrait = width < height;
    ShowOrientation();
}

// The numbers are printed as given with the suffix of m_unit, so the caller must pass them in the
// panel's current unit.
void wxSheetSizePanel::ShowMinSize(double width, double height)
{
    m_minSizeText->SetLabel(LangText("SHEET/MINSIZE") + "\n" + FormatDecimal(width, 3) + " x "
                            + FormatDecimal(height, 3) + GetUnitSuffix(m_unit));
}

void wxSheetSizePanel::EnableMinSize(bool enable)
{
    m_minSizeText->Enable(enable);
}

void wxSheetSizePanel::SetUnit(LengthUnit unit)
{
    m_unit = unit;
    m_widthField->SetUnit(unit);
    m_heightField->SetUnit(unit);
    for (int i = 0; i < m_presetBar->GetCount(); ++i) {
        if (PageSizeEntry* entry = EntryAt(i))
            entry->ConvertTo(unit);
    }
    // The baseline is converted along with the list, because SavePageSizes passes both to
    // WritePageSizes as entries in m_unit.
    for (NamedPageSize& size : m_read)
        size.entry.ConvertTo(unit);
}

// The chosen orientation gets the pressed picture as its normal one, so its button stays sunk
// after the mouse is released.
void wxSheetSizePanel::ShowOrientation()
{
    m_portraitButton->SetBitmapLabel(LookupBitmap(m_portrait ? "IDB_PORTRAITD" : "IDB_PORTRAIT"));
    m_landscapeButton->SetBitmapLabel(LookupBitmap(m_portrait ? "IDB_LANDSCAPE" : "IDB_LANDSCAPED"));
    m_portraitButton->Refresh();
    m_landscapeButton->Refresh();
}

// Told through the event of clickable labels: the main window has the imposition take the size.
void wxSheetSizePanel::NotifySizeChanged()
{
    wxCommandEvent event(wxEVT_LABEL_CLICKED, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

// Makes the fields agree with m_portrait: with portrait set, 297 x 210 becomes 210 x 297. A square
// size is never swapped. Callers set m_portrait first; fields without a usable number still get
// the right button pictures, but nobody is notified.
void wxSheetSizePanel::ApplyOrientation()
{
    double width = 0;
    double height = 0;
    const bool valid = GetSheetSize(width, height);
    if (valid && ((m_portrait && width > height) || (!m_portrait && width < height)))
        ShowSize(height, width);
    ShowOrientation();
    if (valid)
        NotifySizeChanged();
}

// Null when the item's data is not a PageSizeEntry, so callers must test the result.
PageSizeEntry* wxSheetSizePanel::EntryAt(int index) const
{
    return dynamic_cast<PageSizeEntry*>(m_presetBar->GetClientData(index));
}

PageSizeEntry* wxSheetSizePanel::SelectedEntry() const
{
    return EntryAt(m_presetBar->GetSelection());
}

bool wxSheetSizePanel::Matches(const PageSizeEntry& entry, bool eitherWay, bool withMargins) const
{
    double width = 0;
    double height = 0;
    if (!GetSheetSize(width, height) || !SameSize(width, height, entry, eitherWay))
        return false;
    return !withMargins || m_margins.IsEqual(entry.margins);
}

// Selects the first entry that fits the fields, even when apply is false, and returns its index.
// Without a match it leaves the selection alone and returns the item count, not wxNOT_FOUND, which
// callers have to compare against.
int wxSheetSizePanel::FindMatchingEntry(bool apply)
{
    const int count = m_presetBar->GetCount();
    // From strict to loose: same orientation and margins, then turned with the same margins, then
    // either way whatever the margins. Each pass covers the whole list, so of two entries of 210 x
    // 297 the one with the current margins wins even if it comes second.
    const std::pair<bool, bool> passes[] = {{false, true}, {true, true}, {true, false}};
    for (const auto& [eitherWay, withMargins] : passes) {
        for (int i = 0; i < count; ++i) {
            const PageSizeEntry* entry = EntryAt(i);
            if (!entry || !Matches(*entry, eitherWay, withMargins))
                continue;
            m_presetBar->SetSelection(i);
            if (apply)
                ApplySelectedEntry(true);
            return i;
        }
    }
    return count;
}

void wxSheetSizePanel::ApplySelectedEntry(bool keepOrientation)
{
    const PageSizeEntry* entry = SelectedEntry();
    if (!entry)
        return;
    double width = entry->width;
    double height = entry->height;
    // With landscape set, an entry of 210 x 297 is turned to 297 x 210. Without keepOrientation
    // the entry's own orientation is taken over.
    if (keepOrientation && (entry->width < entry->height) != m_portrait)
        std::swap(width, height);
    width = LimitedToSheet(width, m_unit);
    height = LimitedToSheet(height, m_unit);
    ShowSize(width, height);
    m_margins = entry->margins;
    // Set from the final values, so that ApplyOrientation does not swap them back and only updates
    // the buttons and notifies.
    m_portrait = width <= height;
    ApplyOrientation();
}

// Fills m_read and appends to the preset bar without emptying it, so a reload has to clear the bar
// first. With no data folder or no readable file, the list gets nothing and m_read is empty.
void wxSheetSizePanel::LoadPageSizes()
{
    m_read.clear();
    if (m_controller.GetDataFolder().empty())
        return;
    if (!ReadPageSizes(PageSizeFilePath(m_controller.GetDataFolder()), m_unit, m_read))
        return;
    // Each item gets its own copy, so edits in the list leave m_read as the file was read.
    for (const NamedPageSize& size : m_read)
        m_presetBar->Append(size.name, new PageSizeEntry(size.entry));
    ApplyOrientation();
}

// Collects the list and writes its difference from m_read, which keeps entries that another
// program changed meanwhile. On failure the user is warned and the list keeps its change.
bool wxSheetSizePanel::SavePageSizes()
{
    std::vector<NamedPageSize> sizes;
    for (int i = 0; i < m_presetBar->GetCount(); ++i) {
        if (const PageSizeEntry* entry = EntryAt(i))
            sizes.push_back({m_presetBar->GetString(i), *entry});
    }
    if (!m_controller.GetDataFolder().empty()
        && WritePageSizes(PageSizeFilePath(m_controller.GetDataFolder()), m_unit, m_read, sizes)) {
        // Only a successful write moves the baseline. After a failure the old one stays, so the
        // next save still includes the change that was not written.
        m_read = std::move(sizes);
        return true;
    }
    Warn("MSG/WRITEERROR");
    return false;
}

void wxSheetSizePanel::Warn(const char* key)
{
    wxMsgDialog box(m_controller.GetParentWindow(), kSheetWarningNeverRemembered, false, kAnswerOk, LangText(key),
                    LangText("MSG/ERROR"));
    box.ShowModal();
}

void wxSheetSizePanel::OnPresetChosen(wxCommandEvent&)
{
    // A chosen entry brings its own orientation, unlike one found by matching.
    ApplySelectedEntry(false);
}

void wxSheetSizePanel::OnPortrait(wxCommandEvent&)
{
    m_portrait = true;
    ApplyOrientation();
}

void wxSheetSizePanel::OnLandscape(wxCommandEvent&)
{
    m_portrait = false;
    ApplyOrientation();
}

void wxSheetSizePanel::OnFieldEdited(wxCommandEvent&)
{
    // FindMatchingEntry also selects what it finds, so typing a known size shows its name.
    // Otherwise the name stays and is marked as modified.
    const bool matched = FindMatchingEntry(false) != m_presetBar->GetCount();
    m_presetBar->MarkModified(!matched);
    double width = 0;
    double height = 0;
    // The orientation follows the typed numbers; otherwise ApplyOrientation would swap what the
    // user has just entered.
    if (GetSheetSize(width, height))
        m_portrait = width <= height;
    ApplyOrientation();
}

void wxSheetSizePanel::OnSave(wxCommandEvent&)
{
    double width = 0;
    double height = 0;
    if (!GetSheetSize(width, height))
        return;
    const wxString name = m_presetBar->GetValue();
    // The file would lose such an entry.
    if (!IsUsablePageSizeName(name)) {
        Warn("SHEETDET/BADNAME");
        return;
    }
    // A known name is overwritten in place and keeps its position; a new one is appended to the
    // list.
    int index = m_presetBar->FindName(name);
    if (index == wxNOT_FOUND) {
        index = m_presetBar->Append(name, new PageSizeEntry(width, height, m_controller.GetLengthUnits(),
                                                            Margins(), false));
    } else if (PageSizeEntry* entry = EntryAt(index)) {
        entry->width = width;
        entry->height = height;
        entry->margins = m_margins;
    }
    // The list already holds the new values here, but the entry is selected only once the file has
    // them.
    if (!SavePageSizes())
        return;
    m_presetBar->SetSelection(index);
}

void wxSheetSizePanel::OnDelete(wxCommandEvent&)
{
    const int selection = m_presetBar->GetSelection();
    if (selection != wxNOT_FOUND)
        m_presetBar->Delete(selection);
    SavePageSizes();
}

void wxSheetSizePanel::OnEdit(wxCommandEvent&)
{
    // Without the hold the click does nothing. The hold lasts to the end of the method, so it also
    // covers the reload and the refresh.
    BusyGateHold hold;
    if (!hold.IsHeld())
        return;
    int answer = DialogId::kCancel;
    {
        // The inner block destroys the dialog before the list is loaded again.
        SheetSizesDialog dialog(m_controller.GetParentWindow(), PaletteId::kSheetSizesDialog,
                                LangText("SHEETDET/TITLE"), m_controller.GetLengthUnits(),
                                m_controller.GetDataFolder());
        answer = dialog.ShowModal();
    }
    if (answer == DialogId::kOk) {
        // Name and mark are read before Clear, since they decide below how the choice is restored.
        const wxString name = m_presetBar->GetValue();
        const bool modified = m_presetBar->IsMarkedModified();
        m_presetBar->Clear();
        LoadPageSizes();
        const int index = name.empty() ? wxNOT_FOUND : m_presetBar->FindName(name);
        if (index == wxNOT_FOUND) {
            // No name was shown, or its entry is gone from the file: look for an entry by size
            // instead and take over its margins.
            FindMatchingEntry(true);
        } else if (modified) {
            m_presetBar->SetSelection(index);
            // The typed size stays while the margins come from the reloaded entry. Each reloaded
            // item has an entry attached by LoadPageSizes, so EntryAt gives one here.
            m_margins = EntryAt(index)->margins;
            m_presetBar->MarkModified(true);
            double width = 0;
            double height = 0;
            if (GetSheetSize(width, height))
                m_portrait = width <= height;
            ApplyOrientation();
        } else {
            m_presetBar->SetSelection(index);
            // The size was not modified, so the entry's possibly edited values replace the fields,
            // turned to the orientation in use.
            ApplySelectedEntry(true);
        }
    }
    // Runs after a cancelled dialog too.
    wxPaletteFrame::RefreshAll();
}

// Runs with the idle updates: an asterisk while the fields differ from the chosen entry.
void wxSheetSizePanel::OnUpdateModifiedMark(wxUpdateUIEvent& event)
{
    event.Skip();
    const PageSizeEntry* entry = SelectedEntry();
    if (!entry)
        return;
    // A turned sheet still counts as the chosen entry, but different margins do not, even though
    // the fields do not show them.
    m_presetBar->MarkModified(!Matches(*entry, true, true));
}
