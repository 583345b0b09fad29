#pragma once

#include <vector>

#include "foundation/drect.h"
#include "foundation/margins.h"

class MarksSettings;
class SheetPosition;

// Width, length (or size) and distance of one group of marks. The drawing reuses the
// distance as the start coordinate of a line.
struct MarkDrawParams {
    double width = 0;
    double length = 0;
    double distance = 0;
};

// Group ids: 3755 trim, 3757 bleed, 3759 registration, 3763 centre, 3768 inner, 3784 and
// 3785 the vertical and horizontal centre lines; a locked group takes the common values.
MarkDrawParams GetMarkParams(const MarksSettings& marks, int groupId, const DRect& layoutBlock);

// Side index 0 top, 1 right, 2 bottom, 3 left.
double GetBleedMarkDistance(const MarksSettings& marks, int sideIndex, const Margins& bleeds);

// Raises extents to the room the marks need beyond the grid of positions on each side.
// Positions lie row by row; the grid is taken from the first row and the first column.
void MeasureMarksReach(const MarksSettings& marks, const std::vector<SheetPosition>& positions,
                       int rows, int columns, const DRect& layoutBlock, const Margins& bleeds,
                       Margins& extents);
