#pragma once

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/string.h>

// Every bitmap, icon and cursor of the program is drawn by our own code and looked up by its
// resource name ("IDB_SAVE", "IDC_LUPA_PLUS", "main32"), without regard to case. A cursor's
// hot spot travels in its image's options (wxIMAGE_OPTION_CUR_HOTSPOT_X and _Y).
using ImageDrawer = wxImage (*)();

struct NamedImage {
    const char* name;
    ImageDrawer draw;
};

// Each window library keeps its images in one table of its own and adds it before its first
// window needs them; adding a table again changes nothing. The tables must outlive the
// lookups. The controls' own images and the palettes' caption buttons are there from the start.
void AddImageTable(const NamedImage* images, std::size_t count);

template <std::size_t N>
void AddImageTable(const NamedImage (&images)[N])
{
    AddImageTable(images, N);
}

// An invalid image, bitmap, icon or cursor for an unknown name.
wxImage LookupImage(const wxString& name);
wxBitmap LookupBitmap(const wxString& name);
wxIcon LookupIcon(const wxString& name);
wxCursor LookupCursor(const wxString& name);
