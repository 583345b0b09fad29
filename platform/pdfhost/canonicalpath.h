#pragma once

#include <wx/string.h>

// The one spelling of a file's path under which the host keeps its documents: links and "."
// and ".." resolved as far as the path exists; where the system cannot resolve it, the path
// tidied by its text alone. The plug-in keys its files the same way (they agree on every path).
wxString CanonicalPath(const wxString& path);
