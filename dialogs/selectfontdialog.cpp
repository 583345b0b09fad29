/*
 * Lets the user pick a face from a given list and a size, and renews a sample after each change.
 * Events of the list and the size box reach OnChanged, which calls BuildPreview; that copies the
 * selected face into the read-only name field, sets the sample's font and fits the window to it.
 * The getters read the name field and the size box directly. m_updating starts true and is cleared
 * at the end of the first BuildPreview, so events during construction are ignored.
 */
#include "dialogs/selectfontdialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/dialogids.h"
#include "foundation/langtext.h"
#include "foundation/numbertext.h"
#include "widgets/closekey.h"

namespace {

// Suggestions only: the combo box also accepts typed sizes, which ParseFontSize checks.
const char* const kSizes[] = {"8", "9", "10", "11", "12", "14", "18", "24"};

wxSizerFlags Bordered()
{
    return wxSizerFlags().Border(wxALL, 5);
}

} // namespace

wxSelectFontDialog::wxSelectFontDialog(const wxArrayString& fontNames, const wxString& faceName, int size)
    : wxDialog(nullptr, wxID_ANY, LangText("SELFONT/TITLE"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    auto* fontColumn = new wxBoxSizer(wxVERTICAL);
    fontColumn->Add(new wxStaticText(this, wxID_ANY, LangText("SELFONT/FONT")), Bordered());
    m_nameField = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    fontColumn->Add(m_nameField, Bordered().Expand());
    m_fontList = new wxListBox(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(200, 200)), fontNames,
                               wxLB_SINGLE | wxLB_SORT);
    // The match is case-sensitive. A face missing from the list leaves nothing selected, so the
    // name stays empty and the sample hidden until the user picks one.
    const int current = m_fontList->FindString(faceName, true);
    if (current != wxNOT_FOUND)
        m_fontList->SetSelection(current);
    fontColumn->Add(m_fontList, Bordered().Proportion(1).Expand());
    columns->Add(fontColumn, wxSizerFlags(1).Expand());

    auto* sizeColumn = new wxBoxSizer(wxVERTICAL);
    sizeColumn->Add(new wxStaticText(this, wxID_ANY, LangText("SELFONT/SIZE")), Bordered());
    wxArrayString sizes;
    for (const char* text : kSizes)
        sizes.Add(text);
    m_sizeBox = new wxComboBox(this, wxID_ANY, wxString::Format("%d", size), wxDefaultPosition,
                               wxSize(FromDIP(100), -1), sizes, wxCB_DROPDOWN);
    sizeColumn->Add(m_sizeBox, Bordered());
    sizeColumn->Add(new wxStaticText(this, wxID_ANY, LangText("SELFONT/PREV")), Bordered());
    m_previewPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN);
    // A literal sample: the same letters in every language.
    m_preview = new wxStaticText(m_previewPanel, wxID_ANY, "abcdABCD0123");
    auto* previewSizer = new wxBoxSizer(wxVERTICAL);
    previewSizer->AddStretchSpacer();
    previewSizer->Add(m_preview, wxSizerFlags().Center());
    previewSizer->AddStretchSpacer();
    m_previewPanel->SetSizer(previewSizer);
    sizeColumn->Add(m_previewPanel, Bordered().Proportion(1).Expand());
    columns->Add(sizeColumn, wxSizerFlags(1).Expand());

    auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
    buttonColumn->Add(new wxButton(this, DialogId::kOk, LangText("OK")), Bordered());
    buttonColumn->Add(new wxButton(this, DialogId::kCancel, LangText("CANCEL")), Bordered());
    columns->Add(buttonColumn);

    SetSizerAndFit(columns);
    // Escape acts as the Cancel button and so reaches OnButton.
    SetEscapeId(DialogId::kCancel);

    Bind(wxEVT_COMBOBOX, &wxSelectFontDialog::OnChanged, this);
    Bind(wxEVT_TEXT, &wxSelectFontDialog::OnChanged, this);
    Bind(wxEVT_LISTBOX, &wxSelectFontDialog::OnChanged, this);
    Bind(wxEVT_BUTTON, &wxSelectFontDialog::OnButton, this, DialogId::kOk);
    Bind(wxEVT_BUTTON, &wxSelectFontDialog::OnButton, this, DialogId::kCancel);

    BuildPreview();
    CloseOnCloseWindowKey(*this);
    // The user chooses with the normal pointer, even when called from busy work.
    if (wxIsBusy()) {
        // Ends one level of the busy cursor; the flag makes the destructor begin it again, so the
        // caller's own begin and end stay paired.
        m_busyCursorWasOn = true;
        wxEndBusyCursor();
    }
}

wxSelectFontDialog::~wxSelectFontDialog()
{
    if (m_busyCursorWasOn)
        wxBeginBusyCursor();
}

wxString wxSelectFontDialog::GetFontName() const
{
    return m_nameField->GetValue();
}

int wxSelectFontDialog::GetFontSize() const
{
    return ParseFontSize(m_sizeBox->GetValue());
}

int wxSelectFontDialog::ParseFontSize(const wxString& text)
{
    int size = 0;
    // A text that is no number or is out of range gives 0: 12 stays 12, while 0 and 1001 both
    // become 0.
    if (!ParseIntText(text, size) || size < kMinSize || size > kMaxSize)
        return 0;
    return size;
}

void wxSelectFontDialog::BuildPreview()
{
    m_updating = true;
    int size = ParseFontSize(m_sizeBox->GetValue());
    // Only the preview falls back; GetFontSize still returns 0 for the same text.
    if (size == 0)
        size = kFallbackSize;
    const int selection = m_fontList->GetSelection();
    const wxString face = selection == wxNOT_FOUND ? wxString() : m_fontList->GetString(selection);
    wxFontInfo info(size);
    info.Family(wxFONTFAMILY_SWISS).Style(wxFONTSTYLE_NORMAL).Weight(wxFONTWEIGHT_NORMAL).Underlined(false);
    if (!face.empty())
        info.FaceName(face);
    m_preview->SetFont(wxFont(info));
    // Drops the size cached for the previous font.
    m_preview->InvalidateBestSize();
    m_nameField->SetValue(face);
    m_preview->Show(selection != wxNOT_FOUND);
    // The panel grows with the sample up to a size that keeps the dialog on the screen.
    // Measured with the new font: the label's own best size follows it only later.
    const wxSize sample = m_preview->GetTextExtent(m_preview->GetLabel()) + FromDIP(wxSize(20, 20));
    const wxSize smallest = FromDIP(wxSize(220, 90));
    const wxSize largest = FromDIP(wxSize(640, 320));
    // At 100% scaling a sample of 300 by 40 gives a panel of 300 by 90, and one of 900 by 400
    // stops at 640 by 320.
    m_previewPanel->SetMinSize(wxSize(std::clamp(sample.x, smallest.x, largest.x),
                                      std::clamp(sample.y, smallest.y, largest.y)));
    m_previewPanel->Layout();
    // Must follow the panel's new minimum size, from which the sizer works out the window's size.
    GetSizer()->SetSizeHints(this);
    Layout();
    m_updating = false;
}

void wxSelectFontDialog::OnChanged(wxCommandEvent& event)
{
    event.Skip();
    // BuildPreview writes the name field, which sends a text event; without the flag that event
    // would start BuildPreview again.
    if (!m_updating)
        BuildPreview();
}

void wxSelectFontDialog::OnButton(wxCommandEvent& event)
{
    // The button's id becomes the modal result, which the caller compares with DialogId::kOk.
    EndModal(event.GetId());
}
