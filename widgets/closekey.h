#pragma once

class wxColourPickerCtrl;
class wxDialog;
class wxKeyEvent;
class wxTopLevelWindow;

// Without a window manager nobody turns Alt+F4 into closing a window: every box, dialog and
// window of ours answers it itself, through its close handler, which gives the same harmless
// answer as Escape.
bool IsCloseWindowKey(const wxKeyEvent& event);

// Has the window close (not forced) on Alt+F4, wherever the keyboard is inside it.
void CloseOnCloseWindowKey(wxTopLevelWindow& window);

// The same for a dialog the toolkit draws itself (the file dialogs), whose keys never reach
// the window's own handlers: Alt+F4 answers it as cancelled, as Escape does.
void CancelOnCloseWindowKey(wxDialog& nativeDialog);

// The same for the colour chooser that the picker's button opens, which the toolkit makes and
// shows itself at the button's first click.
void CancelOnCloseWindowKey(wxColourPickerCtrl& picker);
