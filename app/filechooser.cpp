/*
 * Shows the toolkit's file dialog while holding the busy gate and hands back the chosen paths.
 */
#include "app/filechooser.h"

#include <wx/filedlg.h>

#include "widgets/busygate.h"
#include "widgets/filedialogmodal.h"

bool ToolkitFileChooser::Choose(const FileDialogRequest& request, wxArrayString& paths)
{
    // Refused before the dialog is built; paths then stays as the caller passed it, as it does
    // after a cancel.
    if (!EnterBusyGate())
        return false;
    wxFileDialog dialog(nullptr, request.title, request.folder, request.file, request.wildcard, request.style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    const bool chosen = ShowFileDialogModal(dialog);
    LeaveBusyGate();
    if (!chosen)
        return false;
    paths.clear();
    // With multiple selection the dialog gives its files through GetPaths only.
    if (request.style & wxFD_MULTIPLE)
        dialog.GetPaths(paths);
    else
        paths.Add(dialog.GetPath());
    return !paths.empty();
}
