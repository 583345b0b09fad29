/*
 * Checks how an imposition is fitted into its window: the zoom, the scrollable size and the scroll
 * offset. The fitting tests attach a fake canvas with a known client size, then call the fit
 * directly or reach it through a recalculation. The results are read back from the view transform,
 * which holds the zoom, and from the canvas, which holds the virtual size, the offset and the
 * freeze counters. The remaining tests need no canvas, since display size and unit conversion
 * depend on the imposition alone.
 */
#include "engine/impo.h"

#include <gtest/gtest.h>

#include "tests/engine/fakecanvas.h"
#include "tests/engine/layoutfixture.h"

namespace {

// An imposition whose display is 100 x 100 (the sheet) with a smaller layout block.
struct ViewJob : EngineJob {
    ViewJob()
    {
        Impo& impo = First();
        // Each rectangle is larger in one direction only, so the display takes its width from the
        // sheet and its height from the layout block.
        impo.sheetRect = DRect(0, 0, 100, 80);
        impo.layoutRect = DRect(0, 0, 90, 100);
    }
};

TEST(ImpoViewTest, DisplaySizeIsTheLargerOfSheetAndLayoutBlock)
{
    ViewJob fixture;
    const DSize size = fixture.First().GetDisplaySize();
    EXPECT_DOUBLE_EQ(size.GetWidth(), 100);
    EXPECT_DOUBLE_EQ(size.GetHeight(), 100);
}

TEST(ImpoViewTest, FitShowsTheSidesWithTwentyPixelsOnTheLimitingAxis)
{
    struct Case {
        bool oneSided;
        wxSize client;
        double zoom;
        wxSize virtualSize;
        wxPoint scroll;
    };
    // Height limits the first case: (340 - 40) / 100 = 3, while the width alone would allow 4. The
    // virtual size adds 240 pixels, 300 + 240 = 540, and the offset centres the client area in it:
    // (540 - 440) / 2 = 50 and (540 - 340) / 2 = 100.
    const Case cases[] = {
        {true, wxSize(440, 340), 3, wxSize(540, 540), wxPoint(50, 100)},
        // Two sides, 8 pixels apart: (448 - 8 - 40) / 200.
        {false, wxSize(448, 340), 2, wxSize(648, 440), wxPoint(100, 50)},
    };
    for (const Case& c : cases) {
        ViewJob fixture;
        Impo& impo = fixture.First();
        FakeCanvas canvas(c.client);
        impo.SetCanvas(&canvas);
        impo.oneSided = c.oneSided;
        EXPECT_TRUE(impo.FitView(false));
        EXPECT_DOUBLE_EQ(impo.GetViewTransform().GetZoom(), c.zoom);
        EXPECT_EQ(canvas.GetCanvasVirtualSize(), c.virtualSize);
        EXPECT_EQ(canvas.GetScrollOffset(), c.scroll);
        // A depth of zero means that every freeze was matched by a thaw, and the count shows that
        // the canvas was frozen at all.
        EXPECT_EQ(canvas.freezeDepth, 0);
        EXPECT_GT(canvas.freezeCount, 0);
        // The limiting axis keeps 20 pixels at both ends of the shown sides.
        const ViewTransform& view = impo.GetViewTransform();
        const DRect display(0, 0, 100, 100);
        const wxRect front = view.RectToPixels(display, false, 100);
        const wxPoint topLeft = canvas.VirtualToClient(front.GetPosition());
        if (c.oneSided) {
            EXPECT_EQ(topLeft.y, 20);
            EXPECT_EQ(topLeft.y + front.height, c.client.y - 20);
        } else {
            const wxRect back = view.RectToPixels(display, true, 100); // anchored at its right edge
            EXPECT_EQ(topLeft.x, 20);
            EXPECT_EQ(canvas.VirtualToClient(back.GetPosition()).x, c.client.x - 20);
        }
    }
}

TEST(ImpoViewTest, FitNeedsACanvasOrTheFitFlag)
{
    ViewJob fixture;
    Impo& impo = fixture.First();
    EXPECT_FALSE(impo.FitView(true)) << "no canvas";

    FakeCanvas canvas(wxSize(448, 340));
    impo.SetCanvas(&canvas);
    impo.SetZoomToFit(false);
    EXPECT_FALSE(impo.FitView(false));
    EXPECT_DOUBLE_EQ(impo.GetViewTransform().GetZoom(), 1) << "the zoom is kept";
    EXPECT_TRUE(impo.FitView(true)) << "forced";
    EXPECT_DOUBLE_EQ(impo.GetViewTransform().GetZoom(), 2);
}

TEST(ImpoViewTest, FitIntoATinyWindowKeepsTheZoom)
{
    ViewJob fixture;
    Impo& impo = fixture.First();
    FakeCanvas canvas(wxSize(448, 340));
    impo.SetCanvas(&canvas);
    ASSERT_TRUE(impo.FitView(false));
    canvas.client = wxSize(30, 20);
    // Less the 40 pixels kept free, the height is 20 - 40 = -20, which gives no usable zoom. The
    // call still returns true, and zoom and virtual size stay as the first fit left them.
    EXPECT_TRUE(impo.FitView(false));
    EXPECT_DOUBLE_EQ(impo.GetViewTransform().GetZoom(), 2);
    EXPECT_EQ(canvas.GetCanvasVirtualSize(), wxSize(648, 440));
}

TEST(ImpoViewTest, RecalculationWithARefreshFitsTheView)
{
    LayoutJob fixture;
    fixture.AddPages(1, 100, 200);
    Impo& impo = fixture.First();
    FakeCanvas canvas(wxSize(440, 440));
    impo.SetCanvas(&canvas);
    impo.oneSided = true;
    impo.Recalculate(false);
    EXPECT_EQ(canvas.virtualSizeChanges, 0);
    impo.SetLayoutValid(false);
    impo.Recalculate(true);
    EXPECT_DOUBLE_EQ(impo.GetViewTransform().GetZoom(), 2); // (440 - 40) / 200
    EXPECT_EQ(canvas.GetCanvasVirtualSize(), wxSize(200 + 240, 400 + 240));
}

TEST(ImpoViewTest, UnitChangeConvertsTheZoom)
{
    ViewJob fixture;
    Impo& impo = fixture.First();
    impo.ConvertUnits(kUnitMillimetre, kUnitInch);
    // Lengths in inches are 25.4 times smaller, so the zoom grows from 1 by that factor and the
    // picture keeps its size in pixels.
    EXPECT_DOUBLE_EQ(impo.GetViewTransform().GetZoom(), 25.4);
}

} // namespace
