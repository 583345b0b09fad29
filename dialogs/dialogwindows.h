#pragma once

#include "host/dialogfactory.h"

// Opens the dialogs that the host bridge asks for.
class DialogWindows : public HostDialogFactory {
public:
    wxDialog* CreateColoursDialog(wxWindow* parent, wxWindowID id, const wxString& title) override;
};
