/*
 * Runs the font dialog modally and copies its face and size out only when OK ended it; otherwise
 * both outputs stay untouched.
 */
#include "dialogs/selectfontchoice.h"

#include "dialogs/dialogids.h"
#include "dialogs/selectfontdialog.h"

bool SelectFontChoice::Choose(const wxArrayString& fonts, const wxString& faceName, int size,
                              wxString& chosenFace, int& chosenSize)
{
    wxSelectFontDialog dialog(fonts, faceName, size);
    if (dialog.ShowModal() != DialogId::kOk)
        return false;
    chosenFace = dialog.GetFontName();
    chosenSize = dialog.GetFontSize();
    return true;
}
