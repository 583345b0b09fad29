#pragma once

#include <optional>

#include <wx/gdicmn.h>

class wxKeyEvent;
class wxNotebook;
class wxTopLevelWindow;
class wxWindow;

// GUI thread. Raises the shown window over every other on the display without giving it the
// keyboard, which the toolkit's own raise does: without a window manager the window raised
// last lies on top, and the keys go where the program sends them.
void RaiseWithoutFocus(wxTopLevelWindow& window);

// GUI thread. Brings the notebook's page to the front without giving it the keyboard. The
// toolkit's own selection focuses the page, which in a window without the keyboard raises that
// window and takes the keyboard from the one the user types in. Nothing for a page not there.
void ShowPageWithoutFocus(wxNotebook& notebook, int page);

// GUI thread. Whether the display sends the keys to the window now. The toolkit's own idea of
// the active window cannot tell: once a closed box has handed the keyboard back to the display,
// it counts the window under the pointer as active, although the keys follow the pointer.
bool HasKeyboard(wxTopLevelWindow& window);

// GUI thread. Whether the press the toolkit delivers now falls outside the window's own native
// control, on the parent's surface beneath it: a click on a text field's frame or padding
// reaches the field only through the toolkit's own translation, and the native field never sees
// it. False when no press is being delivered.
bool PressMissesNativeControl(wxWindow& window);

// GUI thread. Alt and a letter pressed in a window of its own beside the window that carries
// the menus (a palette) open that window's menu of the letter, as they do in that window;
// answers whether a menu took the key. Without it the letter went on into the field that had
// the keyboard, and the value typed there was lost.
bool OpenMenuOfKey(wxTopLevelWindow& menuWindow, const wxKeyEvent& key);

// GUI thread. Where on the display the pointer was when the toolkit made the pointer event it
// delivers now. The event's own coordinates are taken from where the display had the window at
// that moment, which a window the program moves under the pointer may since have left. Nothing
// when no pointer event is being delivered.
std::optional<wxPoint> PointerEventOnScreen();
