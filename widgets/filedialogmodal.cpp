/*
 * Sets a file dialog up before ShowModal, which blocks until it ends; the scope object spans that
 * call.
 */
#include "widgets/filedialogmodal.h"

#include <wx/filedlg.h>

#include "widgets/closekey.h"
#include "widgets/displayfit.h"
#include "widgets/modalending.h"

bool ShowFileDialogModal(wxFileDialog& dialog)
{
    KeepOnDisplayWhenShown(dialog);
    CancelOnCloseWindowKey(dialog);
    const UnlistedModalScope listed(dialog);
    return dialog.ShowModal() == wxID_OK;
}
