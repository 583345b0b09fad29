#include "platform/pdfhost/desktopviewer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <utility>
#include <vector>

#include <wx/filename.h>

extern char** environ;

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

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return false;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string program = m_program;
    std::string argument = absolute;
    std::vector<char*> arguments{program.data(), argument.data(), nullptr};
    pid_t child = -1;
    const int started = posix_spawnp(&child, m_program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return false;
    std::thread(&AwaitEnd, child, wxString::FromUTF8(absolute), whenFailed).detach();
    return true;
}
