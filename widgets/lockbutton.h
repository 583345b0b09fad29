#pragma once

#include <wx/event.h>

class wxBitmapButton;
class wxWindow;

// Sent when the user clicks a lock button; the client object is a FlagPairData whose state
// is the new lock state.
wxDECLARE_EVENT(wxEVT_LOCK_TOGGLED, wxCommandEvent);

// The borderless padlock button of the group and lock panels.
wxBitmapButton* CreateLockButton(wxWindow* parent, wxWindowID id);

// Closed padlock while locked, open while not; each with its pressed look.
void ShowLockState(wxBitmapButton* button, bool locked);

// Lets the sender's handler chain process the lock event, so that it reaches the parents.
void SendLockToggled(wxWindow* sender, wxWindowID id, bool locked);
