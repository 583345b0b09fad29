#pragma once

#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// What the screen shows of a window, as the user sees it (the X server's pixels).
wxImage CaptureWindow(wxWindow* window);

// Keeps the picture under the build's test output (TROVANE_TEST_OUTPUT) under the name;
// false when it could not be written.
bool KeepScreenshot(const wxImage& image, const wxString& name);
