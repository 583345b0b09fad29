// The marks painted on the canvas through the same routines that post them for the output:
// a 60 x 60 position at (20, 20), one pixel per millimetre from pixel (0, 0); the back lies
// 8 pixels right of a 100-wide front, mirrored.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/window.h>

#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "model/markssettings.h"
#include "tests/engine/fakecanvas.h"
#include "tests/enginegui/testcanvas.h"
#include "tests/model/recordinghostlink.h"

namespace {

class MarksOnScreen : public testing::Test {
protected:
    void Paint(MarksSettings& marks, const DRect& block, bool back = false, wxWindow* canvas = nullptr,
               bool previews = false)
    {
        MarkSheet sheet;
        sheet.positions = &m_positions;
        sheet.rows = 1;
        sheet.columns = 1;
        sheet.layoutBlock = block;
        sheet.title = "T";
        sheet.sheetNumber = 1;
        marks.Draw(&m_canvas.Dc(), canvas, &m_view, back, false, DPoint(), sheet, 100, previews, false);
    }

    std::vector<SheetPosition> m_positions{SheetPosition::SheetPositionXYWH(20, 20, 60, 60, 0)};
    ViewTransform m_view;
    TestCanvas m_canvas{240, 130};
};

} // namespace

TEST_F(MarksOnScreen, TrimMarksAreClippedToTheLayoutBlock)
{
    MarksSettings marks;
    marks.SetOption(3755, true);
    Paint(marks, DRect(15, 15, 70, 70));
    // The top-left horizontal mark runs from x = 12 to 17 on y = 20; the block starts at 15.
    EXPECT_TRUE(m_canvas.IsWhite(13, 20)) << "outside the block";
    EXPECT_EQ(m_canvas.Pixel(16, 20), *wxBLACK) << "inside it, in the registration colour's grey";
    EXPECT_EQ(m_canvas.Pixel(20, 16), *wxBLACK) << "the vertical mark at x = 20 from y = 12, clipped at 15";
    EXPECT_TRUE(m_canvas.IsWhite(20, 13));
    EXPECT_TRUE(m_canvas.IsWhite(40, 40)) << "nothing on the page";
}

TEST_F(MarksOnScreen, TheBackIsMirrored)
{
    MarksSettings marks;
    marks.SetOption(3755, true);
    Paint(marks, DRect(15, 15, 70, 70), true);
    // Front x maps to 208 - x: the same mark covers pixels 191 to 196, clipped at 193.
    EXPECT_EQ(m_canvas.Pixel(192, 20), *wxBLACK);
    EXPECT_TRUE(m_canvas.IsWhite(195, 20));
    EXPECT_EQ(m_canvas.Pixel(188, 16), *wxBLACK) << "the vertical mark at 208 - 20";
    EXPECT_TRUE(m_canvas.IsWhite(16, 20)) << "nothing on the front";
}

TEST_F(MarksOnScreen, ColourBarCellsInTheirColours)
{
    MarksSettings marks;
    marks.SetOption(3774, true);
    Paint(marks, DRect(0, 0, 100, 100));
    // Left edge, from y = 50: yellow, then magenta, 5 mm left of the grid's 10 mm gap.
    EXPECT_EQ(m_canvas.Pixel(7, 52), wxColour(255, 255, 0));
    EXPECT_EQ(m_canvas.Pixel(7, 57), wxColour(255, 0, 255));
    EXPECT_EQ(m_canvas.Pixel(7, 82), wxColour(0, 0, 0)) << "cell 6: black";
    EXPECT_TRUE(m_canvas.IsWhite(7, 48));
}

TEST_F(MarksOnScreen, RegistrationCircleAndCross)
{
    MarksSettings marks;
    marks.SetOption(3759, true);
    marks.SetOption(3766, false);
    marks.SetOption(3767, true);
    marks.SetValue(3914, 20); // common length: a mark of 20
    Paint(marks, DRect(0, 0, 100, 100));
    // The left mark: a square from x = -3 to 17 centred on (7, 50), its ring of radius 6.
    EXPECT_EQ(m_canvas.Pixel(7, 45), *wxBLACK) << "cross, vertical";
    EXPECT_EQ(m_canvas.Pixel(2, 50), *wxBLACK) << "cross, horizontal";
    EXPECT_FALSE(m_canvas.IsWhite(13, 50)) << "ring";
    EXPECT_TRUE(m_canvas.IsWhite(10, 47)) << "inside the ring";
}

TEST_F(MarksOnScreen, InfoLineTextAboveTheGrid)
{
    MarksSettings marks;
    marks.SetOption(3761, true);
    marks.SetOption(3779, false);
    marks.SetValue(3914, 1); // small registration marks leave room for the text
    marks.UpdateFont();
    Paint(marks, DRect(0, 0, 100, 100));
    // 10 points is 3.53 mm and the gap 5: the text lies between y = 11.5 and 15.
    EXPECT_GT(m_canvas.CountNotWhite(wxRect(31, 10, 40, 6)), 5);
    EXPECT_EQ(m_canvas.CountNotWhite(wxRect(0, 16, 100, 4)), 0) << "clear of the grid";
}

namespace {

// The canvas as the marks see it: a window that shows the whole test bitmap, unscrolled.
class StripCanvas : public wxWindow, public FakeCanvas {
public:
    StripCanvas() : FakeCanvas(wxSize(240, 130)) { SetId(4079); }
    wxWindow* GetCanvasWindow() override { return this; }
};

// A strip page 40 x 8 mm from a PDF file; the host has no picture of it yet.
class StripOnScreen : public MarksOnScreen {
protected:
    StripOnScreen()
    {
        m_link.lookupPreview = [this](const PreviewQuery& query, PreviewPictures&,
                                      std::unique_ptr<PreviewRenderRequest>&) {
            queries.push_back(query);
            return kPreviewRendering;
        };
        marks.SetOption(3777, true);
        marks.SetOption(3729, true);
        marks.GetStrip().Set("/strip.pdf", Margins(), DRect(0, 0, 40, 8), FixedRect(), FixedRect(), 2, 0);
    }

    RecordingHostLink m_link;
    MarksSettings marks;
    StripCanvas canvas;
    std::vector<PreviewQuery> queries;
};

} // namespace

TEST_F(StripOnScreen, WithPreviewsThePageIsAskedForInTheEdgesTurn)
{
    const struct {
        int edge;
        bool back;
        int orientation;
    } cases[] = {{3717, false, 0}, {3715, false, 3}, {3716, false, 1}, {3715, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edge);
        queries.clear();
        marks.SetOption(c.edge, true);
        Paint(marks, DRect(0, 0, 100, 100), c.back, &canvas, true);
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].fileName, "/strip.pdf");
        EXPECT_EQ(queries[0].pageNumber, 2);
        EXPECT_EQ(queries[0].orientation, c.orientation);
        EXPECT_EQ(queries[0].windowKey, 4079);
        // The whole strip lies in view: all of its 40 x 8 mm, in points.
        EXPECT_NEAR(queries[0].requestedArea.GetWidth(), 40 / 0.3527777777777778, 0.01);
        EXPECT_NEAR(queries[0].requestedArea.GetHeight(), 8 / 0.3527777777777778, 0.01);
    }
}

TEST_F(StripOnScreen, WithPreviewsTheStripShowsTheRenderingPlaceholder)
{
    marks.SetOption(3717, true);
    Paint(marks, DRect(0, 0, 100, 100), false, &canvas, true);
    // 8 mm high, 10 mm above the grid that starts at y = 20.
    EXPECT_GT(m_canvas.Count(wxRect(0, 3, 100, 6), wxColour(192, 192, 192)), 100);
}

TEST_F(StripOnScreen, WithoutPreviewsTheStripIsAGreyBlockAndNoPictureIsAskedFor)
{
    marks.SetOption(3717, true);
    Paint(marks, DRect(0, 0, 100, 100), false, &canvas, false);
    EXPECT_TRUE(queries.empty());
    const wxRect strip(0, 3, 100, 6);
    EXPECT_GT(m_canvas.CountNotWhite(strip), 150);
    EXPECT_EQ(m_canvas.Count(strip, wxColour(192, 192, 192)), 0);
}
