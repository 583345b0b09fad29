/*
 * Checks what the HostBridge request wrappers post: the code, the wait and progress flags, and the
 * fields of the attached record. A recording sink stands in for the host, keeping posted requests
 * in order and, where a test gives it a handler through AnswerWith, running that handler on the
 * record before the wrapper returns. The bridge's stopped flag, cancel flag, form count, font list
 * and current units are reached through static or free functions, so they outlive a test and have
 * to be put into a known state around it.
 */
#include "host/requestwrappers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/generationstate.h"
#include "host/hostbridge.h"
#include "host/pdfrequest.h"
#include "model/markstrip.h"
#include "model/pagesources.h"
#include "model/pdfpagedescription.h"
#include "model/sourcefileregistry.h"
#include "model/sourcepage.h"
#include "tests/host/bridgetestsupport.h"
#include "tests/support/rectmatcher.h"

namespace {

class RequestWrappers : public testing::Test {
protected:
    // Units are set here because the generation and mark wrappers take theirs from the current
    // units instead of an argument; tests that check those fields set other units first.
    void SetUp() override
    {
        HostBridge::SetStopped(false);
        SetCurrentUnits(kUnitMillimetre, kUnitPoint);
    }
    void TearDown() override
    {
        // The shutdown test ends with the bridge stopped, and a bridge left that way would post
        // nothing for the next test.
        HostBridge::SetStopped(false);
        HostBridge::GetFontList().Clear();
        // Clearing the names is not enough: an empty list that counts as fetched is not asked for
        // again, so the flag must be reset too.
        HostBridge::SetFontListFetched(false);
    }

    RecordingSink m_sink;
    // Both coordinates are nonzero and differ, so a wrapper that forgets to subtract the origin,
    // or swaps the axes, gives a wrong number: (110, 210) must arrive as (10, 10).
    const DPoint m_origin{100, 200};
};

// Plays a host that opens a six-page file from zero-based page 4. The loop runs for t = 4 and 5,
// so the group receives the pages numbered 5 and 6.
TEST_F(RequestWrappers, OpenSourceWaitsWhileTheHostFillsTheGroup)
{
    PageSources sources(nullptr);
    sources.CreateGroup(2);
    std::vector<int> keys{3, 7};
    m_sink.AnswerWith([](int code, PdfRequest& request) {
        // An ASSERT in the handler leaves the handler only; the test body goes on and its own
        // checks then fail on the group that was not filled.
        ASSERT_EQ(code, kRequestOpenSource);
        request.registry->AddWithStamp(request.path, 6, 1, 1);
        for (int t = request.page; t < 6; ++t) {
            PdfPageDescription description;
            description.path = request.path;
            description.pageNumber = t + 1;
            SourcePage page = SourcePage::InitFromPdfPage(description);
            for (int key : *request.impoKeys)
                page.Include(key);
            // A negative index is passed on unchanged for each page. A real one moves along with
            // the loop, so that starting at index 2 the pages would go to 2 and 3 and keep their
            // file order.
            const int at = request.insertIndex < 0 ? -1 : request.insertIndex + (t - request.page);
            request.pageSources->InsertPage(page, request.groupId, at);
        }
        request.pageSources->SetSourcesValid(true);
    });

    HostBridge::RequestOpenSource("/src/a.pdf", sources, 2, &keys, kUnitInch, sources.GetRegistry(), 4, -1);

    // An ASSERT, since Last() and LastRecord() below need a posted request to look at.
    ASSERT_EQ(m_sink.PostedRequests().size(), 1u);
    EXPECT_TRUE(m_sink.Last().wait);
    EXPECT_FALSE(m_sink.Last().progress);
    const PdfRequest& record = m_sink.LastRecord();
    EXPECT_EQ(record.path, "/src/a.pdf");
    // Sources, keys and registry are compared by address: the host must work on the caller's own
    // objects, or the pages it inserts would not show up in the caller's group.
    EXPECT_EQ(record.pageSources, &sources);
    EXPECT_EQ(record.groupId, 2);
    EXPECT_EQ(record.impoKeys, &keys);
    EXPECT_EQ(record.unit, kUnitInch);
    EXPECT_EQ(record.registry, &sources.GetRegistry());
    EXPECT_EQ(record.page, 4);
    EXPECT_EQ(record.insertIndex, -1);

    ASSERT_EQ(sources.GetGroup(2).GetCount(), 2);
    // Key 7 is one of the two keys the handler included in each page; the second page of group 2
    // is the last page of the file.
    EXPECT_EQ(sources.GetPage(7, 2, 1).GetPageNumber(), 6);
    EXPECT_EQ(sources.GetRegistry().GetPageCountOf("/src/a.pdf"), 6);
    EXPECT_TRUE(sources.AreSourcesValid());
}

// No handler is set, so the requests are just recorded. The codes are compared by position, which
// ties the table below to the order of the four calls.
TEST_F(RequestWrappers, WaitingRequestsCarryTheirObjects)
{
    PageSources sources(nullptr);
    SourceFileRegistry& registry = sources.GetRegistry();
    MarkStrip strip;

    HostBridge::RequestRefreshPages(sources, registry, kUnitCentimetre);
    HostBridge::RequestSourcePageCounts(registry);
    HostBridge::RequestReadStripPage("", strip, registry, kUnitPoint);
    HostBridge::RequestStripPageCount(strip, registry);

    const auto& posted = m_sink.PostedRequests();
    ASSERT_EQ(posted.size(), 4u);
    const int codes[] = {kRequestRefreshPages, kRequestSourcePageCounts, kRequestReadStripPage,
                         kRequestStripPageCount};
    for (std::size_t i = 0; i < posted.size(); ++i) {
        EXPECT_EQ(posted[i].code, codes[i]);
        EXPECT_TRUE(posted[i].wait);
        EXPECT_FALSE(posted[i].progress);
        EXPECT_EQ(posted[i].record->registry, &registry);
    }
    EXPECT_EQ(posted[0].record->pageSources, &sources);
    EXPECT_EQ(posted[0].record->unit, kUnitCentimetre);
    // Counting pages needs the registry alone, so the page sources stay null in this record.
    EXPECT_EQ(posted[1].record->pageSources, nullptr);
    EXPECT_EQ(posted[2].record->markStrip, &strip);
    // An empty path must reach the host as it is, not be replaced by the strip's file name: the
    // engine answers a strip request without a path from the active document.
    EXPECT_TRUE(posted[2].record->path.empty());
    EXPECT_EQ(posted[2].record->unit, kUnitPoint);
    EXPECT_EQ(posted[3].record->markStrip, &strip);
}

// The answer travels back through the record's result pointer. With no handler nothing is written
// there, so the first call also shows that the value starts as false.
TEST_F(RequestWrappers, CheckPagesGivesTheHostsAnswer)
{
    PageSources sources(nullptr);
    EXPECT_FALSE(HostBridge::RequestCheckPages(sources, sources.GetRegistry(), kUnitMillimetre));
    EXPECT_FALSE(m_sink.LastRecord().result == nullptr);

    m_sink.AnswerWith([](int, PdfRequest& request) { *request.result = true; });
    EXPECT_TRUE(HostBridge::RequestCheckPages(sources, sources.GetRegistry(), kUnitMillimetre));
    EXPECT_EQ(m_sink.Last().code, kRequestCheckPages);
    EXPECT_EQ(m_sink.LastRecord().pageSources, &sources);
}

// The first call posts and lets the host add two names; the second must return the same two
// without another post.
TEST_F(RequestWrappers, FontListIsAskedForOnce)
{
    m_sink.AnswerWith([](int code, PdfRequest& request) {
        ASSERT_EQ(code, kRequestFontList);
        request.fontNames->Add("Arial");
        request.fontNames->Add("Courier");
    });
    EXPECT_EQ(HostBridge::RequestFontList().size(), 2u);
    EXPECT_EQ(HostBridge::RequestFontList().size(), 2u);
    EXPECT_EQ(m_sink.PostedRequests().size(), 1u);
}

// The handler adds no names. If the wrapper judged by the list being empty, three calls would make
// three posts; it has to remember that it asked.
TEST_F(RequestWrappers, AnEmptyFontListIsNotAskedForAgainAtEveryPaint)
{
    m_sink.AnswerWith([](int code, PdfRequest&) { ASSERT_EQ(code, kRequestFontList); });
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_TRUE(HostBridge::RequestFontList().empty());
    EXPECT_EQ(m_sink.PostedRequests().size(), 1u);
}

TEST_F(RequestWrappers, GenerationRequestsInOrder)
{
    // Set to true on purpose, so that the false expected at the end can only come from beginning a
    // generation.
    HostBridge::SetGenerationCancelled(true);
    // Starts the count afresh, since other tests place forms too; the two place calls below must
    // bring it to 2.
    HostBridge::ResetFormsExpected();
    SetCurrentUnits(kUnitInch, kUnitPointB);

    // Page numbers of a source page start at 1, the page field of the record at 0, so this page is
    // expected as 0.
    SourcePage page = SourcePage::SourcePageForFile("/src/p.pdf", 1);
    MarkStrip strip;
    strip.SetFileName("/src/strip.pdf");

    HostBridge::RequestBeginGeneration();
    HostBridge::RequestBeginSheet(m_origin, DSize(500, 700), DRect(110, 220, 480, 660), DRect(105, 215, 490, 670));
    HostBridge::RequestPlacePageForm(m_origin, page, DPoint(130, 250), DPoint(7, 800), 0.5, 3,
                                     DRect(120, 240, 200, 300));
    HostBridge::RequestPlacePdfForm(m_origin, strip, DPoint(101, 202), DPoint(0, 20), 1.0, 1, DRect(100, 200, 5, 6));
    HostBridge::RequestFinishOutput("/out/imposed.pdf");
    HostBridge::RequestEndGeneration();

    const auto& posted = m_sink.PostedRequests();
    ASSERT_EQ(posted.size(), 6u);
    const int codes[] = {kRequestBeginGeneration, kRequestBeginSheet, kRequestPlaceForm,
                         kRequestPlaceForm,       kRequestFinishOutput, kRequestEndGeneration};
    for (std::size_t i = 0; i < posted.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(posted[i].code, codes[i]);
        EXPECT_FALSE(posted[i].wait);
        // Only the first request, which begins the generation, asks for progress.
        EXPECT_EQ(posted[i].progress, i == 0);
    }
    EXPECT_FALSE(HostBridge::IsGenerationCancelled());
    EXPECT_EQ(HostBridge::GetFormsExpected(), 2);
    EXPECT_EQ(posted[0].record->unit, kUnitInch);

    const PdfRequest& sheet = *posted[1].record;
    // The sheet's own rectangle keeps the origin, while trim and bleed are made relative to it:
    // 110 - 100 = 10 and 220 - 200 = 20, with width and height untouched.
    EXPECT_THAT(sheet.rect, RectIs(100, 200, 500, 700));
    EXPECT_THAT(sheet.trimRect, RectIs(10, 20, 480, 660));
    EXPECT_THAT(sheet.bleedRect, RectIs(5, 15, 490, 670));
    EXPECT_EQ(sheet.unit, kUnitInch);

    const PdfRequest& form = *posted[2].record;
    EXPECT_EQ(form.path, "/src/p.pdf");
    EXPECT_EQ(form.page, 0);
    EXPECT_DOUBLE_EQ(form.point.GetX(), 30);
    EXPECT_DOUBLE_EQ(form.point.GetY(), 50);
    // The second point goes into the corner of the rectangle as given, without subtracting the
    // origin, and the size stays zero. The first point is shifted: (130, 250) becomes (30, 50).
    EXPECT_THAT(form.rect, RectIs(7, 800, 0, 0));
    EXPECT_DOUBLE_EQ(form.size, 0.5);
    EXPECT_EQ(form.rotation, 3);
    EXPECT_THAT(form.trimRect, RectIs(20, 40, 200, 300));
    EXPECT_EQ(form.unit, kUnitInch);

    const PdfRequest& stripForm = *posted[3].record;
    EXPECT_EQ(stripForm.path, "/src/strip.pdf");
    EXPECT_EQ(stripForm.page, 0);
    EXPECT_THAT(stripForm.trimRect, RectIs(0, 0, 5, 6));

    EXPECT_EQ(posted[4].record->path, "/out/imposed.pdf");
    // Ending a generation carries no record at all, so nothing may be read through it.
    EXPECT_FALSE(posted[5].record.has_value());
}

// One row per combination of the two flags, with the element kinds the circle and the rectangle
// wrapper must choose for it.
struct ShapeCase {
    bool filled;
    bool stroked;
    int circleKind;
    int squareKind;
};

TEST_F(RequestWrappers, MarkElements)
{
    SetCurrentUnits(kUnitCentimetre, kUnitPointB);
    CmykColour black;
    black.Set(0, 0, 0, 1);
    CmykColour cyan;
    cyan.Set(1, 0, 0, 0);

    HostBridge::RequestAddHorizontalLine(m_origin, DPoint(110, 210), 30, 0.25, black);
    HostBridge::RequestAddVerticalLine(m_origin, DPoint(120, 220), 40, 0.5, black);
    // The last row sets neither flag and still expects the stroked kinds, so a shape with both
    // flags off is drawn as an outline.
    const ShapeCase shapes[] = {
        {true, true, kElementCircleStrokedFilled, kElementSquareStrokedFilled},
        {true, false, kElementCircleFilled, kElementSquareFilled},
        {false, true, kElementCircleStroked, kElementSquareStroked},
        {false, false, kElementCircleStroked, kElementSquareStroked},
    };
    for (const ShapeCase& s : shapes) {
        HostBridge::RequestAddCircle(m_origin, DPoint(130, 230), 4, 0.3, black, cyan, s.filled, s.stroked);
        HostBridge::RequestAddRectangle(m_origin, DPoint(140, 240), 6, 0.3, black, cyan, s.filled, s.stroked);
    }
    HostBridge::RequestAddText(m_origin, "Sheet 1", DPoint(150, 250), "Arial", 8, black, 1, true);
    HostBridge::RequestAddText(m_origin, " of 2", DPoint(150, 250), "Arial", 8, black, 1, false);

    const auto& posted = m_sink.PostedRequests();
    // Two lines, four rows with two shapes each, and two texts: 2 + 8 + 2 = 12.
    ASSERT_EQ(posted.size(), 12u);
    for (const auto& p : posted) {
        EXPECT_EQ(p.code, kRequestAddMark);
        EXPECT_FALSE(p.wait);
        // Positions and sizes go by the first current unit, line widths by the second.
        EXPECT_EQ(p.record->unit, kUnitCentimetre);
        EXPECT_EQ(p.record->widthUnit, kUnitPointB);
    }
    const PdfRequest& horizontal = *posted[0].record;
    EXPECT_EQ(horizontal.elementKind, kElementHorizontalLine);
    EXPECT_DOUBLE_EQ(horizontal.point.GetX(), 10);
    EXPECT_DOUBLE_EQ(horizontal.point.GetY(), 10);
    EXPECT_DOUBLE_EQ(horizontal.size, 30);
    EXPECT_DOUBLE_EQ(horizontal.lineWidth, 0.25);
    EXPECT_DOUBLE_EQ(horizontal.colour.GetBlack(), 1);
    EXPECT_EQ(posted[1].record->elementKind, kElementVerticalLine);

    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The shapes follow the two lines, circle before rectangle in each row: row 0 is at 2 and
        // 3, row 3 at 8 and 9, and the texts start at 10.
        const PdfRequest& circle = *posted[2 + 2 * i].record;
        const PdfRequest& square = *posted[3 + 2 * i].record;
        EXPECT_EQ(circle.elementKind, shapes[i].circleKind);
        EXPECT_EQ(square.elementKind, shapes[i].squareKind);
        EXPECT_DOUBLE_EQ(circle.size, 4);
        EXPECT_DOUBLE_EQ(square.size, 6);
        EXPECT_DOUBLE_EQ(square.point.GetX(), 40);
        // Both colours are expected in each row, even where the kind uses just one of them.
        EXPECT_DOUBLE_EQ(circle.colour.GetBlack(), 1);
        EXPECT_DOUBLE_EQ(circle.fillColour.GetCyan(), 1);
    }

    const PdfRequest& first = *posted[10].record;
    EXPECT_EQ(first.elementKind, kElementTextNewBlock);
    EXPECT_EQ(first.text, "Sheet 1");
    // A text mark reuses general fields: path holds the font name, size the font size and rotation
    // the turn. The final flag of the call picks a new block or a continued one.
    EXPECT_EQ(first.path, "Arial");
    EXPECT_DOUBLE_EQ(first.size, 8);
    EXPECT_EQ(first.rotation, 1);
    EXPECT_DOUBLE_EQ(first.point.GetY(), 50);
    EXPECT_EQ(posted[11].record->elementKind, kElementTextContinued);
}

TEST_F(RequestWrappers, NothingButShutdownWhileStopped)
{
    PageSources sources(nullptr);
    MarkStrip strip;
    const SourcePage page = SourcePage::SourcePageForFile("/a.pdf", 1);
    HostBridge::GetFontList().Clear();
    // Beginning a generation would clear this flag and placing forms would raise the count saved
    // below, so both show whether a stopped wrapper still changes state.
    HostBridge::SetGenerationCancelled(true);
    const int formsBefore = HostBridge::GetFormsExpected();
    HostBridge::SetStopped(true);

    HostBridge::RequestOpenSource("/a.pdf", sources, 0, nullptr, kUnitMillimetre, sources.GetRegistry(), 0, -1);
    HostBridge::RequestRefreshPages(sources, sources.GetRegistry(), kUnitMillimetre);
    // The handler would answer true, so the false expected next proves that the request never
    // reached it.
    m_sink.AnswerWith([](int, PdfRequest& request) { *request.result = true; });
    EXPECT_FALSE(HostBridge::RequestCheckPages(sources, sources.GetRegistry(), kUnitMillimetre));
    HostBridge::RequestSourcePageCounts(sources.GetRegistry());
    HostBridge::RequestReadStripPage("/s.pdf", strip, sources.GetRegistry(), kUnitMillimetre);
    HostBridge::RequestStripPageCount(strip, sources.GetRegistry());
    EXPECT_TRUE(HostBridge::RequestFontList().empty());
    HostBridge::RequestBeginGeneration();
    HostBridge::RequestBeginSheet(m_origin, DSize(1, 1), DRect(), DRect());
    HostBridge::RequestPlacePageForm(m_origin, page, m_origin, m_origin, 1, 0, DRect());
    HostBridge::RequestPlacePdfForm(m_origin, strip, m_origin, m_origin, 1, 0, DRect());
    HostBridge::RequestFinishOutput("/out.pdf");
    HostBridge::RequestEndGeneration();
    HostBridge::RequestAddHorizontalLine(m_origin, m_origin, 1, 1, CmykColour());
    HostBridge::RequestAddVerticalLine(m_origin, m_origin, 1, 1, CmykColour());
    HostBridge::RequestAddCircle(m_origin, m_origin, 1, 1, CmykColour(), CmykColour(), true, true);
    HostBridge::RequestAddRectangle(m_origin, m_origin, 1, 1, CmykColour(), CmykColour(), true, true);
    HostBridge::RequestAddText(m_origin, "t", m_origin, "Arial", 8, CmykColour(), 0, true);
    EXPECT_TRUE(m_sink.PostedRequests().empty());
    EXPECT_TRUE(HostBridge::IsGenerationCancelled());
    EXPECT_EQ(HostBridge::GetFormsExpected(), formsBefore);

    // Shutdown must still get through a stopped bridge. It is then the sole post, has no record
    // and does not wait.
    HostBridge::RequestShutdown();
    ASSERT_EQ(m_sink.PostedRequests().size(), 1u);
    EXPECT_EQ(m_sink.Last().code, kRequestShutdown);
    EXPECT_FALSE(m_sink.Last().record.has_value());
    EXPECT_FALSE(m_sink.Last().wait);
}

} // namespace
