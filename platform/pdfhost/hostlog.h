#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include <wx/string.h>

// The host's log: alerts, notifications, host errors and registration changes, one line
// each, to the log file when one is given and always to standard error. Any thread.
class HostLog {
public:
    HostLog() = default;
    HostLog(const HostLog&) = delete;
    HostLog& operator=(const HostLog&) = delete;

    // False when the file cannot be created.
    bool Open(const std::string& path);
    void Line(const wxString& text);
    void Error(const wxString& text) { Line("error: " + text); }

private:
    std::mutex m_mutex;
    std::ofstream m_file;
};
