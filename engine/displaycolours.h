#pragma once

#include <wx/string.h>

#include "engine/colourentry.h"

class wxConfigBase;

// The program's one display-colour table: every frame and fill of the canvas and the pages
// list is drawn in the style of a key. GUI thread only.
void ResetDisplayColours();
void SetDisplayColour(int key, const ColourEntry& entry);
void GetDisplayColour(ColourEntry& out, int key);
int GetDisplayColourCount();
// -1 when the index is out of range.
int GetDisplayColourKey(int index);

// The text form of a key's entry: line colour, pen style, line flag, fill colour, fill
// opacity, as "rgb(255, 0, 0),100,255,rgb(0, 0, 0),0". Written the same in every locale.
void FormatDisplayColour(wxString& text, int key);
// Stores a text form as the key's entry; a text that does not parse whole, colours
// included, leaves the entry as it was and gives false.
bool ParseDisplayColour(int key, const wxString& text);

// The settings group "/colors": one value per entry, named by its key in decimal.
// Writing replaces the whole group; reading lays the stored values over the table.
void WriteDisplayColours(wxConfigBase& config);
void ReadDisplayColours(wxConfigBase& config);
