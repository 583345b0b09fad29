// Any bytes as a settings file (user.ini, machine.ini): read as the program reads it before
// the toolkit's configuration class may see it. The text it writes back is one the class
// reads without an assertion or a complaint, with the same groups, names and values, and a
// text it leaves as it is reads without a complaint too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <wx/fileconf.h>

#include "foundation/initext.h"
#include "foundation/settingsfile.h"
#include "tests/fuzz/fuzzinput.h"
#include "tests/support/toolkitcomplaints.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every group of the class's reading holds the entries of the reader's, value for value.
void CheckGroups(wxFileConfig& config, const IniText& ini, const wxString& path)
{
    config.SetPath(path.empty() ? wxString("/") : path);
    const std::vector<IniText::Entry>& entries = ini.Entries(path);
    Check(config.GetNumberOfEntries(false) == entries.size());
    for (const IniText::Entry& entry : entries) {
        // A name holding "/" is kept as the class keeps it, but no path reaches it.
        if (entry.name.Find('/') != wxNOT_FOUND)
            continue;
        wxString value;
        Check(config.Read(entry.name, &value) && value == entry.value);
    }
    std::vector<wxString> groups;
    wxString group;
    long cookie = 0;
    for (bool more = config.GetFirstGroup(group, cookie); more; more = config.GetNextGroup(group, cookie))
        groups.push_back(group);
    for (const wxString& name : groups)
        CheckGroups(config, ini, path + "/" + name);
}

// The class reading a file as the program opens the user's file.
std::unique_ptr<wxFileConfig> ReadByToolkit(const wxString& path, int& complaints)
{
    ToolkitComplaints counter;
    auto config = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, path, wxEmptyString,
                                                 wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH);
    config->DisableAutoSave();
    config->SetExpandEnvVars(false);
    complaints = counter.Count();
    return config;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const wxString path = WriteFuzzInputFile("fuzz_settingsfile", data, size, ".ini");
    wxString text;
    const SettingsFileRead read = ReadSettingsFile(path, text);
    if (read != SettingsFileRead::kRead && read != SettingsFileRead::kReadWithDamage) {
        RemoveFuzzInputFile(path);
        return 0;
    }
    const IniText ini(text);
    int complaints = 0;
    if (read == SettingsFileRead::kRead && !ini.WasRepaired()) {
        ReadByToolkit(path, complaints);
        Check(complaints == 0);
    }
    const wxString clean = ini.Format();
    const IniText again(clean);
    Check(!again.WasRepaired());
    Check(again.Format() == clean);
    Check(WriteSettingsFile(path, clean));
    const std::unique_ptr<wxFileConfig> config = ReadByToolkit(path, complaints);
    Check(complaints == 0);
    CheckGroups(*config, again, wxString());
    RemoveFuzzInputFile(path);
    return 0;
}
