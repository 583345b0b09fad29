#include "palettes/sheetsizepanel.h"

wxSheetSizePanel::wxSheetSizePanel(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")
{
}

void wxSheetSizePanel::SetSheetSize(double width, double height)
{
    m_width = width;
    m_height = height;
    m_valid = true;
}

bool wxSheetSizePanel::GetSheetSize(double& width, double& height) const
{
    if (!m_valid)
        return false;
    width = m_width;
    height = m_height;
    return true;
}
