#pragma once

#include <string>

#include <wx/string.h>

// The text of a file name given as bytes (UTF-8 on this system). False, with an error that
// shows the name (its bytes above ASCII as \xNN), when the bytes are not valid text: such a
// name is refused, never taken as an empty path, which would name no file or another one.
bool FileNameText(const std::string& bytes, wxString& text, std::string& error);
