#include "platform/pdfhost/hostlog.h"

#include <iostream>

bool HostLog::Open(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_file.open(path, std::ios::out | std::ios::trunc);
    return m_file.is_open();
}

void HostLog::Line(const wxString& text)
{
    const std::string line = text.utf8_string();
    std::lock_guard<std::mutex> lock(m_mutex);
    std::cerr << "pdfhost: " << line << '\n';
    if (m_file.is_open()) {
        // Flushed at once: a test reads the log while the host still runs.
        m_file << line << std::endl;
    }
}
