#pragma once

#include <functional>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// Once the toolkit is idle, lets the window's frame clock run one whole frame: what was
// invalidated before is drawn, and the drawing has reached the X server. The toolkit draws at
// its frame, which may come after it is idle; on a loaded machine a picture taken at once held
// the window as it was before.
void WaitForDrawnFrame(wxWindow* window);

// What a shown window looks like on the screen: its client area read back from the display,
// once it has drawn.
wxImage ShootWindow(wxWindow* window);
// What the screen shows in the area, read from the X server.
wxImage ShootScreenArea(const wxRect& area);

// Keeps a picture under the build's test output (TROVANE_TEST_OUTPUT), so that a failing
// probe can be looked at, as NAME.png when NAME does not end so; false when it could not be
// written.
bool KeepShot(const wxImage& image, const wxString& name);

// True when every pixel has the first one's colour: a window not drawn, or drawn over.
bool IsBlank(const wxImage& image);

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// How many pixels of a shot of the window `shot` inside the control's area (cut to the given
// height when above 0) pass the test.
int CountPixels(const wxImage& image, wxWindow* shot, wxWindow* control,
                const std::function<bool(int red, int green, int blue)>& test, int height = 0);
