// What the controller writes into a job file, read back from the bytes on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "engine/impo.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "model/placementlimits.h"
#include "model/usagekeys.h"
#include "tests/appgui/jobfiletestsupport.h"
#include "tests/appgui/refusingfolder.h"
#include "tests/support/filebytes.h"

namespace {

using Keys = std::vector<std::string>;

// Adds to the job-file fixture a job whose imposition keys have a gap, and a helper that turns a
// run of file entries into integers, so that a test can compare a whole header at once.
class SaveTest : public JobFileTest {
protected:
    // Two impositions with keys 0 and 2 (key 1 was removed), groups 0 and 4 with pages.
    void MakeTwoImpoJob()
    {
        // The list starts with one imposition, key 0. Two more get keys 1 and 2, and dropping key
        // 1 leaves keys 0 and 2 at list places 0 and 1. Place and key then differ for the second
        // imposition, so a writer that mixed them up would fail. Group 4 plays the same part for
        // page groups.
        ImpoList& list = Files().GetImpoList();
        list.AddImpo(-1);
        list.AddImpo(-1);
        list.RemoveImpo(1);
        list.FindImpo(2)->SetName("Inside");
        AddPages(0, MakeSourceFile("a.pdf"), 3, {0});
        AddPages(4, MakeSourceFile("b.pdf"), 2, {2});
    }

    std::vector<std::int32_t> Values(const std::vector<ContainerImage::Entry>& entries, const ContainerImage& image)
    {
        // Entries come out in file order. A group entry is read as an integer too, which gives the
        // number stored with it.
        std::vector<std::int32_t> values;
        for (const auto& entry : entries) {
            // The end mark carries no number, and 238 holds a double that the header test reads
            // with DoubleAt. Eleven header entries of the two-imposition job thus give nine
            // values.
            if (entry.key != ContainerImage::kEnd && entry.key != 238)
                values.push_back(image.IntAt(entry));
        }
        return values;
    }
};

TEST_F(SaveTest, JobHoldsTheHeaderThenImpositionsSourcesAndGroupsInOrder)
{
    MakeTwoImpoJob();
    wxImpoController& controller = Files();
    // The step makes the job unsaved, so the saved flag checked at the end can come from nothing
    // but the save.
    controller.PushUndo("edit", false);
    const wxString path = FilePath("Job.trv");
    ASSERT_TRUE(controller.SaveJobFile(path, "Job.trv", true, false));

    ContainerImage image(filesDir.File("Job.trv"));
    ASSERT_TRUE(image.IsWellFormed());
    const auto& entries = image.Entries();
    // This has to stop the test, since the next check takes begin() + 6, which must not run past
    // the end.
    ASSERT_GE(entries.size(), 6u);
    EXPECT_EQ(ContainerImage::Keys({entries.begin(), entries.begin() + 6}),
              (Keys{"8", "9", "210", "10", "11", "G80000001"}));

    // Keys are signed 32-bit numbers and 0x80000001 is above their positive range, hence the cast
    // here and wherever such a key is compared.
    const auto header = image.GroupContents(static_cast<std::int32_t>(0x80000001));
    EXPECT_EQ(ContainerImage::Keys(header),
              (Keys{"1", "2", "3", "237", "238", "G80000009", "91", "91", "end", "4", "5"}));
    // Kind 1 (job, several), two impositions, no auto-fill check, restrict on, groups 0 and 4,
    // millimetres and points.
    EXPECT_EQ(Values(header, image), (std::vector<std::int32_t>{1, 2, 0, 1, 2, 0, 4, 1, 5}));
    EXPECT_DOUBLE_EQ(image.DoubleAt(header[4]), controller.GetImpoList().GetMaxBleed());

    // The number after the colon is the list place for impositions, 0 and 1, but the group's own
    // id for page groups, 0 and 4. Removing an imposition therefore leaves no gap in the first
    // kind.
    EXPECT_EQ(image.TopLevelGroups(), (Keys{"80000001:0", "80000002:0", "80000002:1", "80000007:0", "80000005:0",
                                            "80000005:4"}));
    // Impositions are numbered in list order; each begins with its own key and name.
    std::vector<std::int32_t> impoKeys;
    std::vector<std::string> impoNames;
    // Writing the bound as i + 2 < size keeps both look-ahead reads in range, and unlike size - 2
    // it can't wrap round when there are fewer than two entries.
    for (std::size_t i = 0; i + 2 < entries.size(); ++i) {
        if (entries[i].key != static_cast<std::int32_t>(0x80000002))
            continue;
        EXPECT_EQ(entries[i + 1].key, 17);
        EXPECT_EQ(entries[i + 2].key, 18);
        impoKeys.push_back(image.IntAt(entries[i + 1]));
        impoNames.push_back(image.StringAt(entries[i + 2]));
    }
    EXPECT_EQ(impoKeys, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(impoNames[1], "Inside");

    const auto registry = image.GroupContents(SourceFileRegistry::kSourceFilesKey);
    // One count comes first, then four entries for each source file. Two files give 1 + 2 * 4 = 9
    // entries, with the path of the first file at index 1.
    EXPECT_EQ(ContainerImage::Keys(registry), (Keys{"87", "88", "89", "202", "203", "88", "89", "202", "203"}));
    EXPECT_EQ(image.IntAt(registry[0]), 2);
    EXPECT_EQ(image.StringAt(registry[1]), FilePath("a.pdf").ToStdString());

    EXPECT_EQ(controller.GetJobName(), "Job.trv");
    EXPECT_EQ(controller.GetJobPath(), path);
    EXPECT_TRUE(controller.IsSaved());
    // The count stops the test on failure because the next line reads history entry 0.
    ASSERT_EQ(controller.GetJobHistory().GetCount(), 1u);
    EXPECT_EQ(controller.GetJobHistory().GetHistoryFile(0), path);
    EXPECT_TRUE(queries.empty());
}

TEST_F(SaveTest, TemplateHasNoPagesAndKeepsTheJobsName)
{
    AddPages(0, MakeSourceFile("a.pdf"), 2, {0});
    wxImpoController& controller = Files();
    // Two steps are needed so that Undo and Redo below have somewhere to go.
    controller.PushUndo("first", false);
    controller.PushUndo("second", false);
    // The third argument chooses between a job (true) and a template (false). It decides the kind
    // in the header, which history takes the path and whether the saved state changes.
    ASSERT_TRUE(controller.SaveJobFile(FilePath("Layout.trv"), "Layout.trv", false, false));

    ContainerImage image(filesDir.File("Layout.trv"));
    ASSERT_TRUE(image.IsWellFormed());
    const auto header = image.GroupContents(static_cast<std::int32_t>(0x80000001));
    // Compared with a job's header, the group list is missing: no G80000009, no 91 entries and no
    // end mark. The first value is 2 here and 1 in a job.
    EXPECT_EQ(ContainerImage::Keys(header), (Keys{"1", "2", "3", "237", "238", "4", "5"}));
    EXPECT_EQ(image.IntAt(header[0]), 2);
    // Just the header and one imposition are left. The source files and page groups of the job are
    // not written, although the job has two pages.
    EXPECT_EQ(image.TopLevelGroups(), (Keys{"80000001:0", "80000002:0"}));

    // The job was never saved under a name, so both stay empty. A template that set them would
    // make the next save of the job go to the template's path.
    EXPECT_EQ(controller.GetJobName(), "");
    EXPECT_EQ(controller.GetJobPath(), "");
    EXPECT_EQ(controller.GetJobHistory().GetCount(), 0u);
    EXPECT_EQ(controller.GetTemplateHistory().GetCount(), 1u);
    // The pages are in no file: the job and its steps stay unsaved.
    EXPECT_FALSE(controller.IsSaved());
    // Going one step back and forward again returns to the step at which the template was written.
    // Had that save marked the step as saved, the flag would turn true on the way.
    controller.Undo();
    EXPECT_FALSE(controller.IsSaved());
    controller.Redo();
    EXPECT_FALSE(controller.IsSaved());
}

TEST_F(SaveTest, LastJobRemembersNameFolderAndFlagAndChangesNothing)
{
    MakeTwoImpoJob();
    wxImpoController& controller = Files();
    // An ordinary save first gives the job a name, a path and one history entry, which SaveLastJob
    // must then record in its file and leave alone in the controller.
    ASSERT_TRUE(controller.SaveJobFile(FilePath("Brochure.trv"), "Brochure.trv", true, false));
    // The edit makes the job unsaved, so the flag written to the last job is 0.
    controller.PushUndo("edit", false);
    controller.SaveLastJob();

    ContainerImage image(dataDir.File("Last.trv"));
    ASSERT_TRUE(image.IsWellFormed());
    const auto header = image.GroupContents(static_cast<std::int32_t>(0x80000001));
    const Keys keys = ContainerImage::Keys(header);
    // The eleven header entries of a two-imposition job plus 14, 15 and 16 make fourteen. The
    // name, the path and the saved flag are therefore at indexes 11, 12 and 13, and the reads
    // below rely on that.
    ASSERT_EQ(keys.size(), 14u);
    EXPECT_EQ(Keys(keys.end() - 5, keys.end()), (Keys{"4", "5", "14", "15", "16"}));
    EXPECT_EQ(image.StringAt(header[11]), "Brochure.trv");
    EXPECT_EQ(image.StringAt(header[12]), FilePath("Brochure.trv").ToStdString());
    EXPECT_EQ(image.IntAt(header[13]), 0);

    // Writing the last job is no save for the user: the edit stays unsaved and neither history
    // gains an entry.
    EXPECT_FALSE(controller.IsSaved());
    EXPECT_EQ(controller.GetJobName(), "Brochure.trv");
    EXPECT_EQ(controller.GetJobHistory().GetCount(), 1u);
    EXPECT_EQ(controller.GetTemplateHistory().GetCount(), 0u);
}

TEST_F(SaveTest, PathDifferingFromTheLastJobOnlyInCaseIsAnOrdinarySave)
{
    wxImpoController& controller = Files();
    controller.PushUndo("edit", false);
    // The folder is the one SaveLastJob writes Last.trv to, and the name differs in its first
    // letter alone. The path must be compared exactly, or this save would be taken for the last
    // job and would set neither the path nor the saved flag.
    const wxString path = dataDir.FileWx("last.trv");
    ASSERT_TRUE(controller.SaveJobFile(path, "last.trv", true, false));
    EXPECT_TRUE(controller.IsSaved());
    EXPECT_EQ(controller.GetJobPath(), path);
}

// A save that fails leaves the file on disk, the names, the histories and the saved flag.
TEST_F(SaveTest, FailedSaveChangesNothing)
{
    // With a plain file of that name in place, plain/Job.trv has a parent that can't be a folder.
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // used.
    std::ofstream(filesDir.File("plain")) << "a file, not a folder";
    const struct {
        const char* name;
        std::string path;
        bool blockTemporary;
    } cases[] = {
        {"parent is a file", "plain/Job.trv", false},
        {"no temporary file can be made in its folder", "Job.trv", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxImpoController& controller = Files();
        const wxString target = FilePath(c.path);
        const wxString earlier = FilePath("Earlier.trv");
        // Both cases share one controller, so each pass starts from a good save that sets the
        // name, the path and the saved flag again. The second pass saves to the same path, and the
        // history still has to hold one entry.
        ASSERT_TRUE(controller.SaveJobFile(earlier, "Earlier.trv", true, false));
        // Job.trv gets known, well-formed contents to compare with afterwards. Overwriting must be
        // allowed because the file is still there from the first pass.
        std::filesystem::copy_file(filesDir.File("Earlier.trv"), filesDir.File("Job.trv"),
                                   std::filesystem::copy_options::overwrite_existing);
        const Bytes before = ReadFileBytes(filesDir.File("Job.trv"));
        // The refusal starts after the files above are written, since they lie in the same folder.
        // The pointer lets the test end it early, and it stays null for the case that needs none.
        std::unique_ptr<RefusingFolder> refusal;
        if (c.blockTemporary) {
            refusal = std::make_unique<RefusingFolder>(filesDir.Path(), RefusingFolder::Kind::kReadOnly);
            if (!refusal->Ready()) {
                // GTEST_SKIP would leave the whole test, so the note is printed by hand and just
                // this case is passed over.
                std::cout << "[  SKIPPED ] " << c.name << ": no file system could be mounted here" << std::endl;
                continue;
            }
        }
        // The job must differ from what Job.trv holds. Otherwise a save that wrongly went through
        // could leave the same bytes and the comparison below would not notice.
        controller.GetImpoList().AddImpo(-1);
        controller.PushUndo("edit", false);
        queries.clear();

        EXPECT_FALSE(controller.SaveJobFile(target, "Job.trv", true, false));
        // The refusal ends before the folder is examined. For the first case the pointer is null
        // and reset does nothing.
        refusal.reset();
        ASSERT_EQ(QueryTexts().size(), 1u);
        // Calling rfind with position 0 tests for a prefix: the message key, then the path on a
        // line of its own. What follows is the reason, which this test leaves open.
        EXPECT_EQ(QueryTexts()[0].rfind("MSG/WRITEERROR\n" + target.utf8_string() + "\n", 0), 0u) << QueryTexts()[0];
        EXPECT_EQ(ReadFileBytes(filesDir.File("Job.trv")), before);
        EXPECT_FALSE(controller.IsSaved());
        EXPECT_EQ(controller.GetJobName(), "Earlier.trv");
        EXPECT_EQ(controller.GetJobPath(), earlier);
        EXPECT_EQ(controller.GetJobHistory().GetCount(), 1u);
        // No half-written temporary file may stay beside the target.
        EXPECT_TRUE(TemporariesOf(filesDir.File("Job.trv")).empty());
    }
}

// The box of a save that the system refused names the file and the reason in the system's
// words, so that the user knows what to mend.
TEST_F(SaveTest, ARefusedSaveNamesTheFileAndTheReason)
{
    // Used for the skip note alone, to tell a run without root rights from one in which mounting
    // failed for another reason.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        RefusingFolder::Kind kind;
        // One match is enough. A read-only folder can refuse through its mount or through its
        // permissions, and the system words the two differently.
        std::vector<std::string> reasons;
    } cases[] = {
        {"read-only folder", RefusingFolder::Kind::kReadOnly, {"Read-only file system", "Permission denied"}},
        {"full folder", RefusingFolder::Kind::kFull, {"No space left on device"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder named after it, so the refusal doesn't reach the files of the
        // other case.
        const std::filesystem::path folder = filesDir.File(c.name);
        RefusingFolder refusing(folder, c.kind);
        if (!refusing.Ready()) {
            // A full file system needs a mount, and a read-only folder as root does too.
            std::cout << "[  SKIPPED ] " << c.name << ": no file system could be mounted here"
                      << (root ? "" : " (not root)") << std::endl;
            continue;
        }
        wxImpoController& controller = Files();
        AddPages(0, MakeSourceFile("a.pdf"), 40, {0});
        controller.PushUndo("edit", false);
        queries.clear();
        const wxString target = wxString::FromUTF8((folder / "Job.trv").u8string());

        EXPECT_FALSE(controller.SaveJobFile(target, "Job.trv", true, false));
        ASSERT_EQ(QueryTexts().size(), 1u);
        const std::string text = QueryTexts()[0];
        EXPECT_EQ(text.rfind("MSG/WRITEERROR\n" + target.utf8_string() + "\n", 0), 0u) << text;
        bool named = false;
        for (const std::string& reason : c.reasons)
            named = named || text.find(reason) != std::string::npos;
        EXPECT_TRUE(named) << text;
        EXPECT_FALSE(controller.IsSaved());
        // Nothing may appear under the target's name, not even the part that fitted before the
        // space ran out.
        EXPECT_FALSE(std::filesystem::exists(folder / "Job.trv"));
    }
}

// Every count the job-file readers limit: a job one past the limit is not written (the file on
// disk stays, the box names the file and the count, the job stays unsaved) and the last job
// keeps the readable file it had; a job exactly at the limit is written and reads back.
TEST_F(SaveTest, AJobPastAReadersLimitIsNotWrittenAndOneAtItReadsBack)
{
    struct Case {
        const char* name;
        // The message key expected on the line after the path in the box.
        const char* cause;
        // Takes the job to the limit plus over.
        std::function<void(int over)> make;
    };
    const Case cases[] = {
        {"pages of a group", "MSG/LIMITGROUPPAGES",
         [this](int over) {
             // Stores kMaxStoredPages pages for over = 0 and one more for over = 1. The other
             // entries use the same sum with their own limit.
             AddPages(0, MakeSourceFile("a.pdf"), PageGroup::kMaxStoredPages + over, {0});
         }},
        {"usage keys of a page", "MSG/LIMITPAGEUSES",
         [this](int over) {
             std::vector<int> keys;
             // The keys count up from 0 without repeats, so the page has exactly the limit plus
             // over of them.
             for (int key = 0; key < kMaxStoredUsageKeys + over; ++key)
                 keys.push_back(key);
             AddPages(0, MakeSourceFile("a.pdf"), 1, keys);
         }},
        {"repeats of a page", "MSG/LIMITPAGEREPEAT",
         [this](int over) {
             AddPages(0, MakeSourceFile("a.pdf"), 1, {0});
             // One page is stored and its repeat is set directly on the page, so the large number
             // is a repeat and not a count of stored pages.
             Files().GetPageSources().GetGroup(0).GetPage(0).SetRepeat(kMaxRepeatCount + over);
         }},
        {"repeats of an imposition", "MSG/LIMITREPEAT",
         [this](int over) { Files().GetImpoList().GetImpoAt(0)->repeatCount = kMaxRepeatCount + over; }},
        {"scale of an imposition", "MSG/LIMITSCALE",
         [this](int over) { Files().GetImpoList().GetImpoAt(0)->userScale = kMaxScaleFactor + over; }},
        {"slot number of a position", "MSG/LIMITPOSITION",
         [this](int over) {
             Files().GetImpoList().GetImpoAt(0)->positions[0].SetPageIndex(kMaxSlotNumber + over, true);
         }},
    };
    for (const Case& c : cases) {
        for (const int over : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (over ? " past the limit" : " at the limit"));
            // A fresh start for each pass. Otherwise the job left past its limit by the pass
            // before would make the first save below fail. The controller is fetched after it for
            // the same reason.
            Reopen();
            wxImpoController& controller = Files();
            const wxString path = FilePath("Job.trv");
            // Both files must exist in a readable state before the job is changed, so that there
            // is something for the refused save to preserve.
            ASSERT_TRUE(controller.SaveJobFile(path, "Job.trv", true, false));
            controller.SaveLastJob();
            const Bytes before = ReadFileBytes(filesDir.File("Job.trv"));
            const Bytes lastBefore = ReadFileBytes(dataDir.File("Last.trv"));
            c.make(over);
            controller.PushUndo("edit", false);
            queries.clear();

            const bool saved = controller.SaveJobFile(path, "Job.trv", true, false);
            // The last job is written in both passes before the boxes are counted. Past the limit
            // there must be one box in all, from SaveJobFile, so SaveLastJob has to refuse
            // silently.
            controller.SaveLastJob();
            if (over) {
                EXPECT_FALSE(saved);
                ASSERT_EQ(QueryTexts().size(), 1u);
                const std::string text = QueryTexts()[0];
                // The prefix ends at the cause without a line break, so the text may go on with
                // the count.
                EXPECT_EQ(text.rfind("MSG/JOBBEYONDLIMITS\n" + path.utf8_string() + "\n" + c.cause, 0), 0u) << text;
                EXPECT_FALSE(controller.IsSaved());
                EXPECT_EQ(ReadFileBytes(filesDir.File("Job.trv")), before);
                EXPECT_EQ(ReadFileBytes(dataDir.File("Last.trv")), lastBefore);
                continue;
            }
            EXPECT_TRUE(saved);
            EXPECT_TRUE(queries.empty());
            // At the limit both files have to load again. This catches a writer whose limit is
            // looser than the reader's, even by one.
            for (const wxString& written : {path, dataDir.FileWx("Last.trv")}) {
                Reopen();
                bool updated = false;
                EXPECT_TRUE(Files().LoadJobFile(written, "Job.trv", false, updated)) << written;
                EXPECT_TRUE(queries.empty()) << (queries.empty() ? "" : QueryTexts()[0]);
            }
        }
    }
}

} // namespace
