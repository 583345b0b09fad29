/*
 * Stacks messages as wrapped static texts in a vertical sizer inside a scrolled window. AddLine
 * keeps the unwrapped text beside the control made from it, and OnSize wraps again from that text
 * when the width changes. This relies on both lists having the same order and length, which
 * AddLine and Clear maintain.
 */
#include "widgets/messagelist.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wupdlock.h>

namespace {

const wxString kBullet = wxString::FromUTF8("\xE2\x80\xA2  ");

} // namespace

wxMessageList::wxMessageList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style | wxCLIP_CHILDREN | wxBORDER_NONE, "panel")
{
    SetScrollRate(0, 5);
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    m_measure = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    // Hidden and outside the sizer, it takes no room in the list and survives Clear.
    m_measure->Hide();
    Bind(wxEVT_SIZE, &wxMessageList::OnSize, this);
}

wxStaticText* wxMessageList::GetLine(size_t index) const
{
    return index < m_lines.size() ? m_lines[index] : nullptr;
}

void wxMessageList::AddLine(const wxString& text)
{
    const wxString shown = kBullet + text;
    auto* line = new wxStaticText(this, wxID_ANY, shown, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_sizer->Add(line, 0, 0, 0);
    m_texts.Add(shown);
    m_lines.push_back(line);
    line->Wrap(GetClientSize().x);
    RefreshScrollArea();
}

void wxMessageList::Clear()
{
    m_texts.Clear();
    m_lines.clear();
    // Deletes the line controls as well; the pointers to them were dropped just before.
    m_sizer->Clear(true);
    RefreshScrollArea();
}

// A one-pixel size change makes the scrolled window recompute its virtual size.
void wxMessageList::RefreshScrollArea()
{
    Layout();
    wxWindowUpdateLocker frozen(this);
    const wxSize size = GetSize();
    SetSize(size.x, size.y + 1);
    SetSize(size);
}

// Only lines whose wrapping changes are rewrapped, so resizing stays cheap.
void wxMessageList::OnSize(wxSizeEvent& event)
{
    const int width = GetClientSize().x;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        m_measure->SetLabel(m_texts[i]);
        m_measure->Wrap(width);
        if (m_measure->GetBestSize() == m_lines[i]->GetSize())
            continue;
        // Wrap writes line breaks into the label, so wrapping starts again from the stored text.
        m_lines[i]->SetLabel(m_texts[i]);
        m_lines[i]->Wrap(width);
    }
    event.Skip();
}
