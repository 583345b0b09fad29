#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Collects, while it lives, the warnings and criticals that GTK and GLib print on the terminal
// (a failed assertion of the toolkit, a widget given less room than it needs). GTK writes them
// straight to standard error through GLib's structured log, which no handler of ours can take
// over once the toolkit runs, so standard error is caught as a whole and given back, every
// line of it, when the collector ends or is read.
class GtkComplaints {
public:
    GtkComplaints();
    ~GtkComplaints();
    GtkComplaints(const GtkComplaints&) = delete;
    GtkComplaints& operator=(const GtkComplaints&) = delete;

    // The complaints so far, one line each, in the order they came.
    std::vector<std::string> Lines();

private:
    void Release();

    std::FILE* m_caught = nullptr;
    int m_terminal = -1;
    std::string m_text;
};

// The lines joined, one a line, for a test's failure message.
std::string JoinedLines(const std::vector<std::string>& lines);
