/*
 * Builds the mark of one request on the current page. AddMarkElement flips the point to y upward,
 * then picks a maker by element kind: for lines, circles and squares the colours are settled first
 * and the segments follow, and the finished path goes straight into the page content. Texts take
 * another route: AddText opens or continues a block in the engine state and leaves the run to
 * AddTextRun, and the blocks reach the page later through AddPageTexts. Path coordinates pass
 * through fixed point, so they land on steps of 1/65536 point.
 */
#include <cmath>
#include <cstdint>

#include "host/engineframe.h"
#include "host/enginestate.h"
#include "host/markengine.h"
#include "host/pdfrequest.h"

namespace {

// (√2 − 1) × 4/3 of the radius puts the Bézier handles of a quarter circle.
Fixed CircleHandleFactor()
{
    return PointsToFixed((std::sqrt(2.0) - 1) * 4 / 3);
}

// The host's fixed-point product, rounded half away from zero.
Fixed FixedMultiply(Fixed a, Fixed b)
{
    // Converting to double first keeps the raw product from overflowing: 1.5 times 0.5 is 98304
    // times 32768, more than a signed 32-bit integer holds, and gives 49152, which is 0.75.
    const double product = static_cast<double>(a) * b / 65536.0;
    return static_cast<Fixed>(product >= 0 ? std::floor(product + 0.5) : std::ceil(product - 0.5));
}

// Sums of fixed values are taken in 64 bits: none of them wraps around.
double Points(std::int64_t value)
{
    return static_cast<double>(value) / 65536.0;
}

PathSegment Segment(PathSegmentKind kind, std::initializer_list<std::int64_t> values)
{
    PathSegment segment;
    segment.kind = kind;
    int i = 0;
    for (const std::int64_t value : values)
        segment.values[i++] = Points(value);
    return segment;
}

// Paint by kind: the first of each group strokes and fills, then stroke only, then fill only.
void SetPaint(int kind, int firstKind, PathPaint& paint)
{
    // The three kinds of a group must be numbered in a row: with a first kind of n, n + 1 drops
    // the fill and n + 2 drops the stroke.
    const int variant = kind - firstKind;
    paint.stroke = variant != 2;
    paint.fill = variant != 1;
}

bool StateFor(double lineWidth, LengthUnit widthUnit, const CmykColour& stroke, const CmykColour& fill,
              PdfEngine::MarkPath& element)
{
    return PdfEngine::GetColourSpace(Points(UnitToFixed(lineWidth, widthUnit)), stroke, fill, element.paint.state);
}

// A circle or square without its segments yet; false when its colours are not available.
bool StartShape(int kind, int firstKind, double lineWidth, LengthUnit widthUnit, const CmykColour& stroke,
                const CmykColour& fill, PdfEngine::MarkPath& element)
{
    element = PdfEngine::MarkPath();
    SetPaint(kind, firstKind, element.paint);
    return StateFor(lineWidth, widthUnit, stroke, fill, element);
}

void AddText(const PdfRequest& request, const DPoint& point)
{
    PdfEngine::EngineState& engine = PdfEngine::Engine();
    // With no block open yet, a text opens one even when its kind says continued. Both vectors
    // grow together, so entry i of textFonts is the font of block i.
    const bool newBlock = request.elementKind == kElementTextNewBlock || engine.textElements.empty();
    if (newBlock) {
        engine.textElements.emplace_back();
        engine.textFonts.emplace_back();
    }
    PdfEngine::AddTextRun(request.text, point, request.path, request.size, request.colour, request.unit,
                          request.rotation);
}

} // namespace

namespace PdfEngine {

bool MakeLineElement(int kind, const DPoint& point, double length, double lineWidth, const CmykColour& colour,
                     LengthUnit unit, LengthUnit widthUnit, MarkPath& element)
{
    element = MarkPath();
    element.paint.stroke = true;
    if (!StateFor(lineWidth, widthUnit, colour, colour, element))
        return false;
    const double x = point.GetX();
    const double y = point.GetY();
    // The point is the middle of the line: at x 100 a length of 20 runs from 90 to 110. Any kind
    // but the horizontal one is drawn vertical.
    const double half = length / 2;
    if (kind == kElementHorizontalLine) {
        element.path.segments = {Segment(kSegmentMove, {UnitToFixed(x - half, unit), UnitToFixed(y, unit)}),
                                 Segment(kSegmentLine, {UnitToFixed(x + half, unit), UnitToFixed(y, unit)})};
    } else {
        element.path.segments = {Segment(kSegmentMove, {UnitToFixed(x, unit), UnitToFixed(y - half, unit)}),
                                 Segment(kSegmentLine, {UnitToFixed(x, unit), UnitToFixed(y + half, unit)})};
    }
    return true;
}

bool MakeCircleElement(int kind, const DPoint& point, double radius, double lineWidth, const CmykColour& stroke,
                       const CmykColour& fill, LengthUnit unit, LengthUnit widthUnit, MarkPath& element)
{
    if (!StartShape(kind, kElementCircleStrokedFilled, lineWidth, widthUnit, stroke, fill, element))
        return false;
    const std::int64_t x = UnitToFixed(point.GetX(), unit);
    const std::int64_t y = UnitToFixed(point.GetY(), unit);
    const Fixed fixedRadius = UnitToFixed(radius, unit);
    const std::int64_t r = fixedRadius;
    const std::int64_t k = FixedMultiply(CircleHandleFactor(), fixedRadius);
    // The path starts at the left and runs counterclockwise, y being upward: bottom, right, top,
    // left. With centre 0, 0 and radius 10 the handle is about 5.52, so the first curve leaves
    // (-10, 0) through (-10, -5.52) and (-5.52, -10) to reach (0, -10).
    element.path.segments = {
        Segment(kSegmentMove, {x - r, y}),
        Segment(kSegmentCurve, {x - r, y - k, x - k, y - r, x, y - r}),
        Segment(kSegmentCurve, {x + k, y - r, x + r, y - k, x + r, y}),
        Segment(kSegmentCurve, {x + r, y + k, x + k, y + r, x, y + r}),
        Segment(kSegmentCurve, {x - k, y + r, x - r, y + k, x - r, y}),
        Segment(kSegmentClose, {}),
    };
    return true;
}

bool MakeSquareElement(int kind, const DPoint& point, double side, double lineWidth, const CmykColour& stroke,
                       const CmykColour& fill, LengthUnit unit, LengthUnit widthUnit, MarkPath& element)
{
    if (!StartShape(kind, kElementSquareStrokedFilled, lineWidth, widthUnit, stroke, fill, element))
        return false;
    const double half = side / 2;
    // The rectangle is given by its lower left corner and its sides: centre 50, 50 and side 20
    // give 40, 40, 20, 20.
    element.path.segments = {Segment(kSegmentRectangle, {UnitToFixed(point.GetX() - half, unit),
                                                         UnitToFixed(point.GetY() - half, unit),
                                                         UnitToFixed(side, unit), UnitToFixed(side, unit)})};
    return true;
}

void AddMarkElement(PdfRequest* request)
{
    EngineState& engine = Engine();
    if (!request || !engine.currentPage || !engine.pageContent)
        return;
    // Requests measure y down from the top of the sheet: on a sheet 800 high, y 100 becomes 700.
    // The sheet height and the point must be in the same unit.
    const DPoint point(request->point.GetX(), engine.sheetHeight - request->point.GetY());
    const int kind = request->elementKind;
    Framed([&] {
        MarkPath element;
        bool made = false;
        switch (kind) {
        case kElementHorizontalLine:
        case kElementVerticalLine:
            // The request's size is the length here, but the radius for a circle, the side for a
            // square and the type size for a text.
            made = MakeLineElement(kind, point, request->size, request->lineWidth, request->colour, request->unit,
                                   request->widthUnit, element);
            break;
        case kElementCircleStrokedFilled:
        case kElementCircleStroked:
        case kElementCircleFilled:
            made = MakeCircleElement(kind, point, request->size, request->lineWidth, request->colour,
                                     request->fillColour, request->unit, request->widthUnit, element);
            break;
        case kElementSquareStrokedFilled:
        case kElementSquareStroked:
        case kElementSquareFilled:
            made = MakeSquareElement(kind, point, request->size, request->lineWidth, request->colour,
                                     request->fillColour, request->unit, request->widthUnit, element);
            break;
        case kElementTextContinued:
        case kElementTextNewBlock:
            AddText(*request, point);
            break;
        default:
            break;
        }
        // Texts and unknown kinds leave made false, as does a colour that is not available, so no
        // path is added for them.
        if (made)
            Content().AddPathElement(engine.pageContent, element.path, element.paint);
    });
}

} // namespace PdfEngine
