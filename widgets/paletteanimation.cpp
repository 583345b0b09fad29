// The slide that brings frames, band spacers and the placeholder to what the layout computed.
#include <wx/panel.h>
#include <wx/sizer.h>

#include "widgets/dockminiframe.h"
#include "widgets/panelanimationtimer.h"
#include "widgets/palettecontroller.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteglobals.h"
#include "widgets/palettepanel.h"
#include "widgets/previewsuspension.h"

// Progress counts sixteenths of the way still to go: 16 gives current, 0 gives target. Callers
// pass the present value at each step, not the one the slide began with, so steps compound: from
// 100 to 40, progress 8 gives 40 + 60 * 8 / 16 = 70, and progress 4 after that gives 47.
int Interpolate(int current, int target, int progress)
{
    // Integer division truncates toward zero, as the slide wants.
    return target + (current - target) * progress / 16;
}

namespace {

wxPoint InterpolatePoint(const wxPoint& current, const wxPoint& target, int progress)
{
    return wxPoint(::Interpolate(current.x, target.x, progress), ::Interpolate(current.y, target.y, progress));
}

wxSize InterpolateSize(const wxSize& current, const wxSize& target, int progress)
{
    return wxSize(::Interpolate(current.x, target.x, progress), ::Interpolate(current.y, target.y, progress));
}

// Brings one spacer's height (or width) in the main window's sizer towards the extent.
bool StepSpacer(wxSizer* sizer, wxWindow* spacer, int extent, bool width, int progress)
{
    if (!spacer)
        return false;
    // The search goes into nested sizers, so a spacer need not sit directly in the main one.
    wxSizerItem* item = sizer->GetItem(spacer, true);
    if (!item)
        return false;
    const wxSize current = spacer->GetSize();
    const int value = width ? current.x : current.y;
    if (value == extent)
        return false;
    wxSize minimum = item->GetMinSize();
    (width ? minimum.x : minimum.y) = ::Interpolate(value, extent, progress);
    // Only the minimum changes here; the spacer takes its new size when StepSpacers lays out the
    // main window, once for all spacers.
    item->SetMinSize(minimum);
    return true;
}

} // namespace

void wxPaletteFrame::StepSpacers(int progress)
{
    PaletteGlobals& globals = Palettes();
    if (!globals.mainFrame || !globals.mainFrame->GetSizer())
        return;
    wxSizer* sizer = globals.mainFrame->GetSizer();
    bool changed = StepSpacer(sizer, globals.canvasBandPanel, globals.canvasBandHeight, false, progress);
    // The call stands left of the || so that it runs even when an earlier spacer has already
    // changed.
    changed = StepSpacer(sizer, globals.wideBandPanel, globals.wideBandHeight, false, progress) || changed;
    changed = StepSpacer(sizer, globals.topBandPanel, globals.topBandHeight, false, progress) || changed;
    changed = StepSpacer(sizer, globals.leftColumnPanel, globals.leftColumnWidth, true, progress) || changed;
    if (changed)
        globals.mainFrame->Layout();
}

void wxPaletteFrame::StepPlaceholder(int progress)
{
    wxDockMiniFrame* placeholder = Palettes().placeholder;
    if (!placeholder)
        return;
    const wxPoint position = InterpolatePoint(placeholder->GetPosition(), placeholder->GetTargetPosition(), progress);
    const wxSize size = InterpolateSize(placeholder->GetSize(), placeholder->GetTargetSize(), progress);
    const int alpha = placeholder->GetAlpha();
    // A requested hide fades towards 0, otherwise the fade goes towards 255: alpha 160 at progress
    // 8 becomes 80 or 208.
    placeholder->SetAlpha(placeholder->IsHideRequested() ? progress * alpha / 16
                                                         : 255 + (alpha - 255) * progress / 16);
    placeholder->SetSize(wxRect(position, size));
}

// Slides the frames of one dock type. In the top band, a dockable frame that has arrived hands its
// panel to the band and hides, but goes on being moved, because its position still says where the
// panel belongs.
void wxPaletteFrame::StepDockedFrames(int dockType, int progress)
{
    PaletteGlobals& globals = Palettes();
    // Entering the dock bar changes no list; a copy keeps the walk safe from handlers anyway.
    const std::vector<wxPaletteFrame*> frames = globals.lists[dockType];
    for (wxPaletteFrame* frame : frames) {
        wxSize target;
        frame->ComputeTargetSize(frame->m_targetPosition, target);
        const wxPoint position = InterpolatePoint(frame->GetPosition(), frame->m_targetPosition, progress);
        const wxSize size = InterpolateSize(frame->GetSize(), target, progress);
        frame->MoveResize(position.x, position.y, size.x, size.y);
        // Read back from the window, so a frame counts as arrived only once it really has the
        // target geometry.
        const bool arrived = frame->GetPosition() == frame->m_targetPosition && frame->GetSize() == target;
        if (dockType != DockTopBand || !globals.topBandPanel)
            continue;
        if (arrived && !frame->m_inDockBar && frame->m_dockable) {
            frame->m_panel->Reparent(globals.topBandPanel);
            frame->Hide();
            frame->m_inDockBar = true;
        }
    }
    if (dockType != DockTopBand || !globals.topBandPanel)
        return;
    // The panel's position is relative to its parent, now the band: a frame at screen x 300, a
    // band at 100 and an offset of 4 put it at 204.
    const wxPoint spacer = globals.topBandPanel->GetScreenPosition();
    for (wxPaletteFrame* frame : globals.lists[DockTopBand])
        if (frame->m_inDockBar)
            frame->m_panel->Move(frame->GetScreenPosition() - spacer + frame->m_decorOffset);
}

// Only the size is stepped; a floating frame keeps its place, and a torn-off one is skipped
// altogether.
void wxPaletteFrame::StepFloatingFrames(int progress)
{
    const std::vector<wxPaletteFrame*> frames = Palettes().lists[DockFloating];
    for (wxPaletteFrame* frame : frames) {
        if (frame->m_tornOff)
            continue;
        wxSize target;
        frame->ComputeTargetSize(frame->m_targetPosition, target);
        const wxSize size = InterpolateSize(frame->GetSize(), target, progress);
        frame->ResizeFloating(size.x, size.y);
    }
}

// One step of the slide. With immediate, or without a timer, progress is 0 and everything goes to
// its target in a single call. Spacers go first because their layout can move the band whose
// screen position StepDockedFrames reads.
void wxPaletteFrame::AnimationStep(bool immediate)
{
    PaletteGlobals& globals = Palettes();
    PanelAnimationTimer* timer = globals.timer;
    if (timer)
        timer->Step();
    const int remaining = timer ? timer->GetRemaining() : 0;
    SuspendPreviewRendering(remaining > 0 && !immediate);
    const int progress = timer && !immediate ? timer->GetProgress() : 0;

    StepSpacers(progress);
    StepPlaceholder(progress);
    for (int type : {DockCanvasBand, DockLeftColumn, DockWideBand, DockTopBand})
        StepDockedFrames(type, progress);
    StepFloatingFrames(progress);
    if (progress == 0 && globals.topBandPanel)
        globals.topBandPanel->Refresh();
    if (remaining > 0)
        return;
    if (timer)
        timer->StopAnimation();
    // The suspension was lifted earlier in this call, since nothing remains of the slide.
    if (globals.controller)
        globals.controller->RefreshIfNewPreviews();
}

void wxPaletteFrame::OnAnimationTimer(wxTimerEvent&)
{
    AnimationStep(false);
}

bool wxPaletteFrame::IsAnimating()
{
    PanelAnimationTimer* timer = Palettes().timer;
    return !timer || timer->IsAnimating();
}

void wxPaletteFrame::RefreshClient()
{
    if (wxPanel* top = Palettes().topBandPanel)
        top->Refresh();
}

void wxPaletteFrame::ResizeFixed(int width, int height)
{
    // A minimised frame cannot be resized by the user: its limits are its size.
    wxFrame::SetMinSize(wxDefaultSize);
    // Limits left by an earlier call would hold the window at its old size.
    SetMaxSize(wxDefaultSize);
    SetSize(width, height);
    // The new limits take the size the window really got, which may differ from the one asked for.
    const wxSize fixed = GetSize();
    SetMaxSize(fixed);
    wxFrame::SetMinSize(fixed);
}

void wxPaletteFrame::MoveResize(int x, int y, int width, int height)
{
    SettingSize guard(*this);
    if (m_panel->IsMinimised()) {
        ResizeFixed(width, height);
        Move(x, y);
        return;
    }
    // Lifts the maximum that ResizeFixed leaves behind, which would cap a panel that is no longer
    // minimised.
    SetMaxSize(wxDefaultSize);
    SetSize(x, y, width, height);
}

// Works as MoveResize does, but leaves the position alone.
void wxPaletteFrame::ResizeFloating(int width, int height)
{
    SettingSize guard(*this);
    if (m_panel->IsMinimised()) {
        ResizeFixed(width, height);
        return;
    }
    SetMaxSize(wxDefaultSize);
    SetSize(width, height);
}
