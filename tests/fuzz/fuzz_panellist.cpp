#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/tokenzr.h>

#include "app/impocontroller.h"
#include "app/windowplacement.h"
#include "tests/fuzz/fuzzinput.h"
#include "widgets/displayfit.h"
#include "widgets/panellist.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const wxRect kScreen(0, 0, 1600, 1200);

// A stored placement comes back wholly on the screen whatever numbers it holds, its size kept
// where it fits.
void CheckPlacement(const WindowPlacement& placement)
{
    const wxRect stored(placement.x, placement.y, placement.width, placement.height);
    const wxRect placed = FitRectInto(stored, kScreen);
    Check(placed.x >= 0 && placed.y >= 0 && placed.width >= 0 && placed.height >= 0);
    Check(static_cast<long long>(placed.x) + placed.width <= kScreen.width);
    Check(static_cast<long long>(placed.y) + placed.height <= kScreen.height);
    if (stored.width >= 0 && stored.width <= kScreen.width)
        Check(placed.width == stored.width);
    if (stored.height >= 0 && stored.height <= kScreen.height)
        Check(placed.height == stored.height);
}

} // namespace

// The palette list in "/panels" and the palettes' placements in "/windows" with whatever
// names and values the settings may hold: each input line "name=value" goes to "/panels",
// each line "@name=value" to "/windows". The settings file's own parser is the toolkit's and
// is left out: it asserts on some malformed files before any of this code runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareFuzzProcess();
    wxMemoryInputStream empty(nullptr, 0);
    wxFileConfig config(empty);
    config.SetExpandEnvVars(false);
    const wxString text(reinterpret_cast<const char*>(data), wxConvISO8859_1, size);
    wxStringTokenizer lines(text, "\r\n");
    while (lines.HasMoreTokens()) {
        wxString line = lines.GetNextToken();
        const bool placement = line.StartsWith("@", &line);
        const int equals = line.Find('=');
        if (equals <= 0)
            continue;
        const wxString name = line.Left(static_cast<size_t>(equals)).Strip(wxString::both);
        // Names are single entries of their group, as the program writes them.
        if (name.empty() || name.Contains("/") || name.StartsWith("[") || name.Contains("\\"))
            continue;
        config.Write((placement ? "/windows/" : "/panels/") + name, line.Mid(static_cast<size_t>(equals) + 1));
    }

    // At most one entry for each name the group holds, whatever the names and values.
    const std::vector<PanelListEntry> entries = ReadPanelList(config);
    config.SetPath("/panels");
    Check(entries.size() <= config.GetNumberOfEntries());
    config.SetPath("/windows");
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        wxString placementText;
        WindowPlacement placement;
        if (config.Read(name, &placementText) && wxImpoController::ParsePlacement(placementText, placement))
            CheckPlacement(placement);
    }
    return 0;
}
