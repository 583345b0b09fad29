#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// One standard file dialog as the controller asks for it: no parent, the toolkit's style
// bits (open, save, overwrite prompt, file must exist, multiple selection).
struct FileDialogRequest {
    wxString title;
    wxString folder;
    wxString file;
    wxString wildcard;
    long style = 0;
};

// The controller shows its file dialogs through this, so that a test can answer in place
// of a person and the main window can hold the dialogs back while the host is busy.
class FileChooser {
public:
    virtual ~FileChooser() = default;

    // The chosen full paths, in the dialog's order. False when the dialog was cancelled or
    // could not be shown now.
    virtual bool Choose(const FileDialogRequest& request, wxArrayString& paths) = 0;
};

// The toolkit's file dialog, a modal window like the message box: while another modal
// action holds the busy gate it is not shown and counts as cancelled.
class ToolkitFileChooser : public FileChooser {
public:
    bool Choose(const FileDialogRequest& request, wxArrayString& paths) override;
};
