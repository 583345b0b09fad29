/*
 * Creates the colours dialog for the host bridge without showing it.
 */
#include "dialogs/dialogwindows.h"

#include "dialogs/colorsdialog.h"

wxDialog* DialogWindows::CreateColoursDialog(wxWindow* parent, wxWindowID id, const wxString& title)
{
    return new wxColorsDialog(parent, id, title);
}
