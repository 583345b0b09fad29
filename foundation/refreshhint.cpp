/*
 * Gives the refresh event type its single definition, which the header only declares.
 */
#include "foundation/refreshhint.h"

wxDEFINE_EVENT(wxEVT_REFRESH_HINT, wxCommandEvent);
