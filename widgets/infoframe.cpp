/*
 * Builds a palette frame with a vertical caption and hands added windows on to the base's panel.
 * Registration can happen twice: during base construction PrefersFirstPlace still resolves to the
 * base version, so DockCanvasBand needs the second one.
 */
#include "widgets/infoframe.h"

#include "widgets/palettepanel.h"

wxInfoFrame::wxInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption, const wxString& title,
                         int dockType, PaletteController* controller, long panelStyle)
    : wxPaletteFrame(parent, id, caption, title, wxString(), 0, dockType, controller,
                     panelStyle | PaletteVerticalCaption, false, 0, false, 1)
{
    // The base registered it before this class could say it prefers the first place.
    if (dockType == DockCanvasBand)
        Reregister(dockType);
}

void wxInfoFrame::AddTrackedControl(wxWindow* window, int border, bool shownMinimised, bool expandedOnly,
                                    int modeMask, bool stretch)
{
    GetPanel()->AddTrackedControl(window, border, shownMinimised, expandedOnly, modeMask, stretch);
}
