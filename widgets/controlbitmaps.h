#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

// The controls' own bitmaps, drawn in code and looked up by resource name ("IDB_ZAMEKO",
// "IDB_SAVE", ...). An unknown name gives an invalid bitmap.
wxBitmap ControlBitmap(const wxString& name);
