#pragma once

#include <wx/string.h>

class wxWindow;

// One message box of the controller (message number, whether it offers to stop asking,
// answer buttons as UserAnswer bits, the text as shown and the title's language key);
// returns the answer, remembered or given.
int AskControllerMessage(wxWindow* parent, int number, bool dontAskAgain, int buttons, const wxString& text,
                         const char* titleKey);
