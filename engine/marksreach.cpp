#include "engine/marksreach.h"

#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "model/markssettings.h"

void MeasureMarksReach(MarksSettings& marks, const std::vector<SheetPosition>& positions, int rows, int columns,
                       const DRect& layoutBlock, const Margins& bleeds, Margins& extents)
{
    MarkSheet sheet;
    sheet.layoutBlock = layoutBlock;
    sheet.bleeds = bleeds;
    sheet.positions = &positions;
    sheet.rows = rows;
    sheet.columns = columns;
    marks.DrawOnDC(nullptr, nullptr, false, false, sheet, extents);
}
