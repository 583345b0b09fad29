/*
 * Exercises labels that are queued first and drawn together later. Queueing puts each label into
 * one of three shared lists with its box and orientation normalised; drawing then fits a font size
 * per group of equal boxes and empties the lists. Because the lists outlive a test, the fixture
 * clears them before and after each one. Sizes are checked indirectly, by comparing the width of
 * the drawn ink with the text extent at a known font size.
 */
#include "engine/queuedlabels.h"

#include <gtest/gtest.h>

#include "engine/drawingprimitives.h"
#include "tests/enginegui/testcanvas.h"

namespace {

class QueuedLabels : public testing::Test {
protected:
    void SetUp() override { ClearQueuedLabels(); }
    void TearDown() override { ClearQueuedLabels(); }
};

// The size at which a text fits a box of that size, starting from 24 points.
int FittedSize(wxDC& dc, const wxString& text, int width, int height)
{
    // The font is made anew for each call, so one fitting cannot influence the next.
    wxFont font = GuiFont(24, wxFONTWEIGHT_NORMAL);
    QueuedLabel label;
    label.text = text;
    label.width = width;
    label.height = height;
    return FitLabelFont(dc, font, label);
}

} // namespace

TEST_F(QueuedLabels, QueueingNormalisesTheBox)
{
    // Orientations count quarter turns: unmirrored, 1 becomes 3 here and 3 becomes 1 for the large
    // label below. The mirrored small label keeps its 1, but its x of 100 is a right edge, so the
    // box starts at 100 - 30 = 70.
    QueueTopLabel(1, 100, 10, 30, 20, false);
    QueueSmallLabel("7", 1, 100, 10, 30, 20, true, true);
    QueueLargeLabel("12", 3, 100, 10, 30, 20, false, true, false);
    ASSERT_EQ(GetTopLabels().size(), 1u);
    EXPECT_EQ(GetTopLabels()[0]->orientation, 3) << "turned the other way on the front";
    EXPECT_TRUE(GetTopLabels()[0]->bold);
    EXPECT_EQ(GetSmallLabels()[0]->orientation, 1) << "mirrored keeps it";
    EXPECT_EQ(GetSmallLabels()[0]->x, 70) << "mirrored: x was the right edge";
    EXPECT_FALSE(GetSmallLabels()[0]->bold);
    EXPECT_EQ(GetLargeLabels()[0]->orientation, 1);
    ClearQueuedLabels();
    EXPECT_TRUE(GetTopLabels().empty());
    EXPECT_TRUE(GetLargeLabels().empty());
}

TEST_F(QueuedLabels, BoxesOfOneSizeShareTheSizeOfTheirLongestText)
{
    TestCanvas canvas(300, 100);
    const int alone = FittedSize(canvas.Dc(), "12", 40, 60);
    const int longest = FittedSize(canvas.Dc(), "128", 40, 60);
    // If both texts fitted at the same size, the width comparisons below could not show that the
    // size is shared.
    ASSERT_LT(longest, alone) << "the box must be narrow enough to tell them apart";

    // "12" drawn with "128" beside it in a box of the same size comes out as narrow as
    // "12" at the size of "128".
    QueueLargeLabel("12", 0, 10, 10, 40, 60, false, false, false);
    QueueLargeLabel("128", 0, 100, 10, 40, 60, false, false, false);
    QueueLargeLabel("12", 0, 200, 10, 80, 60, false, false, false);
    DrawQueuedLabels(canvas.Dc());
    EXPECT_TRUE(GetLargeLabels().empty());
    // Reading the image ends the drawing on this canvas, so it has to come after the labels are
    // drawn.
    const wxImage& image = canvas.Image();
    // Measures the span from the first to the last column holding a dark pixel, within 90 columns
    // of the given left edge. The boxes start at 10, 100 and 200, so no scan reaches the next
    // label. The limit of 128 leaves out the pale fringe of smoothed letters.
    const auto inkWidth = [&](int left) {
        int first = -1;
        int last = -1;
        for (int x = left; x < left + 90 && x < image.GetWidth(); ++x) {
            for (int y = 0; y < image.GetHeight(); ++y) {
                if (image.GetRed(x, y) < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    // This canvas only measures text. The extent includes the blank space beside the letters, so
    // ink of the same size may be narrower.
    TestCanvas reference(300, 100);
    reference.Dc().SetFont(GuiFont(longest, wxFONTWEIGHT_NORMAL));
    const int atSharedSize = reference.Dc().GetTextExtent("12").GetWidth();
    reference.Dc().SetFont(GuiFont(alone, wxFONTWEIGHT_NORMAL));
    const int atOwnSize = reference.Dc().GetTextExtent("12").GetWidth();
    EXPECT_LE(inkWidth(10), atSharedSize);
    EXPECT_GT(inkWidth(200), atSharedSize) << "a box of another size is fitted on its own";
    EXPECT_LE(inkWidth(200), atOwnSize + 2);
}

TEST_F(QueuedLabels, ALabelThatFitsAtNoSizeIsDroppedUndrawn)
{
    TestCanvas canvas(100, 100);
    // Four wide letters cannot fit a box 4 pixels wide at any size. The label must leave the list
    // all the same, or it would come back with the next drawing.
    QueueSmallLabel("WWWW", 0, 10, 10, 4, 40, true, false);
    DrawQueuedLabels(canvas.Dc());
    EXPECT_TRUE(GetSmallLabels().empty());
    EXPECT_EQ(canvas.CountNotWhite(wxRect(0, 0, 100, 100)), 0);
}

TEST_F(QueuedLabels, BoldAndNormalLabelsAreFittedApart)
{
    TestCanvas canvas(300, 100);
    QueuedLabelList list;
    // The two labels differ in nothing but weight, so only that can put them in separate groups.
    // They go into a local list, which owns them until the drawing empties it.
    for (bool bold : {false, true}) {
        auto label = std::make_unique<QueuedLabel>();
        label->text = "88";
        label->width = 60;
        label->height = 40;
        label->bold = bold;
        list.push_back(std::move(label));
    }
    wxFont font = GuiFont(24, wxFONTWEIGHT_NORMAL);
    DrawLabelList(list, canvas.Dc(), font);
    EXPECT_TRUE(list.empty());
    EXPECT_GT(canvas.CountNotWhite(wxRect(0, 0, 60, 40)), 10);
}
