/*
 * Shows one line of text in a modal box that ends with code 1 once SetCloseOnActivate has been
 * called. The flag is tested in a call queued by ShowModal and at each activation, so setting it
 * on a box that is already active does not end it by itself.
 */
#include "widgets/waitdialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

constexpr int kBorder = 15;
constexpr int kMinWidth = 200;

} // namespace

WaitDialog::WaitDialog(wxWindowID id, const wxString& message, const wxString& title)
    : wxDialog(nullptr, id, title, wxDefaultPosition, wxDefaultSize, wxCAPTION, "dialog")
{
    m_text = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize, 0,
                              "staticText");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_text, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, kBorder);
    SetSizerAndFit(sizer);
    const wxSize size = GetSize();
    // Only the width is raised; Layout then centres the text in the wider box.
    if (size.GetWidth() < kMinWidth)
        SetSize(kMinWidth, size.GetHeight());
    Layout();
    Bind(wxEVT_ACTIVATE, &WaitDialog::OnActivate, this);
}

void WaitDialog::SetMessage(const wxString& message)
{
    m_text->SetLabel(message);
}

void WaitDialog::SetCloseOnActivate()
{
    m_closeOnActivate = true;
}

int WaitDialog::ShowModal()
{
    // Queued before the loop starts, the call runs inside it, when IsModal already holds.
    CallAfter([this] {
        if (m_closeOnActivate && IsModal())
            EndModal(1);
    });
    return wxDialog::ShowModal();
}

void WaitDialog::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive() && m_closeOnActivate && IsModal())
        EndModal(1);
    event.Skip();
}
