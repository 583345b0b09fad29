#pragma once

#include "host/fontchoice.h"

// The host's font check asks the user through the font dialog.
class SelectFontChoice : public FontChoice {
public:
    bool Choose(const wxArrayString& fonts, const wxString& faceName, int size, wxString& chosenFace,
                int& chosenSize) override;
};
