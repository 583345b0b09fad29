/*
 * Holds the one definition of the event type its header declares.
 */
#include "widgets/valuechangeddata.h"

wxDEFINE_EVENT(wxEVT_VALUE_CHANGED, wxCommandEvent);
