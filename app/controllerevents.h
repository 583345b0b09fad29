#pragma once

#include <wx/event.h>

#include "foundation/refreshhint.h"

// The controller's own notifications besides the refresh hint. It sends them to itself; they
// travel on along the main window's handler chain, where the main window acts on them.

// The job was changed or replaced (id -1).
wxDECLARE_EVENT(wxEVT_JOB_CHANGED, wxCommandEvent);
// The impositions notebook is needed (id PaletteId::kImpoNotebookCommand).
wxDECLARE_EVENT(wxEVT_NOTEBOOK_REQUEST, wxCommandEvent);
// The job mode changed; the id is the new mode.
wxDECLARE_EVENT(wxEVT_MODE_CHANGED, wxCommandEvent);
