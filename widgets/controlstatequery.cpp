/*
 * Defines the control state query event, whose number is assigned at run time.
 */
#include "widgets/controlstatequery.h"

wxDEFINE_EVENT(wxEVT_QUERY_CONTROL_STATE, wxCommandEvent);
