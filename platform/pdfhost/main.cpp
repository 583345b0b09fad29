// The stand-in host application: loads the plug-in and runs the host's main thread.

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "platform/pdfhost/hostprogram.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int)
{
    g_stop = 1;
}

// Without a session bus the toolkit's settings store (the file chooser keeps its last folder
// and view there) tries to start one and complains on the terminal each time it writes: such
// settings are kept in memory for the run. Before any thread starts, as the environment must.
void KeepToolkitSettingsInMemoryWithoutSessionBus()
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS") && !std::getenv("GSETTINGS_BACKEND"))
        setenv("GSETTINGS_BACKEND", "memory", 0);
}

} // namespace

int main(int argc, char** argv)
{
    UseOneHeapForAllThreads();
    KeepToolkitSettingsInMemoryWithoutSessionBus();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(arguments, options, error)) {
        std::cerr << "pdfhost: " << error << '\n' << kHostUsage << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << kHostUsage << '\n';
        return 0;
    }
    // Ctrl-C, a terminating session and a closed terminal unload the plug-in like a "quit",
    // asking nothing: the job is kept as the last job.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGHUP, OnStopSignal);
    // A write to a display whose server has gone must fail as a lost display, not end the
    // program before the job is kept.
    std::signal(SIGPIPE, SIG_IGN);
    HostProgram program(options, &g_stop);
    return program.Run();
}
