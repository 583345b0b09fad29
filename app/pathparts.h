#pragma once

#include <wx/string.h>

// The parts of a file path that the controller remembers and shows.
wxString FileNameOf(const wxString& path);
// The folder, without a trailing separator.
wxString FolderOf(const wxString& path);
