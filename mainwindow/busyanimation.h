#pragma once

#include <wx/string.h>

// The busy animation of the navigation bar lives in two GIF files of the program folder:
// the frames that play while previews are rendered, and the picture shown at rest.
inline const char* const kWorkingAnimationFile = "working.gif";
inline const char* const kWorkDoneImageFile = "workdone.gif";

// Draws both files into the folder from the bar's image table; false when one could not
// be written.
bool WriteBusyAnimations(const wxString& folder);
