// What the palette windows ask of the controller beyond its placements and job mode.
#include "app/impocontroller.h"

#include <wx/config.h>

#include "app/settings.h"
#include "engine/impo.h"

wxString wxImpoController::GetPageGroupLetter(int groupIndex) const
{
    wxString letter;
    if (const Impo* impo = GetCurrentImpo())
        impo->GetGroupLetter(letter, groupIndex, true);
    return letter;
}

std::unique_ptr<wxConfigBase> wxImpoController::OpenPaletteSettings() const
{
    return OpenSettings();
}
