#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// The host program's command line.
struct HostOptions {
    wxString plugin;                 // empty: "Trovane.api" beside the program
    std::vector<wxString> openFiles; // opened in the viewer in this order, the last active
    bool launch = false;
    int tickMs = 0; // 0: ticks paced by the plug-in's work; otherwise a fixed tick
    wxString script;
    wxString log;
    wxString outputDir; // empty: the current folder
    bool autosave = true;
    bool help = false; // --help or -h: the usage is printed and nothing runs
};

// False with a message in error when the command line cannot be used.
bool ParseHostOptions(const std::vector<std::string>& arguments, HostOptions& options, std::string& error);

extern const char* const kHostUsage;
