#pragma once

#include <wx/string.h>

#include "foundation/colourantlist.h"
#include "foundation/drect.h"
#include "foundation/fixedrect.h"
#include "foundation/margins.h"

// One page of a source PDF as the host reads it; lengths in the unit the reader was asked for.
struct PdfPageDescription {
    wxString path;
    int pageNumber = 0;  // counts from 1
    int usageKey = -1;   // negative: the page gets no key
    DRect trimBox;       // y up
    FixedRect pdfTrimBox;
    FixedRect pdfBleed;  // one width per side
    FixedRect pdfMediaBox;
    Margins bleed;
    ColourantList colourants;
};
