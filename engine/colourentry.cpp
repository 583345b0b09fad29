/*
 * Fills a drawing style and compares two of them field by field; a difference in any colour, flag,
 * opacity or pen style makes them unequal.
 */
#include "engine/colourentry.h"

ColourEntry::ColourEntry(const wxColour& line, int style, int flag, const wxColour& fill, int opacity)
    : lineColour(line), fillColour(fill), lineFlag(flag), fillOpacity(opacity), penStyle(style)
{
}

bool ColourEntry::operator==(const ColourEntry& other) const
{
    return lineColour == other.lineColour && fillColour == other.fillColour && lineFlag == other.lineFlag
        && fillOpacity == other.fillOpacity && penStyle == other.penStyle;
}
