#pragma once

#include <deque>
#include <string>

#include <wx/string.h>

// One command of a host script: a line "open FILE", "activate FILE", "close FILE",
// "save NAME" (a viewer document by its title or its file), "wait-documents N", "launch" or
// "quit". Blank lines and lines starting with # are skipped.
struct ScriptCommand {
    enum Kind { kOpen, kActivate, kClose, kSave, kWaitDocuments, kLaunch, kQuit };
    Kind kind = kQuit;
    wxString file;
    int count = 0;
};

enum class ScriptLine { kCommand, kEmpty, kInvalid };

// Reads one line; on kInvalid, error says why.
ScriptLine ParseScriptLine(const std::string& line, ScriptCommand& command, std::string& error);

// Reads a script as it grows: a regular file to its end, or a named pipe that a test writes
// to while the host runs. Never blocks the host thread.
class ScriptReader {
public:
    ScriptReader() = default;
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    bool Open(const std::string& path);
    // The complete lines that have arrived since the last call.
    std::deque<std::string> TakeLines();
    // A regular file read to its end; a pipe is never finished.
    bool Finished() const { return m_finished; }

private:
    int m_fd = -1;
    bool m_pipe = false;
    bool m_finished = false;
    std::string m_partial;
};
