#pragma once

#include <wx/string.h>
#include <wx/window.h>

class wxDialog;

// The dialogs that the bridge opens but that belong to the dialog library above it. The
// plug-in library installs one at load; without it the bridge opens none.
class HostDialogFactory {
public:
    static constexpr int kColoursDialogId = 4334;

    virtual ~HostDialogFactory() = default;

    // The display-colours dialog, not yet shown; the caller shows and destroys it.
    virtual wxDialog* CreateColoursDialog(wxWindow* parent, wxWindowID id, const wxString& title) = 0;

    static HostDialogFactory* Get();
    static void Install(HostDialogFactory* factory);
};
