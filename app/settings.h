#pragma once

#include <memory>

#include <wx/config.h>
#include <wx/string.h>

// Where the settings live. The user file holds what the program writes; the machine file,
// written by the installer, supplies the values the user file lacks (such as the folders).
struct SettingsLocation {
    wxString userFile;
    wxString machineFile;
};

// The two files inside one folder: "user.ini" and "machine.ini".
SettingsLocation SettingsLocationInFolder(const wxString& folder);

// By default the folder named by TROVANE_SETTINGS_DIR, else "trovane" in the user's
// configuration folder. Tests point it at a temporary folder.
void SetSettingsLocation(const SettingsLocation& location);
SettingsLocation GetSettingsLocation();

// Opens the settings for one read or write pass; changes are written when it is destroyed.
std::unique_ptr<wxConfigBase> OpenSettings();

// The maker and product names under which the settings are kept.
extern const char* const kVendorName;
extern const char* const kProductTitle;
