#pragma once

#include <wx/string.h>

class ImpoJob;

// Why the job-file readers would refuse the job as it is now, in the user's words; empty when
// they take it. Without pages only the impositions count, as in a template.
wxString FindJobFileLimitBreach(const ImpoJob& job, bool withPages);
