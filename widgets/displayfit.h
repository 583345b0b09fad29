#pragma once

#include <vector>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

// The work areas of the displays connected now (the screen less its panels), the primary
// display's first.
std::vector<wxRect> DisplayWorkAreas();

// Of the areas, the one that holds the largest part of the rectangle; the first when none
// holds any of it. An empty list gives an empty rectangle.
wxRect WorkAreaHolding(const wxRect& rect, const std::vector<wxRect>& areas);

// The rectangle moved wholly into the area, and cut to the area's size where it is larger.
// Whatever numbers a settings file held, the result lies inside the area.
wxRect FitRectInto(const wxRect& rect, const wxRect& area);

// A stored placement brought wholly onto the display that holds most of it (the primary
// display when none does): windows saved on another monitor, a larger screen or by an old
// file come back where the user can reach them.
wxRect FitOntoDisplay(const wxRect& rect);

// A window whose size the toolkit picks as it shows it (the file chooser's, from its font and
// its stored size) is brought wholly onto its display once shown: without a window manager
// nothing else keeps its buttons on the screen.
void KeepOnDisplayWhenShown(wxTopLevelWindow& window);
