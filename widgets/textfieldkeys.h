#pragma once

class wxTextCtrl;
class wxWindow;

// While a text field has the keyboard, the keys that edit text (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V,
// Home, End, Delete, Backspace and the arrows) act on the field; the shortcuts of the windows
// around it (Ctrl+A selecting every position, Delete, Home, End) get only what the field leaves.
// Installed on a window that carries shortcuts, it covers every editable field inside it,
// made now or later, docked into it or not.
void KeepTextKeysInFields(wxWindow& window);

// A click that gives the field the keyboard selects its whole text, so that what is typed next
// replaces it rather than joining it at the click; later clicks place the cursor, and a drag
// selects what it covers.
void SelectAllOnClickIn(wxTextCtrl& field);
