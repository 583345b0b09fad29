#pragma once

#include <vector>

#include "engine/impo.h"
#include "foundation/margins.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/usagekeys.h"
#include "tests/engine/enginefixture.h"

// A page of the given trim size (job unit) with its own bleed.
inline SourcePage MakePage(double width, double height, const Margins& bleed = Margins())
{
    SourcePage page = SourcePage::SourcePageForFile("/src/pages.pdf", 1);
    page.SetTrimBox(DRect(0, 0, width, height));
    page.SetBleed(bleed);
    return page;
}

// A job in millimetres whose first imposition lays out pages of group 0 on one position,
// without automatic margins and on a sheet that follows the layout block.
struct LayoutJob : EngineJob {
    LayoutJob()
    {
        job->GetSources().CreateGroup(0);
        Impo& impo = First();
        impo.autoMargins = false;
        EXPECT_TRUE(impo.SetGridSize(1, 1, false));
    }

    PageSources& Sources() { return job->GetSources(); }

    // Pages are given to this imposition's key and to the common key of automatic filling.
    void AddPages(int count, double width = 210, double height = 297,
                  const Margins& bleed = Margins(), int groupId = 0)
    {
        Sources().CreateGroup(groupId);
        for (int i = 0; i < count; ++i) {
            SourcePage page = MakePage(width, height, bleed);
            for (int k = 0; k < job->GetImpositions().GetCount(); ++k)
                page.Include(job->GetImpositions().GetImpoAt(k)->GetKey());
            page.Include(kCommonUsageKey);
            Sources().InsertPage(page, groupId, -1);
        }
    }

    // Lays the grid out and marks the layout invalid, as an edit would.
    Impo& Grid(int rows, int columns)
    {
        Impo& impo = First();
        EXPECT_TRUE(impo.SetGridSize(rows, columns, false));
        return impo;
    }

    void FixGaps(Impo& impo, double value)
    {
        for (GridGap& gap : impo.rowGaps)
            gap = GridGap(value, true);
        for (GridGap& gap : impo.columnGaps)
            gap = GridGap(value, true);
    }
};

// Lengths in tables are given to a thousandth of a millimetre.
constexpr double kLengthTolerance = 0.001;
