/*
 * Builds the box in two stages: the constructor lays out the controls with their changing texts
 * still empty, and FillTexts later puts in the version, the description and the notice, wraps them
 * and sizes the dialog to the result. The setters only store strings; the screen changes when
 * FillTexts copies the stored strings into the static texts. FillTexts works on the controls that
 * LayoutContent creates, so the layout has to come first.
 */
#include "dialogs/aboutdialog.h"

#include <cstdint>

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/settings.h"
#include "foundation/langtext.h"
#include "foundation/programversion.h"
#include "widgets/closekey.h"
#include "widgets/imagelookup.h"

namespace {

constexpr char kWebAddress[] = "https://trovane.example.org";

// "Arial" of the original is the system's sans-serif face here.
wxFont SansFont(int points, bool bold)
{
    wxFontInfo info(points);
    info.Family(wxFONTFAMILY_SWISS);
    if (bold)
        info.Bold();
    return wxFont(info);
}

} // namespace

wxAboutDialog::wxAboutDialog(wxWindow* parent)
    : wxDialog(parent, kDialogId, LangText("ABOUT/TITLE"), wxDefaultPosition, wxSize(400, 300),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog")
{
    LayoutContent();
    CloseOnCloseWindowKey(*this);
}

void wxAboutDialog::LayoutContent()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    m_panel->SetBackgroundColour(wxColour(255, 255, 255));
    outer->Add(m_panel, 1, wxEXPAND);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_panel->SetSizer(row);
    // The logo, the texts and the separator line share kContentId, so a search by that id can't
    // tell them apart; the getters can.
    m_logo = new wxStaticBitmap(m_panel, kContentId, LookupBitmap("IDB_Trovane"));
    row->Add(m_logo, 1, wxEXPAND);
    auto* grid = new wxGridBagSizer(10, 20);
    row->Add(grid, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    m_labelLine = new wxStaticText(m_panel, kContentId, wxString());
    m_labelLine->SetFont(SansFont(18, true));
    m_labelLine->SetForegroundColour(wxColour(0, 0, 255));
    grid->Add(m_labelLine, wxGBPosition(0, 0), wxGBSpan(1, 2), wxALIGN_BOTTOM | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* versionCaption = new wxStaticText(m_panel, kContentId, LangText("ABOUT/VERSION"));
    versionCaption->SetFont(SansFont(10, false));
    grid->Add(versionCaption, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_RIGHT | wxLEFT | wxBOTTOM, 5);
    m_versionLine = new wxStaticText(m_panel, kContentId, wxString());
    m_versionLine->SetFont(SansFont(10, false));
    grid->Add(m_versionLine, wxGBPosition(1, 1), wxDefaultSpan, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    m_descriptionLine = new wxStaticText(m_panel, kContentId, wxString());
    m_descriptionLine->SetFont(SansFont(11, true));
    grid->Add(m_descriptionLine, wxGBPosition(2, 0), wxGBSpan(1, 2), wxLEFT | wxBOTTOM, 5);

    m_noticeLine = new wxStaticText(m_panel, kContentId, wxString());
    grid->Add(m_noticeLine, wxGBPosition(4, 0), wxGBSpan(1, 2), wxEXPAND | wxALL, 5);
    // Row 3 holds no item: spare height goes to it and to row 2, which keeps the notice in row 4
    // at the bottom.
    grid->AddGrowableRow(2);
    grid->AddGrowableRow(3);

    outer->AddSpacer(5);
    outer->Add(new wxStaticLine(this, kContentId), 0, wxEXPAND);
    auto* buttons = new wxStdDialogButtonSizer();
    // Created with wxID_OK because AddButton recognises the affirmative button by its standard id.
    buttons->AddButton(new wxButton(this, wxID_OK, LangText("OK")));
    buttons->Realize();
    // The dialog's own id may replace the standard one only after AddButton and Realize.
    // SetAffirmativeId then has to name the new id, or wxDialog would still look for wxID_OK.
    buttons->GetAffirmativeButton()->SetId(kOkId);
    SetAffirmativeId(kOkId);
    outer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    outer->SetSizeHints(this);
    Centre(wxBOTH);
}

// Each call builds the texts anew from the program version and the language texts, so strings
// stored through the setters before it are replaced.
void wxAboutDialog::FillTexts()
{
    std::int32_t major = 0, minor = 0, patch = 0, build = 0;
    GetProgramVersion(major, minor, patch, build);
    SetLabelText(wxString::Format("%s %i.%i", kProductTitle, major, minor));
    // Version 2.1.3 with build 45 reads "2.1.3", a space, the first build text, 45 and the second
    // build text; the label line above shows just 2.1.
    SetVersionText(wxString::Format("%i.%i.%i", major, minor, patch)
                   + wxString::Format(" %s%i%s", LangText("ABOUT/BUILD1"), build, LangText("ABOUT/BUILD2")));
    SetDescriptionText(LangText("ABOUT/DESCRIPTION"));
    SetTitle(wxString::Format("%s %s", LangText("ABOUT/TITLE"), kProductTitle));

    m_labelLine->SetLabel(m_labelText);
    m_versionLine->SetLabel(m_versionText);
    m_descriptionLine->SetLabel(m_descriptionText);
    m_noticeLine->SetLabel(wxString("\n\n") + kWebAddress + "\n\nThis program uses wxWidgets library");

    // A logo 300 pixels wide wraps the lines at 280. Wrap breaks the label a text has at that
    // moment, so it has to follow SetLabel.
    const int width = m_logo->GetBitmap().GetWidth() - 20;
    for (wxStaticText* line : {m_versionLine, m_descriptionLine, m_noticeLine})
        line->Wrap(width);

    // The wrapped lines have new sizes: the panel is fitted first, then the dialog around it, and
    // centring waits for the final size.
    m_panel->Layout();
    m_panel->GetSizer()->Fit(m_panel);
    GetSizer()->Fit(this);
    Centre(wxBOTH);
}
