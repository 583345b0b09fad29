/*
 * Draws printer's marks around and between the pages of a sheet, on screen or as requests to the
 * host's document, and gathers the room they need outside the grid. DrawSheetMarks is the common
 * path: it takes the grid's outline from the corner positions and runs the enabled kinds of mark,
 * which compute their places in front-side sheet lengths. Lines and circles end in AddLine and
 * AddCircle, which choose between document and screen and mirror the back. Horizontal starts must
 * already be adjusted for the back when they arrive there.
 */
#include <wx/dc.h>

#include "engine/controlids.h"
#include "engine/drawingprimitives.h"
#include "engine/markdrawparams.h"
#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "foundation/colourantlist.h"
#include "model/hostlink.h"
#include "model/markssettings.h"

namespace {

constexpr int kTrimMarksId = ControlId::kTrimMarks;
constexpr int kBleedMarksId = ControlId::kBleedMarks;
constexpr int kRegistrationMarksId = ControlId::kRegistrationMarks;
constexpr int kCentreMarksId = ControlId::kCentreMarks;
constexpr int kInnerMarksId = ControlId::kInnerMarks;
constexpr int kVerticalLinesId = ControlId::kVerticalLines;
constexpr int kHorizontalLinesId = ControlId::kHorizontalLines;

// This is also the index order of Margins and of the arrays in DrawBleedMarks.
constexpr int kMarkSideTop = 0;
constexpr int kMarkSideRight = 1;
constexpr int kMarkSideBottom = 2;
constexpr int kMarkSideLeft = 3;

// The conventional separation name for ink on every plate, which registration marks need.
const wxString kRegistrationSeparation = "All";

// Width, length and distance are value ids for GetValue, not measures; the predicate says whether
// the group takes the common values instead.
struct GroupIds {
    int group;
    int width;
    int length;
    int distance; // 0: none
    bool (MarksSettings::*locked)() const;
};

const GroupIds kGroups[] = {
    {kTrimMarksId, 3923, 3901, 3900, &MarksSettings::IsTrimLocked},
    {kBleedMarksId, 3927, 3908, 3907, &MarksSettings::IsBleedLocked},
    {kRegistrationMarksId, 3925, 3904, 3905, &MarksSettings::IsRegLocked},
    {kCentreMarksId, 3924, 3903, 3902, &MarksSettings::IsCentreLocked},
    {kInnerMarksId, 3926, 3906, 0, &MarksSettings::IsInnerLocked},
};

void RaiseAllSides(Margins& extents, double room)
{
    for (int side = 0; side < 4; ++side)
        extents.RaiseSide(side, room);
}

// Positions are stored row by row: with 4 columns, row 1 and column 2 give index 6. There is no
// range check here; DrawSheetMarks compares the vector's size with the grid beforehand.
const SheetPosition& At(const MarkSheet& sheet, int row, int column)
{
    return (*sheet.positions)[static_cast<size_t>(row * sheet.columns + column)];
}

const DRect& RectAt(const MarkSheet& sheet, int row, int column)
{
    return At(sheet, row, column).GetRect();
}

// From here on the distance field holds a start coordinate, no longer a gap to the grid, which is
// what DrawMarkHLine and DrawMarkVLine expect.
MarkDrawParams StartingAt(MarkDrawParams params, double start)
{
    params.distance = start;
    return params;
}

// Line widths are kept in their own unit; the screen wants them as lengths.
int PenPixels(const MarkSurface& surface, double lineWidth, LengthUnit widthUnit, LengthUnit lengthUnit)
{
    // A thin line at a small zoom can come out as 0 pixels and is raised to 1 so that it stays
    // visible.
    const int pixels = surface.view->ToPixels(ConvertLengthValue(lineWidth, widthUnit, lengthUnit));
    return pixels > 0 ? pixels : 1;
}

// The registration colour at a tint, or process black with marks in black.
CmykColour MarkInk(bool black, double tint)
{
    CmykColour colour;
    if (black)
        colour.Set(0, 0, 0, tint);
    else
        colour.SetSeparation(kRegistrationSeparation, tint);
    return colour;
}

double DocumentX(const MarkSurface& surface, double x)
{
    return surface.back ? surface.displayWidth - x : x;
}

} // namespace

bool MarksSettings::Draw(wxDC* dc, wxWindow* canvas, const ViewTransform* view, bool back, bool oneSided,
                         const DPoint& sheetOrigin, const MarkSheet& sheet, double displayWidth, bool previews,
                         bool toDocument)
{
    // The document branch needs neither device context, view nor window, so those arguments are
    // ignored with it, as is the preview flag.
    if (toDocument)
        return DrawToDocument(HostLink::Get(), back, oneSided, sheetOrigin, sheet, displayWidth);
    MarkSurface surface;
    surface.dc = dc;
    surface.view = view;
    surface.back = back;
    surface.oneSided = oneSided;
    surface.displayWidth = displayWidth;
    SetDrawState(sheetOrigin, previews, canvas);
    return DrawOnSurface(surface, sheet);
}

bool MarksSettings::DrawToDocument(HostLink& output, bool back, bool oneSided, const DPoint& sheetOrigin,
                                   const MarkSheet& sheet, double displayWidth)
{
    MarkSurface surface;
    surface.back = back;
    surface.oneSided = oneSided;
    surface.displayWidth = displayWidth;
    surface.output = &output;
    SetDrawState(sheetOrigin, false, nullptr);
    return DrawOnSurface(surface, sheet);
}

bool MarksSettings::DrawOnSurface(MarkSurface& surface, const MarkSheet& sheet)
{
    // Cleared first so that the returned value speaks for this run and not for an earlier one.
    m_fontReplaced = false;
    surface.draw = true;
    Margins discarded;
    DrawSheetMarks(surface, sheet, discarded);
    return m_fontReplaced;
}

// Hands the caller the room the marks need, which DrawOnSurface throws away, and does not switch
// surface.draw on itself. The colourants are removed from a copy, leaving the caller's sheet
// untouched.
void MarksSettings::DrawOnDC(wxDC* dc, const ViewTransform* view, bool back, bool oneSided, const MarkSheet& sheet,
                             Margins& extents)
{
    MarkSurface surface;
    surface.dc = dc;
    surface.view = view;
    surface.back = back;
    surface.oneSided = oneSided;
    MarkSheet measured = sheet;
    measured.colourants = nullptr;
    DrawSheetMarks(surface, measured, extents);
}

void MarksSettings::DrawSheetMarks(const MarkSurface& surface, const MarkSheet& sheet, Margins& extents)
{
    // Rows and columns are tested before the casts, as a negative count would turn into a huge
    // unsigned one; multiplying as size_t keeps large counts from overflowing int. After this
    // return the extents are as they came in.
    if (!m_enabled || !sheet.positions || sheet.rows < 1 || sheet.columns < 1
        || sheet.positions->size() < static_cast<size_t>(sheet.rows) * static_cast<size_t>(sheet.columns))
        return;
    GridFrame frame;
    frame.left = RectAt(sheet, 0, 0).GetLeft();
    frame.top = RectAt(sheet, 0, 0).GetTop();
    frame.right = RectAt(sheet, 0, sheet.columns - 1).GetRight();
    frame.bottom = RectAt(sheet, sheet.rows - 1, sheet.columns - 1).GetBottom();
    const bool clipped = surface.OnScreen();
    if (clipped) {
        // On the back the converted x is the mirror of the left edge, which is the right edge on
        // screen, so the width is subtracted. A block from 100 to 900 in a display of 1000 mirrors
        // to 900 and goes back to 100.
        wxRect block = surface.view->RectToPixels(sheet.layoutBlock, surface.back, surface.displayWidth);
        if (surface.back)
            block.x -= block.width;
        surface.dc->SetClippingRegion(block);
    }
    // The order decides what lies on top where marks overlap: bars, strip and info line come last.
    // Inner marks and centre lines get no extents because they ask for no outer room.
    if (m_trimMarks)
        DrawTrimMarks(surface, sheet, frame, extents);
    if (m_bleedMarks)
        DrawBleedMarks(surface, sheet, frame, extents);
    if (m_centreMarks)
        DrawCentreMarks(surface, sheet, frame, extents);
    if (m_regMarks)
        DrawRegMarks(surface, sheet, frame, extents);
    if (m_innerMarks)
        DrawInnerMarks(surface, sheet);
    if (m_centreLines)
        DrawCentreLines(surface, sheet);
    if (m_greyBar)
        DrawEdgeElement(kGreyBarElement, surface, sheet, frame, extents);
    if (m_colourBar)
        DrawEdgeElement(kColourBarElement, surface, sheet, frame, extents);
    if (m_stripOn)
        DrawEdgeElement(kStripElement, surface, sheet, frame, extents);
    if (m_infoLine)
        DrawEdgeElement(kInfoLineElement, surface, sheet, frame, extents);
    // Paired with the region set above; without it, later painting on this context would stay
    // clipped to the block.
    if (clipped)
        surface.dc->DestroyClippingRegion();
}

MarkDrawParams MarksSettings::GetMarkParams(int groupId, const DRect& layoutBlock) const
{
    // For centre lines the distance is the margin at both ends: a block height of 700 and a
    // distance of 10 give a length of 680 starting at 10. The common settings do not apply to
    // them.
    if (groupId == kVerticalLinesId || groupId == kHorizontalLinesId) {
        const double extent = groupId == kVerticalLinesId ? layoutBlock.GetHeight() : layoutBlock.GetWidth();
        return MarkDrawParams(m_lineWidth, extent - 2 * m_lineDistance, m_lineDistance);
    }
    for (const GroupIds& ids : kGroups) {
        if (ids.group != groupId)
            continue;
        if ((this->*ids.locked)())
            return MarkDrawParams(m_commonWidth, m_commonLength, m_commonDistance);
        // Inner marks are centred between pages, so their table entry has no distance id and 0 is
        // used.
        return MarkDrawParams(GetValue(ids.width), GetValue(ids.length),
                              ids.distance != 0 ? GetValue(ids.distance) : 0.0);
    }
    return MarkDrawParams();
}

double MarksSettings::GetBleedMarkDistance(int sideIndex, const Margins& bleeds) const
{
    // Ordered by side, top, right, bottom, left, which is not the numeric order of the ids: right
    // has 3912 and bottom 3910.
    static const int kDistanceIds[] = {3909, 3912, 3910, 3911};
    if (sideIndex < 0 || sideIndex > 3)
        return 0.0;
    if (m_bleedByPageBleed)
        return bleeds.GetSide(sideIndex);
    return GetValue(kDistanceIds[sideIndex]);
}

// Trim marks stand at every row and column edge, d short of the grid.
void MarksSettings::DrawTrimMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                                  Margins& extents) const
{
    const MarkDrawParams p = GetMarkParams(kTrimMarksId, sheet.layoutBlock);
    for (int r = 0; r < sheet.rows; ++r) {
        // Column 0 speaks for the whole row. Rows separated by a gutter get a mark at both of its
        // edges; where they touch, the two marks coincide.
        for (double y : {RectAt(sheet, r, 0).GetTop(), RectAt(sheet, r, 0).GetBottom()}) {
            // With the grid's left edge at 100, a distance of 3 and a length of 5, the mark runs
            // from 92 to 97, and 8 is the room asked for below.
            DrawMarkHLine(surface, y, StartingAt(p, frame.left - p.distance - p.length));
            DrawMarkHLine(surface, y, StartingAt(p, frame.right + p.distance));
        }
    }
    for (int c = 0; c < sheet.columns; ++c) {
        for (double x : {RectAt(sheet, 0, c).GetLeft(), RectAt(sheet, 0, c).GetRight()}) {
            DrawMarkVLine(surface, x, StartingAt(p, frame.top - p.distance - p.length));
            DrawMarkVLine(surface, x, StartingAt(p, frame.bottom + p.distance));
        }
    }
    RaiseAllSides(extents, p.length + p.distance);
}

// Bleed marks stand at the corners of the bleed, a millimetre beyond where trim marks reach.
void MarksSettings::DrawBleedMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                                   Margins& extents) const
{
    const MarkDrawParams p = GetMarkParams(kBleedMarksId, sheet.layoutBlock);
    const double trimDistance = GetMarkParams(kTrimMarksId, sheet.layoutBlock).distance;
    const double g = MarkMillimetres(1.0, m_lengthUnit);
    double b[4];
    double e[4];
    // b places a mark along the grid's edge and e says how far out it may begin. In millimetres,
    // with trim marks on, a bleed of 3 and a trim distance of 5 give 5 for e, so the mark starts 6
    // out while its line stays 3 beyond the trim. Without trim marks it starts at 4.
    for (int side = 0; side < 4; ++side) {
        b[side] = GetBleedMarkDistance(side, sheet.bleeds);
        e[side] = m_trimMarks && b[side] < trimDistance ? trimDistance : b[side];
    }
    // Top and bottom bleeds set the height of the horizontal marks, left and right ones their
    // reach; the vertical marks below swap the roles.
    for (double y : {frame.top - b[kMarkSideTop], frame.bottom + b[kMarkSideBottom]}) {
        DrawMarkHLine(surface, y, StartingAt(p, frame.left - e[kMarkSideLeft] - g - p.length));
        DrawMarkHLine(surface, y, StartingAt(p, frame.right + e[kMarkSideRight] + g));
    }
    for (double x : {frame.left - b[kMarkSideLeft], frame.right + b[kMarkSideRight]}) {
        DrawMarkVLine(surface, x, StartingAt(p, frame.top - e[kMarkSideTop] - g - p.length));
        DrawMarkVLine(surface, x, StartingAt(p, frame.bottom + e[kMarkSideBottom] + g));
    }
    for (int side = 0; side < 4; ++side)
        extents.RaiseSide(side, e[side] + g + p.length);
}

void MarksSettings::DrawCentreMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                                    Margins& extents) const
{
    const MarkDrawParams p = GetMarkParams(kCentreMarksId, sheet.layoutBlock);
    const double room = p.length + p.distance;
    const auto horizontalPair = [&](double y) {
        DrawMarkHLine(surface, y, StartingAt(p, frame.left - p.distance - p.length));
        DrawMarkHLine(surface, y, StartingAt(p, frame.right + p.distance));
    };
    if (m_centreAtPages) {
        // Marks at pages point at the gutters between them, so a single row or column has none and
        // asks for no room.
        if (sheet.rows > 1) {
            extents.RaiseSide(kMarkSideLeft, room);
            extents.RaiseSide(kMarkSideRight, room);
        }
        if (sheet.columns > 1) {
            extents.RaiseSide(kMarkSideTop, room);
            extents.RaiseSide(kMarkSideBottom, room);
        }
        // The middle of the gutter: a row ending at 300 and the next beginning at 310 give 305.
        for (int r = 1; r < sheet.rows; ++r)
            horizontalPair((RectAt(sheet, r - 1, 0).GetBottom() + RectAt(sheet, r, 0).GetTop()) / 2);
        for (int c = 1; c < sheet.columns; ++c) {
            const double x = (RectAt(sheet, 0, c - 1).GetRight() + RectAt(sheet, 0, c).GetLeft()) / 2;
            DrawMarkVLine(surface, x, StartingAt(p, RectAt(sheet, 0, 0).GetTop() - p.distance - p.length));
            DrawMarkVLine(surface, x, StartingAt(p, RectAt(sheet, sheet.rows - 1, 0).GetBottom() + p.distance));
        }
    }
    if (m_centreAtSheet) {
        RaiseAllSides(extents, room);
        // The centre is that of the layout block, while the marks still stand outside the grid;
        // the two need not be concentric.
        const DRect& block = sheet.layoutBlock;
        horizontalPair(block.GetY() + block.GetHeight() / 2);
        const double x = block.GetX() + block.GetWidth() / 2;
        DrawMarkVLine(surface, x, StartingAt(p, frame.top - p.distance - p.length));
        DrawMarkVLine(surface, x, StartingAt(p, frame.bottom + p.distance));
    }
}

void MarksSettings::DrawRegMarks(const MarkSurface& surface, const MarkSheet& sheet, const GridFrame& frame,
                                 Margins& extents) const
{
    // Leaves before raising the extents, so no room is reserved when no place for the marks is
    // chosen.
    if (!m_regAtSheetCentre && !m_regAtPageCentre && !m_regAtSheetEdge)
        return;
    const MarkDrawParams p = GetMarkParams(kRegistrationMarksId, sheet.layoutBlock);
    const double s = p.length;
    const double d = p.distance;
    RaiseAllSides(extents, s + d);
    // DrawTarget takes a top left corner, hence the size is subtracted on the left and at the top:
    // an edge at 100, a distance of 3 and a size of 6 give 91, and the target ends at 97.
    const double xL = frame.left - d - s;
    const double xR = frame.right + d;
    const double yT = frame.top - d - s;
    const double yB = frame.bottom + d;
    const auto leftAndRight = [&](double yc) {
        DrawTarget(surface, m_regShape, xL, yc - s / 2, s, p.width);
        DrawTarget(surface, m_regShape, xR, yc - s / 2, s, p.width);
    };
    const auto topAndBottom = [&](double xc) {
        DrawTarget(surface, m_regShape, xc - s / 2, yT, s, p.width);
        DrawTarget(surface, m_regShape, xc - s / 2, yB, s, p.width);
    };
    const DRect& first = RectAt(sheet, 0, 0);
    const DRect& lastInColumn = RectAt(sheet, sheet.rows - 1, 0);
    const DRect& lastInRow = RectAt(sheet, 0, sheet.columns - 1);
    // Here the centre is that of the grid from first to last page, not of the layout block that
    // the centre marks use.
    if (m_regAtSheetCentre) {
        leftAndRight((first.GetTop() + lastInColumn.GetBottom()) / 2);
        topAndBottom((first.GetLeft() + lastInRow.GetRight()) / 2);
    }
    if (m_regAtPageCentre) {
        for (int r = 0; r < sheet.rows; ++r)
            leftAndRight(RectAt(sheet, r, 0).GetTop() + RectAt(sheet, r, 0).GetHeight() / 2);
        for (int c = 0; c < sheet.columns; ++c)
            topAndBottom(RectAt(sheet, 0, c).GetLeft() + RectAt(sheet, 0, c).GetWidth() / 2);
    }
    if (m_regAtSheetEdge) {
        // Ten millimetres in from the corners; the offsets put the mark's centre there.
        const double e = MarkMillimetres(10.0, m_lengthUnit);
        leftAndRight(first.GetTop() + e);
        leftAndRight(lastInColumn.GetBottom() - e);
        topAndBottom(first.GetLeft() + e);
        topAndBottom(lastInRow.GetRight() - e);
    }
}

// Inner marks lie between the pages and need no room outside the grid.
void MarksSettings::DrawInnerMarks(const MarkSurface& surface, const MarkSheet& sheet) const
{
    const MarkDrawParams p = GetMarkParams(kInnerMarksId, sheet.layoutBlock);
    const double s = p.length;
    const auto mark = [&](double cx, double cy) {
        DrawTarget(surface, m_innerShape, cx - s / 2, cy - s / 2, s, p.width);
    };
    // Gutters between rows come first, then those between columns: 2 rows of 3 columns give 3
    // marks and then 4.
    if (m_innerAtPageCentre) {
        for (int r = 0; r + 1 < sheet.rows; ++r) {
            for (int c = 0; c < sheet.columns; ++c) {
                const DRect& a = RectAt(sheet, r, c);
                mark(a.GetLeft() + a.GetWidth() / 2, (a.GetBottom() + RectAt(sheet, r + 1, c).GetTop()) / 2);
            }
        }
        for (int c = 1; c < sheet.columns; ++c) {
            for (int r = 0; r < sheet.rows; ++r) {
                const DRect& b = RectAt(sheet, r, c);
                mark((RectAt(sheet, r, c - 1).GetRight() + b.GetLeft()) / 2, b.GetTop() + b.GetHeight() / 2);
            }
        }
    }
    // Where gutters cross there are rows minus one times columns minus one marks, which makes 2
    // for 2 rows of 3 columns.
    if (m_innerAtPageEdge && sheet.rows > 1 && sheet.columns > 1) {
        for (int r = 0; r + 1 < sheet.rows; ++r) {
            for (int c = 1; c < sheet.columns; ++c) {
                mark((RectAt(sheet, r, c - 1).GetRight() + RectAt(sheet, r, c).GetLeft()) / 2,
                     (RectAt(sheet, r, c - 1).GetBottom() + RectAt(sheet, r + 1, c).GetTop()) / 2);
            }
        }
    }
}

// Centre lines run through the gutters; their start is measured from the display's origin.
void MarksSettings::DrawCentreLines(const MarkSurface& surface, const MarkSheet& sheet) const
{
    // A one-sided sheet ignores the front and back choices.
    const auto onThisSide = [&](bool onFront, bool onBack) {
        return surface.oneSided || (surface.back ? onBack : onFront);
    };
    if (m_verticalLines && onThisSide(m_verticalOnFront, m_verticalOnBack)) {
        // No StartingAt is needed here, since the distance from GetMarkParams is already the start
        // coordinate.
        const MarkDrawParams p = GetMarkParams(kVerticalLinesId, sheet.layoutBlock);
        for (int c = 1; c < sheet.columns; ++c) {
            const double x = (RectAt(sheet, 0, c - 1).GetRight() + RectAt(sheet, 0, c).GetLeft()) / 2;
            DrawMarkVLine(surface, x, p);
        }
    }
    if (m_horizontalLines && onThisSide(m_horizontalOnFront, m_horizontalOnBack)) {
        const MarkDrawParams p = GetMarkParams(kHorizontalLinesId, sheet.layoutBlock);
        for (int r = 1; r < sheet.rows; ++r) {
            const double y = (RectAt(sheet, r - 1, 0).GetBottom() + RectAt(sheet, r, 0).GetTop()) / 2;
            DrawMarkHLine(surface, y, p);
        }
    }
}

// On the back the start moves by the length, so that the mirrored line covers the mirror
// image of the front's segment.
void MarksSettings::DrawMarkHLine(const MarkSurface& surface, double y, const MarkDrawParams& params) const
{
    if (!surface.draw)
        return;
    // With a display width of 1000, the front segment 92 to 97 is handed on with start 97;
    // mirrored that is 903, and drawing rightwards by 5 ends at 908, the image of 92.
    const double x = surface.back ? params.distance + params.length : params.distance;
    AddHorizontalLine(surface, DPoint(x, y), params.length, params.width, GetMarkColour());
}

void MarksSettings::DrawMarkVLine(const MarkSurface& surface, double x, const MarkDrawParams& params) const
{
    if (!surface.draw)
        return;
    // Mirroring leaves y alone, so a vertical line needs no shift of its start.
    AddVerticalLine(surface, DPoint(x, params.distance), params.length, params.width, GetMarkColour());
}

// Shape 1 a cross in a circle, 2 a disc with a knocked-out cross in a ring, 3 the cross alone.
void MarksSettings::DrawTarget(const MarkSurface& surface, int shape, double x, double y, double size,
                               double lineWidth) const
{
    if (!surface.draw)
        return;
    const CmykColour mark = GetMarkColour();
    const DPoint centre(x + size / 2, y + size / 2);
    const double crossStart = surface.back ? x + size : x;
    // The cross is drawn for every shape and before the circles, so that the disc of shape 2
    // covers its middle and the paper-coloured cross can go on top.
    AddHorizontalLine(surface, DPoint(crossStart, centre.GetY()), size, lineWidth, mark);
    AddVerticalLine(surface, DPoint(centre.GetX(), y), size, lineWidth, mark);
    if (shape == 1) {
        // At size 10 the circle has radius 3 and the arms stick out 2 beyond it.
        AddCircle(surface, centre, 0.3 * size, lineWidth, false, mark, mark);
        return;
    }
    if (shape != 2)
        return;
    const CmykColour paper = GetPaperColour();
    AddCircle(surface, centre, 0.3 * size, 0.0, true, mark, mark);
    // The knocked-out arms span the disc exactly: at size 10 they run from 2 to 8, the disc's
    // radius being 3. The ring at 4.3 then crosses the outer arms, which reach 5.
    const double knockStart = surface.back ? x + 0.8 * size : x + 0.2 * size;
    AddHorizontalLine(surface, DPoint(knockStart, centre.GetY()), 0.6 * size, lineWidth, paper);
    AddVerticalLine(surface, DPoint(centre.GetX(), y + 0.2 * size), 0.6 * size, lineWidth, paper);
    AddCircle(surface, centre, 0.43 * size, lineWidth, false, mark, mark);
}

void MarksSettings::AddHorizontalLine(const MarkSurface& surface, const DPoint& start, double length,
                                      double lineWidth, const CmykColour& colour) const
{
    AddLine(surface, start, length, lineWidth, colour, false);
}

void MarksSettings::AddVerticalLine(const MarkSurface& surface, const DPoint& start, double length,
                                    double lineWidth, const CmykColour& colour) const
{
    AddLine(surface, start, length, lineWidth, colour, true);
}

// The document gets a line by its centre; the screen draws it from its start, rightwards
// or downwards.
void MarksSettings::AddLine(const MarkSurface& surface, const DPoint& start, double length, double lineWidth,
                            const CmykColour& colour, bool vertical) const
{
    if (surface.InDocument()) {
        // On the back the caller has already moved a horizontal start, so the mirrored x is the
        // left end and half the length leads to the centre on both sides. A vertical line from y
        // 20 with length 10 is sent with its centre at 25.
        const double x = DocumentX(surface, start.GetX());
        if (vertical)
            surface.output->RequestAddVerticalLine(m_drawOrigin, DPoint(x, start.GetY() + length / 2), length,
                                                   lineWidth, colour);
        else
            surface.output->RequestAddHorizontalLine(m_drawOrigin, DPoint(x + length / 2, start.GetY()), length,
                                                     lineWidth, colour);
        return;
    }
    if (!surface.OnScreen())
        return;
    // PointToPixels receives the side and display width and does the mirroring here, so x must not
    // pass through DocumentX as well.
    const wxPoint p = surface.view->PointToPixels(start, surface.back, surface.displayWidth);
    const int pixels = surface.view->ToPixels(length);
    const int pen = PenPixels(surface, lineWidth, m_widthUnit, m_lengthUnit);
    if (vertical)
        DrawVLineWidth(*surface.dc, p.x, p.y, pixels, pen, colour.ToWxColour());
    else
        DrawHLineWidth(*surface.dc, p.x, p.y, pixels, pen, colour.ToWxColour());
}

// A circle without width is a fill only in the document; the screen always draws a pen.
void MarksSettings::AddCircle(const MarkSurface& surface, const DPoint& centre, double radius, double lineWidth,
                              bool filled, const CmykColour& stroke, const CmykColour& fill) const
{
    if (surface.InDocument()) {
        const DPoint at(DocumentX(surface, centre.GetX()), centre.GetY());
        // Width 0 turns the stroke off through the last argument, which leaves the disc of shape 2
        // as pure fill.
        surface.output->RequestAddCircle(m_drawOrigin, at, radius, lineWidth, stroke, fill, filled, lineWidth > 0);
        return;
    }
    if (!surface.OnScreen())
        return;
    const wxPoint p = surface.view->PointToPixels(centre, surface.back, surface.displayWidth);
    DrawCircleShape(*surface.dc, p.x, p.y, surface.view->ToPixels(radius),
                    PenPixels(surface, lineWidth, m_widthUnit, m_lengthUnit), filled, stroke.ToWxColour(),
                    fill.ToWxColour());
}

CmykColour MarksSettings::GetMarkColour() const
{
    return MarkInk(m_blackMarks, 1.0);
}

CmykColour MarksSettings::GetPaperColour() const
{
    // Tint 0 in the same ink as the marks, so the knocked-out cross shows as paper over the disc.
    return MarkInk(m_blackMarks, 0.0);
}
