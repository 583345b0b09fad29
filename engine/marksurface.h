#pragma once

#include <vector>

#include <wx/string.h>

#include "foundation/drect.h"
#include "foundation/lengthunit.h"
#include "foundation/margins.h"

class ColourantList;
class HostLink;
class SheetPosition;
class ViewTransform;
class wxDC;

// Where one drawing of the marks goes: a device context through the view on screen, the
// host's requests for the output document, or nowhere while the room is only measured.
struct MarkSurface {
    wxDC* dc = nullptr;
    const ViewTransform* view = nullptr;
    bool back = false;
    bool oneSided = false;
    // The width of one side of the display; the back is mirrored about it.
    double displayWidth = 0;
    bool draw = false;
    // The link that takes the output document's requests; none on screen or while measuring.
    HostLink* output = nullptr;

    bool OnScreen() const { return draw && !output && dc && view; }
    bool InDocument() const { return draw && output; }
};

// The sheet side whose marks are drawn. Positions lie row by row; the grid is taken from
// the first row and the first column.
struct MarkSheet {
    // The grid's part, filled alike for measuring the marks and for drawing them.
    static MarkSheet ForGrid(const DRect& layoutBlock, const Margins& bleeds,
                             const std::vector<SheetPosition>& positions, int rows, int columns)
    {
        MarkSheet sheet;
        sheet.layoutBlock = layoutBlock;
        sheet.bleeds = bleeds;
        sheet.positions = &positions;
        sheet.rows = rows;
        sheet.columns = columns;
        return sheet;
    }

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

// The four elements along the edges of the grid, and those edges.
enum EdgeElementKind : int { kGreyBarElement = 0, kColourBarElement = 1, kStripElement = 2, kInfoLineElement = 3 };
enum MarkEdge : int { kEdgeLeft = 0, kEdgeRight = 1, kEdgeTop = 2, kEdgeBottom = 3 };

// The strip source that places a page of a PDF file.
constexpr int kStripFromFile = 3;

// Fixed sizes of the marks are set in millimetres.
inline double MarkMillimetres(double value, LengthUnit unit)
{
    return ConvertLengthValue(value, kUnitMillimetre, unit);
}
