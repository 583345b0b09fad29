/*
 * Finds how much room the marks take around the grid, and which kinds take more than there is.
 * Both answers come from the marks' own drawing routine, called with null targets on a sheet
 * description built from the grid. For the second, that run is repeated on a copy of the settings
 * with one kind left on.
 */
#include "engine/marksreach.h"

#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "foundation/lengthunit.h"
#include "model/markssettings.h"

namespace {

bool ReachesBeyond(const Margins& reach, const Margins& room)
{
    return FuzzyGreater(reach.GetLeft(), room.GetLeft()) || FuzzyGreater(reach.GetRight(), room.GetRight())
        || FuzzyGreater(reach.GetTop(), room.GetTop()) || FuzzyGreater(reach.GetBottom(), room.GetBottom());
}

} // namespace

void MeasureMarksReach(MarksSettings& marks, const std::vector<SheetPosition>& positions, int rows, int columns,
                       const DRect& layoutBlock, const Margins& bleeds, Margins& extents)
{
    const MarkSheet sheet = MarkSheet::ForGrid(layoutBlock, bleeds, positions, rows, columns);
    marks.DrawOnDC(nullptr, nullptr, false, false, sheet, extents);
}

std::vector<int> MarksBeyondRoom(const MarksSettings& marks, const std::vector<SheetPosition>& positions,
                                 int rows, int columns, const DRect& layoutBlock, const Margins& bleeds,
                                 const Margins& room)
{
    std::vector<int> beyond;
    for (const int kind : kMarkKinds) {
        if (!marks.GetOption(kind))
            continue;
        MarksSettings alone = marks;
        for (const int other : kMarkKinds) {
            if (other != kind)
                alone.SetOption(other, false);
        }
        // Starts empty for each kind, since measuring raises what it is given and a shared value
        // would carry one kind's reach into the next.
        Margins reach;
        MeasureMarksReach(alone, positions, rows, columns, layoutBlock, bleeds, reach);
        if (ReachesBeyond(reach, room))
            beyond.push_back(kind);
    }
    return beyond;
}
