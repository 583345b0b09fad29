// Placements of the palette frames and the list of open palettes kept between runs.
#include <memory>

#include <wx/config.h>
#include <wx/display.h>

#include "widgets/displayfit.h"
#include "widgets/palettecontroller.h"
#include "widgets/paletteframe.h"
#include "widgets/paletteglobals.h"
#include "widgets/paletteids.h"
#include "widgets/palettepanel.h"
#include "widgets/panellist.h"

void wxPaletteFrame::StorePlacements(int dockType)
{
    PaletteGlobals& globals = Palettes();
    if (!globals.controller || dockType < 0 || dockType >= kDockTypeCount)
        return;
    for (wxPaletteFrame* frame : globals.lists[dockType])
        globals.controller->SetWindowPlacement(frame->GetTitle(), frame->GetScreenRect(), frame->m_dockType,
                                               frame->m_panel->GetState(), frame->m_userValue);
}

void wxPaletteFrame::SaveLayout()
{
    PaletteGlobals& globals = Palettes();
    for (int type : {1, 0, 3, 2, 4})
        StorePlacements(type);
    std::unique_ptr<wxConfigBase> config = globals.controller ? globals.controller->OpenPaletteSettings() : nullptr;
    if (config) {
        config->SetPath("/");
        config->DeleteGroup("panels");
        config->SetPath("/panels");
        for (int type : kAllListsOrder) {
            for (wxPaletteFrame* frame : globals.lists[type]) {
                int value = -1;
                if (!frame->GetLayoutValue(value))
                    value = -1;
                config->Write(wxString::Format("%i", frame->GetId()), static_cast<long>(value));
            }
        }
        wxWindow* notebook = wxWindow::FindWindowById(PaletteId::kImpoNotebook);
        if (notebook && notebook->IsShown())
            config->Write(wxString::Format("%i", PaletteId::kImpoNotebook), -1L);
        config->SetPath("/");
    }
    globals.layoutSaved = true;
}

bool wxPaletteFrame::LookUpPlacement(wxRect& rect, int& dockType, int& state, int& userValue) const
{
    PaletteController* controller = Palettes().controller;
    rect = wxRect(0, 0, 0, 0);
    int storedDock = m_dockType;
    if (!controller || !controller->GetWindowPlacement(GetTitle(), rect, storedDock, state, userValue))
        return false;
    // A settings file can hold anything: a dock type that names no list keeps the current one.
    dockType = storedDock >= 0 && storedDock < kDockTypeCount ? storedDock : m_dockType;
    // Saved on another monitor, a larger screen or by an old file: wholly onto this display.
    rect = FitOntoDisplay(rect);
    return true;
}

void wxPaletteFrame::CentreAtDefaultSize()
{
    // Centred at the size the layout is about to give it, not at the size it has now.
    const wxSize screen = wxGetDisplaySize();
    Move((screen.x - m_defaultSize.x) / 2, (screen.y - m_defaultSize.y) / 2);
}

void wxPaletteFrame::Reregister(int dockType)
{
    Unregister();
    m_dockType = dockType;
    Register(dockType);
}

void wxPaletteFrame::RestorePlacement()
{
    wxRect rect;
    int dockType = m_dockType;
    int state = m_panel->GetState();
    int userValue = m_userValue;
    if (LookUpPlacement(rect, dockType, state, userValue)) {
        if (!m_dockable)
            dockType = m_dockType;
        Reregister(dockType);
        m_userValue = userValue;
        if (state == wxPalettePanel::Normal)
            m_panel->Restore();
        else if (state == wxPalettePanel::Minimised)
            m_panel->Minimise();
        else if (state == wxPalettePanel::Expanded)
            m_panel->Expand();
        Move(rect.x, rect.y);
    } else {
        CentreAtDefaultSize();
    }
    SetConstructionPending(false);
    RelayoutAll(-1, DockFloating, true, false);
    ShowPlaced();
}
