#include "app/filechooser.h"

#include <wx/filedlg.h>

#include "widgets/busygate.h"
#include "widgets/closekey.h"
#include "widgets/displayfit.h"
#include "widgets/modalending.h"

bool ToolkitFileChooser::Choose(const FileDialogRequest& request, wxArrayString& paths)
{
    if (!EnterBusyGate())
        return false;
    wxFileDialog dialog(nullptr, request.title, request.folder, request.file, request.wildcard, request.style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    KeepOnDisplayWhenShown(dialog);
    CancelOnCloseWindowKey(dialog);
    const UnlistedModalScope listed(dialog);
    const bool chosen = dialog.ShowModal() == wxID_OK;
    LeaveBusyGate();
    if (!chosen)
        return false;
    paths.clear();
    if (request.style & wxFD_MULTIPLE)
        dialog.GetPaths(paths);
    else
        paths.Add(dialog.GetPath());
    return !paths.empty();
}
