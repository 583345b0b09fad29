#include "palettes/pagesizeentry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "foundation/initext.h"
#include "app/settingsnotes.h"
#include "foundation/settingsfile.h"
#include "tests/support/childprocesses.h"
#include "tests/support/scopedlocale.h"
#include "tests/support/tempdir.h"

namespace {

std::string ReadSizesText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PageSizeEntryTest, ValuesAsTheFileHoldsThem)
{
    struct Case {
        const char* value;
        bool read;
        double width = 0, height = 0;
        LengthUnit unit = 0;
        bool readOnly = false;
        double left = 0, right = 0, top = 0, bottom = 0;
    };
    // Read in turn: a field that is no integer keeps the previous entry's unit or flag.
    const Case cases[] = {
        {"210,297,1", true, 210, 297, 1, false, 0, 0, 0, 0},
        {"21.5,29.7,2,1,0.5,0.5,1,1", true, 21.5, 29.7, 2, true, 0.5, 0.5, 1, 1},
        {"100,200,x,y,3", true, 100, 200, 2, true, 3, 0, 0, 0},
        {"8.5,11,3,0,a,,0.25,", true, 8.5, 11, 3, false, 0, 0, 0.25, 0},
        {" 612 , 792 ,5,0", true, 612, 792, 5, false, 0, 0, 0, 0},
        {"abc,297,1,0", false},
        {"210,0,1,0", false},
        {"-210,297,1,0", false},
        {"210", false},
        {"", false},
        {"nan,297,1,0", false},
    };
    LengthUnit lastUnit = kUnitMillimetre;
    bool lastReadOnly = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        PageSizeEntry entry;
        ASSERT_EQ(ParsePageSizeValue(c.value, entry, lastUnit, lastReadOnly), c.read);
        if (!c.read)
            continue;
        EXPECT_DOUBLE_EQ(entry.width, c.width);
        EXPECT_DOUBLE_EQ(entry.height, c.height);
        EXPECT_EQ(entry.unit, c.unit);
        EXPECT_EQ(entry.readOnly, c.readOnly);
        EXPECT_TRUE(entry.margins.IsEqual(Margins(c.left, c.right, c.top, c.bottom)));
    }
}

TEST(PageSizeEntryTest, NamesTheFileCanHold)
{
    EXPECT_TRUE(IsUsablePageSizeName("A4"));
    EXPECT_TRUE(IsUsablePageSizeName("SRA3 [450 x 320] = ok"));
    EXPECT_FALSE(IsUsablePageSizeName(""));
    EXPECT_FALSE(IsUsablePageSizeName("A4/portrait"));
    EXPECT_FALSE(IsUsablePageSizeName("/"));
}

class PageSizeFileTest : public testing::Test {
protected:
    wxString Path() const { return dir.FileWx("PageSize.ini"); }
    void Write(const std::string& text) { std::ofstream(dir.File("PageSize.ini"), std::ios::binary) << text; }

    TempDir dir;
};

TEST_F(PageSizeFileTest, ReadInFileOrderConvertedToTheUnit)
{
    Write("[other]\nkeep=1\n[page sizes]\nB=21,29.7,2,1,1,1,2,2\nA=210,297,1,0\nbad=x,1,1,0\nC=72,144,5,0,36\n");
    std::vector<NamedPageSize> sizes;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, sizes));
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0].name, "B");
    EXPECT_EQ(sizes[0].entry.unit, kUnitMillimetre);
    EXPECT_NEAR(sizes[0].entry.width, 210, 1e-9);
    EXPECT_NEAR(sizes[0].entry.height, 297, 1e-9);
    EXPECT_NEAR(sizes[0].entry.margins.Top(), 20, 1e-9);
    EXPECT_TRUE(sizes[0].entry.readOnly);
    EXPECT_EQ(sizes[1].name, "A");
    EXPECT_EQ(sizes[2].name, "C");
    EXPECT_NEAR(sizes[2].entry.width, 25.4, 1e-9);
    EXPECT_NEAR(sizes[2].entry.margins.Left(), 12.7, 1e-9);
}

// Bytes that decode past the last character (as a damaged file may hold) are read as the
// replacement character; the other entries and a rewrite are unharmed.
TEST_F(PageSizeFileTest, ADamagedNameReadsAndWritesBack)
{
    Write("[page sizes]\nA\xF4\xA4\x8F\x9E=210,297,1,0\nB=100,100,1,0\n");
    std::vector<NamedPageSize> sizes;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, sizes));
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].name, wxString("A") + wxUniChar(0xFFFD));
    EXPECT_EQ(sizes[1].name, "B");
    ASSERT_TRUE(WritePageSizes(Path(), kUnitMillimetre, sizes, sizes));
    std::vector<NamedPageSize> back;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, back));
    EXPECT_EQ(back.size(), 2u);
}

TEST_F(PageSizeFileTest, NoFileReadsNothing)
{
    std::vector<NamedPageSize> sizes;
    EXPECT_FALSE(ReadPageSizes(Path(), kUnitMillimetre, sizes));
    EXPECT_TRUE(sizes.empty());
}

// Written in the list's order with "." whatever the locale; the file's other groups stay.
TEST_F(PageSizeFileTest, RewriteKeepsOrderPointsAndOtherGroups)
{
    Write("[other]\nkeep=1\n[page sizes]\nold=1,1,1,0\n");
    ScopedNumericLocale comma(kCommaLocale);
    std::vector<NamedPageSize> read;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, read));
    const std::vector<NamedPageSize> sizes = {
        {"Z last", PageSizeEntry(297.5, 420, kUnitMillimetre, Margins(1.25, 0, 0, 0), true)},
        {"A = first [x]", PageSizeEntry(8.5, 11, kUnitInchQuote, Margins(), false)},
    };
    ASSERT_TRUE(WritePageSizes(Path(), kUnitMillimetre, read, sizes));
    const std::string text = ReadSizesText(dir.File("PageSize.ini"));
    EXPECT_NE(text.find("297.5,420.,1,1,1.25,0.,0.,0."), std::string::npos) << text;
    EXPECT_NE(text.find("8.5,11.,3,0,0.,0.,0.,0."), std::string::npos) << text;
    EXPECT_EQ(text.find("old="), std::string::npos) << text;
    EXPECT_NE(text.find("keep=1"), std::string::npos) << text;
    EXPECT_LT(text.find("last"), text.find("first")) << text;

    std::vector<NamedPageSize> back;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].name, "Z last");
    EXPECT_EQ(back[1].name, "A = first [x]");
    EXPECT_NEAR(back[1].entry.width, 215.9, 1e-9);
    EXPECT_TRUE(back[0].entry.readOnly);
}

TEST_F(PageSizeFileTest, AFailedWriteIsReported)
{
    const std::vector<NamedPageSize> sizes = {{"A4", PageSizeEntry(210, 297, 1, Margins(), false)}};
    EXPECT_FALSE(WritePageSizes(dir.FileWx("missing") + "/PageSize.ini", kUnitMillimetre, {}, sizes));
    // A name the file cannot hold is not written as something else.
    EXPECT_FALSE(WritePageSizes(Path(), kUnitMillimetre, {}, {{"A4/x", sizes[0].entry}}));
    EXPECT_FALSE(WritePageSizes(Path(), kUnitMillimetre, {}, {{"", sizes[0].entry}}));
}

} // namespace

namespace {

// A file edited by hand: a group opened twice, once as a path, and an entry without a name.
TEST_F(PageSizeFileTest, AGroupOpenedTwiceIsReadAsOne)
{
    Write("[page sizes]\nA=1,1,1,0\n=2,2,1,0\n[other]\nkeep=1\n[page\\ sizes]\nB=2,2,1,0\n[page sizes/]\nC=3,3,1,0\n");
    std::vector<NamedPageSize> sizes;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, sizes));
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].name, "A");
    EXPECT_EQ(sizes[1].name, "B");
    ASSERT_TRUE(WritePageSizes(Path(), kUnitMillimetre, sizes, sizes));
    std::vector<NamedPageSize> again;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, again));
    EXPECT_EQ(again.size(), sizes.size());
    EXPECT_NE(ReadSizesText(dir.File("PageSize.ini")).find("keep=1"), std::string::npos);
}

// A damaged file is mended once, when it is read: the clean text is written back and the user
// is told which file it was.
TEST_F(PageSizeFileTest, ADamagedFileIsWrittenBackClean)
{
    ForgetSettingsNotes();
    Write("[page sizes]\nA=1,1,1,0\n=2,2,1,0\n[page sizes]\nB=2,2,1,0\n");
    std::vector<NamedPageSize> sizes;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, sizes));
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_FALSE(IniText(wxString::FromUTF8(ReadSizesText(dir.File("PageSize.ini")))).WasRepaired());
    EXPECT_NE(PendingSettingsNotes().Find(Path()), wxNOT_FOUND);
    ForgetSettingsNotes();
}

// A line in another encoding (a hand edit in a Latin-1 editor) is left out, never taken as
// other characters; the file as it was is kept beside it, the note names both, and the file
// is written back once as UTF-8 with the lines that decode, so that the next read is clean.
TEST_F(PageSizeFileTest, ALineNotInUtf8IsLeftOutAndTheFileKeptAside)
{
    ForgetSettingsNotes();
    const std::string damaged = "[page sizes]\nGr\xF6\xDF" "e=210,297,1,0\nA4=210,297,1,0\n";
    Write(damaged);
    std::vector<NamedPageSize> sizes;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, sizes));
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].name, "A4");
    EXPECT_EQ(ReadSizesText(dir.File("PageSize.damaged.ini")), damaged);
    EXPECT_NE(PendingSettingsNotes().Find(Path()), wxNOT_FOUND);
    EXPECT_NE(PendingSettingsNotes().Find(dir.FileWx("PageSize.damaged.ini")), wxNOT_FOUND);
    ForgetSettingsNotes();
    wxString text;
    EXPECT_EQ(ReadSettingsFile(Path(), text), SettingsFileRead::kRead);
    std::vector<NamedPageSize> again;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, again));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].name, sizes[0].name);
    EXPECT_FALSE(HasSettingsNotes());
}

// Over the limit the file is refused at once, named to the user, and left as it is.
TEST_F(PageSizeFileTest, AFileOverTheLimitIsRefused)
{
    ForgetSettingsNotes();
    std::string text = "[page sizes]\n";
    for (int i = 0; text.size() <= kSettingsFileLimit; ++i)
        text += "Size" + std::to_string(i) + "=210,297,1,0\n";
    Write(text);
    std::vector<NamedPageSize> sizes;
    EXPECT_FALSE(ReadPageSizes(Path(), kUnitMillimetre, sizes));
    EXPECT_TRUE(sizes.empty());
    EXPECT_NE(PendingSettingsNotes().Find(Path()), wxNOT_FOUND);
    EXPECT_FALSE(WritePageSizes(Path(), kUnitMillimetre, {}, {{"A", PageSizeEntry(1, 1, kUnitMillimetre, Margins(), false)}}));
    EXPECT_EQ(ReadSizesText(dir.File("PageSize.ini")), text);
    ForgetSettingsNotes();
}

} // namespace

namespace {

// Two programs save a sheet size at the same moment, each from the file as it read it: every
// size either saved is in the file, round after round. The second one's write replaced the
// group with its own list, and the first one's size was gone.
TEST_F(PageSizeFileTest, TwoProgramsSavingAtOnceKeepEverySize)
{
    Write("[other]\nkeep=1\n[page sizes]\nA4=210,297,1,0\n");
    const wxString path = Path();
    std::vector<ChildProgram> programs;
    for (const std::string program : {"First ", "Second "}) {
        programs.push_back([path, program](int round) {
            std::vector<NamedPageSize> read;
            ReadPageSizes(path, kUnitMillimetre, read);
            std::vector<NamedPageSize> sizes = read;
            sizes.push_back({wxString::FromUTF8(program + std::to_string(round)),
                             PageSizeEntry(100 + round, 200, kUnitMillimetre, Margins(), false)});
            return [path, read, sizes] { return WritePageSizes(path, kUnitMillimetre, read, sizes); };
        });
    }
    std::vector<std::string> missing;
    const auto afterRound = [&](int round) {
        std::vector<NamedPageSize> now;
        ReadPageSizes(path, kUnitMillimetre, now);
        std::vector<std::string> saved{"A4"};
        for (int earlier = 0; earlier <= round; ++earlier) {
            saved.push_back("First " + std::to_string(earlier));
            saved.push_back("Second " + std::to_string(earlier));
        }
        for (const std::string& name : saved) {
            if (std::none_of(now.begin(), now.end(), [&](const NamedPageSize& size) { return size.name == name; }))
                missing.push_back("round " + std::to_string(round) + ": " + name);
        }
    };
    EXPECT_TRUE(RunRoundsTogether(20, programs, afterRound));
    EXPECT_EQ(missing, std::vector<std::string>());
    EXPECT_NE(ReadSizesText(dir.File("PageSize.ini")).find("keep=1"), std::string::npos);
}

// A list read before another program saved makes only its own change: the other one's new size
// stays, and a size removed here goes.
TEST_F(PageSizeFileTest, ASaveFromAnEarlierReadKeepsWhatAnotherProgramSavedSince)
{
    Write("[page sizes]\nA4=210,297,1,0\nA3=297,420,1,0\n");
    std::vector<NamedPageSize> read;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, read));
    std::vector<NamedPageSize> theirs = read;
    theirs.push_back({"Theirs", PageSizeEntry(100, 100, kUnitMillimetre, Margins(), false)});
    ASSERT_TRUE(WritePageSizes(Path(), kUnitMillimetre, read, theirs));
    std::vector<NamedPageSize> mine = {read[1], {"Mine", PageSizeEntry(50, 50, kUnitMillimetre, Margins(), false)}};
    ASSERT_TRUE(WritePageSizes(Path(), kUnitMillimetre, read, mine));
    std::vector<NamedPageSize> now;
    ASSERT_TRUE(ReadPageSizes(Path(), kUnitMillimetre, now));
    std::vector<wxString> names;
    for (const NamedPageSize& size : now)
        names.push_back(size.name);
    EXPECT_EQ(names, (std::vector<wxString>{"A3", "Mine", "Theirs"}));
}

} // namespace
