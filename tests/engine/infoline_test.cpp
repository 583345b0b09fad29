// The info line: its text, and where it goes on each edge of a 100 x 150 position at
// (20, 30) in a layout block of 140 x 200. A 10-point font is 3.5278 mm high, the gap
// 5 mm, and the text keeps 10 + 5 mm from the grid's corners (registration size 5).
#include <gtest/gtest.h>

#include "engine/controlids.h"
#include "foundation/colourantlist.h"
#include "foundation/langtext.h"
#include "tests/engine/markrecorder.h"

namespace {

constexpr int kInfo = ControlId::kInfoLine;
// A point is 1/72 inch and an inch 25.4 mm, which turns the font size into the millimetres used
// for all positions here.
constexpr double kTextHeight = 10 * 25.4 / 72;

class InfoLine : public testing::Test {
protected:
    void SetUp() override
    {
        // The composed texts are built from these four entries, so the strings expected below
        // repeat their blanks exactly: the separator has one on both sides, the side names only in
        // front.
        AddLangText("DRAW/INFOSEP", " | ");
        AddLangText("DRAW/INFOSHEET", "Sheet ");
        AddLangText("DRAW/INFOAVERS", " front");
        AddLangText("DRAW/INFOREVERS", " back");
        m_positions = GridPositions(1, 1, 20, 30, 100, 150, 0);
        m_sheet = SheetOf(m_positions, 1, 1, DRect(0, 0, 140, 200));
        m_sheet.title = "Job:Impo";
        m_sheet.sheetNumber = 3;
        m_marks.SetOption(kInfo, true);
        m_marks.SetOption(3779, false); // no date: texts stay the same
        // Gives the settings a usable font in advance. FontCheck leaves this call out, and there
        // the first drawing has to ask for a font.
        m_marks.UpdateFont();
    }

    std::vector<PostedMark> Texts() const { return m_recorder.Of(PostedMark::Text); }

    MarkRecorder m_recorder;
    MarksSettings m_marks;
    std::vector<SheetPosition> m_positions;
    // Built from m_positions, so a test that replaces the positions builds the sheet again
    // afterwards.
    MarkSheet m_sheet;
};

} // namespace

TEST_F(InfoLine, TextComposition)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> options;
        int firstNumber;
        bool back;
        bool oneSided;
        const char* text;
    };
    // Counted separately, a sheet takes two numbers: sheet 3 has 2 * 3 - 1 = 5 on the front and 6
    // on the back. A first number of 101 adds 100, which gives 105 and 106. Counted together or
    // one-sided, each sheet takes one number, so sheet 3 becomes 103. The side is named only when
    // the sides are counted separately.
    const Case cases[] = {
        {"defaults", {}, 0, false, false, "Job:Impo | Sheet 3"},
        {"title off", {{3790, false}}, 0, false, false, "Sheet 3"},
        {"sides counted together, back", {}, 0, true, false, "Job:Impo | Sheet 3"},
        {"sides counted separately, front", {{3737, true}}, 0, false, false, "Job:Impo | Sheet 5 front"},
        {"sides counted separately, back", {{3737, true}}, 0, true, false, "Job:Impo | Sheet 6 back"},
        {"separately from 101, front", {{3737, true}, {3782, true}}, 101, false, false, "Job:Impo | Sheet 105 front"},
        {"separately from 101, back", {{3737, true}, {3782, true}}, 101, true, false, "Job:Impo | Sheet 106 back"},
        {"one-sided counts sheets", {{3737, true}}, 0, false, true, "Job:Impo | Sheet 3"},
        {"one-sided from 101", {{3737, true}, {3782, true}}, 101, false, true, "Job:Impo | Sheet 103"},
        {"together from 101", {{3782, true}}, 101, true, false, "Job:Impo | Sheet 103"},
        {"nothing on", {{3790, false}, {3781, false}}, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case keep the options of one case out of the next. The fixture
        // is still needed for its language texts.
        MarksSettings marks;
        marks.SetOption(3779, false);
        for (const auto& option : c.options)
            marks.SetOption(option.first, option.second);
        // Zero leaves the first number at its default.
        if (c.firstNumber != 0)
            marks.SetValue(3939, c.firstNumber);
        EXPECT_EQ(marks.FormatInfoText("Job:Impo", 3, c.back, c.oneSided), c.text) << c.what;
    }
}

TEST_F(InfoLine, UserTextAndDate)
{
    MarksSettings marks;
    marks.SetText(10, "Proof");
    const wxString text = marks.FormatInfoText("T", 3, false, false);
    EXPECT_TRUE(text.StartsWith("T | Proof | Sheet 3 | ")) << text;
    // The date changes from run to run, so only the comma and blank between date and time are
    // looked for, in the part after the fixed beginning.
    EXPECT_NE(text.Mid(wxString("T | Proof | Sheet 3 | ").length()).Find(", "), wxNOT_FOUND) << "date, time";
    marks.SetOption(3783, false);
    EXPECT_TRUE(marks.FormatInfoText("T", 3, false, false).StartsWith("T | Sheet 3 | "));

    wxString preview;
    // Both flags start with the opposite of the value expected below, so the test fails if the
    // call leaves one of them unwritten.
    bool names = false;
    bool processOnly = true;
    marks.SetOption(3779, false);
    marks.GetInfoPreview(preview, names, processOnly, "T", 2, false);
    EXPECT_EQ(preview, "T | Sheet 2");
    EXPECT_TRUE(names);
    EXPECT_FALSE(processOnly);
}

TEST_F(InfoLine, PlacementOnEachEdgeAndOnTheBack)
{
    struct Case {
        const char* what;
        int edgeOption; // 0: locked at the top
        bool back;
        double x, y;
        int orientation;
    };
    // The grid reaches from 20 to 120 across and from 30 to 180 down. At the top the text
    // therefore starts at x = 20 + 15 = 35, and its upper edge lies gap plus text height above 30,
    // at about 21.47.
    const double above = 30 - 5 - kTextHeight;
    // The back mirrors x within the width of 140 passed to the drawing. The left edge has x = 20 -
    // 5 - 3.53 = 11.47 on the front and 128.53 on the back. The sideways texts also change ends
    // there: the left one starts at 180 - 15 = 165 on the front and at 30 + 15 = 45 on the back.
    const Case cases[] = {
        {"locked: top", 0, false, 35, above, 0},
        {"top, back", 3713, true, 140 - 105, above, 0},
        {"left", 3711, false, 20 - 5 - kTextHeight, 165, 1},
        {"left, back", 3711, true, 140 - (20 - 5 - kTextHeight), 45, 1},
        {"right", 3712, false, 125, 45, 3},
        {"right, back", 3712, true, 140 - 125, 165, 3},
        {"bottom", 3714, false, 35, 185, 0},
        {"bottom, back", 3714, true, 140 - 105, 185, 0},
    };
    for (const Case& c : cases) {
        m_recorder.posted.clear();
        if (c.edgeOption != 0) {
            // Without releasing the lock the edge option has no effect. It stays released for the
            // following cases, so the locked case has to come first. The edge set before is not
            // switched off here; the one set last counts.
            m_marks.SetOption(4073, false);
            m_marks.SetOption(c.edgeOption, true);
        }
        DrawIntoDocument(m_marks, m_sheet, c.back, 140);
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_NEAR(texts[0].point.GetX(), c.x, 1e-9) << c.what;
        EXPECT_NEAR(texts[0].point.GetY(), c.y, 1e-9) << c.what;
        EXPECT_EQ(texts[0].orientation, c.orientation) << c.what;
        EXPECT_EQ(texts[0].text, "Job:Impo | Sheet 3") << c.what;
        EXPECT_DOUBLE_EQ(texts[0].size, 10) << c.what;
        EXPECT_FALSE(texts[0].newBlock) << c.what;
        EXPECT_EQ(texts[0].face, m_marks.GetFontFace()) << c.what;
        EXPECT_EQ(texts[0].colour.GetName(), "All") << c.what;
    }
}

TEST_F(InfoLine, TheLockKeepsTheLineAtTheTop)
{
    m_marks.SetOption(3714, true); // bottom, but locked
    DrawIntoDocument(m_marks, m_sheet);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NEAR(Texts()[0].point.GetY(), 30 - 5 - kTextHeight, 1e-9);
}

TEST_F(InfoLine, NarrowRoomShrinksTheGapButNeverIntoTheBleed)
{
    // The full gap would need 5 + 3.53 = 8.53 mm, but there are only 4. The gap gives way and the
    // text height does not, so the text ends up exactly at the sheet's edge.
    m_positions = GridPositions(1, 1, 20, 4, 100, 150, 0); // 4 mm above the grid
    m_sheet = SheetOf(m_positions, 1, 1, DRect(0, 0, 140, 200));
    DrawIntoDocument(m_marks, m_sheet);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_NEAR(Texts()[0].point.GetY(), 0, 1e-9) << "the gap shrinks to 4 - 3.53 mm";
    EXPECT_NEAR(Measure(m_marks, m_sheet).GetTop(), 5 + kTextHeight, 1e-9) << "measuring keeps the full gap";

    m_recorder.posted.clear();
    m_sheet.bleeds = Margins(0, 0, 3, 0);
    DrawIntoDocument(m_marks, m_sheet);
    // The result is about -2.53: with a bleed in the way the text rather runs over the edge of the
    // sheet than into the bleed.
    EXPECT_NEAR(Texts()[0].point.GetY(), 4 - 3 - kTextHeight, 1e-9) << "a bleed of 3 keeps the gap at 3";
}

TEST_F(InfoLine, OnAFixedSheetLargerThanTheLayout)
{
    // The block lies at (50, 40) on the sheet; the room on the left is measured from the
    // display's origin, the room on the right from the block's edge.
    m_positions = GridPositions(1, 1, 54, 60, 100, 150, 0);
    m_sheet = SheetOf(m_positions, 1, 1, DRect(50, 40, 108, 174));
    m_marks.SetOption(4073, false);
    m_marks.SetOption(3711, true);
    DrawIntoDocument(m_marks, m_sheet);
    ASSERT_EQ(Texts().size(), 1u);
    // The full gap fits because 54 mm are free up to the origin, although only 4 of them lie
    // inside the block. The text at about 45.47 is thus outside the block, which begins at 50.
    EXPECT_NEAR(Texts()[0].point.GetX(), 54 - 5 - kTextHeight, 1e-9);
    EXPECT_NEAR(Texts()[0].point.GetY(), 210 - 15, 1e-9);

    m_recorder.posted.clear();
    m_marks.SetOption(3712, true); // right: 4 mm to the block's edge
    DrawIntoDocument(m_marks, m_sheet);
    // The block ends at 50 + 108 = 158 and the grid at 154, which leaves 4 mm. The text takes 3.53
    // of them and the gap shrinks to 0.47.
    EXPECT_NEAR(Texts()[0].point.GetX(), 154 + 4 - kTextHeight, 1e-9);
    EXPECT_NEAR(Texts()[0].point.GetY(), 60 + 15, 1e-9);
}

TEST_F(InfoLine, AStartTooNearTheSheetEdgeMovesToTwoMillimetres)
{
    m_positions = GridPositions(1, 1, -20, 30, 100, 150, 0);
    m_sheet = SheetOf(m_positions, 1, 1, DRect(0, 0, 140, 200));
    DrawIntoDocument(m_marks, m_sheet);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_DOUBLE_EQ(Texts()[0].point.GetX(), 2) << "-20 + 15 is below 2 mm";
}

TEST_F(InfoLine, ColourantNamesFollowInTheirOwnColours)
{
    ColourantList colourants;
    colourants.Add("Cyan", true, wxColour(0, 255, 255));
    colourants.Add("PANTONE 123 C", false, wxColour(255, 200, 0));
    // The sheet holds a pointer to the list, so the list has to live until the last drawing of the
    // test.
    m_sheet.colourants = &colourants;
    DrawIntoDocument(m_marks, m_sheet);
    auto texts = Texts();
    // The four requests are the info text, a separator and one for each name, since every name has
    // its own colour.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1].text, " | ");
    EXPECT_EQ(texts[2].text, "Cyan");
    EXPECT_TRUE(texts[2].colour.IsProcess());
    EXPECT_DOUBLE_EQ(texts[2].colour.GetCyan(), 1.0);
    EXPECT_EQ(texts[3].text, " PANTONE 123 C") << "a blank keeps it apart from the name before";
    EXPECT_EQ(texts[3].colour.GetName(), "PANTONE 123 C");

    m_recorder.posted.clear();
    m_marks.SetOption(3720, true); // process colourants only
    m_marks.SetOption(3790, false);
    m_marks.SetOption(3781, false);
    DrawIntoDocument(m_marks, m_sheet);
    texts = Texts();
    ASSERT_EQ(texts.size(), 1u) << "no text, no separator, no spot colour";
    EXPECT_EQ(texts[0].text, "Cyan");
    // With the info text empty the names begin where the text would have: 20 + 15 = 35.
    EXPECT_DOUBLE_EQ(texts[0].point.GetX(), 35);
}

TEST_F(InfoLine, ColourantNamesAreABlankApartAndTheFirstShownHasNone)
{
    ColourantList colourants;
    // The spot colour comes first in the list, so the first name shown is not the first one
    // listed. The leading blank has to depend on what was drawn before, not on the index in the
    // list.
    colourants.Add("PANTONE 123 C", false, wxColour(255, 200, 0));
    colourants.Add("Cyan", true, wxColour(0, 255, 255));
    colourants.Add("Magenta", true, wxColour(255, 0, 255));
    m_sheet.colourants = &colourants;
    m_marks.SetOption(3720, true); // process colourants only: the spot name before is left out
    m_marks.SetOption(3790, false);
    m_marks.SetOption(3781, false);
    DrawIntoDocument(m_marks, m_sheet);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Cyan");
    EXPECT_EQ(texts[1].text, " Magenta");
}

TEST_F(InfoLine, TextOutsideLatinOneReachesTheRequestIntact)
{
    const wxString title = wxString::FromUTF8("P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD");
    // Contains a four-byte UTF-8 sequence, a character that needs two units wherever wide
    // characters have 16 bits.
    const wxString user = wxString::FromUTF8("\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80");
    m_marks.SetText(10, user);
    m_sheet.title = title;
    DrawIntoDocument(m_marks, m_sheet);
    ASSERT_EQ(Texts().size(), 1u);
    const wxString expected = title + " | " + user + " | Sheet 3";
    EXPECT_EQ(Texts()[0].text, expected);
    // The bytes are compared as well, so that a loss in the conversion to UTF-8 shows up too.
    EXPECT_EQ(std::string(Texts()[0].text.utf8_str()), std::string(expected.utf8_str()));
}

TEST_F(InfoLine, FontCheck)
{
    MarksSettings marks; // no font yet
    marks.SetOption(kInfo, true);
    marks.SetOption(3779, false);
    int asked = 0;
    // Stands in for the host's font check and counts the calls, to show that a font once found is
    // not asked for again.
    m_recorder.Link().checkedFont = [&](int size, wxFontFamily, wxFontStyle, wxFontWeight, const wxString&) {
        ++asked;
        return wxFont(wxFontInfo(size).Family(wxFONTFAMILY_SWISS));
    };
    EXPECT_TRUE(DrawIntoDocument(marks, m_sheet)) << "a replaced font is reported";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_FALSE(DrawIntoDocument(marks, m_sheet)) << "the font is usable now";
    EXPECT_EQ(asked, 1);

    MarksSettings noFont;
    noFont.SetOption(kInfo, true);
    m_recorder.posted.clear();
    m_recorder.Link().checkedFont = [](int, wxFontFamily, wxFontStyle, wxFontWeight, const wxString&) {
        // A default wxFont is not valid, which here means that no font could be found at all.
        return wxFont();
    };
    EXPECT_TRUE(DrawIntoDocument(noFont, m_sheet));
    EXPECT_FALSE(noFont.GetOption(kInfo)) << "the info line is switched off";
    EXPECT_TRUE(m_recorder.posted.empty());
    // The flag must not stay set after a failed check: while it is set, the line is skipped, as
    // the next test shows.
    EXPECT_FALSE(noFont.IsFontChecked());
}

TEST_F(InfoLine, ANestedDrawingDuringTheFontCheckSkipsTheLine)
{
    // Puts the settings into the state they have while a font check is running, as if its dialog
    // had caused another drawing.
    m_marks.SetFontChecked(true);
    EXPECT_FALSE(DrawIntoDocument(m_marks, m_sheet));
    EXPECT_TRUE(Texts().empty());
    EXPECT_DOUBLE_EQ(Measure(m_marks, m_sheet).GetTop(), 0) << "neither placed nor drawn";
}
