#pragma once

#include <wx/panel.h>

#include "widgets/paletteframe.h"
#include "widgets/palettepanel.h"

// A page window that counts how often the main window has it follow the job: once for each
// change the controller announces.
class CountingPageWindow : public wxPaletteFrame {
public:
    CountingPageWindow(wxWindow* parent, PaletteController* controller)
        : wxPaletteFrame(parent, wxID_ANY, "Pages", "Pages", "", 0, DockFloating, controller, 0, true, 0, false, 1)
    {
        auto* body = new wxPanel(GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(80, 60));
        body->SetMinSize(wxSize(80, 60));
        AddControl(body, 2, false, false, 0xffff, 0, 0);
        CompleteConstruction();
    }
    void RefreshContent() override
    {
        ++refreshes;
        wxPaletteFrame::RefreshContent();
    }
    int refreshes = 0;
};
