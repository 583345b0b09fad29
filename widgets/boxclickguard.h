#pragma once

#include <cstdint>
#include <vector>

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/weakref.h>

class wxDialog;
class wxMouseEvent;
class wxShowEvent;

// A box that comes up under the pointer takes no click meant for what was there before: a
// button pressed before the box was shown, or within a short moment after, does nothing in it,
// nor does the release that ends such a press. A Cancel clicked just as a run ends would
// otherwise answer the box that replaced the progress. Keys, and clicks once the moment has
// passed, reach the box as before. Installed once for the process, it guards every dialog.
class BoxClickGuard : public wxEventFilter {
public:
    // Long enough for a hand already on its way, short enough that nobody reads the box faster.
    static constexpr std::int32_t kGraceMs = 400;

    BoxClickGuard();
    ~BoxClickGuard() override;
    BoxClickGuard(const BoxClickGuard&) = delete;
    BoxClickGuard& operator=(const BoxClickGuard&) = delete;

    int FilterEvent(wxEvent& event) override;

private:
    struct Box {
        wxWeakRef<wxDialog> box;
        std::uint32_t shownAt = 0; // on the clock that stamps the pointer's events
        bool pressTaken = false;   // a press since it was shown reached it
    };

    void OnShown(const wxShowEvent& event);
    // True when the box must not see the event.
    bool RefusePress(const wxMouseEvent& event);
    bool RefuseRelease(const wxMouseEvent& event);
    Box* BoxOf(const wxMouseEvent& event);

    std::vector<Box> m_boxes;
};
