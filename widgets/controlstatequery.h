#pragma once

#include <wx/event.h>

// A palette asks whether one of its controls is to be shown: sent with the control's window
// id and a SelectionChangedData whose value starts at 0 and whose valid flag starts true. An
// answer sets both; one left not valid lets the palette keep its own default.
wxDECLARE_EVENT(wxEVT_QUERY_CONTROL_STATE, wxCommandEvent);
