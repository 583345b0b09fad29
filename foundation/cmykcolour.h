#pragma once

#include <wx/colour.h>
#include <wx/string.h>

#include "foundation/rgbcolour.h"

// A process colour (empty name) or a named separation, whose tint the black field holds.
// The separation "All" is the registration colour.
class CmykColour {
public:
    CmykColour() = default;
    virtual ~CmykColour() = default;
    CmykColour(const CmykColour&) = default;
    CmykColour& operator=(const CmykColour&) = default;

    void Set(double cyan, double magenta, double yellow, double black);
    void SetSeparation(const wxString& name, double tint);
    void SetSeparationWithColour(const wxString& name, const RgbColour& displayColour, double tint);

    double GetCyan() const { return m_cyan; }
    double GetMagenta() const { return m_magenta; }
    double GetYellow() const { return m_yellow; }
    double GetBlack() const { return m_black; }
    wxString GetName() const { return m_name; }
    bool IsProcess() const { return m_name.empty(); }
    bool HasDisplayColour() const { return m_hasDisplayColour; }

    // The explicit display colour when there is one, else the colour computed from the
    // values, each channel held to 0..255.
    wxColour ToWxColour() const;

private:
    double m_cyan = 0;
    double m_magenta = 0;
    double m_yellow = 0;
    double m_black = 0;
    wxString m_name;
    RgbColour m_displayColour;
    bool m_hasDisplayColour = false;
};
