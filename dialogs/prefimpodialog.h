#pragma once

#include <wx/dialog.h>

class wxImpoController;

// The two job-wide imposition preferences: whether automatic bleeds are limited, and the
// limit. The dialog has no logic of its own: its controls' events go to the controller, whose
// refresh of all views fills and enables them (their ids are option ids). Every change is
// applied at once; OK only closes.
//
// The main window opens it with ShowPrefImpoDialog, then refreshes its palettes.
class wxPrefImpoDialog : public wxDialog {
public:
    // The controller must outlive the dialog.
    wxPrefImpoDialog(wxWindow* parent, wxWindowID id, wxImpoController& controller);

private:
    void OnControl(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxImpoController& m_controller;
};

// Shows the dialog modally unless another modal action is running; false when it was not shown.
bool ShowPrefImpoDialog(wxWindow* parent, wxImpoController& controller);
