#include "engine/marksreach.h"

#include "engine/sheetposition.h"
#include "foundation/lengthunit.h"
#include "model/markssettings.h"

namespace {

constexpr int kTrimGroup = 3755;
constexpr int kBleedGroup = 3757;
constexpr int kRegGroup = 3759;
constexpr int kCentreGroup = 3763;
constexpr int kInnerGroup = 3768;
constexpr int kVerticalLines = 3784;
constexpr int kHorizontalLines = 3785;

constexpr int kCentreAtPages = 3789;
constexpr int kCentreAtSheet = 3788;
constexpr int kRegAtPageCentre = 3765;
constexpr int kRegAtSheetEdge = 3766;
constexpr int kRegAtSheetCentre = 3767;

constexpr int kSideTop = 0;
constexpr int kSideRight = 1;
constexpr int kSideBottom = 2;
constexpr int kSideLeft = 3;

struct GroupIds {
    int group;
    int width;
    int length;
    int distance; // 0: none
    bool (MarksSettings::*locked)() const;
};

const GroupIds kGroups[] = {
    {kTrimGroup, 3923, 3901, 3900, &MarksSettings::IsTrimLocked},
    {kBleedGroup, 3927, 3908, 3907, &MarksSettings::IsBleedLocked},
    {kRegGroup, 3925, 3904, 3905, &MarksSettings::IsRegLocked},
    {kCentreGroup, 3924, 3903, 3902, &MarksSettings::IsCentreLocked},
    {kInnerGroup, 3926, 3906, 0, &MarksSettings::IsInnerLocked},
};

void RaiseAllSides(Margins& extents, double room)
{
    for (int side = 0; side < 4; ++side)
        extents.RaiseSide(side, room);
}

void MeasureTrim(const MarksSettings& marks, const DRect& block, Margins& extents)
{
    const MarkDrawParams p = GetMarkParams(marks, kTrimGroup, block);
    RaiseAllSides(extents, p.length + p.distance);
}

// Bleed marks stand one millimetre further out than the trim marks reach.
void MeasureBleed(const MarksSettings& marks, const DRect& block, const Margins& bleeds,
                  Margins& extents)
{
    const double length = GetMarkParams(marks, kBleedGroup, block).length;
    const double trimDistance = GetMarkParams(marks, kTrimGroup, block).distance;
    const double millimetre = ConvertLengthValue(1.0, kUnitMillimetre, marks.GetLengthUnit());
    for (int side = 0; side < 4; ++side) {
        const double distance = GetBleedMarkDistance(marks, side, bleeds);
        const bool keepsTrimDistance = marks.HasTrimMarks() && distance < trimDistance;
        const double start = keepsTrimDistance ? trimDistance : distance;
        extents.RaiseSide(side, start + millimetre + length);
    }
}

void MeasureCentre(const MarksSettings& marks, const DRect& block, int rows, int columns,
                   Margins& extents)
{
    const MarkDrawParams p = GetMarkParams(marks, kCentreGroup, block);
    const double room = p.length + p.distance;
    if (marks.GetOption(kCentreAtPages)) {
        if (rows > 1) {
            extents.RaiseSide(kSideLeft, room);
            extents.RaiseSide(kSideRight, room);
        }
        if (columns > 1) {
            extents.RaiseSide(kSideTop, room);
            extents.RaiseSide(kSideBottom, room);
        }
    }
    if (marks.GetOption(kCentreAtSheet))
        RaiseAllSides(extents, room);
}

void MeasureRegistration(const MarksSettings& marks, const DRect& block, Margins& extents)
{
    if (!marks.GetOption(kRegAtSheetCentre) && !marks.GetOption(kRegAtPageCentre)
        && !marks.GetOption(kRegAtSheetEdge))
        return;
    const MarkDrawParams p = GetMarkParams(marks, kRegGroup, block);
    RaiseAllSides(extents, p.length + p.distance);
}

} // namespace

MarkDrawParams GetMarkParams(const MarksSettings& marks, int groupId, const DRect& layoutBlock)
{
    MarkDrawParams params;
    if (groupId == kVerticalLines || groupId == kHorizontalLines) {
        params.width = marks.GetValue(3929);
        params.distance = marks.GetValue(3915);
        const double extent =
            groupId == kVerticalLines ? layoutBlock.GetHeight() : layoutBlock.GetWidth();
        params.length = extent - 2 * params.distance;
        return params;
    }
    for (const GroupIds& ids : kGroups) {
        if (ids.group != groupId)
            continue;
        if ((marks.*ids.locked)()) {
            params.width = marks.GetCommonWidth();
            params.length = marks.GetCommonLength();
            params.distance = marks.GetCommonDistance();
            return params;
        }
        params.width = marks.GetValue(ids.width);
        params.length = marks.GetValue(ids.length);
        params.distance = ids.distance != 0 ? marks.GetValue(ids.distance) : 0.0;
        return params;
    }
    return params;
}

double GetBleedMarkDistance(const MarksSettings& marks, int sideIndex, const Margins& bleeds)
{
    static const int kDistanceIds[] = {3909, 3912, 3910, 3911};
    if (sideIndex < 0 || sideIndex > 3)
        return 0.0;
    if (marks.IsBleedByPageBleed())
        return bleeds.GetSide(sideIndex);
    return marks.GetValue(kDistanceIds[sideIndex]);
}

void MeasureMarksReach(const MarksSettings& marks, const std::vector<SheetPosition>& positions,
                       int rows, int columns, const DRect& layoutBlock, const Margins& bleeds,
                       Margins& extents)
{
    if (!marks.IsEnabled() || positions.empty())
        return;
    // Inner marks and centre lines lie inside the grid and need no room.
    if (marks.HasTrimMarks())
        MeasureTrim(marks, layoutBlock, extents);
    if (marks.HasBleedMarks())
        MeasureBleed(marks, layoutBlock, bleeds, extents);
    if (marks.HasCentreMarks())
        MeasureCentre(marks, layoutBlock, rows, columns, extents);
    if (marks.HasRegMarks())
        MeasureRegistration(marks, layoutBlock, extents);
}
