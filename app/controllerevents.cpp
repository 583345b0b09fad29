/*
 * Gives the three declared event types their single definition, all carried by wxCommandEvent.
 */
#include "app/controllerevents.h"

wxDEFINE_EVENT(wxEVT_JOB_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_NOTEBOOK_REQUEST, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_MODE_CHANGED, wxCommandEvent);
