#include "platform/pdfhost/alertbox.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/pdfhost/childprocess.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

AlertBox::AlertBox(std::string program, const volatile std::sig_atomic_t* stop)
    : m_program(std::move(program)), m_stop(stop)
{
}

bool AlertBox::Show(const wxString& text) const
{
    if (m_program.empty() || !HasDisplay())
        return false;
    const pid_t child = StartChildProgram(m_program, {text.utf8_string()});
    if (child < 0)
        return false;
    int status = 0;
    bool stopped = false;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child || (ended < 0 && errno != EINTR))
            break;
        if (!stopped && m_stop && *m_stop != 0) {
            // The host is asked to end: the box goes with it.
            ::kill(child, SIGTERM);
            stopped = true;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // A program that could not open its box (no such program, no display it can reach)
    // ends at once with a failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
