/*
 * Holds a colour as process inks or as a named separation with a tint, and turns it into an opaque
 * screen colour; each setter starts from a default object, so nothing of the previous colour
 * survives.
 */
#include "foundation/cmykcolour.h"

namespace {

// Truncates towards zero; values outside 0..1 (and NaN) must not wrap around a channel.
unsigned char Channel(double fraction)
{
    const double value = fraction * 255;
    // Written as a negation so that NaN, which fails every comparison, ends up here too.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<unsigned char>(value);
}

} // namespace

void CmykColour::Set(double cyan, double magenta, double yellow, double black)
{
    *this = CmykColour();
    m_cyan = cyan;
    m_magenta = magenta;
    m_yellow = yellow;
    m_black = black;
}

void CmykColour::SetSeparation(const wxString& name, double tint)
{
    *this = CmykColour();
    m_name = name;
    m_black = tint;
}

void CmykColour::SetSeparationWithColour(const wxString& name, const RgbColour& displayColour, double tint)
{
    // Has to come first, as it resets the display colour.
    SetSeparation(name, tint);
    m_displayColour = displayColour;
    m_hasDisplayColour = true;
}

wxColour CmykColour::ToWxColour() const
{
    if (m_hasDisplayColour)
        return m_displayColour.ToWxColour();
    if (!IsProcess()) {
        // Without a display colour a tint shows as grey: 0.25 gives 191.
        const unsigned char grey = Channel(1 - m_black);
        return wxColour(grey, grey, grey, wxALPHA_OPAQUE);
    }
    const double white = 1 - m_black;
    return wxColour(Channel((1 - m_cyan) * white), Channel((1 - m_magenta) * white),
                    Channel((1 - m_yellow) * white), wxALPHA_OPAQUE);
}
