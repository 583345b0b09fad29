/*
 * Shows the program preferences and writes them to the controller. BuildControls fills the
 * controls from the stored values, then the constructor binds the handlers, which pass units,
 * start action, close options and tool tips on at once. OnOk stores the language and the undo
 * count and ends the dialog; Escape goes through OnCharHook to Close and so to OnClose, which ends
 * it without those two. ShowPrefDialog wraps all this in the busy gate and refreshes the palettes
 * afterwards, however the dialog ended.
 */
#include "dialogs/prefdialog.h"

#include <iterator>
#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "foundation/langtext.h"
#include "widgets/busygate.h"
#include "widgets/closekey.h"
#include "widgets/paletteframe.h"
#include "widgets/label.h"
#include "widgets/msgdialog.h"
#include "widgets/spintext.h"

namespace {

constexpr char kProductWord[] = "Trovane";
// Units by radio position: the order must match UnitItems, since UnitToItem and ItemToUnit
// translate between index and unit by this table alone.
const LengthUnit kItemUnits[] = {kUnitMillimetre, kUnitCentimetre, kUnitInchQuote, kUnitPoint};
// The position of a key is the start action stored in the controller, so reordering them changes
// what a stored value means.
const char* const kStartKeys[] = {"PREF/NEW", "PREF/NEWACRO", "PREF/LASTACRO", "PREF/LASTPAGES"};
constexpr int kWrapWidth = 260;

wxArrayString UnitItems()
{
    // The units' own short names, the same in every language.
    wxArrayString items;
    for (const char* text : {"mm", "cm", "inch", "pt"})
        items.Add(text);
    return items;
}

// The language entry of one file; false when the file is not offered.
bool ReadLanguageEntry(const wxString& path, wxString& code, wxString& entry)
{
    // GetName drops folder and extension: TrovaneEN.lng gives TrovaneEN, and Mid cuts off the 7
    // letters of the product word to leave EN. A bare Trovane.lng has no code left and is not
    // offered.
    const wxString base = wxFileName(path).GetName();
    const wxString product(kProductWord);
    if (base.length() <= product.length())
        return false;
    // A file that cannot be read is left out without a message.
    std::optional<wxString> name;
    if (!ReadLanguageFileName(path, name))
        return false;
    code = base.Mid(product.length()).Upper();
    // A file that was read but names no language is still offered, by its code alone.
    entry = name ? code + " - " + *name : code;
    return true;
}

wxStaticBoxSizer* GroupBox(wxWindow* parent, const char* key)
{
    return new wxStaticBoxSizer(wxVERTICAL, parent, LangText(key));
}

} // namespace

wxPrefDialog::wxPrefDialog(wxWindow* parent, wxWindowID id, wxImpoController& controller, const wxString& title,
                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style), m_controller(controller)
{
    // Built and filled first, so that no handler is bound while the stored values are put in.
    BuildControls();
    Bind(wxEVT_RADIOBOX, &wxPrefDialog::OnLengthUnits, this, DialogId::kLengthUnits);
    Bind(wxEVT_RADIOBOX, &wxPrefDialog::OnWidthUnits, this, DialogId::kWidthUnits);
    Bind(wxEVT_RADIOBOX, &wxPrefDialog::OnStartAction, this, DialogId::kStartAction);
    Bind(wxEVT_CHECKBOX, &wxPrefDialog::OnAskSave, this, DialogId::kAskSave);
    Bind(wxEVT_CHECKBOX, &wxPrefDialog::OnCloseAfterGenerate, this, DialogId::kCloseAfterGenerate);
    Bind(wxEVT_CHECKBOX, &wxPrefDialog::OnToolTips, this, DialogId::kToolTips);
    Bind(wxEVT_LABEL_CLICKED, &wxPrefDialog::OnToolTipsLabel, this, DialogId::kToolTipsLabel);
    Bind(wxEVT_BUTTON, &wxPrefDialog::OnReset, this, DialogId::kResetAnswers);
    Bind(wxEVT_BUTTON, &wxPrefDialog::OnOk, this, DialogId::kOk);
    Bind(wxEVT_CHAR_HOOK, &wxPrefDialog::OnCharHook, this);
    CloseOnCloseWindowKey(*this);
    Bind(wxEVT_CLOSE_WINDOW, &wxPrefDialog::OnClose, this);
}

void wxPrefDialog::BuildControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    const wxSizerFlags inGroup = wxSizerFlags().Border(wxALL, 5);

    m_lengthUnits = new wxRadioBox(this, DialogId::kLengthUnits, LangText("PREF/UNITSLENGTH"), wxDefaultPosition,
                                   wxDefaultSize, UnitItems(), 4, wxRA_SPECIFY_COLS);
    m_lengthUnits->SetSelection(UnitToItem(m_controller.GetLengthUnits()));
    column->Add(m_lengthUnits, wxSizerFlags().Expand());
    m_widthUnits = new wxRadioBox(this, DialogId::kWidthUnits, LangText("PREF/UNITSWIDTH"), wxDefaultPosition,
                                  wxDefaultSize, UnitItems(), 4, wxRA_SPECIFY_COLS);
    m_widthUnits->SetSelection(UnitToItem(m_controller.GetWidthUnits()));
    column->Add(m_widthUnits, wxSizerFlags().Expand());

    wxArrayString startItems;
    for (const char* key : kStartKeys)
        startItems.Add(LangText(key));
    m_startAction = new wxRadioBox(this, DialogId::kStartAction, LangText("PREF/START"), wxDefaultPosition,
                                   wxDefaultSize, startItems, 1, wxRA_SPECIFY_COLS);
    const int start = m_controller.GetStartAction();
    // A stored action outside the four items leaves the radio box as created instead of passing it
    // a bad index.
    if (start >= 0 && start < static_cast<int>(startItems.size()))
        m_startAction->SetSelection(start);
    column->Add(m_startAction, wxSizerFlags().Expand());

    wxStaticBoxSizer* closing = GroupBox(this, "PREF/CLOSE");
    m_askSave = new wxCheckBox(closing->GetStaticBox(), DialogId::kAskSave, LangText("PREF/CLOSEIMPO"));
    m_askSave->SetValue(m_controller.GetAskSaveOnClose());
    closing->Add(m_askSave, inGroup);
    m_closeAfterGenerate =
        new wxCheckBox(closing->GetStaticBox(), DialogId::kCloseAfterGenerate, LangText("PREF/AFTERGENER"));
    m_closeAfterGenerate->SetValue(m_controller.GetCloseAfterGenerate());
    closing->Add(m_closeAfterGenerate, inGroup);
    column->Add(closing, wxSizerFlags().Expand());

    wxStaticBoxSizer* language = GroupBox(this, "PREF/LANG");
    int selected = -1;
    m_languages = ListLanguages(m_controller.GetProgramPath(), m_controller.GetLanguage(), selected);
    m_language = new wxChoice(language->GetStaticBox(), DialogId::kLanguage, wxDefaultPosition, wxDefaultSize,
                              m_languages);
    // Without an entry for the current language the first one is selected, and OK then stores that
    // one's code. An empty list selects nothing, and OK leaves the language alone.
    if (!m_languages.empty())
        m_language->SetSelection(selected >= 0 ? selected : 0);
    language->Add(m_language, inGroup);
    auto* restartNote = new wxStaticText(language->GetStaticBox(), wxID_ANY, LangText("PREF/AFTERRESTART"));
    restartNote->Wrap(FromDIP(kWrapWidth));
    language->Add(restartNote, inGroup);
    column->Add(language, wxSizerFlags().Expand());

    wxStaticBoxSizer* other = GroupBox(this, "PREF/OTHER");
    wxWindow* otherBox = other->GetStaticBox();
    auto* undoRow = new wxBoxSizer(wxHORIZONTAL);
    undoRow->Add(new wxLabel(otherBox, wxID_ANY, LangText("PREF/UNDOCOUNT")), wxSizerFlags().CenterVertical());
    m_undoSteps = new SpinText(otherBox, wxID_ANY, kUnitNone, 0, FromDIP(60), false);
    m_undoSteps->SetMin(1, true);
    m_undoSteps->SetValue(m_controller.GetUndoLevels(), true);
    undoRow->Add(m_undoSteps, wxSizerFlags().Border(wxLEFT, 5).CenterVertical());
    other->Add(undoRow, inGroup);
    // On a panel of its own: a label straight inside the group box gets no mouse press.
    auto* tipsPanel = new wxPanel(otherBox, wxID_ANY);
    auto* tipsRow = new wxBoxSizer(wxHORIZONTAL);
    // Has no text of its own; the label beside it shows the text and passes its clicks on through
    // OnToolTipsLabel.
    m_toolTips = new wxCheckBox(tipsPanel, DialogId::kToolTips, wxString());
    m_toolTips->SetValue(m_controller.GetToolTips());
    tipsRow->Add(m_toolTips, wxSizerFlags().CenterVertical());
    tipsRow->Add(new wxLabel(tipsPanel, DialogId::kToolTipsLabel, LangText("PREF/SHOWHELP")),
                 wxSizerFlags().CenterVertical());
    tipsPanel->SetSizer(tipsRow);
    other->Add(tipsPanel, inGroup);
    m_reset = new wxButton(otherBox, DialogId::kResetAnswers, LangText("PREF/RESET"));
    m_reset->SetToolTip(LangText("PREF/RESETTIP"));
    m_reset->Enable(wxMsgDialog::GetRememberedCount() > 0);
    other->Add(m_reset, inGroup);
    column->Add(other, wxSizerFlags().Expand());

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(column, wxSizerFlags(1).Expand().Border(wxALL, 10));
    row->Add(new wxButton(this, DialogId::kOk, LangText("OK")),
             wxSizerFlags().Border(wxRIGHT | wxTOP | wxBOTTOM, 15));
    SetSizerAndFit(row);
}

// Codes are compared in upper case, as ReadLanguageEntry makes them, so currentCode must be upper
// case to be found. A folder path that is empty, missing or cannot be opened gives an empty list
// and leaves selected at -1.
wxArrayString wxPrefDialog::ListLanguages(const wxString& programFolder, const wxString& currentCode,
                                          int& selected)
{
    wxArrayString entries;
    selected = -1;
    wxDir folder;
    if (programFolder.empty() || !wxDir::Exists(programFolder) || !folder.Open(programFolder))
        return entries;
    const wxString pattern = wxString(kProductWord) + "*.lng";
    wxString name;
    for (bool more = folder.GetFirst(&name, pattern, wxDIR_FILES); more; more = folder.GetNext(&name)) {
        wxString code;
        wxString entry;
        if (!ReadLanguageEntry(wxFileName(programFolder, name).GetFullPath(), code, entry))
            continue;
        // Counted among the listed entries, so that a skipped file shifts nothing.
        if (code == currentCode)
            selected = static_cast<int>(entries.size());
        entries.Add(entry);
    }
    return entries;
}

// A unit missing from the table only looks like the first item; the controller keeps its unit
// until the user picks a radio item.
int wxPrefDialog::UnitToItem(LengthUnit unit)
{
    for (int item = 0; item < static_cast<int>(std::size(kItemUnits)); ++item) {
        if (kItemUnits[item] == unit)
            return item;
    }
    return 0;
}

// The inverse of UnitToItem for the four items; an index out of range, such as -1 for no
// selection, becomes millimetres.
LengthUnit wxPrefDialog::ItemToUnit(int item)
{
    if (item < 0 || item >= static_cast<int>(std::size(kItemUnits)))
        return kUnitMillimetre;
    return kItemUnits[item];
}

void wxPrefDialog::OnLengthUnits(wxCommandEvent& event)
{
    m_controller.SetLengthUnits(ItemToUnit(event.GetSelection()));
}

void wxPrefDialog::OnWidthUnits(wxCommandEvent& event)
{
    m_controller.SetWidthUnits(ItemToUnit(event.GetSelection()));
}

void wxPrefDialog::OnStartAction(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    m_controller.SetStartAction(selection >= 1 && selection <= 3 ? selection : 0);
}

void wxPrefDialog::OnAskSave(wxCommandEvent& event)
{
    m_controller.SetAskSaveOnClose(event.IsChecked());
}

void wxPrefDialog::OnCloseAfterGenerate(wxCommandEvent& event)
{
    m_controller.SetCloseAfterGenerate(event.IsChecked());
}

void wxPrefDialog::OnToolTips(wxCommandEvent& event)
{
    // Both settings follow the one check box and must be stored together to stay equal.
    m_controller.SetToolTips(event.IsChecked());
    m_controller.SetToolBarTips(event.IsChecked());
}

// The label is the check box's text.
void wxPrefDialog::OnToolTipsLabel(wxCommandEvent&)
{
    // SetValue sends no event, so the change is announced by hand. The event carries the check
    // box's id and the new state in its int, which is what IsChecked reads, so OnToolTips runs as
    // after a real click.
    m_toolTips->SetValue(!m_toolTips->GetValue());
    wxCommandEvent click(wxEVT_CHECKBOX, DialogId::kToolTips);
    click.SetEventObject(m_toolTips);
    click.SetInt(m_toolTips->GetValue() ? 1 : 0);
    ProcessWindowEvent(click);
}

// Takes effect at once; leaving the dialog with Escape does not bring the answers back.
void wxPrefDialog::OnReset(wxCommandEvent&)
{
    wxMsgDialog::ClearRemembered();
    m_reset->Enable(false);
}

void wxPrefDialog::OnOk(wxCommandEvent&)
{
    const wxString language = m_language->GetStringSelection();
    // The code is the part before the first blank: "EN - English" gives EN, and an entry that is
    // only EN comes back whole.
    if (!language.empty())
        m_controller.SetLanguage(language.BeforeFirst(' '));
    m_undoSteps->Parse();
    double steps = 0;
    // Without a usable value in the field the stored undo count stays; a fraction would be cut off
    // by the cast.
    if (m_undoSteps->GetValue(steps))
        m_controller.SetUndoLevels(static_cast<int>(steps));
    EndModal(DialogId::kOk);
}

// The toolkit would take the close box and Escape for the OK button, the only one there is;
// they end the dialog without storing what waits for OK.
void wxPrefDialog::OnCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_ESCAPE) {
        // Other keys must be skipped on, or the controls would never receive them.
        event.Skip();
        return;
    }
    Close();
}

void wxPrefDialog::OnClose(wxCloseEvent&)
{
    // Choices already passed to the controller remain; only the language and the undo count are
    // dropped. Outside a modal run the window is hidden and not destroyed.
    if (IsModal())
        EndModal(DialogId::kCancel);
    else
        Hide();
}

bool ShowPrefDialog(wxWindow* parent, wxImpoController& controller)
{
    if (!EnterBusyGate())
        return false;
    wxPrefDialog dialog(parent, wxID_ANY, controller, LangText("PREF/TITLE"));
    // The result is not looked at, because units, start action and tool tips are stored even when
    // the dialog was left without OK.
    dialog.ShowModal();
    LeaveBusyGate();
    // The palettes show what the dialog changed (units, tool tips, the default bleed).
    wxPaletteFrame::RefreshAll();
    return true;
}
