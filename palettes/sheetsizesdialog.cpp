/*
 * Keeps the named sheet sizes in a sorted list box whose items own the entries, with each name
 * stored as the item's text. Selecting an item copies its entry into the fields. A finished edit
 * in a field, or the name field losing the focus, arrives as one value-changed event, is checked,
 * and is then written back to the entry or replaced by the stored values. The sizes as read are
 * kept apart from the list, so OK can hand both states to the writer. Controls must exist before
 * the handlers are bound and the list is filled.
 */
#include "palettes/sheetsizesdialog.h"

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/dialogids.h"
#include "foundation/langtext.h"
#include "palettes/pagesizeentry.h"
#include "palettes/paletteids.h"
#include "widgets/closekey.h"
#include "widgets/msgdialog.h"
#include "widgets/spintext.h"
#include "widgets/valuechangeddata.h"

namespace {

// Never remembered: the answer is asked each time.
constexpr int kSizesWarningNeverRemembered = 3;
// The two answers are bits: 1 alone offers OK, 1 | 2 = 3 offers both, and the result of the box is
// compared with a single bit.
constexpr int kSizesAnswerOk = 1;
constexpr int kSizesAnswerCancel = 2;
constexpr int kSizeFieldWidth = 60;

wxStaticText* Text(wxWindow* parent, const char* key)
{
    return new wxStaticText(parent, wxID_ANY, LangText(key));
}

} // namespace

SheetSizesDialog::SheetSizesDialog(wxWindow* parent, wxWindowID id, const wxString& title, LengthUnit unit,
                                   const wxString& dataFolder)
    : wxDialog(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      m_dataFolder(dataFolder), m_unit(unit)
{
    BuildControls();
    // Escape and the close box are turned by wxDialog into a press of this button, so they end in
    // OnCancel too.
    SetEscapeId(DialogId::kCancel);
    CloseOnCloseWindowKey(*this);
    Bind(wxEVT_BUTTON, &SheetSizesDialog::OnDelete, this, PaletteId::kDeleteSheetSize);
    Bind(wxEVT_BUTTON, &SheetSizesDialog::OnAdd, this, PaletteId::kAddSheetSize);
    Bind(wxEVT_BUTTON, &SheetSizesDialog::OnOk, this, DialogId::kOk);
    Bind(wxEVT_BUTTON, &SheetSizesDialog::OnCancel, this, DialogId::kCancel);
    // Bound without an id, which suffices because the dialog has one list box and one check box;
    // the buttons need their ids to be told apart.
    Bind(wxEVT_LISTBOX, &SheetSizesDialog::OnListSelected, this);
    Bind(wxEVT_VALUE_CHANGED, &SheetSizesDialog::OnValueChanged, this);
    Bind(wxEVT_CHECKBOX, &SheetSizesDialog::OnReadOnly, this);
    Bind(wxEVT_UPDATE_UI, &SheetSizesDialog::OnUpdateUi, this, GetId());
    m_nameField->Bind(wxEVT_KILL_FOCUS, &SheetSizesDialog::OnNameFocusLost, this);
    // Comes after BuildControls, since it fills the list and shows the first entry in the fields.
    LoadSizes();
    Fit();
}

// The name field loses the focus while the dialog is taken apart: nothing is applied then.
SheetSizesDialog::~SheetSizesDialog()
{
    // The child windows are destroyed by the base class, after this class's members are gone; a
    // focus event arriving then would reach a handler that uses them.
    m_nameField->Unbind(wxEVT_KILL_FOCUS, &SheetSizesDialog::OnNameFocusLost, this);
}

SpinText* SheetSizesDialog::NewLengthField()
{
    // Wide enough for the largest sheet with its unit at the dialog's font.
    const wxString widest = wxString("00000.000 ") + GetUnitSuffix(m_unit);
    // The measured text wins when a large font or a long unit suffix needs more than the 60 DIP
    // minimum; the extra 8 DIP leave room around the text.
    const int width = std::max(FromDIP(kSizeFieldWidth), GetTextExtent(widest).x + FromDIP(8));
    auto* field = new SpinText(this, wxID_ANY, m_unit, 3, width, true);
    field->SetMin(0, true);
    return field;
}

void SheetSizesDialog::BuildControls()
{
    // Sorting makes an index short-lived: adding or renaming an item can move others, so code that
    // changes the list must take the index Append returns or search again.
    m_list = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(-1, 160)), 0, nullptr,
                           wxLB_SINGLE | wxLB_SORT);
    m_nameField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "text");
    m_widthField = NewLengthField();
    m_heightField = NewLengthField();
    m_leftField = NewLengthField();
    m_rightField = NewLengthField();
    m_topField = NewLengthField();
    m_bottomField = NewLengthField();
    m_readOnlyCheck = new wxCheckBox(this, wxID_ANY, LangText("SHEETDET/READONLY"));
    m_deleteButton = new wxButton(this, PaletteId::kDeleteSheetSize, LangText("SHEETDET/DELETE"));

    // Two rows of three cells, filled row by row: the spacer takes the cell above the check box,
    // and the growing third column lets the box sit at the right edge.
    auto* sizeGrid = new wxFlexGridSizer(2, 3, 0, 5);
    sizeGrid->AddGrowableCol(2);
    sizeGrid->Add(Text(this, "SHEETDET/WIDTH"));
    sizeGrid->Add(Text(this, "SHEETDET/HEIGHT"));
    sizeGrid->AddStretchSpacer();
    sizeGrid->Add(m_widthField);
    sizeGrid->Add(m_heightField);
    sizeGrid->Add(m_readOnlyCheck, wxSizerFlags().Right().CenterVertical());

    auto* marginGrid = new wxFlexGridSizer(2, 4, 0, 5);
    // Captions fill the first row and fields the second, so both loops must keep the same order or
    // a caption would stand over the wrong margin.
    for (const char* key : {"SHEETDET/LEFT", "SHEETDET/RIGHT", "SHEETDET/TOP", "SHEETDET/BOTTOM"})
        marginGrid->Add(Text(this, key));
    for (SpinText* field : {m_leftField, m_rightField, m_topField, m_bottomField})
        marginGrid->Add(field);

    auto* editBlock = new wxBoxSizer(wxVERTICAL);
    editBlock->Add(m_nameField, wxSizerFlags().Expand());
    editBlock->Add(sizeGrid, wxSizerFlags().Expand().Border(wxTOP, 3));
    editBlock->Add(Text(this, "SHEETDET/NONPRINT"), wxSizerFlags().Border(wxTOP, 3));
    editBlock->Add(marginGrid);

    auto* endButtons = new wxBoxSizer(wxVERTICAL);
    endButtons->Add(new wxButton(this, DialogId::kOk, LangText("OK")), wxSizerFlags().Border(wxLEFT, 5));
    endButtons->Add(new wxButton(this, DialogId::kCancel, LangText("CANCEL")),
                    wxSizerFlags().Border(wxLEFT | wxTOP, 5));
    auto* listButtons = new wxBoxSizer(wxVERTICAL);
    listButtons->Add(new wxButton(this, PaletteId::kAddSheetSize, LangText("SHEETDET/ADD")),
                     wxSizerFlags().Border(wxBOTTOM, 5));
    listButtons->Add(m_deleteButton);

    // Four rows of two cells. The list's row and column take the extra space; the spacers fill the
    // cells beside the two captions so that the buttons land next to the list and the edit block.
    auto* grid = new wxFlexGridSizer(4, 2, 0, 5);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    grid->Add(Text(this, "SHEETDET/SUM"), wxSizerFlags().Border(wxLEFT | wxTOP, 5));
    grid->AddStretchSpacer();
    grid->Add(m_list, wxSizerFlags().Expand().Border(wxLEFT, 5));
    grid->Add(endButtons);
    grid->Add(Text(this, "SHEETDET/NAME"), wxSizerFlags().Border(wxLEFT | wxTOP, 5));
    grid->AddStretchSpacer();
    grid->Add(editBlock, wxSizerFlags().Expand().Border(wxLEFT | wxBOTTOM, 5));
    grid->Add(listButtons, wxSizerFlags().Border(wxLEFT | wxRIGHT | wxBOTTOM, 5));
    SetSizer(grid);
}

PageSizeEntry* SheetSizesDialog::SelectedEntry() const
{
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND)
        return nullptr;
    // The cast holds because each item is appended with a PageSizeEntry. The list keeps ownership:
    // the pointer is good until the item is deleted, and RenameItem keeps it alive across a move.
    return static_cast<PageSizeEntry*>(m_list->GetClientObject(static_cast<unsigned>(index)));
}

// Also serves as the undo of a refused edit: the entry has not been touched at that point, so
// showing it again restores the former values and name.
void SheetSizesDialog::ShowSelected()
{
    const PageSizeEntry* entry = SelectedEntry();
    if (!entry)
        return;
    m_widthField->SetValue(entry->width, true);
    m_heightField->SetValue(entry->height, true);
    m_leftField->SetValue(entry->margins.Left(), true);
    m_rightField->SetValue(entry->margins.Right(), true);
    m_topField->SetValue(entry->margins.Top(), true);
    m_bottomField->SetValue(entry->margins.Bottom(), true);
    // ChangeValue, unlike SetValue of a text control, sends no text event.
    m_nameField->ChangeValue(m_list->GetString(static_cast<unsigned>(m_list->GetSelection())));
    m_readOnlyCheck->SetValue(entry->readOnly);
}

// Expects an empty list, as it appends without clearing. The list gets copies, so editing an entry
// leaves m_read as the state of the file at reading time.
void SheetSizesDialog::LoadSizes()
{
    m_read.clear();
    ReadPageSizes(PageSizeFilePath(m_dataFolder), m_unit, m_read);
    for (const NamedPageSize& size : m_read)
        m_list->Append(size.name, new PageSizeEntry(size.entry));
    // With no entries there is nothing to select, and the fields stay as they were built.
    if (m_list->IsEmpty())
        return;
    m_list->SetSelection(0);
    ShowSelected();
}

// Gathers names and entries in list order. m_read is passed unchanged, so a retry after a failed
// write starts from the same base.
bool SheetSizesDialog::SaveSizes()
{
    std::vector<NamedPageSize> sizes;
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        sizes.push_back({m_list->GetString(i), *static_cast<PageSizeEntry*>(m_list->GetClientObject(i))});
    return WritePageSizes(PageSizeFilePath(m_dataFolder), m_unit, m_read, sizes);
}

void SheetSizesDialog::Warn(const char* key)
{
    wxMsgDialog(GetParent(), kSizesWarningNeverRemembered, false, kSizesAnswerOk, LangText(key), LangText("WARNING"))
        .ShowModal();
}

// A sorted list places an item when it is added, so a rename is a removal and a new Append. With
// A, C, D, renaming A at 0 to E leaves C, D and puts E at 2, which is returned and selected.
int SheetSizesDialog::RenameItem(int index, const wxString& name)
{
    const auto at = static_cast<unsigned>(index);
    if (m_list->GetString(at) == name)
        return index;
    // Detached first, because Delete would destroy the entry along with its item, and the caller
    // still holds a reference to it.
    wxClientData* entry = m_list->DetachClientObject(at);
    m_list->Delete(at);
    const int moved = m_list->Append(name, entry);
    m_list->SetSelection(moved);
    return moved;
}

// A name the file can hold, and no read-only entry's; another entry of that name is replaced
// when the user agrees. An empty name may stand until OK, so that a new entry can be sized first.
bool SheetSizesDialog::AcceptName(int index, const wxString& name)
{
    if (name.empty())
        return true;
    if (!IsUsablePageSizeName(name)) {
        Warn("SHEETDET/BADNAME");
        return false;
    }
    for (unsigned i = 0; i < m_list->GetCount(); ++i) {
        // The edited item itself is no conflict, so an entry may keep its name while its sizes
        // change.
        if (static_cast<int>(i) == index || m_list->GetString(i) != name)
            continue;
        if (static_cast<PageSizeEntry*>(m_list->GetClientObject(i))->readOnly) {
            Warn("SHEETDET/READONLYNAME");
            return false;
        }
        wxMsgDialog query(GetParent(), kSizesWarningNeverRemembered, false, kSizesAnswerOk | kSizesAnswerCancel,
                          LangText("SHEETDET/EXIST"), LangText("MSG/QUERY"));
        if (query.ShowModal() == kSizesAnswerCancel)
            return false;
        // Destroys the replaced entry and shifts later items down: if the edited one was at 3 and
        // this one at 1, it is now at 2. The passed index may be stale from here on, so the loop
        // ends at once.
        m_list->Delete(i);
        return true;
    }
    return true;
}

// Margins that leave nothing of the sheet are refused; margins of nothing always fit, so
// that a new entry of 0 x 0 can still be sized.
bool SheetSizesDialog::MarginsFit() const
{
    // True when two opposite margins use up the extent: 10 + 10 on a width of 20 is refused, 10 +
    // 9 is not. A field that yields no number refuses nothing.
    auto refused = [](SpinText* first, SpinText* second, SpinText* extent) {
        double a = 0;
        double b = 0;
        double size = 0;
        if (!first->GetValue(a) || !second->GetValue(b) || !extent->GetValue(size))
            return false;
        return a + b > 0 && a + b >= size;
    };
    return !refused(m_leftField, m_rightField, m_widthField) && !refused(m_topField, m_bottomField, m_heightField);
}

// Whether the fields and the name differ from the selected entry.
bool SheetSizesDialog::FieldsDiffer(const PageSizeEntry& entry) const
{
    // Compared with a tolerance, so rounding in a field does not count as an edit; a field without
    // a valid number counts as unchanged. The read-only box is left out because OnReadOnly stores
    // it directly.
    auto differs = [](SpinText* field, double stored) {
        double value = 0;
        return field->GetValue(value) && !FuzzyEqual(value, stored);
    };
    return m_nameField->GetValue() != m_list->GetString(static_cast<unsigned>(m_list->GetSelection())) ||
           differs(m_widthField, entry.width) || differs(m_heightField, entry.height) ||
           differs(m_leftField, entry.margins.Left()) || differs(m_rightField, entry.margins.Right()) ||
           differs(m_topField, entry.margins.Top()) || differs(m_bottomField, entry.margins.Bottom());
}

void SheetSizesDialog::ChangeSelected()
{
    // Looked up before FieldsDiffer, which reads the name at the current selection and so needs
    // one.
    PageSizeEntry* entry = SelectedEntry();
    // Leaving a field unchanged changes nothing; a message box taking the focus from a field
    // must not start another change.
    if (!entry || m_changing || !FieldsDiffer(*entry))
        return;
    m_changing = true;
    ApplyChange(*entry);
    m_changing = false;
}

// All refusals come before the first write, so an entry is either changed as a whole or left alone
// with the fields reset.
void SheetSizesDialog::ApplyChange(PageSizeEntry& entry)
{
    if (entry.readOnly) {
        Warn("SHEETDET/NOCHANGE");
        ShowSelected();
        return;
    }
    if (!MarginsFit()) {
        ShowSelected();
        return;
    }
    const wxString name = m_nameField->GetValue();
    if (!AcceptName(m_list->GetSelection(), name)) {
        ShowSelected();
        return;
    }
    // Removing another item may have moved the selection.
    int index = wxNOT_FOUND;
    // Searched by the entry's address, which stays the same while indices shift.
    for (unsigned i = 0; i < m_list->GetCount(); ++i) {
        if (m_list->GetClientObject(i) == &entry)
            index = static_cast<int>(i);
    }
    // Selected here because RenameItem returns early, without selecting, when the name is
    // unchanged.
    m_list->SetSelection(index);
    double value = 0;
    // Each value is stored if its field yields a number; otherwise the entry keeps the old one.
    if (m_leftField->GetValue(value))
        entry.margins.SetLeft(value);
    if (m_rightField->GetValue(value))
        entry.margins.SetRight(value);
    if (m_topField->GetValue(value))
        entry.margins.SetTop(value);
    if (m_bottomField->GetValue(value))
        entry.margins.SetBottom(value);
    if (m_widthField->GetValue(value))
        entry.width = value;
    if (m_heightField->GetValue(value))
        entry.height = value;
    entry.readOnly = m_readOnlyCheck->GetValue();
    // Comes last, since it may move the item and make index stale.
    RenameItem(index, name);
}

void SheetSizesDialog::OnValueChanged(wxCommandEvent&)
{
    // Stops here: the fields' ids mean nothing to the main window.
    ChangeSelected();
}

void SheetSizesDialog::OnNameFocusLost(wxFocusEvent& event)
{
    // Skipped so that the native control also handles losing the focus.
    event.Skip();
    ValueChangedData data;
    // Sends the name down the same path as the length fields: the command event travels up from
    // the name field to the dialog and ends in ChangeSelected.
    wxCommandEvent changed(wxEVT_VALUE_CHANGED, m_nameField->GetId());
    changed.SetEventObject(m_nameField);
    changed.SetClientObject(&data);
    m_nameField->GetEventHandler()->ProcessEvent(changed);
    // The data lives on this function's stack, so the event must not keep pointing to it.
    changed.SetClientObject(nullptr);
}

void SheetSizesDialog::OnListSelected(wxCommandEvent& event)
{
    event.Skip();
    ShowSelected();
}

void SheetSizesDialog::OnReadOnly(wxCommandEvent& event)
{
    event.Skip();
    // Bypasses ApplyChange, which turns down read-only entries; otherwise the flag could not be
    // taken off again.
    if (PageSizeEntry* entry = SelectedEntry())
        entry->readOnly = m_readOnlyCheck->GetValue();
}

void SheetSizesDialog::OnAdd(wxCommandEvent&)
{
    const PageSizeEntry* selected = SelectedEntry();
    // A copy of the selected entry is the starting point; without a selection it is 0 x 0 with
    // default margins in the dialog's unit. The list takes ownership on Append.
    auto* entry = selected ? new PageSizeEntry(*selected) : new PageSizeEntry(0, 0, m_unit, Margins(), false);
    const int index = m_list->Append(wxString(), entry);
    m_list->SetSelection(index);
    // SetSelection sends no list event, so the fields have to be refreshed by hand.
    ShowSelected();
    m_nameField->SetFocus();
}

void SheetSizesDialog::OnDelete(wxCommandEvent&)
{
    const PageSizeEntry* entry = SelectedEntry();
    if (!entry)
        return;
    if (entry->readOnly) {
        Warn("SHEETDET/NODELETE");
        ShowSelected();
        return;
    }
    const int index = m_list->GetSelection();
    m_list->Delete(static_cast<unsigned>(index));
    const int count = static_cast<int>(m_list->GetCount());
    if (count == 0)
        return;
    // Selects the item that moved into the gap, or the new last one: deleting index 2 of 3 leaves
    // 2 items, and min(2, 1) selects 1.
    m_list->SetSelection(std::min(index, count - 1));
    ShowSelected();
}

void SheetSizesDialog::OnOk(wxCommandEvent&)
{
    // Goes through the whole list, since AcceptName lets an empty name pass. The first unusable
    // name is selected and shown, so the user can correct it, and nothing is written.
    for (unsigned i = 0; i < m_list->GetCount(); ++i) {
        if (IsUsablePageSizeName(m_list->GetString(i)))
            continue;
        m_list->SetSelection(static_cast<int>(i));
        ShowSelected();
        Warn("SHEETDET/BADNAME");
        return;
    }
    // A failed write leaves the dialog open with the edits intact, so OK can be tried again.
    if (!SaveSizes()) {
        wxMsgDialog(GetParent(), kSizesWarningNeverRemembered, false, kSizesAnswerOk, LangText("MSG/WRITEERROR"),
                    LangText("MSG/ERROR"))
            .ShowModal();
        return;
    }
    EndModal(DialogId::kOk);
}

void SheetSizesDialog::OnCancel(wxCommandEvent&)
{
    EndModal(DialogId::kCancel);
}

void SheetSizesDialog::OnUpdateUi(wxUpdateUIEvent& event)
{
    event.Skip();
    // Evaluated on UI updates, so the button follows the selection without each handler having to
    // set it.
    m_deleteButton->Enable(m_list->GetSelection() != wxNOT_FOUND);
}
