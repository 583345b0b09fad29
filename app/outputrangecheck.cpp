/*
 * Draws each imposition into a link that measures the requests and posts none, and returns the
 * first length out of range. Check passes itself to Generate, whose requests arrive in the
 * overrides below; these reduce every shape to a few points for CheckPoint. The first finding
 * stays in m_finding and ends the run. RequestNewSheetPage must come before the other requests of
 * its sheet, because it stores the height they are measured with.
 */
#include "app/outputrangecheck.h"

#include "engine/impo.h"
#include "model/placementlimits.h"

OutputRangeCheck::Finding OutputRangeCheck::Check(const std::vector<Impo*>& impositions, LengthUnit unit)
{
    OutputRangeCheck check(unit);
    for (Impo* impo : impositions) {
        // Set before anything is measured, since Note copies it into the finding.
        check.m_impo = impo;
        impo->Recalculate(false);
        // The automatic sheet stops growing at the longest side: a block beyond it would be
        // cut off by the sheet the view shows.
        if (impo->IsAutoSheetSize()) {
            DRect block;
            impo->GetLayoutRect(block);
            check.CheckSheetSide(block.GetWidth());
            check.CheckSheetSide(block.GetHeight());
        }
        // A block already found too long makes drawing this imposition needless.
        if (check.m_finding.fault == Fault::kNone)
            impo->Generate(check);
        if (check.m_finding.fault != Fault::kNone)
            break;
    }
    return check.m_finding;
}

void OutputRangeCheck::CheckSheetSide(double side)
{
    // Limits are compared in points, whatever the unit of the job: a side of 10 inches is tested
    // as 720.
    const double points = Points(side);
    // Unit conversions leave the longest side a hair off.
    if (!(points <= kMaxSheetSidePoints) && !FuzzyEqual(points, kMaxSheetSidePoints))
        Note(Fault::kSheetTooLong, points);
}

double OutputRangeCheck::Points(double length) const
{
    return ConvertLengthValue(length, m_unit, kUnitPoint);
}

// The first fault wins. Later calls change nothing, so the length and the imposition in the
// finding belong together.
void OutputRangeCheck::Note(Fault fault, double points)
{
    if (m_finding.fault != Fault::kNone)
        return;
    m_finding.fault = fault;
    m_finding.points = points;
    m_finding.impo = m_impo;
}

// Three lengths are tested: x, y and y counted from the sheet's other edge. The last can be the
// largest: with a sheet height of 200, a y of -30 gives 230.
void OutputRangeCheck::CheckPoint(const DPoint& origin, const DPoint& point)
{
    const double x = point.GetX() - origin.GetX();
    const double y = point.GetY() - origin.GetY();
    for (const double length : {x, y, m_sheetHeight - y}) {
        const double points = Points(length);
        if (!FitsFixed(points))
            Note(Fault::kBeyondFixed, points);
    }
}

// Two opposite corners are enough, as they hold the smallest and largest x and y. A centre x of 50
// with a half width of 20 tests 30 and 70.
void OutputRangeCheck::CheckSpan(const DPoint& origin, const DPoint& centre, double halfWidth, double halfHeight)
{
    CheckPoint(origin, DPoint(centre.GetX() - halfWidth, centre.GetY() - halfHeight));
    CheckPoint(origin, DPoint(centre.GetX() + halfWidth, centre.GetY() + halfHeight));
}

void OutputRangeCheck::CheckRect(const DPoint& origin, const DRect& rect)
{
    CheckPoint(origin, DPoint(rect.GetLeft(), rect.GetTop()));
    CheckPoint(origin, DPoint(rect.GetRight(), rect.GetBottom()));
}

void OutputRangeCheck::RequestNewSheetPage(const DPoint& origin, const DSize& sheetSize, const DRect& positionsExtent,
                                           const DRect& bleedExtent)
{
    CheckSheetSide(sheetSize.GetWidth());
    CheckSheetSide(sheetSize.GetHeight());
    // Stored before the two boxes are checked, because CheckPoint turns their y with it.
    m_sheetHeight = sheetSize.GetHeight();
    CheckRect(origin, positionsExtent);
    CheckRect(origin, bleedExtent);
}

void OutputRangeCheck::RequestPlacePageForm(const DPoint& origin, const SourcePage&, const DPoint& placement,
                                            const DPoint&, double, int, const DRect& clip)
{
    // Only the placement point and the clip box are measured; scale and rotation do not enter.
    CheckPoint(origin, placement);
    CheckRect(origin, clip);
}

void OutputRangeCheck::RequestPlacePdfForm(const DPoint& origin, const MarkStrip&, const DPoint& placement,
                                           const DPoint&, double, int, const DRect& clip)
{
    CheckPoint(origin, placement);
    CheckRect(origin, clip);
}

void OutputRangeCheck::RequestAddHorizontalLine(const DPoint& origin, const DPoint& centre, double length, double,
                                                const CmykColour&)
{
    // The line is measured from end to end along its middle; its width is not counted.
    CheckSpan(origin, centre, length / 2, 0);
}

void OutputRangeCheck::RequestAddVerticalLine(const DPoint& origin, const DPoint& centre, double length, double,
                                              const CmykColour&)
{
    CheckSpan(origin, centre, 0, length / 2);
}

void OutputRangeCheck::RequestAddCircle(const DPoint& origin, const DPoint& centre, double radius, double,
                                        const CmykColour&, const CmykColour&, bool, bool)
{
    CheckSpan(origin, centre, radius, radius);
}

void OutputRangeCheck::RequestAddRectangle(const DPoint& origin, const DPoint& centre, double side, double,
                                           const CmykColour&, const CmykColour&, bool, bool)
{
    // The side is a full edge and is halved here, whereas a circle's radius is already the half
    // extent.
    CheckSpan(origin, centre, side / 2, side / 2);
}

void OutputRangeCheck::RequestAddText(const DPoint& origin, const wxString&, const DPoint& start, const wxString&,
                                      double, const CmykColour&, int, bool)
{
    // Only the starting point is tested, not the room the text takes.
    CheckPoint(origin, start);
}

bool OutputRangeCheck::IsGenerationCancelled()
{
    return m_finding.fault != Fault::kNone;
}

bool OutputRangeCheck::OnlyCounts()
{
    return true;
}
