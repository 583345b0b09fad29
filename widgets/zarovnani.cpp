/*
 * Builds a caption beside a three by three grid of radio buttons and lays both out again at each
 * size change. The buttons are handed to the base panel through AddButton in the order of their
 * ids.
 */
#include "widgets/zarovnani.h"

#include <wx/sizer.h>

#include "widgets/label.h"
#include "widgets/xradiobutton.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxZarovnani, wxRBPanel);

wxBEGIN_EVENT_TABLE(wxZarovnani, wxRBPanel)
    EVT_SIZE(wxZarovnani::OnSize)
wxEND_EVENT_TABLE()

wxZarovnani::wxZarovnani(wxWindow* parent, wxWindowID id, const wxString& title, int horizontalGap,
                         bool withoutCentre)
    : wxRBPanel(parent, id), m_title(title)
{
    // The first two rows and columns share any extra space, while the last keeps its own size.
    m_grid = new wxFlexGridSizer(3, 3, 2, horizontalGap);
    m_grid->AddGrowableCol(0);
    m_grid->AddGrowableCol(1);
    m_grid->AddGrowableRow(0);
    m_grid->AddGrowableRow(1);
    m_grid->SetFlexibleDirection(wxBOTH);
    m_outer = new wxFlexGridSizer(1, 2, 0, 0);

    // Single buttons: the toolkit groups none, the panel alone decides which is checked.
    for (int k = 1; k <= 9; ++k) {
        // The grid fills row by row, so the id gives the place: 1 is top left, 5 the centre, 7
        // bottom left and 9 bottom right.
        auto* button = new wxXRadioButton(this, k, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_SINGLE);
        AddButton(button);
        button->Bind(wxEVT_SET_FOCUS, &wxZarovnani::OnButtonFocus, this);
        m_grid->Add(button, 0, wxALIGN_RIGHT, 0);
    }
    // Hidden rather than left out, so that the ids and cells of buttons 6 to 9 do not shift.
    if (withoutCentre)
        GetButton(5)->Hide();

    m_caption = new wxLabel(this, wxID_ANY, title);
    m_outer->Add(m_caption, 1, wxEXPAND | wxRIGHT, 3);
    m_outer->Add(m_grid, 1, wxEXPAND);
    m_outer->AddGrowableCol(1);
    m_outer->AddGrowableCol(0);
    m_outer->AddGrowableRow(0);
    m_outer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_outer->SetFlexibleDirection(wxBOTH);
    SetSizer(m_outer);
    // Makes the sizer's smallest size the panel's minimum.
    m_outer->SetSizeHints(this);
    Layout();
}

void wxZarovnani::SetToolTips(const wxString& text)
{
    wxRBPanel::SetToolTips(text);
    // The caption belongs to this class, so it is given the tip here.
    m_caption->SetToolTip(text);
}

void wxZarovnani::OnSize(wxSizeEvent& event)
{
    Layout();
    event.Skip();
}
