/*
 * Turns the text of a host script into commands. A reader collects bytes from a file or a named
 * pipe and hands out whole lines; the parser makes a line into a command, a line to skip or an
 * error text. The two share no state: the caller opens the reader, takes lines and passes them on.
 */
#include "platform/pdfhost/hostscript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "platform/pdfhost/filenametext.h"

namespace {

// Carriage returns count as blanks, so a script with CRLF line ends parses like any other: "  open
// a.pdf \r" becomes "open a.pdf".
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool ParseCount(const std::string& text, int& count)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number from 0 to 100000: "12x" stops at the x and fails. The bound
    // also turns down strtol's overflow result and keeps the cast to int lossless.
    if (text.empty() || *end != '\0' || value < 0 || value > 100000) {
        return false;
    }
    count = static_cast<int>(value);
    return true;
}

} // namespace

ScriptLine ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error)
{
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') {
        return ScriptLine::kEmpty;
    }
    const auto space = text.find_first_of(" \t");
    const std::string verb = text.substr(0, space);
    // Everything after the verb is one argument, so it may hold blanks: "open my file.pdf" gives
    // "my file.pdf".
    const std::string argument = space == std::string::npos ? std::string() : Trim(text.substr(space));
    struct Verb {
        const char* name;
        ScriptCommand::Kind kind;
        bool takesFile;
    };
    static const Verb verbs[] = {
        {"open", ScriptCommand::kOpen, true},         {"activate", ScriptCommand::kActivate, true},
        {"close", ScriptCommand::kClose, true},       {"save", ScriptCommand::kSave, true},
        {"wait-documents", ScriptCommand::kWaitDocuments, false},
        {"launch", ScriptCommand::kLaunch, false},    {"quit", ScriptCommand::kQuit, false},
    };
    for (const Verb& candidate : verbs) {
        if (verb != candidate.name) {
            continue;
        }
        // Drops what an earlier line left in command. A later kInvalid may leave it half filled,
        // so it counts only after kCommand.
        command = ScriptCommand{candidate.kind, {}, 0};
        if (candidate.takesFile) {
            if (argument.empty()) {
                error = verb + " needs a file";
                return ScriptLine::kInvalid;
            }
            if (!FileNameText(argument, command.file, error)) {
                error = verb + ": " + error;
                return ScriptLine::kInvalid;
            }
            return ScriptLine::kCommand;
        }
        if (candidate.kind == ScriptCommand::kWaitDocuments) {
            if (!ParseCount(argument, command.count)) {
                error = "wait-documents needs a number of documents";
                return ScriptLine::kInvalid;
            }
            return ScriptLine::kCommand;
        }
        if (!argument.empty()) {
            error = verb + " takes no argument";
            return ScriptLine::kInvalid;
        }
        return ScriptLine::kCommand;
    }
    error = "unknown script command \"" + verb + "\"";
    return ScriptLine::kInvalid;
}

ScriptReader::~ScriptReader()
{
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool ScriptReader::Open(const std::string& path)
{
    // Non-blocking, so that opening a pipe does not wait for its writer.
    m_fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        return false;
    }
    struct stat info {};
    m_pipe = fstat(m_fd, &info) == 0 && S_ISFIFO(info.st_mode);
    return true;
}

std::deque<std::string> ScriptReader::TakeLines()
{
    std::deque<std::string> lines;
    if (m_fd < 0 || m_finished) {
        return lines;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(m_fd, buffer, sizeof buffer);
        if (count > 0) {
            m_partial.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        // A pipe without a writer reads as its end; a writer may still come.
        if (count == 0 && !m_pipe) {
            m_finished = true;
        }
        // Also reached when a pipe has no data at the moment: with O_NONBLOCK the read fails at
        // once instead of waiting.
        break;
    }
    std::size_t start = 0;
    for (auto end = m_partial.find('\n'); end != std::string::npos; end = m_partial.find('\n', start)) {
        lines.push_back(m_partial.substr(start, end - start));
        start = end + 1;
    }
    // A tail without its newline waits for the next call: "quit\nlau" yields "quit" and keeps
    // "lau".
    m_partial.erase(0, start);
    // The last line of a regular file may lack its newline; it is handed out once, here.
    if (m_finished && !m_partial.empty()) {
        lines.push_back(m_partial);
        m_partial.clear();
    }
    return lines;
}
