#pragma once

#include <memory>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

// A window's stored place: its name, its rectangle and three values that only the window
// itself interprets (the main window: 0, not maximised, previews on).
class WindowPlacement {
public:
    WindowPlacement() = default;
    virtual ~WindowPlacement() = default;

    wxString name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int first = 0;
    int second = 0;
    int third = 0;
};

using WindowPlacementArray = std::vector<std::unique_ptr<WindowPlacement>>;
