/*
 * Gives the refresh hint event its definition and run-time type number.
 */
#include "widgets/controllerevents.h"

wxDEFINE_EVENT(wxEVT_REFRESH_HINT, wxCommandEvent);
