#pragma once

#include <wx/colour.h>

// One drawing style of the display-colour table: an outline and a fill. The outline is
// drawn while the line flag is above 0; a fill opacity of 0 means no fill, 1 to 254 a
// hatched fill and any other value a solid one.
class ColourEntry {
public:
    static constexpr int kPenSolid = 100;
    static constexpr int kPenShortDash = 103;
    static constexpr int kPenTransparent = 106;

    // The style of a key without an entry: black, no outline, solid fill.
    ColourEntry() = default;
    ColourEntry(const wxColour& lineColour, int penStyle, int lineFlag, const wxColour& fillColour,
                int fillOpacity);
    virtual ~ColourEntry() = default;
    ColourEntry(const ColourEntry&) = default;
    ColourEntry& operator=(const ColourEntry&) = default;

    bool operator==(const ColourEntry& other) const;
    bool operator!=(const ColourEntry& other) const { return !(*this == other); }

    wxColour lineColour{0, 0, 0};
    wxColour fillColour{0, 0, 0};
    int lineFlag = -1;
    int fillOpacity = -1;
    int penStyle = kPenTransparent;
};
