#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

// The lines of a text file, each decoded on its own in the encoding that its byte-order mark
// names (UTF-8 without one), so that damage costs only the lines it lies in: a line with bytes
// that are not in the encoding is left out, never taken as other characters. Empty lines are
// left out too.
struct DecodedLines {
    std::vector<wxString> lines;
    // A line was left out for bytes not in the encoding.
    bool undecodable = false;
    // The last line lacks its end.
    bool lastLineOpen = false;
};

// withOpenLastLine: whether a last line without its end is decoded and kept, or left out.
DecodedLines DecodeTextLines(const std::string& bytes, bool withOpenLastLine);
