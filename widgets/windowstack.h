#pragma once

class wxTopLevelWindow;

// GUI thread. Raises the shown window over every other on the display without giving it the
// keyboard, which the toolkit's own raise does: without a window manager the window raised
// last lies on top, and the keys go where the program sends them.
void RaiseWithoutFocus(wxTopLevelWindow& window);
