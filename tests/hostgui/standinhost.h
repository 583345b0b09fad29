#pragma once

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/pdfhost/hostlog.h"
#include "platform/pdfhost/hostserviceset.h"

// The stand-in host's services handed to the plug-in as its setup receives them, and the
// host's idle loop on a thread of its own with the plug-in's idle procedure registered as a
// launch registers it: requests posted through the bridge run there as in the host program.
// Documents the plug-in shows in the viewer are saved into outputDir.
class StandInHost {
public:
    explicit StandInHost(const std::filesystem::path& outputDir);
    // Stops the loop, then gives back what the plug-in holds of this host.
    ~StandInHost();
    StandInHost(const StandInHost&) = delete;
    StandInHost& operator=(const StandInHost&) = delete;

private:
    void Loop();

    HostLog m_log;
    HostServiceSet m_host;
    HostCallback m_idleCallback;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
