#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// What the font check needs of the windows above the host: the user's choice of a face among
// the host's fonts and of a size. The plug-in library installs one at load; without one the
// user is not asked.
class FontChoice {
public:
    virtual ~FontChoice() = default;

    // Shown modally on the GUI thread. False when the user cancelled; otherwise the chosen
    // face and the chosen size, 0 when the size given is not one a font can have.
    virtual bool Choose(const wxArrayString& fonts, const wxString& faceName, int size, wxString& chosenFace,
                        int& chosenSize) = 0;

    static FontChoice* Get();
    static void Install(FontChoice* choice);
};
