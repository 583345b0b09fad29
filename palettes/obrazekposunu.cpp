#include "palettes/obrazekposunu.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxObrazekPosunu, wxPanel);

wxObrazekPosunu::wxObrazekPosunu(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(60, 25), wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
}

void wxObrazekPosunu::ShowCreepText(const wxString& text)
{
    if (text == m_creepText)
        return;
    m_creepText = text;
    Refresh();
}
