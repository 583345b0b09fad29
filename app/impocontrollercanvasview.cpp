// The canvas's view of the current imposition: zoom at a point or to a dragged rectangle,
// and the centre kept across paints and resizes. The view is state of the window on the
// job, not of the job: no step, no notice.
#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "engine/sheetcanvas.h"
#include "engine/viewtransform.h"

// Switching the fit off before the zoom: the switch lays the view out again around its
// remembered centre, which would move the point the user zoomed at. The new centre is
// remembered after it, as the change of scroll bars may resize the canvas before it paints.
void wxImpoController::ZoomViewAt(SheetCanvas& canvas, int clientX, int clientY, bool in)
{
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    SetJobSetting(ControlId::kZoomToFit, 0, false);
    Impo& impo = *current;
    ViewTransform& view = impo.GetViewTransform();
    if (in)
        view.ZoomInAt(clientX, clientY, &canvas, impo.GetDisplaySize(), impo.IsOneSided());
    else
        view.ZoomOutAt(clientX, clientY, &canvas, impo.GetDisplaySize(), impo.IsOneSided());
    view.RememberCenter(&canvas, impo.GetDisplaySize(), impo.IsOneSided());
}

void wxImpoController::ZoomViewToRect(SheetCanvas& canvas, const wxPoint& corner, const wxPoint& oppositeCorner)
{
    Impo* current = GetCurrentImpo();
    if (!current)
        return;
    SetJobSetting(ControlId::kZoomToFit, 0, false);
    Impo& impo = *current;
    impo.GetViewTransform().ZoomToPixelRect(corner.x, corner.y, oppositeCorner.x, oppositeCorner.y, &canvas,
                                            impo.GetDisplaySize(), impo.IsOneSided());
}

void wxImpoController::RememberViewCenter(SheetCanvas& canvas)
{
    if (Impo* impo = GetCurrentImpo())
        impo->GetViewTransform().RememberCenter(&canvas, impo->GetDisplaySize(), impo->IsOneSided());
}

// The fit works on the canvas the impositions show on. With the fit off the view keeps its
// zoom around the remembered centre, and a sheet smaller than the client area stands in its
// middle.
void wxImpoController::KeepViewAfterResize(SheetCanvas& canvas)
{
    Impo* impo = GetCurrentImpo();
    if (!impo || impo->FitView(false))
        return;
    impo->GetViewTransform().CenterInClient(canvas.GetCanvasClientSize(), impo->GetDisplaySize(), impo->IsOneSided());
}
