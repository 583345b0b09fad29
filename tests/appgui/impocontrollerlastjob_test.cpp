// The last job: written when the window goes, read back at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "app/editscope.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/folderlock.h"
#include "foundation/jobmode.h"
#include "foundation/ownedfiles.h"
#include "foundation/replacementfile.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/appgui/jobfiletestsupport.h"
#include "tests/appgui/refusingfolder.h"
#include "tests/model/filepagehost.h"
#include "tests/support/childprocesses.h"
#include "tests/support/filebytes.h"

#include <sys/stat.h>

namespace {

class LastJobTest : public JobFileTest {
protected:
    // A job of two impositions saved as Brochure.trv, then changed, then ended.
    void EndWithChangedJob()
    {
        wxImpoController& controller = Files();
        controller.GetJob().SetJobMode(JobMode::kFull);
        controller.GetImpoList().AddImpo(-1);
        controller.GetImpoList().FindImpo(1)->SetName("Inside");
        AddPages(0, MakeSourceFile("a.pdf"), 2, {0, 1});
        controller.PushUndo("first", false);
        ASSERT_TRUE(controller.SaveJobFile(FilePath("Brochure.trv"), "Brochure.trv", true, false));
        controller.PushUndo("edit", false);
        controller.SaveLastJob();
        Reopen();
    }

    // The start-up of the main window, as far as the controller takes part in it.
    bool Start(int action)
    {
        wxImpoController& controller = Files();
        controller.GetJob().SetJobMode(JobMode::kFull);
        controller.SetStartAction(action);
        controller.PrepareStartJob();
        const bool saved = controller.OpenLastJob();
        controller.AfterJobLoaded();
        controller.ClearUndo();
        controller.PushUndo("start", saved);
        return saved;
    }
    // The pages of every group as "file#page", the file without its folder, group after group.
    std::vector<std::string> AllPages()
    {
        std::vector<std::string> pages;
        const PageSources& sources = Files().GetPageSources();
        for (int i = 0; i < sources.GetGroupCount(); ++i) {
            const PageGroup& group = sources.GetGroup(sources.GetGroupIdAt(i));
            for (int j = 0; j < group.GetCount(); ++j) {
                const SourcePage& page = group.GetPage(j);
                pages.push_back(wxFileName(page.GetFileName()).GetFullName().ToStdString() + "#"
                                + std::to_string(page.GetPageNumber()));
            }
        }
        return pages;
    }

    // A saved job of one page of a.pdf, then an unsaved edit: a second imposition.
    void MakeEditedJob()
    {
        wxImpoController& controller = Files();
        controller.SetAskSaveOnClose(false);
        controller.GetJob().SetJobMode(JobMode::kFull);
        AddPages(0, MakeSourceFile("a.pdf"), 1, {0});
        controller.PushUndo("start", true);
        controller.GetImpoList().AddImpo(-1);
        controller.GetImpoList().FindImpo(1)->SetName("Inside");
        controller.PushUndo("edit", false);
    }

    // The menu command reads the file chosen in its dialog.
    void RunPdfCommand(int id, const wxString& pdf)
    {
        chooser->answers = {wxArrayString(1, &pdf)};
        wxCommandEvent event(wxEVT_MENU, id);
        Files().ExecuteCommand(event);
    }
};

// The host thread fills the job in place while the GUI thread waits for it; the end of the
// display, or of the host, writes the last job from inside that wait. What it writes is the
// job before the command, with its edit: the half-read file was kept as if it were the job.
// Once the command is done, the last job is the whole new one.
TEST_F(LastJobTest, TheLastJobWrittenWhilePagesAreReadIsTheJobBeforeTheCommand)
{
    using Pages = std::vector<std::string>;
    const struct {
        const char* name;
        int id;
        Pages after;
    } cases[] = {
        {"import PDF files", CommandId::kImportPdf, {"b.pdf#1", "b.pdf#2", "b.pdf#3", "b.pdf#4"}},
        {"append PDF files", CommandId::kAppendPdf, {"a.pdf#1", "b.pdf#1", "b.pdf#2", "b.pdf#3", "b.pdf#4"}},
        {"PDF files into a new group", CommandId::kNewGroupPdf,
         {"a.pdf#1", "b.pdf#1", "b.pdf#2", "b.pdf#3", "b.pdf#4"}},
    };
    const std::filesystem::path last = dataDir.File("Last.trv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        std::filesystem::remove(last);
        MakeEditedJob();
        std::ofstream(filesDir.File("b.pdf")) << 4;
        {
            FilePageHost host;
            const auto read = host.openSource;
            // Half the pages in, the host pauses while the last job is written.
            host.openSource = [&](const wxString& path, PageSources& sources, int groupId, std::vector<int>* keys,
                                  LengthUnit unit, SourceFileRegistry& registry, int firstPage, int) {
                for (int number = firstPage + 1; number <= 2; ++number) {
                    SourcePage page = SourcePage::SourcePageForFile(path, number);
                    page.Include(keys->front());
                    sources.InsertPage(page, groupId, -1);
                }
                EXPECT_TRUE(Files().SaveLastJob());
                read(path, sources, groupId, keys, unit, registry, 2, -1);
            };
            RunPdfCommand(c.id, FilePath("b.pdf"));
            EXPECT_EQ(host.openCount, 1);
        }
        EXPECT_EQ(AllPages(), c.after) << "the command read the whole file";

        Reopen();
        EXPECT_FALSE(Start(3));
        EXPECT_EQ(AllPages(), Pages{"a.pdf#1"});
        EXPECT_EQ(Files().GetImpoList().GetCount(), 2) << "the edit before the command";

        // The command done, the whole new job.
        std::filesystem::remove(last);
        Reopen();
        MakeEditedJob();
        {
            FilePageHost host;
            RunPdfCommand(c.id, FilePath("b.pdf"));
        }
        EXPECT_TRUE(Files().SaveLastJob());
        Reopen();
        EXPECT_FALSE(Start(3));
        EXPECT_EQ(AllPages(), c.after);
        EXPECT_EQ(Files().GetImpoList().GetCount(), 2);
    }
}

// The keep at a lost display writes the job in hand only when it is whole: no edit under way
// and the host at rest. Otherwise it writes the current undo step, the last job known whole;
// without one it writes nothing and the old last job stays.
TEST_F(LastJobTest, AnEndThatCannotWaitKeepsOnlyAWholeJob)
{
    using Kept = wxImpoController::LastJobKept;
    using Pages = std::vector<std::string>;
    const struct {
        const char* name;
        bool hostAtRest;
        bool inEdit;
        bool withStep;
        Kept kept;
        Pages pages;
    } cases[] = {
        {"idle", true, false, true, Kept::kJobInHand, {"a.pdf#1", "b.pdf#1"}},
        {"the host not at rest", false, false, true, Kept::kLastStep, {"a.pdf#1"}},
        {"an edit under way", true, true, true, Kept::kLastStep, {"a.pdf#1"}},
        {"both", false, true, true, Kept::kLastStep, {"a.pdf#1"}},
        {"an edit under way and no step", true, true, false, Kept::kNothing, {"old.pdf#1"}},
    };
    const std::filesystem::path last = dataDir.File("Last.trv");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        AddPages(0, MakeSourceFile("old.pdf"), 1, {0});
        ASSERT_TRUE(Files().SaveLastJob());
        Reopen();
        MakeEditedJob();
        if (!c.withStep)
            Files().ClearUndo();
        // A change the job in hand has and no step holds.
        AddPages(0, MakeSourceFile("b.pdf"), 1, {0});
        Kept kept = Kept::kNothing;
        {
            std::unique_ptr<EditScope> edit;
            if (c.inEdit)
                edit = std::make_unique<EditScope>(Files());
            kept = Files().KeepLastJob(c.hostAtRest);
            if (edit)
                edit->Cancel();
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(AllPages(), (Pages{"a.pdf#1", "b.pdf#1"})) << "the job in hand stays as it was";
        Reopen();
        Start(3);
        EXPECT_EQ(AllPages(), c.pages);
    }
}

TEST_F(LastJobTest, RestoredJobComesBackUnsavedWithItsNameAndPath)
{
    EndWithChangedJob();
    EXPECT_FALSE(Start(3));
    wxImpoController& controller = Files();
    EXPECT_EQ(controller.GetImpoList().GetCount(), 2);
    EXPECT_EQ(controller.GetImpoList().FindImpo(1)->GetName(), "Inside");
    EXPECT_EQ(controller.GetPageSources().GetGroup(0).GetCount(), 2);
    EXPECT_EQ(controller.GetJobName(), "Brochure.trv");
    EXPECT_EQ(controller.GetJobPath(), FilePath("Brochure.trv"));
    EXPECT_EQ(controller.GetFolder(256), filesDir.FileWx(""));
    EXPECT_FALSE(controller.IsSaved());
    // The last job never enters a history.
    ASSERT_EQ(controller.GetJobHistory().GetCount(), 1u);
    EXPECT_EQ(controller.GetJobHistory().GetHistoryFile(0), FilePath("Brochure.trv"));
    EXPECT_EQ(controller.GetTemplateHistory().GetCount(), 0u);
}

TEST_F(LastJobTest, SavedJobComesBackSaved)
{
    wxImpoController& controller = Files();
    controller.PushUndo("first", false);
    ASSERT_TRUE(controller.SaveJobFile(FilePath("Done.trv"), "Done.trv", true, false));
    controller.SaveLastJob();
    Reopen();
    EXPECT_TRUE(Start(3));
    EXPECT_EQ(Files().GetJobName(), "Done.trv");
}

// The last layout over new pages is a new job: a plain save asks for a name and never writes
// over the last job's own file.
TEST_F(LastJobTest, LayoutOnlyIsANewJobThatSaveAsksToName)
{
    EndWithChangedJob();
    const auto before = std::filesystem::last_write_time(filesDir.File("Brochure.trv"));
    const std::uintmax_t size = std::filesystem::file_size(filesDir.File("Brochure.trv"));
    EXPECT_TRUE(Start(2));
    wxImpoController& controller = Files();
    EXPECT_EQ(controller.GetImpoList().GetCount(), 2);
    EXPECT_EQ(controller.GetPageSources().GetGroup(0).GetCount(), 0);
    EXPECT_EQ(controller.GetJobName(), "");
    EXPECT_EQ(controller.GetJobPath(), "");
    EXPECT_TRUE(controller.IsSaved());
    EXPECT_EQ(controller.GetTemplateHistory().GetCount(), 0u);

    chooser->requests.clear();
    chooser->answers = {wxArrayString()};
    wxCommandEvent save(wxEVT_MENU, CommandId::kSave);
    controller.ExecuteCommand(save);
    EXPECT_EQ(chooser->requests.size(), 1u);
    EXPECT_EQ(std::filesystem::last_write_time(filesDir.File("Brochure.trv")), before);
    EXPECT_EQ(std::filesystem::file_size(filesDir.File("Brochure.trv")), size);
}

TEST_F(LastJobTest, NewJobStartsIgnoreTheLastJob)
{
    EndWithChangedJob();
    for (int action : {0, 1}) {
        SCOPED_TRACE(action);
        Reopen();
        EXPECT_TRUE(Start(action));
        EXPECT_EQ(Files().GetImpoList().GetCount(), 1);
        EXPECT_EQ(Files().GetJobName(), "");
    }
}

// A start that nobody has changed asks nothing at close: a new job, the last layout over the
// host's pages, and a last job that was saved; only a last job left with unsaved changes asks.
TEST_F(LastJobTest, EachStartCountsAsChangedOnlyWhenTheLastJobWas)
{
    const struct {
        const char* name;
        int action;
        bool lastJobChanged;
        bool asks;
    } cases[] = {
        {"new job", 0, true, false},
        {"new job with the host's document", 1, true, false},
        {"last layout with the host's document", 2, true, false},
        {"last job, saved", 3, false, false},
        {"last job with unsaved changes", 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        if (c.lastJobChanged) {
            EndWithChangedJob();
        } else {
            Files().PushUndo("first", false);
            ASSERT_TRUE(Files().SaveJobFile(FilePath("Done.trv"), "Done.trv", true, false));
            Files().SaveLastJob();
            Reopen();
        }
        Files().SetAskSaveOnClose(true);
        EXPECT_EQ(Start(c.action), !c.asks);
        EXPECT_EQ(Files().NeedsSaveQuery(), c.asks);
        EXPECT_EQ(Files().MakeDefaultName(false, false).EndsWith("*"), c.asks);
    }
}

TEST_F(LastJobTest, MissingOrDamagedLastJobLeavesTheNewJob)
{
    EXPECT_TRUE(Start(3));
    EXPECT_EQ(Files().GetImpoList().GetCount(), 1);

    EndWithChangedJob();
    ContainerImage::PatchInt(dataDir.File("Last.trv"), 91, 31);
    Reopen();
    queries.clear();
    EXPECT_TRUE(Start(3));
    EXPECT_EQ(Files().GetImpoList().GetCount(), 1);
    EXPECT_EQ(Files().GetJobName(), "");
    EXPECT_EQ(Files().GetJobPath(), "");
}

// A last job written by another version is asked about once, and comes back when the user
// goes on; a cancel leaves the new job.
TEST_F(LastJobTest, OtherVersionLastJobAsksOnce)
{
    for (const int answer : {kAnswerOk, kAnswerCancel}) {
        SCOPED_TRACE(answer);
        Reopen();
        EndWithChangedJob();
        ContainerImage::PatchInt(dataDir.File("Last.trv"), 11, 0);
        Reopen();
        queries.clear();
        answers = {answer};
        Start(3);
        const std::vector<std::string> texts = QueryTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], dataDir.File("Last.trv").string() + "\nMSG/OLDERFILE");
        EXPECT_EQ(Files().GetImpoList().GetCount(), answer == kAnswerOk ? 2 : 1);
    }
}

// A damaged last job is told about by name, put aside before the exit writes a new one, and
// never called the work of another version.
TEST_F(LastJobTest, DamagedLastJobIsToldAboutAndKeptAside)
{
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    } cases[] = {
        {"not a job file", [](const std::filesystem::path& file) { std::ofstream(file) << "garbage"; }},
        {"cut short", [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) - 9);
         }},
        {"a damaged version", [](const std::filesystem::path& file) { ContainerImage::PatchInt(file, 11, -3); }},
        {"a damaged block", [](const std::filesystem::path& file) { ContainerImage::PatchInt(file, 91, 31); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dataDir.File("Last.damaged.trv"));
        Reopen();
        EndWithChangedJob();
        const auto last = dataDir.File("Last.trv");
        c.damage(last);
        const Bytes damaged = ReadFileBytes(last);
        Reopen();
        queries.clear();
        EXPECT_TRUE(Start(3));
        EXPECT_EQ(Files().GetImpoList().GetCount(), 1);
        EXPECT_EQ(Files().GetJobPath(), "");
        const std::string kept = dataDir.File("Last.damaged.trv").string();
        const std::vector<std::string> texts = QueryTexts();
        ASSERT_FALSE(texts.empty());
        const std::string& told = texts.back();
        EXPECT_NE(told.find(last.string() + "\nMSG/FILEDAMAGED"), std::string::npos) << told;
        EXPECT_NE(told.find("MSG/LASTJOBKEPT\n" + kept), std::string::npos) << told;
        for (const std::string& text : texts)
            EXPECT_EQ(text.find("MSG/OLDERFILE"), std::string::npos) << text;
        EXPECT_EQ(ReadFileBytes(kept), damaged);
        EXPECT_FALSE(std::filesystem::exists(last));
        // The exit writes the new last job beside the one kept.
        Files().SaveLastJob();
        EXPECT_TRUE(std::filesystem::exists(last));
        EXPECT_EQ(ReadFileBytes(kept), damaged);
    }
}

// A folder or a pipe where the last job goes: named at every start, never opened (a pipe
// would hold the start), and left as it is by the exit, which replaced the pipe and lost the
// job in silence against the folder.
TEST_F(LastJobTest, ALastJobPathThatIsNoFileIsToldAndLeftAsItIs)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> stays;
    } cases[] = {
        {"a folder", [](const fs::path& path) { fs::create_directory(path); },
         [](const fs::path& path) { return fs::is_directory(path); }},
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [](const fs::path& path) { return fs::is_fifo(path); }},
    };
    const fs::path last = dataDir.File("Last.trv");
    for (const auto& c : cases) {
        for (const int action : {0, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", start " + std::to_string(action));
            fs::remove_all(last);
            c.make(last);
            Reopen();
            queries.clear();
            EXPECT_TRUE(Start(action));
            EXPECT_EQ(Files().GetImpoList().GetCount(), 1);
            const std::vector<std::string> texts = QueryTexts();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], last.string() + "\nMSG/LASTJOBNOTAFILE");
            Files().SaveLastJob();
            EXPECT_TRUE(c.stays(last));
            EXPECT_FALSE(fs::exists(dataDir.File("Last.damaged.trv")));
        }
    }
    fs::remove_all(last);
}

// A last job that the end cannot write is lost: the terminal says so at once (the window is
// going, the display may be gone), and the next start says it in one box that names the file
// and the reason; the start after that says nothing more.
TEST_F(LastJobTest, ALastJobThatCannotBeWrittenIsToldAtOnceAndAtTheNextStart)
{
    namespace fs = std::filesystem;
    const fs::path last = dataDir.File("Last.trv");
    using Refusal = std::unique_ptr<RefusingFolder>;
    const struct {
        const char* name;
        std::function<Refusal()> refuse;
        std::vector<std::string> reasons;
    } cases[] = {
        {"a data folder that is gone",
         [&] {
             fs::remove_all(dataDir.Path());
             return Refusal();
         },
         {"No such file or directory"}},
        {"a full data folder",
         [&] { return std::make_unique<RefusingFolder>(dataDir.Path(), RefusingFolder::Kind::kFull); },
         {"No space left on device"}},
        {"a read-only data folder",
         [&] { return std::make_unique<RefusingFolder>(dataDir.Path(), RefusingFolder::Kind::kReadOnly); },
         {"Read-only file system", "Permission denied"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        fs::remove_all(last);
        AddPages(0, MakeSourceFile("a.pdf"), 40, {0});
        Files().PushUndo("edit", false);
        queries.clear();
        std::string terminal;
        {
            const Refusal refusal = c.refuse();
            if (refusal && !refusal->Ready()) {
                std::cout << "[  SKIPPED ] " << c.name << ": no file system could be mounted here" << std::endl;
                continue;
            }
            testing::internal::CaptureStderr();
            Files().SaveLastJob();
            terminal = testing::internal::GetCapturedStderr();
            EXPECT_FALSE(fs::exists(last));
        }
        fs::create_directories(dataDir.Path());
        EXPECT_TRUE(TemporariesOf(last).empty());
        EXPECT_TRUE(QueryTexts().empty()) << "a box while the window goes";
        const std::string said = "Trovane: the last job cannot be written to \"" + last.string() + "\": ";
        std::string reason;
        for (const std::string& candidate : c.reasons) {
            if (terminal.find(said + candidate + "\n") != std::string::npos)
                reason = candidate;
        }
        EXPECT_FALSE(reason.empty()) << terminal;

        Reopen();
        queries.clear();
        Start(3);
        std::vector<std::string> texts = QueryTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "MSG/LASTJOBNOTKEPT\n" + last.string() + "\n" + reason + ".");

        Reopen();
        queries.clear();
        Start(3);
        EXPECT_TRUE(QueryTexts().empty());
    }
}

// A second program on the data folder, the first one holding its lock: told once at start, and
// its end leaves the first one's last job as it was. It replaced that in silence.
TEST_F(LastJobTest, ASecondProgramOnTheDataFolderIsToldAndKeepsNoLastJob)
{
    const auto last = dataDir.File("Last.trv");
    EndWithChangedJob();
    const Bytes firstProgramsJob = ReadFileBytes(last);
    {
        const FolderLock firstProgram(dataDir.FileWx("Trovane.lock"));
        ASSERT_FALSE(firstProgram.IsHeldElsewhere());
        queries.clear();
        Start(0);
        const std::vector<std::string> texts = QueryTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "MSG/DATAFOLDERSHARED\n" + dataDir.Path().string() + "/\nMSG/LASTJOBNOTSHARED");
        AddPages(0, MakeSourceFile("b.pdf"), 3, {0});
        Files().PushUndo("edit", false);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Files().SaveLastJob());
        const std::string terminal = testing::internal::GetCapturedStderr();
        EXPECT_NE(terminal.find("another program runs on the data folder"), std::string::npos) << terminal;
        EXPECT_EQ(ReadFileBytes(last), firstProgramsJob);
        Reopen();
    }
    // The first program gone, the next one keeps its last job again and is told nothing.
    queries.clear();
    Start(0);
    EXPECT_TRUE(QueryTexts().empty());
    EXPECT_TRUE(Files().SaveLastJob());
}

// A damaged user.ini is mended keeping the note of a last job that the previous end could not
// write: the mend dropped it, and the box at the next start never came.
TEST_F(LastJobTest, TheNoteOfALastJobNotKeptOutlivesAMendedSettingsFile)
{
    namespace fs = std::filesystem;
    const fs::path last = dataDir.File("Last.trv");
    Files().PushUndo("edit", false);
    fs::remove_all(dataDir.Path());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Files().SaveLastJob());
    testing::internal::GetCapturedStderr();
    Reopen();
    fs::create_directories(dataDir.Path());
    std::ofstream(settingsDir.File("user.ini"), std::ios::app) << "=junk\n";
    queries.clear();
    Start(3);
    const std::vector<std::string> texts = QueryTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("MSG/LASTJOBNOTKEPT\n" + last.string() + "\n", 0), 0u) << texts[0];
}

// Two programs on one data folder: the one holding it could not keep its last job and noted that
// in user.ini as it ended; the other one, ending a moment later, leaves the note as it is, and
// the next start tells it. The other one's end wrote user.ini without it, and no start ever told
// that the job was lost.
TEST_F(LastJobTest, AProgramWithoutTheDataFolderLeavesTheNoteOfALastJobNotKept)
{
    namespace fs = std::filesystem;
    const fs::path last = dataDir.File("Last.trv");
    {
        const FolderLock firstProgram(dataDir.FileWx("Trovane.lock"));
        ASSERT_FALSE(firstProgram.IsHeldElsewhere());
        Start(0);
        // The first program's end, after this one's start.
        std::ofstream(settingsDir.File("user.ini"), std::ios::app)
            << "[LastJobNotKept]\npath=" << last.string() << "\nerror=30\n";
        Files().PushUndo("edit", false);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Files().SaveLastJob());
        testing::internal::GetCapturedStderr();
        Reopen();
    }
    queries.clear();
    Start(3);
    const std::vector<std::string> texts = QueryTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "MSG/LASTJOBNOTKEPT\n" + last.string() + "\nRead-only file system.");
}

// The note of a last job not kept is told once, whichever program tells it: a program started
// while another holds the data folder tells it and removes it. It told it and left it, so
// that every start told it again.
TEST_F(LastJobTest, TheNoteOfALastJobNotKeptIsToldOnceByASecondProgramToo)
{
    const std::string last = dataDir.File("Last.trv").string();
    WriteUserSettings("[LastJobNotKept]\npath=" + last + "\nerror=28\n");
    const FolderLock firstProgram(dataDir.FileWx("Trovane.lock"));
    ASSERT_FALSE(firstProgram.IsHeldElsewhere());
    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        Reopen();
        queries.clear();
        Start(3);
        std::vector<std::string> told;
        for (const std::string& text : QueryTexts()) {
            if (text.rfind("MSG/LASTJOBNOTKEPT", 0) == 0)
                told.push_back(text);
        }
        EXPECT_EQ(told.size(), start == 1 ? 1u : 0u);
    }
}

// A write killed mid-way leaves its temporary file beside the file it was to replace. The next
// start of a program that holds the data folder removes it, and nothing else: the user's files
// of like names stay as they are. While another program holds the folder, nothing goes. They
// stayed forever, one more with each killed write.
TEST_F(LastJobTest, AStartRemovesTheTemporariesOfAKilledWriteAndNothingElse)
{
    namespace fs = std::filesystem;
    const std::string bytes(512 * 1024, 'x');
    const fs::path files[] = {dataDir.File("Marks.trv"), dataDir.File("PageSize.ini"), dataDir.File("Last.trv"),
                              settingsDir.File("user.ini")};
    std::vector<fs::path> left;
    for (const fs::path& file : files) {
        const wxString path = wxString::FromUTF8(file.string());
        const bool killed = KillWriterMidWay(file.string(), [&] {
            // The last job is written as job files are, not as the settings are.
            if (file.filename() == "Last.trv") {
                ReplacementFile job(file.string());
                if (job.Write(bytes.data(), bytes.size()))
                    job.Commit();
            } else {
                WriteOwnedFile(path, bytes);
            }
        });
        ASSERT_TRUE(killed) << file;
        for (const fs::path& temporary : TemporariesOf(file))
            left.push_back(temporary);
    }
    ASSERT_GE(left.size(), 4u);
    const std::string users[] = {"user.ini~notes", "user.ini.bak", "user.ini~Ab12Cd7", "Marks.trv~old", "Marks.trv.bak",
                                 "PageSize.ini~Ab-2Cd", "xLast.trv~Ab12Cd", "Last.trv~12345"};
    for (const std::string& name : users) {
        std::ofstream(dataDir.File(name)) << name;
        std::ofstream(settingsDir.File(name)) << name;
    }
    std::ofstream(dataDir.File("target")) << "target";
    fs::create_symlink(dataDir.File("target"), dataDir.File("Marks.trv~Ln12Ab"));
    fs::create_directory(dataDir.File("PageSize.ini~Dir123"));
    const auto usersFilesStay = [&] {
        for (const std::string& name : users) {
            EXPECT_EQ(ReadFileBytes(dataDir.File(name)), Bytes(name.begin(), name.end())) << name;
            EXPECT_EQ(ReadFileBytes(settingsDir.File(name)), Bytes(name.begin(), name.end())) << name;
        }
        EXPECT_TRUE(fs::is_symlink(dataDir.File("Marks.trv~Ln12Ab")));
        EXPECT_EQ(ReadFileBytes(dataDir.File("target")), (Bytes{'t', 'a', 'r', 'g', 'e', 't'}));
        EXPECT_TRUE(fs::is_directory(dataDir.File("PageSize.ini~Dir123")));
    };
    {
        const FolderLock firstProgram(dataDir.FileWx("Trovane.lock"));
        ASSERT_FALSE(firstProgram.IsHeldElsewhere());
        Reopen();
        Start(0);
        for (const fs::path& temporary : left)
            EXPECT_TRUE(fs::exists(temporary)) << temporary << " removed while another program held the folder";
        usersFilesStay();
        Reopen();
    }
    Start(0);
    for (const fs::path& temporary : left)
        EXPECT_FALSE(fs::exists(temporary)) << temporary;
    usersFilesStay();
}

} // namespace
