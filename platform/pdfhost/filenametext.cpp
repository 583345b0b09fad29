/*
 * Turns a file name's bytes into text, or into an error that spells the name in ASCII.
 */
#include "platform/pdfhost/filenametext.h"

#include <cstdio>

namespace {

std::string Shown(const std::string& bytes)
{
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x80) {
            shown += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += escaped;
    }
    return shown;
}

} // namespace

bool FileNameText(const std::string& bytes, wxString& text, std::string& error)
{
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 answers empty text for invalid bytes, so only empty text from bytes that are not
    // empty means failure.
    if (bytes.empty() || !text.empty()) {
        return true;
    }
    error = "the file name \"" + Shown(bytes) + "\" is not valid text";
    return false;
}
