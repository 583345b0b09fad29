#pragma once

#include <wx/colour.h>
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// What a shown window looks like on the screen: its client area read back from the display.
wxImage ShootWindow(wxWindow* window);

// Keeps a picture under the build's test output (TROVANE_TEST_OUTPUT), so that a failing
// probe can be looked at; false when it could not be written.
bool KeepShot(const wxImage& image, const wxString& name);

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
