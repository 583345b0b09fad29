/*
 * Builds a zero-sized panel that just carries an imposition's key, tab number and name.
 */
#include "mainwindow/impotabpage.h"

ImpoTabPage::ImpoTabPage(wxWindow* parent, int impoKey, int tabNumber, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0), wxTAB_TRAVERSAL | wxBORDER_NONE, "panel"),
      m_impoKey(impoKey), m_tabNumber(tabNumber), m_name(name)
{
}
