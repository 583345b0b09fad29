#include "widgets/panellist.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <wx/config.h>

namespace {

const wxString kPanelsGroup = "/panels";

int Saturate(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

// Far edges of stored numbers can lie beyond int: the sums are taken wide.
int ClampAxis(int position, int extent, int screen)
{
    std::int64_t at = position;
    if (screen < at + extent - 1)
        at = static_cast<std::int64_t>(screen) - extent;
    return Saturate(std::max<std::int64_t>(at, 0));
}

} // namespace

std::vector<PanelListEntry> ReadPanelList(wxConfigBase& config)
{
    std::vector<PanelListEntry> entries;
    const wxString oldPath = config.GetPath();
    config.SetPath(kPanelsGroup);
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more; more = config.GetNextEntry(name, cookie)) {
        long id = 0;
        long value = 0;
        if (!name.ToLong(&id) || id < INT_MIN || id > INT_MAX)
            continue;
        if (!config.Read(name, &value) || value < INT_MIN || value > INT_MAX)
            continue;
        entries.push_back({static_cast<int>(id), static_cast<int>(value)});
    }
    config.SetPath(oldPath);
    return entries;
}

wxRect ClampPlacementToScreen(const wxRect& placement, const wxSize& screen)
{
    return wxRect(ClampAxis(placement.x, placement.width, screen.x),
                  ClampAxis(placement.y, placement.height, screen.y), placement.width, placement.height);
}
