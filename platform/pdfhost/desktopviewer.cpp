#include "platform/pdfhost/desktopviewer.h"

#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <utility>

#include <wx/filename.h>

#include "platform/pdfhost/childprocess.h"

namespace {

// The program's end, waited for apart: a failure is told to whenFailed.
void AwaitEnd(pid_t child, wxString path, DesktopViewer::FailedProc whenFailed)
{
    int status = 0;
    pid_t ended = -1;
    do {
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    // Without the status (a child reaped elsewhere) nothing is known to have failed.
    if (ended != child)
        return;
    if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && whenFailed)
        whenFailed(path);
}

} // namespace

DesktopViewer::DesktopViewer(std::string program) : m_program(std::move(program)) {}

bool DesktopViewer::Show(const wxString& path, FailedProc whenFailed) const
{
    // An absolute path never starts with "-", which the program would take for an option.
    wxFileName file(path);
    file.MakeAbsolute();
    const std::string absolute = file.GetFullPath().utf8_string();
    const pid_t child = StartChildProgram(m_program, {absolute});
    if (child < 0)
        return false;
    std::thread(&AwaitEnd, child, wxString::FromUTF8(absolute), whenFailed).detach();
    return true;
}
