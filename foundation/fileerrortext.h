#pragma once

#include <wx/string.h>

// A box's text about a file the system refused: the text, the file's path on a line of its
// own, and the system's reason in its words ("No space left on device"), left out when the
// reason is not known (0).
wxString FileErrorText(const wxString& text, const wxString& path, int error);

// Why a path that is there is no file to read, in the user's language: a folder, or a pipe or
// a device; empty for a regular file or for nothing there.
wxString NotAFileCause(const wxString& path);
