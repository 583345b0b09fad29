#include "app/settings.h"

#include <cstdlib>
#include <optional>

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include "foundation/initext.h"
#include "foundation/settingsfile.h"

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

// Writes the changes when it goes, quietly: the toolkit's own complaint about a file it cannot
// write would come as a box after the main window has gone and hold the program's end. A
// settings folder that cannot be written is told once, at start.
class QuietFileConfig : public wxFileConfig {
public:
    using wxFileConfig::wxFileConfig;
    ~QuietFileConfig() override
    {
        wxLogNull quiet;
        Flush();
        DisableAutoSave();
    }
};

// Whether the configuration class may read the file: a file it would complain about, assert
// on or take minutes over is mended and written again first, or else left unread.
bool PrepareSettingsFile(const wxString& path)
{
    IniText ini(wxString{});
    return ReadMendedSettingsFile(path, ini) != MendedSettingsRead::kNotRead;
}

// The user's file is where the settings are written at exit.
void CheckWritable(const wxString& path)
{
    const wxFileName file(path);
    const bool writable = file.FileExists() ? file.IsFileWritable() : wxFileName::IsDirWritable(file.GetPath());
    if (!writable)
        NoteSettingsFile(path, SettingsNote::kNotWritable);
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
    wxLogNull quiet;
    wxFileName::Mkdir(wxFileName(location.userFile).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const bool userRead = PrepareSettingsFile(location.userFile);
    const bool machineRead = PrepareSettingsFile(location.machineFile);
    if (userRead)
        CheckWritable(location.userFile);
    // A file left unread is neither read nor written: its settings are the defaults this run.
    long style = 0;
    if (userRead)
        style |= wxCONFIG_USE_LOCAL_FILE;
    if (machineRead)
        style |= wxCONFIG_USE_GLOBAL_FILE;
    auto config = std::make_unique<QuietFileConfig>(kProductTitle, kVendorName, userRead ? location.userFile : wxString(),
                                                    machineRead ? location.machineFile : wxString(), style);
    // Stored paths are taken literally; "$HOME" in a value stays as written.
    config->SetExpandEnvVars(false);
    return config;
}
