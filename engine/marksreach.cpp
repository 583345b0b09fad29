#include "engine/marksreach.h"

#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "model/markssettings.h"

void MeasureMarksReach(MarksSettings& marks, const std::vector<SheetPosition>& positions, int rows, int columns,
                       const DRect& layoutBlock, const Margins& bleeds, Margins& extents)
{
    const MarkSheet sheet = MarkSheet::ForGrid(layoutBlock, bleeds, positions, rows, columns);
    marks.DrawOnDC(nullptr, nullptr, false, false, sheet, extents);
}
