#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/fileconf.h>
#include <wx/mstream.h>

#include "app/impocontroller.h"
#include "app/windowplacement.h"
#include "tests/fuzz/fuzzinput.h"
#include "widgets/panellist.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const wxSize kScreen(1600, 1200);

// A stored placement comes back on the screen whatever numbers it holds.
void CheckPlacement(const WindowPlacement& placement)
{
    const wxRect stored(placement.x, placement.y, placement.width, placement.height);
    const wxRect placed = ClampPlacementToScreen(stored, kScreen);
    Check(placed.x >= 0 && placed.y >= 0);
    Check(placed.GetSize() == stored.GetSize());
    if (stored.width >= 1 && stored.width <= kScreen.x)
        Check(static_cast<long long>(placed.x) + placed.width - 1 <= kScreen.x);
    if (stored.height >= 1 && stored.height <= kScreen.y)
        Check(static_cast<long long>(placed.y) + placed.height - 1 <= kScreen.y);
}

} // namespace

// The settings as a user's file holds them: the list of open palettes in "/panels" and the
// palettes' placements in "/windows".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PrepareFuzzProcess();
    {
        // Read from memory: the settings file's reader without a folder of the user's.
        wxMemoryInputStream stream(data, size);
        wxFileConfig config(stream);
        config.SetExpandEnvVars(false);
        for (const PanelListEntry& entry : ReadPanelList(config))
            Check(config.Exists(wxString::Format("/panels/%i", entry.windowId)) || entry.windowId != 0);

        config.SetPath("/windows");
        wxString name;
        long cookie = 0;
        for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
            wxString text;
            WindowPlacement placement;
            if (config.Read(name, &text) && wxImpoController::ParsePlacement(text, placement))
                CheckPlacement(placement);
        }
    }
    return 0;
}
