#pragma once

// The two-sided booklet that the generation benchmarks make: every page of the input, 1 x 2
// on a sheet, both sides, trim marks on (with marks also the colour bar and an info line in a
// system font embedded as a subset), saved into a folder as the host saves it.
#include <chrono>
#include <filesystem>
#include <string>

struct BookletRun {
    double readSeconds = 0; // reading the input's pages into the job
    double seconds = 0;     // from the first request of the generation to its end
    int hostErrors = 0;
    bool generated = false;
    // When the generation had ended, its file written and synced: the process's processor
    // seconds and the clock. What follows is the host's tear-down, which the program pays at
    // its exit, not while the user waits for the file.
    double endCpuSeconds = 0;
    std::chrono::steady_clock::time_point end;
};

// Generates the booklet of the input as the file name in the folder: through the bridge's
// queue and the stand-in host's idle loop on the calling thread, one request per idle call,
// while the job lives on a thread of its own, as the host program runs it; or with each
// request executed as it is posted. With the input open in the viewer, as the document the
// user imposes, it is opened first and stays open, so that nothing copied from it need be
// kept apart from it.
BookletRun GenerateBooklet(const std::filesystem::path& input, const std::filesystem::path& folder,
                           const std::string& name, bool withMarks, bool throughIdleLoop,
                           bool inputOpenInViewer = false);
