/*
 * Defines the popup value event type, carried by a plain wxCommandEvent.
 */
#include "widgets/dialogeventdata.h"

wxDEFINE_EVENT(wxEVT_POPUP_VALUE, wxCommandEvent);
