/*
 * Checks the program-wide display colours: their text form, the parsing of that text, and their
 * storage in a settings group. Every test goes through one shared table, which the fixture resets
 * before and after it. A reset restores the default keys but does not remove added ones, so a key
 * stored by one test is still there in the next. The text written by FormatDisplayColour is what
 * ParseDisplayColour has to read back unchanged, whatever the locale.
 */
#include "engine/displaycolours.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/fileconf.h>

#include "tests/support/scopedlocale.h"
#include "tests/support/tempdir.h"

namespace {

// The table is the program's one; every test starts from the defaults.
class DisplayColours : public testing::Test {
protected:
    // Key 30 is the one key beyond the defaults that these tests store. Another one would outlive
    // the reset and upset the tests that expect exactly 23 entries.
    void SetUp() override { ResetDisplayColours(); }
    void TearDown() override { ResetDisplayColours(); }

    static ColourEntry Entry(int key)
    {
        ColourEntry entry;
        GetDisplayColour(entry, key);
        return entry;
    }
};

} // namespace

TEST_F(DisplayColours, TextFormOfTheDefaults)
{
    // Five fields in the order of the ColourEntry constructor. The colours contain commas
    // themselves, so the text cannot be read by splitting at every comma.
    wxString text;
    FormatDisplayColour(text, 0);
    EXPECT_EQ(text, "rgb(0, 0, 0),100,255,rgb(255, 255, 255),255");
    FormatDisplayColour(text, 9);
    EXPECT_EQ(text, "rgb(0, 0, 255),103,255,rgb(0, 0, 255),155");
}

TEST_F(DisplayColours, ParsingStoresTheEntry)
{
    struct Case {
        int key;
        const char* text;
        ColourEntry entry;
    };
    // The alpha in the third row is a fraction of 255: 0.502 * 255 = 128.01, stored as 128.
    const Case cases[] = {
        {4, "rgb(0, 0, 255),103,255,rgb(255, 255, 0),128",
         ColourEntry(wxColour(0, 0, 255), 103, 255, wxColour(255, 255, 0), 128)},
        {12, "rgb(10, 20, 30),103,0,rgb(1, 2, 3),128",
         ColourEntry(wxColour(10, 20, 30), 103, 0, wxColour(1, 2, 3), 128)},
        {1, "rgb(10, 11, 12),100,-1,rgba(1, 2, 3, 0.502),0",
         ColourEntry(wxColour(10, 11, 12), 100, -1, wxColour(1, 2, 3, 128), 0)},
        {30, "rgb(1, 1, 1),100,255,rgb(2, 2, 2),255",
         ColourEntry(wxColour(1, 1, 1), 100, 255, wxColour(2, 2, 2), 255)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ParseDisplayColour(c.key, c.text)) << c.text;
        EXPECT_EQ(Entry(c.key), c.entry) << c.text;
    }
    EXPECT_EQ(GetDisplayColourCount(), 23) << "key 30 is appended";
    EXPECT_EQ(GetDisplayColourKey(22), 30);
    EXPECT_EQ(GetDisplayColourKey(23), -1);
}

TEST_F(DisplayColours, ATextThatDoesNotParseLeavesTheEntry)
{
    // Each text breaks one thing, such as a missing or empty field, a word in place of a number,
    // an unknown colour name, an alpha above 1 or a decimal comma. The valid parts must not be
    // stored either.
    const char* const texts[] = {
        "",
        "rgb 0 0 0,100,255",
        "rgb(0, 0, 0),x,255,rgb(1, 1, 1),0",
        "rgb(0, 0, 0),100,,rgb(1, 1, 1),0",
        "rgb(0, 0, 0),100,255,rgb 1 1 1,0",
        "rgb(0, 0, 0),100,255,rgb(1, 1, 1),",
        "rgb(0, 0, 0),100,255,rgb(1, 1, 1),half",
        "rgb(0, 0, 0),100,255,rgb(1, 1, 1)",
        "notacolour(),100,255,rgb(1, 1, 1),0",
        "rgb(0, 0, 0),100,255,nocolour(1),0",
        "rgba(1, 2, 3, 1.5),100,255,rgb(1, 1, 1),0",
        "rgba(1, 2, 3, 0,5),100,255,rgb(1, 1, 1),0",
    };
    const ColourEntry before = Entry(2);
    // A reset keeps keys beyond the defaults that earlier tests stored, so count from here.
    const int count = GetDisplayColourCount();
    for (const char* text : texts) {
        EXPECT_FALSE(ParseDisplayColour(2, text)) << text;
        EXPECT_EQ(Entry(2), before) << text;
    }
    EXPECT_FALSE(ParseDisplayColour(40, "rgb 0 0 0,100,255"));
    EXPECT_EQ(GetDisplayColourCount(), count) << "a text that does not parse adds no entry";
}

TEST_F(DisplayColours, EveryEntryRoundTripsThroughItsText)
{
    // Gives one entry an alpha in both colours, and so the rgba form. The fraction has three
    // decimals, so reading must round: 200 / 255 is written as 0.784, and 0.784 * 255 = 199.92 has
    // to become 200 again.
    SetDisplayColour(7, ColourEntry(wxColour(1, 2, 3, 64), 103, 0, wxColour(250, 251, 252, 200), 77));
    for (int i = 0; i < GetDisplayColourCount(); ++i) {
        const int key = GetDisplayColourKey(i);
        const ColourEntry before = Entry(key);
        wxString text;
        FormatDisplayColour(text, key);
        // Wipes the entry first; otherwise a parse that stores nothing would pass the comparison.
        SetDisplayColour(key, ColourEntry());
        EXPECT_TRUE(ParseDisplayColour(key, text)) << text;
        EXPECT_EQ(Entry(key), before) << text;
    }
}

TEST_F(DisplayColours, TheTextUsesAPointInEveryLocale)
{
    // Must stay alive through both the formatting and the parsing, since either could pick up the
    // decimal comma.
    ScopedNumericLocale comma(kCommaLocale);
    if (!comma.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    SetDisplayColour(7, ColourEntry(wxColour(1, 2, 3, 128), 100, 255, wxColour(4, 5, 6), 255));
    wxString text;
    FormatDisplayColour(text, 7);
    EXPECT_EQ(text, "rgba(1, 2, 3, 0.502),100,255,rgb(4, 5, 6),255");
    SetDisplayColour(7, ColourEntry());
    EXPECT_TRUE(ParseDisplayColour(7, text));
    EXPECT_EQ(Entry(7).lineColour, wxColour(1, 2, 3, 128));
}

TEST_F(DisplayColours, TheSettingsGroupHoldsOneValuePerEntryInTableOrder)
{
    TempDir dir;
    const wxString path = dir.FileWx("colours.ini");
    SetDisplayColour(30, ColourEntry(wxColour(9, 9, 9), 100, 255, wxColour(8, 8, 8), 0));
    SetDisplayColour(5, ColourEntry(wxColour(7, 7, 7), 103, 0, wxColour(6, 6, 6), 128));
    {
        // The inner block destroys this object before the file is read back.
        wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        // Written before the colours, so it shows that WriteDisplayColours clears the group first;
        // the value written after them has to stay.
        config.Write("/colors/stale", "left from before");
        WriteDisplayColours(config);
        config.Write("/colors/other", "not ours");
        config.Flush();
    }
    // The file keeps the values in the order they were written.
    wxFFile file(path);
    wxString content;
    ASSERT_TRUE(file.ReadAll(&content));
    wxArrayString names;
    for (const wxString& line : wxSplit(content.AfterFirst('['), '\n')) {
        if (line.Contains("=") && !line.StartsWith("colors"))
            names.push_back(line.BeforeFirst('='));
    }
    // 22 defaults, key 30 and the foreign value make 24.
    ASSERT_EQ(names.size(), 24u) << "the stale value went with the group";
    // Place 5 of the default order holds key 15, so the names follow the table and are not sorted.
    EXPECT_EQ(names[5], "15");
    EXPECT_EQ(names[22], "30");
    EXPECT_EQ(names[23], "other");

    // Puts the defaults back, so that the value of key 5 checked below has to come from the file.
    ResetDisplayColours();
    wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    ReadDisplayColours(config);
    EXPECT_EQ(Entry(30), ColourEntry(wxColour(9, 9, 9), 100, 255, wxColour(8, 8, 8), 0));
    EXPECT_EQ(Entry(5), ColourEntry(wxColour(7, 7, 7), 103, 0, wxColour(6, 6, 6), 128));
    EXPECT_EQ(GetDisplayColourCount(), 23) << "a name that is no key is ignored";
}
