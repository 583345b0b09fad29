// The stand-in host application: loads the plug-in and runs the host's main thread.

#include <csignal>
#include <iostream>

#include "platform/pdfhost/hostprogram.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

extern "C" void OnStopSignal(int)
{
    g_stop = 1;
}

} // namespace

int main(int argc, char** argv)
{
    UseOneHeapForAllThreads();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(arguments, options, error)) {
        std::cerr << "pdfhost: " << error << '\n' << kHostUsage << '\n';
        return 2;
    }
    // Ctrl-C and a terminating session unload the plug-in like a "quit".
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    HostProgram program(options, &g_stop);
    return program.Run();
}
