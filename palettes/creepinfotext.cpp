/*
 * Static text that is relabelled only when the new text differs, sparing needless repaints.
 */
#include "palettes/creepinfotext.h"

wxCreepInfoText::wxCreepInfoText(wxWindow* parent, wxWindowID id, const wxString& text)
    : wxStaticText(parent, id, text)
{
}

void wxCreepInfoText::ShowCreepText(const wxString& text)
{
    if (text != GetLabel())
        SetLabel(text);
}
