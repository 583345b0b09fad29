#pragma once

#include <wx/string.h>

// The one key under which paths are compared where two spellings may name the same file:
// the canonical path, compared exactly. Letter case counts, as it does in this platform's
// file systems, so a page is never taken from a file that merely differs in case.
wxString PathKey(const wxString& path);

bool IsSamePath(const wxString& a, const wxString& b);
