#include "app/settings.h"

#include <cstdlib>
#include <optional>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

const char* const kVendorName = "VRDL studio";
const char* const kProductTitle = "Trovane Duzudid";

namespace {

std::optional<SettingsLocation>& ChosenLocation()
{
    static std::optional<SettingsLocation> location;
    return location;
}

wxString DefaultFolder()
{
    if (const char* folder = std::getenv("TROVANE_SETTINGS_DIR"); folder && *folder)
        return wxString::FromUTF8(folder);
    wxString base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = wxString::FromUTF8(xdg);
    else
        base = wxFileName::GetHomeDir() + "/.config";
    return base + "/trovane";
}

} // namespace

SettingsLocation SettingsLocationInFolder(const wxString& folder)
{
    const wxFileName dir = wxFileName::DirName(folder);
    return {wxFileName(dir.GetPath(), "user.ini").GetFullPath(),
            wxFileName(dir.GetPath(), "machine.ini").GetFullPath()};
}

void SetSettingsLocation(const SettingsLocation& location)
{
    ChosenLocation() = location;
}

SettingsLocation GetSettingsLocation()
{
    if (ChosenLocation())
        return *ChosenLocation();
    return SettingsLocationInFolder(DefaultFolder());
}

std::unique_ptr<wxConfigBase> OpenSettings()
{
    const SettingsLocation location = GetSettingsLocation();
    wxFileName::Mkdir(wxFileName(location.userFile).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    auto config = std::make_unique<wxFileConfig>(kProductTitle, kVendorName, location.userFile,
                                                 location.machineFile,
                                                 wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
    // Stored paths are taken literally; "$HOME" in a value stays as written.
    config->SetExpandEnvVars(false);
    return config;
}
