#pragma once

#include <string>

#include <wx/string.h>

// Hands a PDF file to the desktop's PDF viewer, for a host whose viewer has no windows of its
// own: the program (xdg-open, found on PATH) is started with the file's absolute path as its
// one argument, without a shell, so nothing in the path is ever interpreted; its input is
// empty. It may run as long as the user looks at the file, so nothing waits for it. Any
// thread.
class DesktopViewer {
public:
    // Called with the path, on a thread of its own, when the program ended in failure (no
    // viewer for PDF files, say).
    using FailedProc = void (*)(const wxString& path);

    explicit DesktopViewer(std::string program = "xdg-open");

    // False when the program could not be started (it is not installed).
    bool Show(const wxString& path, FailedProc whenFailed) const;

private:
    std::string m_program;
};
