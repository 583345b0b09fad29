/*
 * Redirects the descriptor of standard error into a temporary file, then restores it, replays the
 * text and filters it line by line. The first call of Lines ends the catching; later output goes
 * straight to the terminal and is not collected.
 */
#include "tests/support/gtkcomplaints.h"

#include <unistd.h>

#include <sstream>

namespace {

bool IsComplaint(const std::string& line)
{
    for (const char* mark : {"-CRITICAL", "-WARNING", "Negative content"}) {
        if (line.find(mark) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

GtkComplaints::GtkComplaints()
{
    // What was buffered earlier belongs to the terminal, not to the catch.
    std::fflush(stderr);
    m_caught = std::tmpfile();
    m_terminal = m_caught ? ::dup(STDERR_FILENO) : -1;
    if (m_terminal >= 0)
        ::dup2(::fileno(m_caught), STDERR_FILENO);
}

GtkComplaints::~GtkComplaints()
{
    Release();
    if (m_caught)
        std::fclose(m_caught);
}

// Standard error back on the terminal, with what was caught written there after all.
void GtkComplaints::Release()
{
    if (m_terminal < 0)
        return;
    // Text still buffered must reach the file before the descriptor changes back.
    std::fflush(stderr);
    ::dup2(m_terminal, STDERR_FILENO);
    ::close(m_terminal);
    // Marks the release as done, so that the destructor after Lines neither reads nor prints the
    // text again.
    m_terminal = -1;
    std::rewind(m_caught);
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, m_caught)) > 0;)
        m_text.append(buffer, read);
    std::fwrite(m_text.data(), 1, m_text.size(), stderr);
}

std::vector<std::string> GtkComplaints::Lines()
{
    Release();
    std::vector<std::string> lines;
    std::istringstream text(m_text);
    for (std::string line; std::getline(text, line);) {
        if (IsComplaint(line))
            lines.push_back(line);
    }
    return lines;
}

std::string JoinedLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += "\n  " + line;
    return joined;
}
