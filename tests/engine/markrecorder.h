/*
 * Records what the marks drawing posts for the output document and supplies the sheets to draw on.
 * MarkRecorder fills the hooks of a recording host link, and each hook turns its arguments into
 * one PostedMark appended to a single list. Tests build positions with GridPositions, wrap them
 * with SheetOf, then draw or measure and inspect the list or the returned extents. The list keeps
 * posting order across kinds, so it also shows what came before or after a new sheet.
 */
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "foundation/cmykcolour.h"
#include "foundation/dpoint.h"
#include "foundation/drect.h"
#include "model/markssettings.h"
#include "model/markstrip.h"
#include "model/sourcepage.h"
#include "tests/model/recordinghostlink.h"

// One element the marks drawing posted for the output document, as the host link got it.
struct PostedMark {
    // One flat record serves every kind. Fields that a kind does not supply keep their defaults,
    // so check kind before reading the rest.
    enum Kind { HLine, VLine, Circle, Rectangle, Text, Strip, NewSheet, Page };
    Kind kind = HLine;
    DPoint origin;
    // The centre of a line or shape, the start of a text, or the placement of a strip or page.
    DPoint point;
    // Length of a line, extent of a shape, font size of a text, or scale of a strip or page.
    double size = 0;
    double lineWidth = 0;
    CmykColour colour;
    CmykColour fill;
    bool filled = false;
    bool stroked = false;
    wxString text;
    wxString face;
    // Holds the orientation of a text, or the rotation of a strip or page.
    int orientation = 0;
    bool newBlock = false;
    wxString path;
    DPoint trimPosition;
    DRect clip;
    DSize sheetSize;      // NewSheet
    DRect extent;         // NewSheet: positions extent
    DRect bleedExtent;    // NewSheet
    int pageNumber = 0;   // Page
};

// Keeps every element posted while it lives, in order.
class MarkRecorder {
public:
    // The hooks capture this and write into the list of the very object that created them, so the
    // recorder must stay alive and in place while its link is in use.
    MarkRecorder()
    {
        m_link.addLine = [this](int kind, const DPoint& origin, const DPoint& centre, double length, double width,
                                const CmykColour& colour) {
            PostedMark mark;
            // Kind 0 is the horizontal line; any other value is recorded as vertical.
            mark.kind = kind == 0 ? PostedMark::HLine : PostedMark::VLine;
            mark.origin = origin;
            mark.point = centre;
            mark.size = length;
            mark.lineWidth = width;
            mark.colour = colour;
            posted.push_back(mark);
        };
        m_link.addShape = [this](int kind, const DPoint& origin, const DPoint& centre, double extent, double width,
                                 const CmykColour& stroke, const CmykColour& fill, bool filled, bool stroked) {
            PostedMark mark;
            // The numbering is separate from that of lines: 0 is a circle here, anything else a
            // rectangle.
            mark.kind = kind == 0 ? PostedMark::Circle : PostedMark::Rectangle;
            mark.origin = origin;
            mark.point = centre;
            mark.size = extent;
            mark.lineWidth = width;
            // The stroke colour goes into the general colour field, with the fill kept apart. Both
            // are stored whatever the filled and stroked flags say.
            mark.colour = stroke;
            mark.fill = fill;
            mark.filled = filled;
            mark.stroked = stroked;
            posted.push_back(mark);
        };
        m_link.addText = [this](const DPoint& origin, const wxString& text, const DPoint& start,
                                const wxString& face, double size, const CmykColour& colour, int orientation,
                                bool newBlock) {
            PostedMark mark;
            mark.kind = PostedMark::Text;
            mark.origin = origin;
            mark.point = start;
            mark.size = size;
            mark.colour = colour;
            mark.text = text;
            mark.face = face;
            mark.orientation = orientation;
            mark.newBlock = newBlock;
            posted.push_back(mark);
        };
        m_link.placeStrip = [this](const DPoint& origin, const MarkStrip& strip, const DPoint& placement,
                                   const DPoint& trimPosition, double scale, int rotation, const DRect& clip) {
            PostedMark mark;
            mark.kind = PostedMark::Strip;
            mark.origin = origin;
            mark.point = placement;
            mark.size = scale;
            mark.orientation = rotation;
            // Only the file name is taken from the strip, so the record does not depend on the
            // strip after the call.
            mark.path = strip.GetFileName();
            mark.trimPosition = trimPosition;
            mark.clip = clip;
            posted.push_back(mark);
        };
        m_link.newSheetPage = [this](const DPoint& origin, const DSize& size, const DRect& extent,
                                     const DRect& bleedExtent) {
            PostedMark mark;
            mark.kind = PostedMark::NewSheet;
            mark.origin = origin;
            mark.sheetSize = size;
            mark.extent = extent;
            mark.bleedExtent = bleedExtent;
            posted.push_back(mark);
        };
        m_link.placePage = [this](const DPoint& origin, const SourcePage& page, const DPoint& placement,
                                  const DPoint& trimPosition, double scale, int rotation, const DRect& clip) {
            PostedMark mark;
            mark.kind = PostedMark::Page;
            mark.origin = origin;
            mark.point = placement;
            mark.size = scale;
            mark.orientation = rotation;
            mark.path = page.GetFileName();
            // File name and page number together identify the page, since several pages can come
            // from one file.
            mark.pageNumber = page.GetPageNumber();
            mark.trimPosition = trimPosition;
            mark.clip = clip;
            posted.push_back(mark);
        };
    }

    std::vector<PostedMark> Of(PostedMark::Kind kind) const { return Filter(posted, kind); }

    // Static, so a test can also filter a part of the list it has cut out itself. Returns copies
    // in posting order, or an empty vector when the kind does not occur.
    static std::vector<PostedMark> Filter(const std::vector<PostedMark>& marks, PostedMark::Kind kind)
    {
        std::vector<PostedMark> found;
        for (const PostedMark& mark : marks) {
            if (mark.kind == kind)
                found.push_back(mark);
        }
        return found;
    }

    RecordingHostLink& Link() { return m_link; }

    // Nothing here empties the list, so elements from successive drawings accumulate unless the
    // test clears it.
    std::vector<PostedMark> posted;

private:
    RecordingHostLink m_link;
};

// A grid of equal positions with equal gaps, from its top-left corner.
inline std::vector<SheetPosition> GridPositions(int rows, int columns, double x, double y, double width,
                                                double height, double gap)
{
    // Positions run row by row, so row r, column c has index r * columns + c. With x 10, y 20,
    // size 100 x 50 and gap 5, index 3 of a 2 x 2 grid starts at 10 + 105 = 115 and 20 + 55 = 75.
    std::vector<SheetPosition> positions;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            positions.push_back(SheetPosition::SheetPositionXYWH(x + c * (width + gap), y + r * (height + gap), width,
                                                                 height, 0));
    }
    return positions;
}

inline MarkSheet SheetOf(const std::vector<SheetPosition>& positions, int rows, int columns, const DRect& block,
                         const Margins& bleeds = Margins())
{
    MarkSheet sheet;
    // The sheet keeps a pointer, not a copy: the vector must be a named object that outlives the
    // sheet. Passing the result of GridPositions directly would leave the pointer dangling after
    // the statement.
    sheet.positions = &positions;
    sheet.rows = rows;
    sheet.columns = columns;
    sheet.layoutBlock = block;
    sheet.bleeds = bleeds;
    return sheet;
}

// Posts the marks of one side into the document, as generation does.
inline bool DrawIntoDocument(MarksSettings& marks, const MarkSheet& sheet, bool back = false,
                             double displayWidth = 0, const DPoint& origin = DPoint())
{
    // Defaults draw the front with a zero display width and a default origin; the return value is
    // Draw's own.
    return marks.Draw(nullptr, nullptr, nullptr, back, false, origin, sheet, displayWidth, false, true);
}

inline Margins Measure(MarksSettings& marks, const MarkSheet& sheet)
{
    // Starts as default margins and is filled by DrawOnDC through its last argument. No device
    // context is passed, as only the extents are wanted.
    Margins extents;
    marks.DrawOnDC(nullptr, nullptr, false, false, sheet, extents);
    return extents;
}
