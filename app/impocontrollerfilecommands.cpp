// The dispatcher's file commands: new, open, save, templates and adding pages from PDF files
// or from the document open in the host.
#include "app/impocontroller.h"

// Wired once the job-file operations are in: until then these commands reach only the
// change notification.
bool wxImpoController::RunFileCommand(int, wxClientData*, wxString&, wxString&, bool& failed)
{
    failed = false;
    return false;
}
