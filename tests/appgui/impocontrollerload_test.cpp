// Loading job files and templates into the controller's job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

#include "app/controllerevents.h"
#include "engine/impo.h"
#include "foundation/extendeddouble.h"
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "tests/appgui/jobfiletestsupport.h"
#include "tests/support/filebytes.h"
#include "tests/model/recordinghostlink.h"

namespace {

using Texts = std::vector<std::string>;
// The top bit is set, so the literal is unsigned and the cast makes it a negative std::int32_t:
// 0x80000001 becomes -2147483647, and 0x80000009 below becomes -2147483639.
constexpr std::int32_t kHeaderGroup = static_cast<std::int32_t>(0x80000001);
constexpr std::int32_t kGroupList = static_cast<std::int32_t>(0x80000009);

// The tests save a file through the controller, mostly call Reopen() to begin again with a job of
// one imposition, then load the file and compare the job, the histories and the recorded queries.
// Where several loads share one controller, queries is cleared before each, so that a box from an
// earlier load is not counted.
class LoadTest : public JobFileTest {
protected:
    // Sets the full job mode at each call, so the controller in use after a Reopen() has it too.
    // Tests fetch the controller through this again after Reopen() rather than keep a reference
    // from before it.
    wxImpoController& Job()
    {
        wxImpoController& controller = Files();
        controller.GetJob().SetJobMode(JobMode::kFull);
        return controller;
    }

    // Impositions A, B, C with keys 0, 1, 2; group 0 has one page for each, group 4 one for A.
    wxString SaveThreeImpoJob()
    {
        // The list starts with one imposition, key 0, so two additions give the keys 0, 1 and 2
        // that the loop below looks up and dereferences.
        ImpoList& list = Job().GetImpoList();
        list.AddImpo(-1);
        list.AddImpo(-1);
        const char* names[] = {"A", "B", "C"};
        for (int key = 0; key < 3; ++key)
            list.FindImpo(key)->SetName(names[key]);
        const wxString file = MakeSourceFile("a.pdf");
        for (int key = 0; key < 3; ++key) {
            // Keys count from 0 and pages from 1: key 0 gets page 1, key 2 gets page 3. Each page
            // is used by one key alone, which lets PageUsers() tell where a key went after
            // loading.
            SourcePage page = SourcePage::SourcePageForFile(file, key + 1);
            page.Include(key);
            // The second and third pass ask for a group that is there already. The tests expect
            // all three pages in it, so the repeated call has to keep the pages put in before.
            Job().GetPageSources().CreateGroup(0);
            Job().GetPageSources().InsertPage(page, 0, -1);
        }
        AddPages(4, MakeSourceFile("b.pdf"), 1, {0});
        // 3 is the number of pages taken from a.pdf above.
        Job().GetPageSources().GetRegistry().Add(file, 3);
        const wxString path = FilePath("Three.trv");
        // An ASSERT macro returns without a value and so cannot stand in a function that returns a
        // string; a failed save is recorded here and the test goes on.
        EXPECT_TRUE(Job().SaveJobFile(path, "Three.trv", true, false));
        Reopen();
        return path;
    }

    // The names in list order, each step going on from the key of the imposition before it, so
    // gaps in the keys do not matter.
    std::vector<std::string> ImpoNames()
    {
        std::vector<std::string> names;
        ImpoList& list = Job().GetImpoList();
        for (const Impo* impo = list.GetFirstImpo(); impo; impo = list.GetNextImpo(impo->GetKey()))
            names.push_back(impo->GetName().ToStdString());
        return names;
    }

    // The keys in the same order as ImpoNames(), so that entry i of both belongs to the same
    // imposition.
    std::vector<int> ImpoKeys()
    {
        std::vector<int> keys;
        ImpoList& list = Job().GetImpoList();
        for (const Impo* impo = list.GetFirstImpo(); impo; impo = list.GetNextImpo(impo->GetKey()))
            keys.push_back(impo->GetKey());
        return keys;
    }

    // Which keys use each page of the group, as "key" for one key.
    std::vector<int> PageUsers(int groupId, const std::vector<int>& keys)
    {
        std::vector<int> users;
        const PageGroup& group = Job().GetPageSources().GetGroup(groupId);
        for (int i = 0; i < group.GetCount(); ++i) {
            // Stays -1 for a page that none of the given keys uses. If several use it, the last
            // one in keys wins: a page used by 0 and 2 gives 2 for the keys {0, 2}, so this cannot
            // show that a page is shared.
            int user = -1;
            for (int key : keys) {
                if (group.GetPage(i).IsIncluded(key))
                    user = key;
            }
            users.push_back(user);
        }
        return users;
    }
};

TEST_F(LoadTest, RoundTripConvertsLengthsIntoTheJobsUnit)
{
    wxImpoController& controller = Job();
    Impo& impo = *controller.GetCurrentImpo();
    impo.SetName("Cover");
    impo.SetGridSize(1, 2, false);
    // The arguments are not in the order of the side numbers: 25.4 is read back below as side 3,
    // 12.7 as side 1 and 50.8 as side 0. The three values differ, so a swapped side would show.
    impo.margins = Margins(25.4, 12.7, 50.8, 0);
    // The gap carries a length and a flag. Loading in inches turns 2.54 into 0.1 and must leave
    // the flag as it is.
    impo.columnGaps[0] = GridGap(2.54, true);
    const wxString path = FilePath("Units.trv");
    ASSERT_TRUE(controller.SaveJobFile(path, "Units.trv", true, false));
    Reopen();

    // The unit has to be set before the load, since the lengths are converted into the unit the
    // job has at that time: 25.4 mm arrive as 1 inch, 50.8 mm as 2.
    Job().GetJob().SetLengthUnit(kUnitInch);
    bool updated = false;
    ASSERT_TRUE(Job().LoadJobFile(path, "Units.trv", true, updated));
    EXPECT_FALSE(updated);
    const Impo& loaded = *Job().GetCurrentImpo();
    EXPECT_EQ(loaded.GetName(), "Cover");
    EXPECT_DOUBLE_EQ(loaded.margins.GetSide(3), 1.0);
    EXPECT_DOUBLE_EQ(loaded.margins.GetSide(1), 0.5);
    EXPECT_DOUBLE_EQ(loaded.margins.GetSide(0), 2.0);
    // Stops the test before columnGaps[0] is read from an empty vector.
    ASSERT_EQ(loaded.columnGaps.size(), 1u);
    EXPECT_DOUBLE_EQ(loaded.columnGaps[0].value, 0.1);
    EXPECT_TRUE(loaded.columnGaps[0].fixed);
    EXPECT_EQ(Job().GetJobName(), "Units.trv");
    EXPECT_EQ(Job().GetJobPath(), path);
    // Saving and loading the same path leaves one entry, not two.
    EXPECT_EQ(Job().GetJobHistory().GetCount(), 1u);
    EXPECT_TRUE(queries.empty());
}

// The bleed limit is a length of the file's unit like any other: millimetres, inches and back.
TEST_F(LoadTest, BleedLimitRoundTripsThroughAnotherUnit)
{
    Job().GetImpoList().SetMaxBleed(3.0);
    const wxString inMm = FilePath("Mm.trv");
    ASSERT_TRUE(Job().SaveJobFile(inMm, "Mm.trv", true, false));
    Reopen();

    Job().GetJob().SetLengthUnit(kUnitInch);
    bool updated = false;
    ASSERT_TRUE(Job().LoadJobFile(inMm, "Mm.trv", true, updated));
    // 3 mm are about 0.118 inches. Without a conversion the limit would still read 3 and mean 76.2
    // mm.
    EXPECT_DOUBLE_EQ(Job().GetImpoList().GetMaxBleed(), 3.0 / 25.4);
    const wxString inInches = FilePath("In.trv");
    ASSERT_TRUE(Job().SaveJobFile(inInches, "In.trv", true, false));
    Reopen();

    Job().GetJob().SetLengthUnit(kUnitMillimetre);
    ASSERT_TRUE(Job().LoadJobFile(inInches, "In.trv", true, updated));
    // The value has been divided by 25.4 and multiplied by it again, and each step may round,
    // hence a tolerance instead of an exact comparison.
    EXPECT_NEAR(Job().GetImpoList().GetMaxBleed(), 3.0, 1e-9);
    EXPECT_TRUE(queries.empty());
}

// A limit below nothing or beyond the longest sheet side (200 inches) is a damaged file.
TEST_F(LoadTest, BleedLimitOutOfRangeIsAReadError)
{
    // The limits are in millimetres: 200 inches * 25.4 = 5080, which is still accepted, while 5081
    // is not. Infinity and NaN are listed on their own because a NaN fails every ordered
    // comparison, so a check written as "below 0 or above 5080" would let it through.
    const struct {
        const char* name;
        double limit;
        bool loaded;
    } cases[] = {
        {"none", 0.0, true},
        {"the longest sheet side", 5080.0, true},
        {"negative", -1.0, false},
        {"beyond the longest sheet side", 5081.0, false},
        {"huge", 1e300, false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Neither the setter nor the save refuses a limit out of range, so the test can write the
        // bad file through the program itself; the check under test is the one made when loading.
        Job().GetImpoList().SetMaxBleed(c.limit);
        const wxString path = FilePath("Bleed.trv");
        ASSERT_TRUE(Job().SaveJobFile(path, "Bleed.trv", true, false));
        // A value that is in no row, so that the comparison after a good load can only pass if the
        // limit came from the file.
        Job().GetImpoList().SetMaxBleed(5.0);
        queries.clear();
        bool updated = false;
        EXPECT_EQ(Job().LoadJobFile(path, "Bleed.trv", true, updated), c.loaded);
        if (c.loaded) {
            EXPECT_TRUE(queries.empty());
            EXPECT_DOUBLE_EQ(Job().GetImpoList().GetMaxBleed(), c.limit);
        } else {
            EXPECT_EQ(QueryTexts(), (Texts{path.ToStdString() + "\nMSG/FILEDAMAGED"}));
        }
    }
}

// Writes `to` over the one stored double that holds `from`, in the job file's own encoding.
void ReplaceDoubleOnce(const std::filesystem::path& path, double from, double to)
{
    // Finds the encoded bytes of from, makes sure they occur once, and overwrites them. The ASSERT
    // macros return from this helper only: after a failure the file is unchanged and the calling
    // test still goes on.
    Bytes bytes = ReadFileBytes(path);
    const ExtendedBytes pattern = EncodeExtendedDouble(from);
    const ExtendedBytes replacement = EncodeExtendedDouble(to);
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    ASSERT_NE(found, bytes.end());
    // The second search starts one byte after the first match, so it finds an overlapping match
    // too. With two matches it would be unclear which one is the wanted value.
    ASSERT_EQ(std::search(found + 1, bytes.end(), pattern.begin(), pattern.end()), bytes.end());
    // Overwrites in place and moves nothing, so both encodings must be equally long; the rest of
    // the file keeps its position.
    std::copy(replacement.begin(), replacement.end(), found);
    WriteFileBytes(path, bytes);
}

// A scale past 480,000 %, at which not even the smallest page (3 pt) fits the longest sheet
// (14,400 pt), is a damaged file.
TEST_F(LoadTest, ScaleNoSheetCanHoldIsAReadError)
{
    // The scale is stored as a factor, 1.0 being 100 %. The limit is 14,400 pt / 3 pt = 4800: that
    // value loads, 4801 does not.
    const struct {
        const char* name;
        double scale;
        bool loaded;
    } cases[] = {
        {"10,000 %", 100, true},
        {"the largest scale", 4800, true},
        {"beyond it", 4801, false},
        {"infinite", std::numeric_limits<double>::infinity(), false},
    };
    // The program saves no scale beyond its limit: a scale that only a stranger's file holds
    // is written over a value of our own, found by its bytes.
    const double marker = 1234.5678125;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The marker is below 4800, so the save takes it, and its odd digits make it unlikely that
        // another stored double has the same bytes. The helper fails if one does.
        Job().GetCurrentImpo()->userScale = marker;
        const wxString path = FilePath("Scale.trv");
        ASSERT_TRUE(Job().SaveJobFile(path, "Scale.trv", true, false));
        ReplaceDoubleOnce(path.ToStdString(), marker, c.scale);
        // Takes the marker out of the job, so that after a good load the scale compared below must
        // come from the patched file.
        Job().GetCurrentImpo()->userScale = 1.0;
        queries.clear();
        bool updated = false;
        EXPECT_EQ(Job().LoadJobFile(path, "Scale.trv", true, updated), c.loaded);
        if (c.loaded) {
            EXPECT_TRUE(queries.empty());
            EXPECT_DOUBLE_EQ(Job().GetCurrentImpo()->userScale, c.scale);
        } else {
            EXPECT_EQ(QueryTexts(), (Texts{path.ToStdString() + "\nMSG/FILEDAMAGED"}));
        }
    }
}

TEST_F(LoadTest, OtherFormatVersionsAskOnceAndCancelStops)
{
    const wxString path = FilePath("Version.trv");
    ASSERT_TRUE(Job().SaveJobFile(path, "Version.trv", true, false));
    // Version 1 is what the program writes and loads without a question; its row has an answer
    // that is not used. 0 and 2 stand for an older and a newer file, each once with OK and once
    // with Cancel, because the answer decides whether the load goes on.
    const struct {
        int version;
        int answer;
        int message;
        const char* text;
        bool loaded;
    } cases[] = {
        {1, kAnswerOk, 0, nullptr, true},
        {0, kAnswerOk, 16, "MSG/OLDERFILE", true},
        {2, kAnswerOk, 15, "MSG/NEWERFILE", true},
        {0, kAnswerCancel, 16, "MSG/OLDERFILE", false},
        {2, kAnswerCancel, 15, "MSG/NEWERFILE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Patches the same file again in each pass. That works because each row sets the version
        // anew and loading does not alter the file.
        ContainerImage::PatchInt(filesDir.File("Version.trv"), 11, c.version);
        queries.clear();
        answers = {c.answer};
        bool updated = false;
        EXPECT_EQ(Job().LoadJobFile(path, "Version.trv", true, updated), c.loaded);
        if (!c.text) {
            EXPECT_TRUE(queries.empty());
            continue;
        }
        // Guards the access to queries[0] below, which is out of bounds if no question was asked.
        ASSERT_EQ(queries.size(), 1u);
        // The question names the file.
        EXPECT_EQ(queries[0].message, path + "\n" + c.text);
        EXPECT_EQ(queries[0].messageNumber, c.message);
        EXPECT_TRUE(queries[0].showDontAskAgain);
        EXPECT_EQ(queries[0].buttons, kAnswerOk | kAnswerCancel);
    }
}

TEST_F(LoadTest, ThreeImpositionsReplaceFiveAndTheirPagesFollowTheKeys)
{
    const wxString path = SaveThreeImpoJob();
    // Taken after SaveThreeImpoJob(), whose Reopen() comes at its end; a list fetched before that
    // call would belong to the earlier job.
    ImpoList& list = Job().GetImpoList();
    for (int i = 0; i < 5; ++i)
        list.AddImpo(-1);
    // Leaves a gap in the keys: 0 to 5 without 1. The file's keys 0, 1, 2 then cannot simply be
    // kept but must become 0, 2, 3, and pages that were not renumbered would be noticed.
    list.RemoveImpo(1);
    ASSERT_EQ(ImpoKeys(), (std::vector<int>{0, 2, 3, 4, 5}));

    bool updated = false;
    ASSERT_TRUE(Job().LoadJobFile(path, "Three.trv", true, updated));
    // The first three impositions are reused in list order and keep their keys; the two left over,
    // 4 and 5, are removed.
    EXPECT_EQ(ImpoKeys(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(ImpoNames(), (std::vector<std::string>{"A", "B", "C"}));
    // The file's keys 0, 1, 2 arrive as the keys of the impositions that took them.
    EXPECT_EQ(PageUsers(0, {0, 1, 2, 3, 4, 5}), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(PageUsers(4, {0, 1, 2, 3, 4, 5}), (std::vector<int>{0}));
    // Keys of removed impositions must not stay on any page, or an imposition that got such a key
    // later would take over these pages.
    EXPECT_FALSE(Job().GetPageSources().IsKeyUsed(4));
    EXPECT_FALSE(Job().GetPageSources().IsKeyUsed(5));
}

TEST_F(LoadTest, ThreeImpositionsIntoOneAddTwo)
{
    const wxString path = SaveThreeImpoJob();
    ASSERT_EQ(Job().GetImpoList().GetCount(), 1);
    bool updated = false;
    ASSERT_TRUE(Job().LoadJobFile(path, "Three.trv", true, updated));
    EXPECT_EQ(ImpoNames(), (std::vector<std::string>{"A", "B", "C"}));
    const std::vector<int> keys = ImpoKeys();
    ASSERT_EQ(keys.size(), 3u);
    // Page i of group 0 belongs to imposition i, so the users equal the key list itself, whatever
    // keys the two added impositions were given.
    EXPECT_EQ(PageUsers(0, keys), keys);
    EXPECT_EQ(Job().GetPageSources().GetGroupCount(), 2);
}

// A header out of range is a damaged file: the read error, and no page reaches the shared
// default group that every group id without a group of its own answers with.
TEST_F(LoadTest, HeaderOutOfRangeIsAReadError)
{
    SaveThreeImpoJob();
    // Counted after the save in SaveThreeImpoJob(), so that the comparison in the loop shows that
    // a refused file adds no entry.
    const size_t historyCount = Job().GetJobHistory().GetCount();
    // The valid group ids are 0 to 29, so 30 and -1 lie just outside at either end. 4 is in range
    // but already used by the file's second group, which makes it a repeated id.
    const struct {
        const char* name;
        std::int32_t key;
        std::int32_t value;
        std::int32_t afterGroup;
        // The group block of that id, renumbered with it.
        bool renumberBlock;
    } cases[] = {
        {"no impositions", 2, 0, kHeaderGroup, false},
        {"unknown kind", 1, 7, kHeaderGroup, false},
        {"group id above 29", 91, 30, kGroupList, true},
        {"negative group id", 91, -1, kGroupList, true},
        {"repeated group id", 91, 4, kGroupList, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto copy = filesDir.File("Damaged.trv");
        // Each pass starts from an undamaged copy, so the damages do not add up. From the second
        // pass on the target exists, and without overwrite_existing copy_file would throw.
        std::filesystem::copy_file(filesDir.File("Three.trv"), copy, std::filesystem::copy_options::overwrite_existing);
        ContainerImage::PatchInt(copy, c.key, c.value, c.afterGroup);
        // With the list and the block changed to the same id, the two still agree, and the load
        // has to fail over the range of the id rather than over a mismatch between them.
        if (c.renumberBlock)
            ContainerImage::PatchInt(copy, PageGroup::kGroupKey, c.value);
        queries.clear();
        bool updated = false;
        EXPECT_FALSE(Job().LoadJobFile(FilePath("Damaged.trv"), "Damaged.trv", true, updated));
        EXPECT_EQ(QueryTexts(), (Texts{FilePath("Damaged.trv").ToStdString() + "\nMSG/FILEDAMAGED"}));
        // 30 and -1 have no group, so GetGroup() answers with the shared default group here. A
        // page in it would show up under every other unused id as well.
        EXPECT_EQ(Job().GetPageSources().GetGroup(30).GetCount(), 0);
        EXPECT_EQ(Job().GetPageSources().GetGroup(-1).GetCount(), 0);
        EXPECT_EQ(Job().GetJobName(), "");
        EXPECT_EQ(Job().GetJobHistory().GetCount(), historyCount);
    }
}

TEST_F(LoadTest, OneImpositionTemplateOpenedAsAJobGoesIntoTheCurrentImposition)
{
    wxImpoController& controller = Job();
    controller.GetCurrentImpo()->SetName("Cover");
    controller.GetCurrentImpo()->margins = Margins(7, 7, 7, 7);
    const wxString templatePath = FilePath("Cover.trv");
    // The third argument is false here and true for jobs: this file is saved as a template.
    ASSERT_TRUE(controller.SaveJobFile(templatePath, "Cover.trv", false, false));
    Reopen();

    Job().GetImpoList().AddImpo(-1);
    const wxString jobPath = FilePath("Job.trv");
    ASSERT_TRUE(Job().SaveJobFile(jobPath, "Job.trv", true, false));
    // Makes the second imposition the current one, so that a template put into the first one
    // instead would be noticed.
    Job().GetImpoList().SetCurrentImpo(1, false);
    bool updated = false;
    // The file goes through the same call as a job. That it is a template with one imposition
    // decides that it changes the open job instead of replacing it, and updated reports that
    // change.
    ASSERT_TRUE(Job().LoadJobFile(templatePath, "Cover.trv", true, updated));
    EXPECT_TRUE(updated);
    EXPECT_EQ(Job().GetImpoList().GetCount(), 2);
    const Impo& current = *Job().GetCurrentImpo();
    EXPECT_EQ(current.GetKey(), 1);
    EXPECT_EQ(current.GetName(), "Cover");
    EXPECT_DOUBLE_EQ(current.margins.GetSide(0), 7);
    // The job stays the one saved as Job.trv, name and path included; the template's path goes
    // into the template history instead.
    EXPECT_EQ(Job().GetJobName(), "Job.trv");
    EXPECT_EQ(Job().GetJobPath(), jobPath);
    EXPECT_EQ(Job().GetTemplateHistory().GetHistoryFile(0), templatePath);
}

TEST_F(LoadTest, SeveralImpositionTemplateReplacesAllAndNamesTheJobAfterIt)
{
    Job().GetImpoList().AddImpo(-1);
    const wxString templatePath = FilePath("Brochure.trv");
    ASSERT_TRUE(Job().SaveJobFile(templatePath, "Brochure.trv", false, false));
    Reopen();
    // Gives the job a name and a path of its own first, so that the checks below show both being
    // replaced.
    ASSERT_TRUE(Job().SaveJobFile(FilePath("Job.trv"), "Job.trv", true, false));

    bool updated = false;
    ASSERT_TRUE(Job().LoadJobFile(templatePath, "Brochure.trv", true, updated));
    EXPECT_EQ(Job().GetImpoList().GetCount(), 2);
    // The new name is made from the template's, Brochure.trv with a number added, so the job does
    // not bear the name of the template file itself.
    EXPECT_EQ(Job().GetJobName(), "Brochure_1.trv");
    EXPECT_EQ(Job().GetJobPath(), "");

    // Into the current imposition a template of several is refused.
    queries.clear();
    // The third argument asks for the current imposition as the target. Two impositions do not fit
    // into one, so the call fails with a message instead of picking one of them.
    EXPECT_FALSE(Job().LoadTemplateFile(templatePath, "Brochure.trv", true, false, true, updated));
    EXPECT_EQ(QueryTexts(), (Texts{"MSG/ERRMOREIMPO"}));
}

// A template that cannot be read says which file and why, as a job does.
TEST_F(LoadTest, UnreadableTemplateNamesTheFile)
{
    const wxString templatePath = FilePath("Brochure.trv");
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the load reads it.
    std::ofstream(filesDir.File("Brochure.trv")) << "not a job file";
    queries.clear();
    bool updated = false;
    EXPECT_FALSE(Job().LoadTemplateFile(templatePath, "Brochure.trv", false, false, true, updated));
    EXPECT_EQ(QueryTexts(), (Texts{templatePath.ToStdString() + "\nMSG/FILEDAMAGED"}));
}

// A job file that is a folder, a pipe or closed to the user said "cannot be read" without the
// cause: the box names the file and why.
TEST_F(LoadTest, AJobFileThatCannotBeReadNamesTheCause)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*make)(const std::filesystem::path&);
        std::string cause;
    };
    // A pipe without a writer blocks whoever opens it for reading in the usual way, so the loader
    // has to find out what kind of file it is first; otherwise this test would hang rather than
    // fail.
    const Case cases[] = {
        {"Folder.trv", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "MSG/ISFOLDER"},
        {"Pipe.trv", [](const std::filesystem::path& p) { ::mkfifo(p.c_str(), 0644); }, "MSG/NOTAFILE"},
        {"Closed.trv",
         [](const std::filesystem::path& p) {
             std::ofstream(p) << "x";
             // Has to come after the write: with no permission left, an ordinary user could not
             // open the file to put anything into it.
             std::filesystem::permissions(p, std::filesystem::perms::none);
         },
         "Permission denied."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(filesDir.File(c.name));
        if (std::string(c.name) == "Closed.trv" && ::geteuid() == 0)
            continue; // root reads a file whatever its mode
        queries.clear();
        bool updated = false;
        EXPECT_FALSE(Job().LoadJobFile(FilePath(c.name), c.name, true, updated));
        EXPECT_EQ(QueryTexts(), (Texts{FilePath(c.name).ToStdString() + "\nMSG/READERROR\n" + c.cause}));
    }
}

// A version number that damage made is no older or newer file: the file is called damaged.
TEST_F(LoadTest, DamagedVersionIsCalledDamagedNotOlder)
{
    const wxString path = FilePath("Version.trv");
    ASSERT_TRUE(Job().SaveJobFile(path, "Version.trv", true, false));
    // 0 counts as an older version and leads to a question, a negative number cannot be a version
    // at all. The one text expected below also shows that no version question came first.
    ContainerImage::PatchInt(filesDir.File("Version.trv"), 11, -7);
    queries.clear();
    bool updated = false;
    EXPECT_FALSE(Job().LoadJobFile(path, "Version.trv", true, updated));
    EXPECT_EQ(QueryTexts(), (Texts{path.ToStdString() + "\nMSG/FILEDAMAGED"}));
}

// The host reads two pages of any file into the group it is given.
class PdfLoadTest : public LoadTest {
protected:
    // Replaces the reading of a real PDF file by a fixed result. The lambda uses members of the
    // fixture through this, which is sound because host is a member too and ends with it.
    PdfLoadTest()
    {
        host.openSource = [this](const wxString& path, PageSources& sources, int groupId, std::vector<int>* keys,
                                 LengthUnit, SourceFileRegistry& registry, int, int) {
            // Lets a test see whether the host was asked at all, and for which group.
            groupsRead.push_back(groupId);
            for (int number = 1; number <= 2; ++number) {
                SourcePage page = SourcePage::SourcePageForFile(path, number);
                for (int key : *keys)
                    page.Include(key);
                sources.InsertPage(page, groupId, -1);
            }
            registry.Add(path, 2);
            // Tells the controller that the reading succeeded. With false here LoadPagesFromFile()
            // fails, as the test of the unreadable file below shows.
            sources.SetSourcesValid(true);
        };
    }

    RecordingHostLink host;
    std::vector<int> groupsRead;
};

TEST_F(PdfLoadTest, PagesGoIntoTheCurrentOrANewGroup)
{
    const wxString file = MakeSourceFile("a.pdf");
    PageSources& sources = Job().GetPageSources();
    sources.CreateGroup(0);
    // Starts at a value that is no group id, so the 0 expected below must have been set by the
    // call.
    int groupId = -1;
    bool updated = false;
    ASSERT_TRUE(Job().LoadPagesFromFile(file, false, false, true, groupId, updated));
    EXPECT_EQ(groupId, 0);
    EXPECT_TRUE(updated);
    EXPECT_EQ(Job().GetFolder(2), filesDir.FileWx("").BeforeLast('/'));
    // The second flag asks for a new group. Group 0 is taken, so the pages go into group 1, which
    // also becomes the current one.
    ASSERT_TRUE(Job().LoadPagesFromFile(file, false, true, true, groupId, updated));
    EXPECT_EQ(groupId, 1);
    EXPECT_EQ(sources.GetCurrentGroupId(), 1);
    // The first flag makes the new pages replace those of the current group: group 1 had two pages
    // and has two again, where adding would give four. Group 0 keeps its two.
    ASSERT_TRUE(Job().LoadPagesFromFile(file, true, false, true, groupId, updated));
    EXPECT_EQ(sources.GetGroup(0).GetCount(), 2);
    EXPECT_EQ(sources.GetGroup(1).GetCount(), 2);
    EXPECT_TRUE(queries.empty());
}

// A damaged file: the host's own box names the file and the cause; a second box that says only
// that the file cannot be read is one too many. A file the host read nothing from without an
// error of its own still gets that box.
TEST_F(PdfLoadTest, AFileTheHostCouldNotReadIsToldOfInOneBox)
{
    for (const bool hostReported : {true, false}) {
        SCOPED_TRACE(hostReported);
        queries.clear();
        // Takes the place of the fixture's reader. It holds hostReported by reference, so it may
        // only be called within the pass that set it.
        host.openSource = [&](const wxString&, PageSources& sources, int, std::vector<int>*, LengthUnit,
                              SourceFileRegistry&, int, int) {
            // The controller can tell from the host's error count whether a box has already been
            // shown, and then shows none of its own.
            if (hostReported)
                ++host.hostErrors;
            sources.SetSourcesValid(false);
        };
        int groupId = -1;
        bool updated = false;
        EXPECT_FALSE(Job().LoadPagesFromFile(MakeSourceFile("damaged.pdf"), false, true, true, groupId, updated));
        EXPECT_FALSE(updated);
        EXPECT_EQ(QueryTexts(), hostReported ? Texts{} : Texts{"MSG/READERRORPDF"});
    }
}

// With every group id taken a new group cannot be made: the file is refused, with that cause,
// rather than read into the shared default group.
TEST_F(PdfLoadTest, NoNewGroupLeftRefusesTheFile)
{
    PageSources& sources = Job().GetPageSources();
    // Takes the ids 0 to kMaxGroups - 1, so that no id is left for the new group asked for below.
    for (int id = 0; id < PageSources::kMaxGroups; ++id)
        sources.CreateGroup(id);
    int groupId = 0;
    bool updated = false;
    EXPECT_FALSE(Job().LoadPagesFromFile(MakeSourceFile("a.pdf"), false, true, true, groupId, updated));
    EXPECT_FALSE(updated);
    // The refusal has to come before the host is called; pages read first would have no group of
    // their own to go into.
    EXPECT_TRUE(groupsRead.empty());
    EXPECT_EQ(sources.GetGroup(-1).GetCount(), 0);
    EXPECT_EQ(QueryTexts(), (Texts{"MSG/GROUPSFULL"}));
}

// A source file changed since the job was saved: the pages kept as they were need an
// update, and the loaded job says so; pages brought up to date need none.
TEST_F(LoadTest, SourcesKeptOutdatedAreMarkedAsNeedingAnUpdate)
{
    const struct {
        const char* what;
        int answer;
        bool updated;
        bool marked;
    } cases[] = {
        {"update not made", kAnswerNo, false, true},
        {"pages updated", kAnswerYes, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew in each pass, because the pass before has changed a.pdf. The Reopen() at the
        // end of the loop matters as well: it brings back the single imposition that
        // SaveThreeImpoJob() counts its keys from.
        const wxString path = SaveThreeImpoJob();
        // Appended after the save, so the file's size no longer matches what the job recorded.
        // b.pdf stays as it was, and one question is expected.
        std::ofstream(filesDir.File("a.pdf"), std::ios::app) << "changed since the job was saved\n";
        RecordingHostLink host;
        queries.clear();
        answers = {c.answer};
        bool updated = false;
        ASSERT_TRUE(Job().LoadJobFile(path, "Three.trv", true, updated));
        EXPECT_EQ(updated, c.updated);
        EXPECT_EQ(QueryTexts(), (Texts{"MSG/PDFCHANGESIZE"}));
        EXPECT_EQ(Job().GetPageSources().NeedsUpdate(), c.marked);
        // An undo step is a clone of the job. If the clone lost the mark, an undo would make
        // outdated pages look up to date.
        EXPECT_EQ(Job().GetJob().Clone()->GetSources().NeedsUpdate(), c.marked) << "an undo step keeps the mark";
        Reopen();
    }
}

TEST_F(LoadTest, ImpoNamesCountUpPastTheTakenOnes)
{
    ImpoList& list = Job().GetImpoList();
    list.AddImpo(-1);
    list.AddImpo(-1);
    list.FindImpo(0)->SetName("Cover");
    list.FindImpo(1)->SetName("Cover_1");
    // Key 0 is Cover and key 1 is Cover_1. Excluding key 2 leaves both names taken, so Cover
    // becomes Cover_2; excluding key 0 frees its own name, so Cover stays. With no imposition
    // given the list is not consulted: start 1 gives Cover_1 although key 1 has that name. The
    // ending .trv is cut off only in lower case.
    const struct {
        const char* name;
        const Impo* excluded;
        int start;
        const char* expected;
    } cases[] = {
        {"Cover.trv", nullptr, 1, "Cover_1"},
        {"Cover.TRV", nullptr, 0, "Cover.TRV"},
        {"Cover", list.FindImpo(2), 0, "Cover_2"},
        {"Cover", list.FindImpo(0), 0, "Cover"},
        {"Inside", list.FindImpo(2), 0, "Inside"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Job().MakeImpoName(c.name, c.excluded, c.start), c.expected) << c.name;
}

} // namespace
