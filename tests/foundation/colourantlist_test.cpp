/*
 * Covers a list of named colourants, each with a process flag and a display colour: adding, lookup
 * by index, conversion to an ink colour, and storage in a job file. The file tests write a page
 * group to a temporary file and close it, then either load it back or read its keys from the raw
 * bytes. Messages that loading raises are collected instead of shown, so a test can count them.
 */
#include "foundation/colourantlist.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/jobfile.h"
#include "foundation/userquery.h"
#include "tests/support/filebytes.h"
#include "tests/support/tempdir.h"

namespace {

// The value lies above the largest positive 32-bit integer, so the cast makes it negative. It
// opens the page group when writing and finds it again when loading.
constexpr std::int32_t kPageKey = static_cast<std::int32_t>(0x80000006);

// One process colourant and one other, so that a mixed-up flag or order shows.
ColourantList TwoColourants()
{
    ColourantList list;
    list.Add("Cyan", true, wxColour(0, 255, 255));
    list.Add("Gold", false, wxColour(212, 175, 55));
    return list;
}

void ExpectSameList(const ColourantList& actual, const ColourantList& expected)
{
    // A failed assertion leaves only this helper, not the calling test; it keeps the loop from
    // comparing lists of different length.
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    for (int i = 0; i < expected.GetCount(); ++i) {
        EXPECT_EQ(actual.GetName(i), expected.GetName(i));
        EXPECT_EQ(actual.IsProcess(i), expected.IsProcess(i));
        EXPECT_EQ(actual.GetDisplayColour(i), expected.GetDisplayColour(i));
    }
}

TEST(ColourantList, AddKeepsOneEntryPerNameWhateverItsCase)
{
    ColourantList list;
    list.Add("Gold", false, wxColour(212, 175, 55));
    // Flag and colour differ from the first entry too, which shows that the later addition is
    // ignored as a whole and does not update it.
    list.Add("GOLD", true, wxColour(1, 2, 3));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetName(0), "Gold");
    EXPECT_FALSE(list.IsProcess(0));
    EXPECT_EQ(list.GetDisplayColour(0), wxColour(212, 175, 55));
}

TEST(ColourantList, IndexesOutsideTheListGiveNeutralValues)
{
    const ColourantList list = TwoColourants();
    // Index 2 is the first one past the two entries.
    for (int index : {2, 5, -1}) {
        EXPECT_EQ(list.GetName(index), "");
        EXPECT_FALSE(list.IsProcess(index));
        EXPECT_EQ(list.GetDisplayColour(index), wxColour(0, 0, 0, wxALPHA_OPAQUE));
        const CmykColour colour = list.GetCmyk(index, 0.5);
        EXPECT_TRUE(colour.IsProcess());
        // All four inks are zero, so the tint of 0.5 has no effect either.
        EXPECT_EQ(colour.GetCyan() + colour.GetMagenta() + colour.GetYellow() + colour.GetBlack(), 0);
    }
}

struct CmykCase {
    const char* name;
    bool process;
    double cyan;
    double magenta;
    double yellow;
    double black;
};

class ColourantCmykTest : public testing::TestWithParam<CmykCase> {};

TEST_P(ColourantCmykTest, ProcessInksByExactNameOthersAsSeparations)
{
    const CmykCase& c = GetParam();
    ColourantList list;
    // The process flag is false in every case, so the name alone decides what the conversion
    // returns.
    list.Add(c.name, false, wxColour(1, 2, 3));
    const CmykColour colour = list.GetCmyk(0, 0.3);
    EXPECT_EQ(colour.IsProcess(), c.process);
    if (!c.process) {
        EXPECT_EQ(colour.GetName(), c.name);
        EXPECT_EQ(colour.ToWxColour(), wxColour(1, 2, 3));
    }
    EXPECT_EQ(colour.GetBlack(), c.black);
    if (c.process) {
        EXPECT_EQ(colour.GetCyan(), c.cyan);
        EXPECT_EQ(colour.GetMagenta(), c.magenta);
        EXPECT_EQ(colour.GetYellow(), c.yellow);
    }
}

// A process ink comes back at full strength, 1, although a tint of 0.3 was asked for; a separation
// carries the tint as its black. Case matters here, unlike when adding: "magenta" is a separation.
INSTANTIATE_TEST_SUITE_P(Table, ColourantCmykTest, testing::Values(
    CmykCase{"Cyan", true, 1, 0, 0, 0},
    CmykCase{"Magenta", true, 0, 1, 0, 0},
    CmykCase{"Yellow", true, 0, 0, 1, 0},
    CmykCase{"Black", true, 0, 0, 0, 1},
    CmykCase{"magenta", false, 0, 0, 0, 0.3},
    CmykCase{"Gold", false, 0, 0, 0, 0.3}));

TEST(ColourantList, CopyIsIndependentAndClearEmpties)
{
    ColourantList list = TwoColourants();
    const ColourantList copy = list;
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    ExpectSameList(copy, TwoColourants());
}

class ColourantFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        RememberedAnswers::Clear();
        // The handler is shared beyond this test and captures the fixture, so the previous one
        // must be put back before the fixture is gone.
        previous = SetUserQueryHandler([this](const UserQuery& query) {
            reports.push_back(query.message);
            return kAnswerOk;
        });
    }
    void TearDown() override
    {
        SetUserQueryHandler(previous);
        RememberedAnswers::Clear();
    }

    // Writes the group of a page whose content the body writes.
    void WritePage(const std::function<void(JobFile&)>& body)
    {
        JobFile file(dir.FileWx("page.trv"), true);
        file.WriteInt(0, kPageKey);
        body(file);
        file.EndGroup();
        // The file has to be complete on disk before it is opened again. A second call in the same
        // test replaces its content.
        ASSERT_TRUE(file.Close());
    }

    ColourantList LoadPage()
    {
        ColourantList list;
        // This entry must be gone after loading, even when the file holds no colourants.
        list.Add("Stale", false, wxColour(9, 9, 9));
        JobFile file(dir.FileWx("page.trv"), false);
        EXPECT_TRUE(file.FindKey(kPageKey, false, false));
        list.Load(file);
        return list;
    }

    // The keys of the page group's entries, in index order.
    std::vector<std::int32_t> PageKeys() const
    {
        const Bytes bytes = ReadFileBytes(dir.File("page.trv"));
        // Puts four bytes together, lowest first. The top byte is made unsigned before the shift,
        // since 0x80 shifted by 24 would overflow a signed integer, and the page key has just that
        // byte.
        auto word = [&](std::size_t at) {
            return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16
                                             | static_cast<std::uint32_t>(bytes[at + 3]) << 24);
        };
        std::vector<std::int32_t> keys;
        constexpr std::size_t kHeaderEntries = 5;
        // The word at byte 8 gives the start of the index, whose entries are 8 bytes long and
        // begin with their key. Skipping five entries means starting 40 bytes further on; the rest
        // runs to the end of the file.
        for (std::size_t at = word(8) + 8 * kHeaderEntries; at + 4 < bytes.size(); at += 8)
            keys.push_back(word(at));
        return keys;
    }

    TempDir dir;
    std::vector<wxString> reports;
    UserQueryHandler previous;
};

TEST_F(ColourantFileTest, SavesTheKeysInOrderAndLoadsThemBack)
{
    WritePage([](JobFile& file) { TwoColourants().Save(file); });
    // The count, 204, comes once; then each colourant has its name, process flag, red, green and
    // blue as 205 to 209.
    const std::vector<std::int32_t> expected = {kPageKey, 204, 205, 206, 207, 208, 209,
                                                205, 206, 207, 208, 209, JobFile::kGroupEndKey};
    EXPECT_EQ(PageKeys(), expected);
    ExpectSameList(LoadPage(), TwoColourants());
    EXPECT_TRUE(reports.empty());
}

TEST_F(ColourantFileTest, EmptyListAndMissingCountLoadEmpty)
{
    // An empty list still writes its count, so loading it raises no message, unlike the group
    // without any entry below.
    WritePage([](JobFile& file) { ColourantList().Save(file); });
    EXPECT_EQ(LoadPage().GetCount(), 0);
    EXPECT_TRUE(reports.empty());

    WritePage([](JobFile&) {});
    EXPECT_EQ(LoadPage().GetCount(), 0);
    EXPECT_EQ(reports.size(), 1u); // key 204 was missing
}

struct CountCase {
    std::int32_t count;
    int loaded;
    std::size_t reportsExpected;
};

// The parameter interface is added on its own because TestWithParam would bring in testing::Test a
// second time.
class ColourantCountTest : public ColourantFileTest, public testing::WithParamInterface<CountCase> {};

TEST_P(ColourantCountTest, StoredCountNeverReadsPastTheColourants)
{
    WritePage([](JobFile& file) {
        file.WriteInt(GetParam().count, 204);
        for (const char* name : {"Gold", "Silver"})
            file.WriteString(name, 205).WriteInt(0, 206).WriteInt(1, 207).WriteInt(2, 208).WriteInt(3, 209);
    });
    EXPECT_EQ(LoadPage().GetCount(), GetParam().loaded);
    EXPECT_EQ(reports.size(), GetParam().reportsExpected);
}

// The file always holds two colourants. A count of 3 loads both and reports the missing third
// once; the largest count also stops there instead of reporting every further one. A count of 1
// leaves the second unread, and a negative count loads nothing without a message.
INSTANTIATE_TEST_SUITE_P(Table, ColourantCountTest, testing::Values(
    CountCase{0x7FFFFFFF, 2, 1},
    CountCase{3, 2, 1},
    CountCase{2, 2, 0},
    CountCase{1, 1, 0},
    CountCase{-5, 0, 0}));

TEST_F(ColourantFileTest, MissingValuesKeepThoseOfTheColourantBefore)
{
    WritePage([](JobFile& file) {
        // Only the low byte of a channel counts: 0x1FF and -1 both become 255. The second
        // colourant has just a name, so its flag and channels come from the first.
        file.WriteInt(2, 204)
            .WriteString("First", 205).WriteInt(1, 206).WriteInt(0x1FF, 207).WriteInt(-1, 208).WriteInt(7, 209)
            .WriteString("Second", 205);
    });
    ColourantList list = LoadPage();
    ASSERT_EQ(list.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(list.IsProcess(i));
        EXPECT_EQ(list.GetDisplayColour(i), wxColour(255, 255, 7)); // low eight bits
    }

    // The first colourant has nothing before it: not process, black.
    WritePage([](JobFile& file) { file.WriteInt(1, 204).WriteString("Only", 205); });
    list = LoadPage();
    ASSERT_EQ(list.GetCount(), 1);
    // The entry that was in the list before loading had the colour (9, 9, 9); black shows that it
    // is not carried over.
    EXPECT_FALSE(list.IsProcess(0));
    EXPECT_EQ(list.GetDisplayColour(0), wxColour(0, 0, 0));
}

} // namespace
