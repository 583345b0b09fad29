// The marks drawing reaches the host's queue through the bridge's link: each element
// becomes one request record whose fields are checked against numbers computed by hand.
// One 100 x 150 position at (20, 30) in a block of 140 x 200; the sheet origin (100, 200).
#include <gtest/gtest.h>

#include "engine/marksurface.h"
#include "engine/sheetposition.h"
#include "foundation/fixedrect.h"
#include "host/bridgehostlink.h"
#include "host/generationstate.h"
#include "host/pdfrequest.h"
#include "foundation/langtext.h"
#include "model/markssettings.h"
#include "tests/host/bridgetestsupport.h"

namespace {

// Each test switches options on m_marks, draws through an installed BridgeHostLink and reads back
// what the recording sink was posted. Points arrive less the sheet origin, so the position's
// corner (20, 30) is expected as (-80, -170).
class MarkRequests : public testing::Test {
protected:
    // The stopped flag, the units and the installed link outlive a fixture, so each is set here
    // rather than inherited from an earlier test. The two units are the ones TrimLineRecords
    // expects in unit and widthUnit.
    void SetUp() override
    {
        HostBridge::SetStopped(false);
        SetCurrentUnits(kUnitMillimetre, kUnitPoint);
        m_previous = HostLink::Install(&m_link);
        // The sheet holds a pointer to the fixture's vector, so the vector must stay alive for as
        // long as m_sheet is drawn.
        m_sheet.positions = &m_positions;
        m_sheet.rows = 1;
        m_sheet.columns = 1;
        m_sheet.layoutBlock = DRect(0, 0, 140, 200);
    }
    // gtest runs this after a failed ASSERT too, so the earlier link is back in place before
    // m_link is destroyed.
    void TearDown() override { HostLink::Install(m_previous); }

    void Generate(bool back = false)
    {
        m_marks.Draw(nullptr, nullptr, nullptr, back, false, m_origin, m_sheet, 140, false, true);
    }

    // Returns copies in posting order, which the tests rely on when they index. The sink is not
    // emptied between calls of Generate, so a second run's records follow those of the first.
    std::vector<PdfRequest> Records(int code) const
    {
        std::vector<PdfRequest> records;
        for (const RecordingSink::Posted& posted : m_sink.PostedRequests()) {
            // Checked before the filter by code, so a waiting request of any kind fails the test.
            EXPECT_FALSE(posted.wait) << "generation never waits";
            if (posted.code == code && posted.record)
                records.push_back(*posted.record);
        }
        return records;
    }

    RecordingSink m_sink;
    BridgeHostLink m_link;
    HostLink* m_previous = nullptr;
    MarksSettings m_marks;
    std::vector<SheetPosition> m_positions{SheetPosition::SheetPositionXYWH(20, 30, 100, 150, 0)};
    MarkSheet m_sheet;
    const DPoint m_origin{100, 200};
};

} // namespace

TEST_F(MarkRequests, TrimLineRecords)
{
    m_marks.SetOption(3755, true);
    Generate();
    const auto records = Records(kRequestAddMark);
    // Two lines at each of the four corners. ASSERT ends the test here on a wrong count, before
    // records[4] could be read past the end.
    ASSERT_EQ(records.size(), 8u);
    // First: the top edge's left line, from x = 12 to 17 at y = 30, sent by its centre.
    const PdfRequest& first = records[0];
    EXPECT_EQ(first.elementKind, kElementHorizontalLine);
    // The centre is (12 + 17) / 2 = 14.5, which becomes -85.5 once the origin is taken off.
    EXPECT_DOUBLE_EQ(first.point.GetX(), 14.5 - 100);
    EXPECT_DOUBLE_EQ(first.point.GetY(), 30 - 200);
    EXPECT_DOUBLE_EQ(first.size, 5);
    EXPECT_DOUBLE_EQ(first.lineWidth, 0.2);
    EXPECT_EQ(first.unit, kUnitMillimetre);
    EXPECT_EQ(first.widthUnit, kUnitPoint);
    EXPECT_EQ(first.colour.GetName(), "All");
    EXPECT_DOUBLE_EQ(first.colour.GetBlack(), 1.0);
    // Vertical lines follow the horizontal ones: the left edge's upper line.
    const PdfRequest& vertical = records[4];
    EXPECT_EQ(vertical.elementKind, kElementVerticalLine);
    EXPECT_DOUBLE_EQ(vertical.point.GetX(), 20 - 100);
    // With the same gap of 3 and length of 5 as the horizontal line, this one runs from y = 22 to
    // 27.
    EXPECT_DOUBLE_EQ(vertical.point.GetY(), 24.5 - 200);
}

TEST_F(MarkRequests, RegistrationShapesBecomeCircleKinds)
{
    m_marks.SetOption(3759, true);
    m_marks.SetOption(3725, true); // disc, knock-out cross and ring
    m_marks.SetOption(3766, false);
    m_marks.SetOption(3767, true);
    Generate();
    const auto records = Records(kRequestAddMark);
    // Four marks of six elements each: indexes 0 to 5 are the first mark, which holds both the
    // disc and the ring checked below.
    ASSERT_EQ(records.size(), 4u * 6u);
    // The left mark's disc: centre (12 + 2.5, 105), radius 1.5, a fill without outline.
    const PdfRequest& disc = records[2];
    EXPECT_EQ(disc.elementKind, kElementCircleFilled);
    EXPECT_DOUBLE_EQ(disc.point.GetX(), 14.5 - 100);
    // 105 is the middle of the position's height, 30 + 150 / 2.
    EXPECT_DOUBLE_EQ(disc.point.GetY(), 105 - 200);
    EXPECT_DOUBLE_EQ(disc.size, 1.5);
    EXPECT_EQ(disc.fillColour.GetName(), "All");
    const PdfRequest& ring = records[5];
    EXPECT_EQ(ring.elementKind, kElementCircleStroked);
    EXPECT_DOUBLE_EQ(ring.size, 2.15);
    EXPECT_DOUBLE_EQ(ring.lineWidth, 0.2);
}

TEST_F(MarkRequests, BarCellsBecomeFilledSquares)
{
    m_marks.SetOption(3774, true); // colour bar, left: from y = 3 x 200 / 4 - 25 = 125
    Generate();
    const auto records = Records(kRequestAddMark);
    ASSERT_EQ(records.size(), 11u);
    EXPECT_EQ(records[0].elementKind, kElementSquareFilled);
    // The record carries the centre of the cell, half its side of 5 in from the corner (5, 125).
    EXPECT_DOUBLE_EQ(records[0].point.GetX(), 7.5 - 100);
    EXPECT_DOUBLE_EQ(records[0].point.GetY(), 127.5 - 200);
    EXPECT_DOUBLE_EQ(records[0].size, 5);
    EXPECT_DOUBLE_EQ(records[0].fillColour.GetYellow(), 1.0);
    EXPECT_DOUBLE_EQ(records[10].fillColour.GetBlack(), 0.5);
}

// A named wxString, because the wxArrayString constructor used below takes a pointer to its
// elements.
const wxString kListedFace = "DejaVu Sans";

TEST_F(MarkRequests, InfoTextTravelsWholeInUnicode)
{
    AddLangText("DRAW/INFOSEP", " | ");
    AddLangText("DRAW/INFOSHEET", "Sheet ");
    m_marks.SetOption(3761, true);
    m_marks.SetOption(3779, false);
    // Characters of two, three and four UTF-8 bytes are mixed, so a narrowing conversion anywhere
    // on the way would show. The literal is split before "dek" because d and e are hex digits and
    // would be read as part of the escape.
    m_marks.SetText(10, wxString::FromUTF8("\xC5\x99\xC3\xA1" "dek \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"));
    // The host's font list as the start-up left it: the font is checked against it at once.
    HostBridge::GetFontList() = wxArrayString(1, &kListedFace);
    HostBridge::SetFontListFetched(true);
    m_marks.SetText(11, kListedFace);
    // The list is needed only while SetText checks the face. It is emptied before drawing, so that
    // later tests do not find it.
    HostBridge::GetFontList().Clear();
    HostBridge::SetFontListFetched(false);
    m_sheet.title = wxString::FromUTF8("\xC4\x8C\xC3\xADslo");
    m_sheet.sheetNumber = 2;
    Generate(true);
    const auto records = Records(kRequestAddMark);
    ASSERT_EQ(records.size(), 1u);
    const PdfRequest& text = records[0];
    EXPECT_EQ(text.elementKind, kElementTextContinued);
    EXPECT_EQ(std::string(text.text.utf8_str()),
              "\xC4\x8C\xC3\xADslo | \xC5\x99\xC3\xA1" "dek \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80 | Sheet 2");
    EXPECT_EQ(text.path, kListedFace);
    EXPECT_EQ(m_marks.GetFontFace(), kListedFace);
    EXPECT_DOUBLE_EQ(text.size, 10);
    EXPECT_EQ(text.rotation, 0);
    // On the back the text starts at 140 - 105 = 35, above the grid.
    EXPECT_DOUBLE_EQ(text.point.GetX(), 35 - 100);
    // The size of 10 points is 3.53 mm, taken off together with a gap of 5 above the grid's top at
    // 30. The conversion rounds, hence the tolerance.
    EXPECT_NEAR(text.point.GetY(), 30 - 5 - 10 * 25.4 / 72 - 200, 1e-9);
}

TEST_F(MarkRequests, StripPageRecordAndNoneWithoutAFile)
{
    m_marks.SetOption(3777, true);
    m_marks.SetOption(3729, true);
    m_marks.SetOption(3716, true); // right edge
    Generate();
    EXPECT_TRUE(Records(kRequestPlaceForm).empty()) << "no file: nothing is placed";

    FixedRect box;
    // The trim box is 50 wide and 10 high; turned by a quarter, it covers 10 across and 50 down,
    // as trimRect shows below.
    m_marks.GetStrip().Set("/data/strip.pdf", Margins(), DRect(2, 3, 50, 10), box, box, 1, 0);
    Generate();
    const auto records = Records(kRequestPlaceForm);
    // One record although Generate ran twice: the first run posted none.
    ASSERT_EQ(records.size(), 1u);
    const PdfRequest& form = records[0];
    // Room right of the grid: 20; the strip is 10 across, the gap 10: from x = 130, y = 75.
    EXPECT_EQ(form.path, "/data/strip.pdf");
    EXPECT_EQ(form.page, 0);
    EXPECT_EQ(form.rotation, 1);
    EXPECT_DOUBLE_EQ(form.size, 1.0);
    // The point is the top right corner of the placed strip, 130 + 10 = 140, while trimRect starts
    // at its left. The y of 75 centres it on the block: (200 - 50) / 2.
    EXPECT_DOUBLE_EQ(form.point.GetX(), 140 - 100);
    EXPECT_DOUBLE_EQ(form.point.GetY(), 75 - 200);
    EXPECT_DOUBLE_EQ(form.rect.GetX(), 2) << "the trim box's own position";
    EXPECT_DOUBLE_EQ(form.rect.GetY(), 3);
    EXPECT_DOUBLE_EQ(form.trimRect.GetX(), 130 - 100);
    EXPECT_DOUBLE_EQ(form.trimRect.GetY(), 75 - 200);
    EXPECT_DOUBLE_EQ(form.trimRect.GetWidth(), 10);
    EXPECT_DOUBLE_EQ(form.trimRect.GetHeight(), 50);
}

TEST_F(MarkRequests, NothingOnceTheBridgeHasStopped)
{
    // The option that gives eight records in TrimLineRecords, so an empty sink can only come from
    // the stop.
    m_marks.SetOption(3755, true);
    HostBridge::SetStopped(true);
    Generate();
    // Reset before the check, since the flag is shared with the tests that follow.
    HostBridge::SetStopped(false);
    EXPECT_TRUE(m_sink.PostedRequests().empty());
}
