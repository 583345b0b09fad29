#include "widgets/displayfit.h"

#include <algorithm>
#include <cstdint>

#include <wx/display.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace {

// The length the two spans share; 64 bits, as stored numbers may reach the ends of int.
std::int64_t Overlap(std::int64_t start, std::int64_t length, std::int64_t areaStart, std::int64_t areaLength)
{
    const std::int64_t from = std::max(start, areaStart);
    const std::int64_t to = std::min(start + std::max<std::int64_t>(length, 0), areaStart + areaLength);
    return std::max<std::int64_t>(to - from, 0);
}

// One axis: the length cut to the area's, the start moved so that the whole span lies in it.
void FitAxis(int& start, int& length, int areaStart, int areaLength)
{
    length = std::clamp(length, 0, std::max(areaLength, 0));
    const std::int64_t last = static_cast<std::int64_t>(areaStart) + areaLength - length;
    start = static_cast<int>(std::clamp<std::int64_t>(start, areaStart, std::max<std::int64_t>(last, areaStart)));
}

} // namespace

std::vector<wxRect> DisplayWorkAreas()
{
    std::vector<wxRect> areas;
    const unsigned count = wxDisplay::GetCount();
    for (unsigned i = 0; i < count; ++i) {
        const wxDisplay display(i);
        const wxRect area = display.GetClientArea();
        if (display.IsPrimary())
            areas.insert(areas.begin(), area);
        else
            areas.push_back(area);
    }
    if (areas.empty())
        areas.push_back(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    return areas;
}

wxRect WorkAreaHolding(const wxRect& rect, const std::vector<wxRect>& areas)
{
    if (areas.empty())
        return wxRect();
    wxRect best = areas.front();
    std::int64_t bestShare = 0;
    for (const wxRect& area : areas) {
        const std::int64_t share = Overlap(rect.x, rect.width, area.x, area.width)
                                   * Overlap(rect.y, rect.height, area.y, area.height);
        if (share > bestShare) {
            bestShare = share;
            best = area;
        }
    }
    return best;
}

wxRect FitRectInto(const wxRect& rect, const wxRect& area)
{
    wxRect fitted = rect;
    FitAxis(fitted.x, fitted.width, area.x, area.width);
    FitAxis(fitted.y, fitted.height, area.y, area.height);
    return fitted;
}

wxRect FitOntoDisplay(const wxRect& rect)
{
    return FitRectInto(rect, WorkAreaHolding(rect, DisplayWorkAreas()));
}

void KeepOnDisplayWhenShown(wxTopLevelWindow& window)
{
    window.Bind(wxEVT_SHOW, [&window](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
            return;
        // The toolkit sizes the window as it maps it, after this event, and tells the program
        // nothing of it: the size is asked of the toolkit itself.
        window.CallAfter([&window] {
            GtkWindow* native = GTK_WINDOW(window.GetHandle());
            wxRect shown;
            gtk_window_get_position(native, &shown.x, &shown.y);
            gtk_window_get_size(native, &shown.width, &shown.height);
            const wxRect fitted = FitOntoDisplay(shown);
            if (fitted == shown)
                return;
            // The toolkit's record first, which the window's own idle work would bring back,
            // then the native window, which a dialog the toolkit does not track needs.
            window.SetSize(fitted);
            gtk_window_resize(native, fitted.width, fitted.height);
            gtk_window_move(native, fitted.x, fitted.y);
        });
    });
}
