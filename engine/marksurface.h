#pragma once

#include <vector>

#include <wx/string.h>

#include "foundation/drect.h"
#include "foundation/margins.h"

class ColourantList;
class SheetPosition;
class ViewMapping;
class wxDC;

// Where one drawing of the marks goes: a device context through the view on screen, the
// host's requests for the output document, or nowhere while the room is only measured.
struct MarkSurface {
    wxDC* dc = nullptr;
    const ViewMapping* view = nullptr;
    bool back = false;
    bool oneSided = false;
    // The width of one side of the display; the back is mirrored about it.
    double displayWidth = 0;
    bool draw = false;
    bool toDocument = false;

    bool OnScreen() const { return draw && !toDocument && dc && view; }
    bool InDocument() const { return draw && toDocument; }
};

// The sheet side whose marks are drawn. Positions lie row by row; the grid is taken from
// the first row and the first column.
struct MarkSheet {
    DRect layoutBlock;
    Margins bleeds;
    const std::vector<SheetPosition>* positions = nullptr;
    int rows = 0;
    int columns = 0;
    wxString title;
    int sheetNumber = 0;
    const ColourantList* colourants = nullptr;
};

// The outer edges of the grid of positions.
struct GridFrame {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
