#pragma once

#include <cstddef>

#include "widgets/imagelookup.h"

// The main window's pictures: the toolbar tools ("IDB_NEWIMPO" .. "IDB_ROT", 16 x 16), the
// logo of the About box ("IDB_Trovane"), the program icon ("main32", 32 x 32) and the
// canvas cursors ("IDC_LUPA_PLUS", "IDC_LUPA_MINUS", "WXCURSOR_HAND", "WXCURSOR_HD",
// "WXCURSOR_CROSS"). Adds them to the image lookup; calling it again changes nothing.
void AddMainWindowImages();

// The table itself, for the tests that walk every image.
const NamedImage* MainWindowImages(std::size_t& count);
