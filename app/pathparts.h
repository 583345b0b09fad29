#pragma once

#include <wx/string.h>

// The parts of a file path that the controller remembers and shows.
wxString FileNameOf(const wxString& path);
// The folder, without a trailing separator.
wxString FolderOf(const wxString& path);
// The folder with a trailing separator, so that a file name can simply be appended.
wxString FolderWithSeparatorOf(const wxString& path);
