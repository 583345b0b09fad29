/*
 * Settles where the two settings files lie and opens them through a store that successive opens
 * share. OpenSettings takes the location set by SetSettingsLocation, or else the default folder,
 * and wraps the current store in a new view. The store is replaced once it no longer matches the
 * location or its files, and let go when the toolkit's modules exit.
 */
#include "app/settings.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/module.h>

#include "app/settingsstore.h"
#include "app/settingsview.h"

const char* const kVendorName = "VRDL studio";
const char* const kProductTitle = "Trovane Duzudid";

namespace {

std::optional<SettingsLocation>& ChosenLocation()
{
    static std::optional<SettingsLocation> location;
    return location;
}

// An empty variable counts as unset. The first variable names the folder itself, while the other
// bases get "/trovane" appended: XDG_CONFIG_HOME=/a gives /a/trovane.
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

// The settings as last read, shared by the next opens while their files stay unchanged.
struct SharedStore {
    std::mutex lock;
    std::shared_ptr<SettingsStore> store;
};

SharedStore& TheSharedStore()
{
    static SharedStore shared;
    return shared;
}

void ForgetSharedStore()
{
    SharedStore& shared = TheSharedStore();
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.store.reset();
}

// The test and the replacement happen under one lock, so two threads cannot both build a store. A
// caller's pointer keeps a replaced store alive.
std::shared_ptr<SettingsStore> CurrentStore(const SettingsLocation& location)
{
    SharedStore& shared = TheSharedStore();
    std::lock_guard<std::mutex> hold(shared.lock);
    if (!shared.store || !shared.store->IsCurrentFor(location))
        shared.store = std::make_shared<SettingsStore>(location);
    return shared.store;
}

} // namespace

// The shared settings go with the toolkit: kept until the process's end, they would be
// destroyed after the toolkit, which they call.
class SharedSettingsModule : public wxModule {
public:
    // Must return true: a module that fails here stops the toolkit from starting.
    bool OnInit() override { return true; }
    void OnExit() override { ForgetSharedStore(); }

private:
    wxDECLARE_DYNAMIC_CLASS(SharedSettingsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(SharedSettingsModule, wxModule);

SettingsLocation SettingsLocationInFolder(const wxString& folder)
{
    // DirName takes the whole text as a folder; otherwise the last part of "/a/b" would be read as
    // a file name.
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
    {
        // Logging is silenced for this block only. A folder that cannot be made does not stop the
        // open.
        wxLogNull quiet;
        wxFileName::Mkdir(wxFileName(location.userFile).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    auto config = std::make_unique<SettingsView>(CurrentStore(location));
    // Stored paths are taken literally; "$HOME" in a value stays as written.
    config->SetExpandEnvVars(false);
    return config;
}
