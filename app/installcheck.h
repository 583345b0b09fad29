#pragma once

#include <wx/string.h>

#include "app/settings.h"

// What the installer's settings file lacks when the settings name no program folder: the
// file named, and whether it is missing, not a file, too large, unreadable or without the
// entry. In English: it is shown when the language files may be out of reach.
wxString DescribeMissingProgramFolder(const SettingsLocation& location);

// The program folder that the settings name, when it is a folder: false otherwise, with the
// reason in problem (the folder or the file named, and what is wrong), in English as above.
bool ReadProgramFolder(wxString& folder, wxString& problem);
