#pragma once

#include <wx/string.h>

#include "app/settings.h"

// What the installer's settings file lacks when the settings name no program folder: the
// file named, and whether it is missing, not a file, too large, unreadable or without the
// entry. In English: it is shown when the language files may be out of reach.
wxString DescribeMissingProgramFolder(const SettingsLocation& location);
