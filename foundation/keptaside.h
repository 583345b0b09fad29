#pragma once

#include <string>

#include <wx/string.h>

// A damaged file's bytes kept beside it for the user before the program writes over its
// place: "Last.trv" lies aside as "Last.damaged.trv", then "Last.damaged_2.trv" and so on.

// The first of those names that nothing holds; empty when all are taken.
wxString FreeAsidePath(const wxString& path);

// Moves the file to that name; the path where it lies now, or empty when it stays.
wxString MoveAside(const wxString& path);

// Writes the bytes as a new file under that name, the file itself untouched; the path of the
// copy, or empty when none could be made whole.
wxString CopyAside(const wxString& path, const std::string& bytes);
