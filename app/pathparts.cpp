/*
 * Splits paths by their text alone through wxFileName, so the file named need not exist.
 */
#include "app/pathparts.h"

#include <wx/filename.h>

wxString FileNameOf(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

wxString FolderOf(const wxString& path)
{
    return wxFileName(path).GetPath();
}

wxString FolderWithSeparatorOf(const wxString& path)
{
    return wxFileName(path).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}
