#include "widgets/panellist.h"

#include <climits>
#include <string>
#include <unordered_set>

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>

namespace {

const wxString kPanelsGroup = "/panels";

// The entry names of "[panels]" in the order the settings file holds them. A file keeps its
// lines in order while the toolkit hands out a group's entries sorted by name, and the
// palettes are reopened in the order they were saved.
std::vector<wxString> NamesInFileOrder(wxConfigBase& config)
{
    std::vector<wxString> names;
    auto* file = dynamic_cast<wxFileConfig*>(&config);
    if (!file)
        return names;
    wxStringOutputStream text;
    file->Save(text);
    bool inPanels = false;
    std::unordered_set<std::wstring> seen;
    wxStringTokenizer lines(text.GetString(), "\r\n");
    while (lines.HasMoreTokens()) {
        wxString line = lines.GetNextToken();
        line.Trim(false).Trim(true);
        if (line.StartsWith("[")) {
            inPanels = line == "[panels]";
            continue;
        }
        const int equals = line.Find('=');
        if (!inPanels || equals <= 0)
            continue;
        wxString name = line.Left(static_cast<size_t>(equals));
        name.Trim(true);
        if (seen.insert(name.ToStdWstring()).second)
            names.push_back(name);
    }
    return names;
}

bool ReadEntry(wxConfigBase& config, const wxString& name, PanelListEntry& entry)
{
    long id = 0;
    long value = 0;
    if (!name.ToLong(&id) || id < INT_MIN || id > INT_MAX)
        return false;
    if (!config.Read(name, &value) || value < INT_MIN || value > INT_MAX)
        return false;
    entry = {static_cast<int>(id), static_cast<int>(value)};
    return true;
}

} // namespace

std::vector<PanelListEntry> ReadPanelList(wxConfigBase& config)
{
    const std::vector<wxString> fileOrder = NamesInFileOrder(config);
    std::vector<PanelListEntry> entries;
    const wxString oldPath = config.GetPath();
    config.SetPath(kPanelsGroup);
    std::vector<wxString> names = fileOrder;
    std::unordered_set<std::wstring> known;
    for (const wxString& fileName : fileOrder)
        known.insert(fileName.ToStdWstring());
    // Entries the file lacks (the machine's settings) follow in the toolkit's order.
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie))
        if (known.insert(name.ToStdWstring()).second)
            names.push_back(name);
    for (const wxString& entryName : names) {
        PanelListEntry entry;
        if (config.HasEntry(entryName) && ReadEntry(config, entryName, entry))
            entries.push_back(entry);
    }
    config.SetPath(oldPath);
    return entries;
}

