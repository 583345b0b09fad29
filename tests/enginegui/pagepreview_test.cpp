// Page previews on the canvas: the cache's answers, the renderings asked for, and the copy
// of a cached picture into the page's pixels.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "engine/pagepreview.h"
#include "tests/enginegui/testcanvas.h"
#include "tests/model/recordinghostlink.h"

namespace {

// A picture whose column x has the red value x and whose row y the green value y.
wxBitmap Gradient(int width, int height)
{
    wxImage image(width, height);
    // Columns and rows are stored as channel values, so neither side may exceed 256 pixels; the 60
    // x 90 pictures of the tests stay well below that.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 7);
    }
    return wxBitmap(image, 24);
}

// Stands in for the host through three callbacks: a lookup records the query and returns whatever
// the test put in answer, a posted rendering is copied, and a cancelled window key is noted. The
// tests then compare these records with the pixels of the canvas.
class PagePreviews : public testing::Test {
protected:
    PagePreviews()
    {
        m_link.lookupPreview = [this](const PreviewQuery& query, PreviewPictures&,
                                      std::unique_ptr<PreviewRenderRequest>& request) {
            queries.push_back(query);
            // The request is handed out only for a picture to be rendered while rendering is not
            // suspended; in the other cases the pointer stays null.
            if (!m_link.renderingSuspended && answer == kPreviewRendering) {
                request = std::make_unique<PreviewRenderRequest>();
                request->query = query;
            }
            return answer;
        };
        m_link.postPreview = [this](std::unique_ptr<PreviewRenderRequest> request) { posted.push_back(*request); };
        m_link.cancelPreviews = [this](int key) { cancelled.push_back(key); };
    }

    void Draw(const wxString& file, const DRect& visible, int key = 7)
    {
        // The page's 50 x 80 area lies at pixel (10, 10), one pixel per millimetre. The bleed box
        // runs from x = -3 to 53, 3 mm beyond the page on both sides, hence its width of 56.
        DrawPagePreview(m_canvas.Dc(), file, 3, 0, DPoint(0, 0), key, 1.0, 1.0, visible, DRect(0, 0, 50, 80), 0,
                        wxRect(10, 10, 50, 80), DRect(-3, 83, 56, 86));
    }

    RecordingHostLink m_link;
    TestCanvas m_canvas{80, 100};
    int answer = kPreviewRendering;
    std::vector<PreviewQuery> queries;
    std::vector<PreviewRenderRequest> posted;
    std::vector<int> cancelled;
};

} // namespace

TEST_F(PagePreviews, NoFileOrNoVisibleAreaDrawsAndAsksNothing)
{
    Draw("", DRect(0, 0, 50, 80));
    // A width of 0.00005 is not zero, yet it has to count as nothing visible.
    Draw("/p.pdf", DRect(0, 0, 0.00005, 80));
    EXPECT_TRUE(queries.empty());
    EXPECT_EQ(m_canvas.CountNotWhite(wxRect(0, 0, 80, 100)), 0);
}

TEST_F(PagePreviews, AMissingPictureIsAskedForAndShownAsAPlaceholder)
{
    Draw("/p.pdf", DRect(0, 0, 50, 80));
    ASSERT_EQ(queries.size(), 1u);
    // 50 x 80 mm from the trim position: x 0, top 0 (y up), in points.
    EXPECT_NEAR(queries[0].requestedArea.GetWidth(), 50 / 0.3527777777777778, 1e-6);
    EXPECT_NEAR(queries[0].requestedArea.GetY(), 0, 1e-9);
    EXPECT_EQ(queries[0].windowKey, 7);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].unit, kUnitMillimetre);
    EXPECT_DOUBLE_EQ(posted[0].bleedBox.GetWidth(), 56);
    EXPECT_EQ(m_canvas.Pixel(12, 12), wxColour(192, 192, 192));
}

TEST_F(PagePreviews, WhileRenderingIsSuspendedNothingIsPostedNorDrawn)
{
    m_link.renderingSuspended = true;
    // The lookup still takes place once, but its answer of 0 brings no request with it.
    answer = 0;
    Draw("/p.pdf", DRect(0, 0, 50, 80));
    EXPECT_EQ(queries.size(), 1u);
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(m_canvas.CountNotWhite(wxRect(0, 0, 80, 100)), 0);
}

TEST_F(PagePreviews, AFirstRequestAfterAPaintWithdrawsTheWindowsOlderOnes)
{
    // The flag and the registrations are kept by window key outside the fixture, so this test uses
    // a key of its own and resets it first.
    ResetNewPreviewsFlag(41);
    RegisterPreviewPaint(41);
    RegisterPreviewPaint(41);
    EXPECT_TRUE(IsPreviewPaintRegistered(41));
    Draw("/p.pdf", DRect(0, 0, 50, 80), 41);
    EXPECT_EQ(cancelled, std::vector<int>{41});
    EXPECT_FALSE(IsPreviewPaintRegistered(41)) << "the key was in the list once";
    Draw("/p.pdf", DRect(0, 0, 50, 80), 41);
    EXPECT_EQ(cancelled.size(), 1u) << "later requests of the same paint keep the queue";
    // The callback never delivers a picture, so the second drawing asks and posts again.
    EXPECT_EQ(posted.size(), 2u);
}

TEST_F(PagePreviews, ABitmapStartingLeftOfTheAreaIsCopiedFromItsColumnTen)
{
    const wxBitmap picture = Gradient(60, 90);
    wxRect pixels(5, 5, 30, 40);
    // The area starts at x = 10 and the bitmap at 0, so picture column 10 lands on pixel 5. Pixel
    // (34, 44) is then column 34 - 5 + 10 = 39 and row 44 - 5 = 39, and pixel 35 is the first one
    // past the 30-wide copy.
    DrawPreviewBitmap(m_canvas.Dc(), picture, 1.0, 0, pixels, DRect(10, 100, 30, 40), DRect(0, 100, 60, 90));
    EXPECT_EQ(pixels, wxRect(5, 5, 30, 40));
    EXPECT_EQ(m_canvas.Pixel(5, 5), wxColour(10, 0, 7));
    EXPECT_EQ(m_canvas.Pixel(34, 44), wxColour(39, 39, 7));
    EXPECT_TRUE(m_canvas.IsWhite(35, 5));
}

TEST_F(PagePreviews, ABitmapStartingRightOfTheAreaMovesTheCopyRight)
{
    const wxBitmap picture = Gradient(60, 90);
    wxRect pixels(5, 5, 30, 40);
    // The rectangle is changed by the call: the first 10 columns have no picture, so its left edge
    // moves from 5 to 15 and its width shrinks from 30 to 20, which leaves the right edge at 35.
    DrawPreviewBitmap(m_canvas.Dc(), picture, 1.0, 0, pixels, DRect(0, 100, 30, 40), DRect(10, 100, 60, 90));
    EXPECT_EQ(pixels, wxRect(15, 5, 20, 40));
    EXPECT_TRUE(m_canvas.IsWhite(14, 5));
    EXPECT_EQ(m_canvas.Pixel(15, 5), wxColour(0, 0, 7));
}
