#pragma once

#include <functional>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxWindow;

// What the screen shows of a window, as the user sees it (the X server's pixels).
wxImage CaptureWindow(wxWindow* window);

// Keeps the picture under the build's test output (TROVANE_TEST_OUTPUT) under the name;
// false when it could not be written.
bool KeepScreenshot(const wxImage& image, const wxString& name);

// How many pixels of a screenshot of the window `shot` inside the control's area (cut to the
// given height when above 0) pass the test.
int CountPixels(const wxImage& image, wxWindow* shot, wxWindow* control,
                const std::function<bool(int red, int green, int blue)>& test, int height = 0);
