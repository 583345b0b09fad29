// A whole sheet painted into a memory device context, one pixel per millimetre from pixel
// (0, 0): a 100 x 80 sheet with two 35 x 60 positions at (10, 10) and (55, 10). The front
// shows two pages whose previews are not there yet; the back, mirrored 8 pixels right of the
// front (x becomes 208 - x), shows two empty positions.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/settings.h>

#include "engine/colourentry.h"
#include "engine/displaycolours.h"
#include "engine/pagepreview.h"
#include "engine/positionpaint.h"
#include "engine/queuedlabels.h"
#include "foundation/langtext.h"
#include "tests/support/windowshot.h"
#include "tests/engine/fakecanvas.h"
#include "tests/engine/layoutfixture.h"
#include "tests/enginegui/testcanvas.h"
#include "tests/model/recordinghostlink.h"

namespace {

const wxColour kLightGrey(192, 192, 192);
const wxColour kGuideBlue(0, 0, 255);

// Colours compare as their text, which a failure shows.
std::string Css(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
}

wxColour FillOf(int key)
{
    ColourEntry entry;
    GetDisplayColour(entry, key);
    return entry.fillColour;
}

class SheetPainting : public testing::Test {
protected:
    SheetPainting()
    {
        m_fixture.Sources().CreateGroup(0);
        for (int i = 0; i < 2; ++i) {
            SourcePage page = SourcePage::SourcePageForFile("/src/pages.pdf", i + 1);
            page.SetTrimBox(DRect(0, 0, 35, 60));
            page.Include(Imposition().GetKey());
            m_fixture.Sources().InsertPage(page, 0, -1);
        }
        Impo& impo = Imposition();
        impo.SetCanvas(&m_canvas);
        m_canvas.virtualSize = wxSize(216, 100);
        impo.autoSheetSize = false;
        impo.sheetRect = DRect(0, 0, 100, 80);
        impo.layoutRect = DRect(0, 0, 100, 80);
        EXPECT_TRUE(impo.SetGridSize(1, 2, false));
        for (int i = 0; i < 2; ++i) {
            SheetPosition& position = impo.positions[i];
            position.SetRect(DRect(10 + 45 * i, 10, 35, 60));
            position.SetOuterRect(position.GetRect());
        }
        impo.assignment.SetPositionCount(2);
        impo.assignment.SetSheetCount(1);
        for (int i = 0; i < 2; ++i) {
            impo.assignment.SetCell(1, i, false, i, i);
            impo.assignment.SetOrderNumber(1, i, false, i);
        }
        impo.currentSheet = 1;
        m_link.lookupPreview = [this](const PreviewQuery& query, PreviewPictures&,
                                      std::unique_ptr<PreviewRenderRequest>& request) {
            queries.push_back(query);
            if (query.pageNumber != 1)
                return static_cast<int>(kPreviewUnable);
            request = std::make_unique<PreviewRenderRequest>();
            request->query = query;
            return static_cast<int>(kPreviewRendering);
        };
        m_link.postPreview = [this](std::unique_ptr<PreviewRenderRequest> request) {
            posted.push_back(*request);
        };
    }
    ~SheetPainting() override { Imposition().SetCanvas(nullptr); }

    Impo& Imposition() { return m_fixture.First(); }

    // What the painting hands one position of the front, for drawing it alone.
    PositionPaint LabelPaint()
    {
        PositionPaint paint;
        paint.dc = &m_picture.Dc();
        paint.view = &Imposition().GetViewTransform();
        paint.sources = &m_fixture.Sources();
        paint.usageKey = Imposition().GetKey();
        paint.displayWidth = 100;
        return paint;
    }

    LayoutJob m_fixture;
    FakeCanvas m_canvas{wxSize(400, 300)};
    RecordingHostLink m_link;
    TestCanvas m_picture{216, 100};
    std::vector<PreviewQuery> queries;
    std::vector<PreviewRenderRequest> posted;
};

// Kept with the build's test output, so that a painting can be looked at.
void KeepPicture(const wxImage& image, const char* name)
{
    EXPECT_TRUE(KeepShot(image, name));
}

} // namespace

TEST_F(SheetPainting, WholeSheetWithPlaceholders)
{
    Imposition().nonPrintableMargins = Margins(0, 0, 0, 4);
    Imposition().PaintSheets(m_picture.Dc(), true);
    KeepPicture(m_picture.Image(), "painted-sheet.png");

    // Front, first page: being rendered, light grey with its frame over it.
    EXPECT_EQ(Css(m_picture.Pixel(12, 12)), Css(kLightGrey));
    EXPECT_EQ(Css(m_picture.Pixel(12, 66)), Css(kLightGrey));
    // Second page: cannot be rendered, hatched over the grey.
    const wxRect first(12, 12, 31, 56);
    const wxRect second(57, 12, 31, 56);
    const auto marked = [this](const wxRect& area) {
        return m_picture.CountNotWhite(area) - m_picture.Count(area, kLightGrey);
    };
    EXPECT_GT(m_picture.Count(second, kLightGrey), 100);
    EXPECT_GT(marked(second), marked(first) + 20) << "the hatch over the grey";
    // A page with a preview shows no top band: the grey reaches the top.
    EXPECT_EQ(Css(m_picture.Pixel(30, 12)), Css(kLightGrey));

    // Back: empty positions mirrored, [163, 198] and [118, 153], with the top band (15 high)
    // in white and the position's fill below.
    EXPECT_EQ(Css(m_picture.Pixel(165, 15)), Css(FillOf(6)));
    EXPECT_EQ(Css(m_picture.Pixel(165, 62)), Css(FillOf(4)));
    EXPECT_EQ(Css(m_picture.Pixel(120, 62)), Css(FillOf(4)));
    EXPECT_EQ(Css(m_picture.Pixel(155, 40)), Css(*wxWHITE)) << "the gap between the positions on the sheet";

    // The separator in the middle of the 8-pixel gap, over the whole height.
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_EQ(Css(m_picture.Pixel(103, 40)), Css(face));
    EXPECT_EQ(Css(m_picture.Pixel(104, 95)), Css(face));
    EXPECT_EQ(Css(m_picture.Pixel(102, 40)), Css(*wxWHITE));

    // Guide lines from the rulers to the rows and columns.
    EXPECT_EQ(Css(m_picture.Pixel(5, 10)), Css(kGuideBlue));
    EXPECT_EQ(Css(m_picture.Pixel(5, 69)), Css(kGuideBlue));
    EXPECT_EQ(Css(m_picture.Pixel(55, 5)), Css(kGuideBlue));
    EXPECT_EQ(Css(m_picture.Pixel(89, 5)), Css(kGuideBlue));

    // The non-printable strip along the bottom, on both sides.
    // The hatch is smoothed: its pixels are reddish, full red and less green.
    const auto reddish = [this](const wxRect& area) {
        int count = 0;
        for (int y = area.y; y < area.y + area.height; ++y) {
            for (int x = area.x; x < area.x + area.width; ++x) {
                const wxColour c = m_picture.Pixel(x, y);
                count += c.Red() == 255 && c.Green() < 200 && c.Green() == c.Blue() ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(reddish(wxRect(0, 76, 100, 4)), 20);
    EXPECT_GT(reddish(wxRect(108, 76, 100, 4)), 20);
    EXPECT_EQ(reddish(wxRect(0, 0, 216, 75)), 0);

    // Page 1 was asked for once and its rendering posted; page 2 needs none.
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[0].pageNumber, 1);
    EXPECT_EQ(queries[1].pageNumber, 2);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].query.pageNumber, 1);
    EXPECT_EQ(posted[0].unit, kUnitMillimetre);
    EXPECT_TRUE(IsPreviewPaintRegistered(0));
}

TEST_F(SheetPainting, OneSidedDrawsNoBackNoSeparatorAndNoCaptions)
{
    Imposition().oneSided = true;
    Imposition().PaintSheets(m_picture.Dc(), true);
    EXPECT_EQ(m_picture.CountNotWhite(wxRect(101, 0, 115, 100)), 0);
}

TEST_F(SheetPainting, WithoutPreviewsPagesShowFramesAndTopBands)
{
    m_fixture.controller.previewOn = false;
    Imposition().PaintSheets(m_picture.Dc(), true);
    EXPECT_TRUE(queries.empty());
    EXPECT_GT(m_picture.Count(wxRect(11, 11, 33, 13), FillOf(6)), 200) << "the band marking the top edge";
    EXPECT_EQ(Css(m_picture.Pixel(12, 60)), Css(FillOf(5))) << "the page's own frame over its bleed";
}

TEST_F(SheetPainting, ACaptionNamesThePageOnlyWhenTheSideHasOne)
{
    const PositionPaint paint = LabelPaint();
    SheetPosition position = SheetPosition::SheetPositionXYWH(10, 10, 35, 60, 0);
    position.SetOuterRect(position.GetRect());
    position.SetPageGroup(0, false);
    const wxString secondPage = "(" + LangText("DRAW/PAGENUMBEF") + "2" + LangText("DRAW/PAGENUMAFT") + ")";
    const struct {
        SidePages pages;
        const wxString* caption;
    } cases[] = {
        {{-1, 0, -1}, nullptr},    // an empty position: no "(Page 0)"
        {{1, 0, 1}, &secondPage},  // the second page where the order expects the first
        {{0, 0, 0}, nullptr},      // the page the order expects
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages.pageIndex);
        ClearQueuedLabels();
        position.Draw(paint, false, false, c.pages);
        if (!c.caption) {
            EXPECT_TRUE(GetSmallLabels().empty());
            continue;
        }
        ASSERT_EQ(GetSmallLabels().size(), 1u);
        EXPECT_EQ(GetSmallLabels()[0]->text, *c.caption);
    }
    ClearQueuedLabels();
}

// A booklet side counted from the end names its page by its place before the end of the
// group's order: the last of two pages is the last, the first is the second from the end.
TEST_F(SheetPainting, AFromEndCaptionCountsBackFromTheLastPage)
{
    PositionPaint paint = LabelPaint();
    paint.layoutKind = Impo::kKindBooklet;
    SheetPosition position = SheetPosition::SheetPositionXYWH(10, 10, 35, 60, 0);
    position.SetOuterRect(position.GetRect());
    position.SetPageRef(0, 0, true, false);
    const struct {
        SidePages pages;
        wxString large;
        wxString caption;
    } cases[] = {
        {{1, 1, 1}, "2", "(" + LangText("DRAW/LAST") + ")"},
        {{0, 0, 0}, "1", "(2" + LangText("DRAW/FROMEND") + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages.pageIndex);
        ClearQueuedLabels();
        position.Draw(paint, false, false, c.pages);
        ASSERT_EQ(GetLargeLabels().size(), 1u);
        EXPECT_EQ(GetLargeLabels()[0]->text, c.large);
        ASSERT_EQ(GetSmallLabels().size(), 1u);
        EXPECT_EQ(GetSmallLabels()[0]->text, c.caption);
    }
    ClearQueuedLabels();
}
