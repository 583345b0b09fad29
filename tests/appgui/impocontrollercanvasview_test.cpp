#include <gtest/gtest.h>

#include <cmath>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "foundation/drect.h"
#include "model/pagesources.h"
#include "tests/appgui/controllertestsupport.h"
#include "tests/engine/fakecanvas.h"

namespace {

// Four pages on a 2 x 2 grid, shown fitted on a canvas of 400 x 300 pixels; one undo step
// recorded, the frame's log empty.
class CanvasViewTest : public ControllerTest {
protected:
    CanvasViewTest()
    {
        Controller().SetJobMode(4, false);
        AddSourcePages(Controller().GetPageSources(), 0, 4, {Current().GetUsageKey()}, DRect(0, 0, 100, 60));
        EXPECT_TRUE(Current().SetGridSize(2, 2, false));
        Controller().AttachCanvas(&canvas);
        Current().Recalculate(false);
        Current().FitView(true);
        Controller().PushUndo("start", true);
        frame.log.clear();
    }
    ~CanvasViewTest() override { Controller().AttachCanvas(nullptr); }

    Impo& Current() { return *Controller().GetCurrentImpo(); }
    ViewTransform& View() { return Current().GetViewTransform(); }
    bool FitOn()
    {
        bool on = false;
        Controller().GetOptionState(ControlId::kZoomToFit, on);
        return on;
    }
    void SetFit(bool on) { Current().SetZoomToFit(on); }
    // The point of the sheet the canvas shows at a client point.
    DPoint Under(const wxPoint& client)
    {
        const wxPoint pixel = canvas.ClientToVirtual(client);
        bool back = false;
        return View().PixelsToPoint(pixel.x, pixel.y, back, Current().GetDisplaySize().GetWidth(),
                                    Current().IsOneSided(), true);
    }
    wxPoint Middle() const { return wxPoint(canvas.client.x / 2, canvas.client.y / 2); }
    // Where a position's middle lies in the client area.
    wxPoint ClientOf(int position)
    {
        const wxRect rect = View().RectToPixelsSide(Current().GetPosition(position)->GetRect(), false,
                                                    Current().IsOneSided(), Current().GetDisplaySize().GetWidth());
        return canvas.VirtualToClient(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    }
    // The view is no change of the job: no step, the saved state as it was, and no view
    // told that the layout or the pages changed.
    void ExpectNoJobChange(int steps)
    {
        EXPECT_EQ(Controller().GetUndoCount(), steps);
        EXPECT_TRUE(Controller().IsSaved());
        EXPECT_EQ(frame.CountShown("layout"), 0);
        EXPECT_EQ(frame.CountShown("pages"), 0);
    }

    FakeCanvas canvas{wxSize(400, 300)};
};

// The point zoomed at stays under the pointer, in and out, with the fit on or off; the fit
// is off afterwards and the centre kept for the next resize is the new view's.
TEST_F(CanvasViewTest, ZoomAtAPointKeepsThatPointUnderIt)
{
    const struct {
        bool in;
        bool fitBefore;
        int position;
    } cases[] = {{true, true, 0}, {true, false, 3}, {false, false, 1}, {false, false, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << c.in << " fit " << c.fitBefore << " at " << c.position);
        SetFit(true);
        Current().FitView(true);
        // Zoomed in far enough that a step out still leaves room to keep the point.
        for (int step = 0; step < (c.in ? 0 : 3); ++step)
            Controller().ZoomViewAt(canvas, Middle().x, Middle().y, true);
        SetFit(c.fitBefore);
        const int steps = Controller().GetUndoCount();
        const wxPoint at = ClientOf(c.position);
        const DPoint before = Under(at);
        const double zoom = View().GetZoom();

        Controller().ZoomViewAt(canvas, at.x, at.y, c.in);

        const double expected = c.in ? zoom * ViewTransform::kZoomStep : zoom / ViewTransform::kZoomStep;
        EXPECT_NEAR(View().GetZoom(), expected, zoom * 0.001);
        const DPoint after = Under(at);
        EXPECT_NEAR(after.GetX(), before.GetX(), 2 / View().GetZoom());
        EXPECT_NEAR(after.GetY(), before.GetY(), 2 / View().GetZoom());
        EXPECT_FALSE(FitOn());
        const DPoint centre = Under(Middle());
        EXPECT_NEAR(View().GetRememberedCenter().GetX(), centre.GetX(), 1 / View().GetZoom());
        EXPECT_NEAR(View().GetRememberedCenter().GetY(), centre.GetY(), 1 / View().GetZoom());
        EXPECT_EQ(Controller().GetUndoCount(), steps);
        EXPECT_TRUE(Controller().IsSaved());
    }
}

TEST_F(CanvasViewTest, ZoomWithTheFitOffIsNoChangeOfTheJob)
{
    SetFit(false);
    const int steps = Controller().GetUndoCount();
    Controller().ZoomViewAt(canvas, 100, 80, true);
    Controller().ZoomViewAt(canvas, 300, 200, false);
    Controller().ZoomViewToRect(canvas, canvas.ClientToVirtual(wxPoint(100, 100)),
                                canvas.ClientToVirtual(wxPoint(200, 160)));
    Controller().RememberViewCenter(canvas);
    Controller().KeepViewAfterResize(canvas);
    ExpectNoJobChange(steps);
}

// The dragged rectangle fills the client area: its middle comes to the client's middle.
TEST_F(CanvasViewTest, ZoomToARectangleShowsItInTheMiddle)
{
    const wxPoint from = ClientOf(0);
    const wxPoint to = ClientOf(3);
    const DPoint middle = Under((from + to) / 2);
    const double zoom = View().GetZoom();
    const int steps = Controller().GetUndoCount();

    Controller().ZoomViewToRect(canvas, canvas.ClientToVirtual(from), canvas.ClientToVirtual(to));

    EXPECT_GT(View().GetZoom(), zoom * 1.5);
    const DPoint shown = Under(Middle());
    EXPECT_NEAR(shown.GetX(), middle.GetX(), 2 / View().GetZoom());
    EXPECT_NEAR(shown.GetY(), middle.GetY(), 2 / View().GetZoom());
    EXPECT_FALSE(FitOn());
    EXPECT_EQ(Controller().GetUndoCount(), steps);
}

TEST_F(CanvasViewTest, PaintRemembersThePointInTheClientsMiddle)
{
    Controller().ZoomViewAt(canvas, Middle().x, Middle().y, true);
    Controller().ZoomViewAt(canvas, Middle().x, Middle().y, true);
    canvas.ScrollCanvasTo(canvas.offset + wxPoint(37, 21));
    const DPoint centre = Under(Middle());
    ASSERT_GT(std::abs(View().GetRememberedCenter().GetX() - centre.GetX()), 2 / View().GetZoom())
        << "the scroll moved the middle";

    Controller().RememberViewCenter(canvas);

    EXPECT_NEAR(View().GetRememberedCenter().GetX(), centre.GetX(), 1 / View().GetZoom());
    EXPECT_NEAR(View().GetRememberedCenter().GetY(), centre.GetY(), 1 / View().GetZoom());
}

// With the fit on a resized canvas shows the whole sheet again; with it off the zoom stays,
// and a sheet smaller than the client area stands in its middle.
TEST_F(CanvasViewTest, ResizeFitsOnlyWithTheFitOn)
{
    const double fitted = View().GetZoom();
    canvas.client = wxSize(800, 600);
    Controller().KeepViewAfterResize(canvas);
    EXPECT_GT(View().GetZoom(), fitted * 1.5);

    SetFit(false);
    Controller().ZoomViewAt(canvas, Middle().x, Middle().y, false);
    Controller().ZoomViewAt(canvas, Middle().x, Middle().y, false);
    const double zoom = View().GetZoom();
    canvas.client = wxSize(1000, 700);
    Controller().KeepViewAfterResize(canvas);
    EXPECT_DOUBLE_EQ(View().GetZoom(), zoom);
    ASSERT_FALSE(Current().IsOneSided());
    // The front from its left edge, the back (its mirror image) up to its right edge.
    const double width = Current().GetDisplaySize().GetWidth();
    const wxRect front = View().RectToPixelsSide(Current().GetDisplayRect(), false, false, width);
    const wxRect back = View().RectToPixelsSide(Current().GetDisplayRect(), true, false, width);
    const wxPoint shownMiddle = canvas.VirtualToClient(wxPoint((front.x + back.x) / 2, front.y + front.height / 2));
    EXPECT_NEAR(shownMiddle.x, Middle().x, 2);
    EXPECT_NEAR(shownMiddle.y, Middle().y, 2);
}

} // namespace
