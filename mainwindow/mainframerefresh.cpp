// The parts of the controller's view refresh that reach the info, thickness and auto-fill
// palettes and the page windows; each does nothing while its window is not open.
#include <wx/checkbox.h>

#include "engine/controlids.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/navigationpanel.h"
#include "mainwindow/plocha.h"
#include "palettes/correctionpanel.h"
#include "palettes/obrazekposunu.h"
#include "palettes/orderpanel.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "widgets/lockpanel.h"
#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

namespace {

template <typename Window>
Window* FindById(int id)
{
    return dynamic_cast<Window*>(wxWindow::FindWindowById(id));
}

// The palette panel a control sits on.
wxPalettePanel* PanelOf(wxWindow* window)
{
    for (wxWindow* parent = window ? window->GetParent() : nullptr; parent; parent = parent->GetParent()) {
        if (auto* panel = dynamic_cast<wxPalettePanel*>(parent))
            return panel;
    }
    return nullptr;
}

constexpr int kUndetermined = 2;

} // namespace

// The page windows show the job's pages and their use: they follow every recalculation.
// Every palette's refresh takes in theirs and the automatic-filling palette's.
void MainFrame::ShowChange(int changes)
{
    if (changes & kAllChanged) {
        wxPaletteFrame::RefreshAll();
    } else {
        if (changes & (kLayoutChanged | kPagesChanged))
            wxPaletteFrame::RefreshJobPalettes();
        auto* autoFill = FindById<wxPaletteFrame>(PaletteId::kAutoFillPalette);
        if (autoFill && (changes & kLayoutChanged))
            autoFill->RefreshContent();
    }
    if (m_canvas)
        m_canvas->Refresh(true);
}

void MainFrame::SetControlThreeState(int id, int state)
{
    auto* box = FindById<wxCheckBox>(id);
    if (!box)
        return;
    if (!box->Is3State()) {
        box->SetValue(state == 1);
        return;
    }
    box->Set3StateValue(state == kUndetermined ? wxCHK_UNDETERMINED : state == 1 ? wxCHK_CHECKED : wxCHK_UNCHECKED);
}

// The relayout runs with the panel frozen and repaints all of it when thawed: this is what
// shows the illustrations' new values, so it runs whether the control changed or not.
void MainFrame::ShowPaletteControl(int id, bool shown)
{
    wxWindow* window = wxWindow::FindWindowById(id);
    if (!window)
        return;
    const bool changed = window->IsShown() != shown;
    window->Show(shown);
    wxPalettePanel* panel = PanelOf(window);
    if (!panel)
        return;
    // A palette that grew or shrank takes its new size in its band.
    if (changed)
        panel->Relayout();
    else
        panel->UpdateFrame();
}

void MainFrame::ShowSelectedPage(int source, int page, bool severalSources, bool booklet, bool common)
{
    if (auto* panel = FindById<wxOrderPanel>(PaletteId::kOrderPanel))
        panel->SetNumber(source, page, severalSources, booklet, common);
}

void MainFrame::ShowSelectedOrder(bool fromBeginning, bool booklet, bool common)
{
    if (auto* panel = FindById<wxOrderPanel>(PaletteId::kOrderPanel))
        panel->SetOrder(fromBeginning, booklet, common);
}

void MainFrame::ShowCreepDirection(int direction)
{
    if (auto* panel = FindById<wxCorrectionPanel>(PaletteId::kCorrectionPanel))
        panel->UpdateDirection(direction);
}

void MainFrame::ShowBusyAnimation(bool previewsOn)
{
    if (auto* bar = FindById<NavigationPanel>(ControlId::kSheetNumberField))
        bar->ShowBusyAnimation(previewsOn);
}

void MainFrame::SetIllustrationValue(int id, double value)
{
    if (auto* illustration = FindById<wxObrazekPosunu>(id))
        illustration->SetValue(value);
}

void MainFrame::ApplyIllustrationUnit(LengthUnit unit)
{
    for (int id : {ControlId::kOutwardShiftShown, ControlId::kInwardShiftShown}) {
        if (auto* illustration = FindById<wxObrazekPosunu>(id))
            illustration->SetUnit(unit);
    }
}
