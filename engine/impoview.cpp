/*
 * Fits the view of an imposition to its canvas. Unless zooming to fit is on or forced, just the
 * centre is restored; otherwise the scale is set first, because the virtual size, centring and
 * scroll position all follow from it.
 */
#include "engine/impo.h"

#include "engine/sheetcanvas.h"

#include <algorithm>

DSize Impo::GetDisplaySize() const
{
    return {std::max(layoutRect.GetWidth(), sheetRect.GetWidth()),
            std::max(layoutRect.GetHeight(), sheetRect.GetHeight())};
}

bool Impo::FitView(bool force)
{
    if (!zoomToFit && !force) {
        viewTransform.RestoreCenter(canvas, GetDisplaySize(), oneSided);
        return false;
    }
    if (!canvas)
        return false;
    CanvasFreeze freeze(canvas);
    DSize shown = GetDisplaySize();
    viewTransform.FitToClient(canvas->GetCanvasClientSize(), shown, oneSided);
    const wxSize virtualSize = viewTransform.GetVirtualSize(GetDisplaySize(), oneSided);
    canvas->SetCanvasVirtualSize(virtualSize);
    // Asked again because a new virtual size may change the scroll bars and with them the client
    // area.
    const wxSize client = canvas->GetCanvasClientSize();
    viewTransform.CenterInClient(client, GetDisplaySize(), oneSided);
    canvas->ScrollCanvasTo(
        wxPoint((virtualSize.x - client.x) / 2, (virtualSize.y - client.y) / 2));
    return true;
}
