#pragma once

class wxTopLevelWindow;

// GUI thread. Raises the shown window over every other on the display without giving it the
// keyboard, which the toolkit's own raise does: without a window manager the window raised
// last lies on top, and the keys go where the program sends them.
void RaiseWithoutFocus(wxTopLevelWindow& window);

// GUI thread. Whether the display sends the keys to the window now. The toolkit's own idea of
// the active window cannot tell: once a closed box has handed the keyboard back to the display,
// it counts the window under the pointer as active, although the keys follow the pointer.
bool HasKeyboard(wxTopLevelWindow& window);
