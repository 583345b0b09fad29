#pragma once

#include <vector>

#include "foundation/drect.h"
#include "foundation/margins.h"

class MarksSettings;
class SheetPosition;

// Raises extents to the room the marks, bars, strip and info line need beyond the grid of
// positions on each side: the marks drawing run without drawing. Measuring may have to
// replace the info font, hence the settings are not const.
void MeasureMarksReach(MarksSettings& marks, const std::vector<SheetPosition>& positions, int rows, int columns,
                       const DRect& layoutBlock, const Margins& bleeds, Margins& extents);
