#pragma once

#include <wx/string.h>

// The family the system's font configuration gives for a face name, as the toolkit's own text
// shows it: the toolkit names its default face by an alias ("Sans") that no font list holds.
// Empty when the system has no font for it.
wxString ResolvedFontFamily(const wxString& faceName);
