/*
 * Copies channels out of and into toolkit colours; alpha is dropped, so a translucent colour comes
 * back opaque.
 */
#include "foundation/rgbcolour.h"

RgbColour RgbColour::From(const wxColour& colour)
{
    if (!colour.IsOk())
        return RgbColour();
    return RgbColour{colour.Red(), colour.Green(), colour.Blue()};
}

wxColour RgbColour::ToWxColour() const
{
    return wxColour(red, green, blue, wxALPHA_OPAQUE);
}
