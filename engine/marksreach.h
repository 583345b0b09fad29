#pragma once

#include <vector>

#include "engine/controlids.h"
#include "foundation/drect.h"
#include "foundation/margins.h"

class MarksSettings;
class SheetPosition;

// Raises extents to the room the marks, bars, strip and info line need beyond the grid of
// positions on each side: the marks drawing run without drawing. Measuring may have to
// replace the info font, hence the settings are not const.
void MeasureMarksReach(MarksSettings& marks, const std::vector<SheetPosition>& positions, int rows, int columns,
                       const DRect& layoutBlock, const Margins& bleeds, Margins& extents);

// The switches of the kinds of marks that are on and need more room beyond the grid, on some
// side, than room leaves there (what the sheet leaves around the grid): the sheet's edge would
// cut them off. Each kind is measured alone, in the order of kMarkKinds.
std::vector<int> MarksBeyondRoom(const MarksSettings& marks, const std::vector<SheetPosition>& positions,
                                 int rows, int columns, const DRect& layoutBlock, const Margins& bleeds,
                                 const Margins& room);

// The kinds' switches: trim, bleed, registration, centre, inner marks, colour bar, grey bar,
// strip, info line, centre lines.
constexpr int kMarkKinds[] = {ControlId::kTrimMarks,  ControlId::kBleedMarks, ControlId::kRegistrationMarks,
                              ControlId::kCentreMarks, ControlId::kInnerMarks, ControlId::kColourBar,
                              ControlId::kGreyBar,     ControlId::kStrip,      ControlId::kInfoLine,
                              ControlId::kCentreLines};
