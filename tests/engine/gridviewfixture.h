#pragma once

#include "engine/impo.h"
#include "tests/engine/enginefixture.h"

// A 2 x 2 grid of 50 x 40 positions, 10 apart, inside a 130 x 110 layout block with margins
// of 10 that is also the sheet; shown at zoom 1 with the origin at pixel (120, 140).
//   columns: layout 120 | 130 position 0 180 | gap | 190 position 1 240 | 250 layout
//   rows:    layout 140 | 150 row 0 190 | gap | 200 row 1 240 | 250 layout
struct GridViewJob : EngineJob {
    GridViewJob()
    {
        Impo& impo = First();
        EXPECT_TRUE(impo.SetGridSize(2, 2, false));
        const double left[] = {10, 70};
        const double top[] = {10, 60};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 2; ++c) {
                SheetPosition& position = *impo.GetPosition(r * 2 + c);
                position.SetRect(DRect(left[c], top[r], 50, 40));
                position.SetPage(0, r * 2 + c, false);
                position.SetPage(-1, -1, true);
                position.SetSelected(false, false);
                position.SetSelected(false, true);
            }
        }
        impo.columnGaps.assign(1, GridGap(10, false));
        impo.rowGaps.assign(1, GridGap(10, false));
        impo.margins = Margins(10, 10, 10, 10);
        impo.layoutRect = DRect(0, 0, 130, 110);
        impo.sheetRect = DRect(0, 0, 130, 110);
        DSize fit(100, 100);
        impo.viewTransform.FitToClient(wxSize(140, 140), fit, true);
    }

    Impo& Grid() { return First(); }
};
