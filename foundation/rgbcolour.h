#pragma once

#include <wx/colour.h>

// A screen colour as three plain channels. The toolkit's colours share their data through a
// counter that is not thread-safe; a job copy handed to another thread holds these instead,
// so that it shares nothing with the job it was copied from.
struct RgbColour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;

    // An unset toolkit colour has no channels: it becomes black.
    static RgbColour From(const wxColour& colour);
    // A new, unshared toolkit colour.
    wxColour ToWxColour() const;

    bool operator==(const RgbColour& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
    bool operator!=(const RgbColour& other) const { return !(*this == other); }
};
