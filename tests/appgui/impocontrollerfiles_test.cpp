// New job, the save question, the file dialogs, opening from the histories and the
// histories themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iterator>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "app/filechooser.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagesources.h"
#include "tests/appgui/jobfiletestsupport.h"
#include "widgets/busygate.h"

namespace {

using Texts = std::vector<std::string>;

// Calls the controller's file methods directly, without menu events. Files() gives the controller
// to work on and is called again after every Reopen, so no test goes on using a reference from
// before it.
class FilesTest : public JobFileTest {
protected:
    // An unsaved job with two impositions and a page, asked about on close.
    wxImpoController& ChangedJob()
    {
        wxImpoController& controller = Files();
        controller.GetJob().SetJobMode(JobMode::kFull);
        controller.SetAskSaveOnClose(true);
        // A job starts with one imposition, so this one makes two.
        controller.GetImpoList().AddImpo(-1);
        AddPages(0, MakeSourceFile("a.pdf"), 1, {0});
        // The step is pushed with false, so the job counts as changed. Tests that save in between
        // push another step like this to make it unsaved again.
        controller.PushUndo("edit", false);
        return controller;
    }

    // True gives the jobs, false the templates, the newest file first.
    std::vector<std::string> History(bool jobs)
    {
        wxFileHistory& history = jobs ? Files().GetJobHistory() : Files().GetTemplateHistory();
        std::vector<std::string> files;
        for (size_t i = 0; i < history.GetCount(); ++i)
            files.push_back(history.GetHistoryFile(i).ToStdString());
        return files;
    }
};

TEST_F(FilesTest, NewJobKeepsOneEmptyGroupAndOneImposition)
{
    wxImpoController& controller = ChangedJob();
    // A second group with a file of its own gives New more to remove than the pages of group 0.
    AddPages(5, MakeSourceFile("b.pdf"), 2, {1});
    // Saved first, so that the job has a name and a path which New must clear.
    ASSERT_TRUE(controller.SaveJobFile(FilePath("Job.trv"), "Job.trv", true, false));
    frame.log.clear();
    const int steps = controller.GetUndoCount();

    controller.NewJob();
    EXPECT_EQ(controller.GetImpoList().GetCount(), 1);
    const PageSources& sources = controller.GetPageSources();
    ASSERT_EQ(sources.GetGroupCount(), 1);
    EXPECT_EQ(sources.GetGroupIdAt(0), 0);
    EXPECT_EQ(sources.GetGroup(0).GetCount(), 0);
    // The source files have to leave the registry along with the pages that used them.
    EXPECT_EQ(sources.GetRegistry().GetCount(), 0);
    EXPECT_EQ(controller.GetJobName(), "");
    EXPECT_EQ(controller.GetJobPath(), "");
    EXPECT_FALSE(controller.IsSaved());
    // New is a step of its own, added to the earlier ones, so the old job can be brought back by
    // Undo.
    EXPECT_EQ(controller.GetUndoCount(), steps + 1);
    EXPECT_NE(std::find(frame.log.begin(), frame.log.end(), "job changed"), frame.log.end());
}

TEST_F(FilesTest, SaveQuestionAnswers)
{
    const struct {
        const char* name;
        bool ask;
        int answer;
        bool withCancel;
        bool allowed;
        bool asked;
    } cases[] = {
        {"not asked when switched off", false, kAnswerYes, true, true, false},
        {"cancel keeps the job", true, kAnswerCancel, true, false, true},
        {"no discards", true, kAnswerNo, true, true, true},
        {"yes saves", true, kAnswerYes, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh start, so steps and saved marks of the one before do not count.
        Reopen();
        wxImpoController& controller = ChangedJob();
        const wxString path = FilePath("Saved.trv");
        // The job gets a file before the edit, so Yes can save without a file dialog.
        ASSERT_TRUE(controller.SaveJobFile(path, "Saved.trv", true, false));
        controller.PushUndo("edit", false);
        controller.SetAskSaveOnClose(c.ask);
        queries.clear();
        answers = {c.answer};

        EXPECT_EQ(controller.AskSaveChanges(c.withCancel), c.allowed);
        ASSERT_EQ(queries.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // Texts appear as their keys in these tests, so the message is key, job name and key
            // in one string.
            EXPECT_EQ(queries[0].message, "MSG/SAVE1Saved.trvMSG/SAVE2");
            // The buttons are bits in one number. Cancel is offered only where the caller can
            // still be stopped.
            EXPECT_EQ(queries[0].buttons, kAnswerYes | kAnswerNo | (c.withCancel ? kAnswerCancel : 0));
        }
        // Only a Yes that was really asked for saves. The first case also holds Yes, but with the
        // question off nothing is asked, and the job goes on unsaved.
        EXPECT_EQ(controller.IsSaved(), c.answer == kAnswerYes && c.ask);
    }
}

// The question names the job as the title does: a new job by the name of an untitled job.
TEST_F(FilesTest, SaveQuestionNamesTheJobAsTheTitleDoes)
{
    const struct {
        const char* name;
        bool saved;
        const char* message;
    } cases[] = {
        {"new job", false, "MSG/SAVE1NONAMEMSG/SAVE2"},
        {"saved job", true, "MSG/SAVE1Brochure.trvMSG/SAVE2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        wxImpoController& controller = ChangedJob();
        if (c.saved) {
            ASSERT_TRUE(controller.SaveJobFile(FilePath("Brochure.trv"), "Brochure.trv", true, false));
            controller.PushUndo("edit", false);
        }
        queries.clear();
        // Cancel leaves the job and its name as they were, so the message can be compared with
        // MakeDefaultName afterwards.
        answers = {kAnswerCancel};
        EXPECT_FALSE(controller.AskSaveChanges(true));
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].message, c.message);
        EXPECT_EQ(queries[0].message, "MSG/SAVE1" + controller.MakeDefaultName(true, false) + "MSG/SAVE2");
    }
}

// Yes with a job that has no file asks for one; a cancelled dialog or a save that fails
// keeps the job, so the close, new or open does not go on.
TEST_F(FilesTest, YesWithoutAFileAsksWhereAndAFailedSaveKeepsTheJob)
{
    // A plain file stands where the path plain/New.trv needs a folder, so writing there fails
    // whatever rights the user has.
    std::ofstream(filesDir.File("plain")) << "a file, not a folder";
    const struct {
        const char* name;
        wxArrayString chosen;
        bool allowed;
    } cases[] = {
        {"dialog cancelled", wxArrayString(), false},
        {"file cannot be written", wxArrayString(1, FilePath("plain/New.trv")), false},
        {"file written", wxArrayString(1, FilePath("New.trv")), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        wxImpoController& controller = ChangedJob();
        chooser->answers = {c.chosen};
        answers = {kAnswerYes};
        EXPECT_EQ(controller.AskSaveChanges(true), c.allowed);
        ASSERT_EQ(chooser->requests.size(), 1u);
        // The dialog itself asks before a file is replaced; this style flag is what makes it do
        // so.
        EXPECT_EQ(chooser->requests[0].style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        EXPECT_EQ(chooser->requests[0].wildcard, "*.trv");
        EXPECT_EQ(controller.IsSaved(), c.allowed);
        // After a cancelled or failed save the job must not point at a file that was never
        // written.
        EXPECT_EQ(controller.GetJobPath(), c.allowed ? FilePath("New.trv") : wxString());
    }
}

// The save dialog keeps a name as typed: without the extension the job would be missing from
// the open dialog's list. A name that then meets a file is asked for again, with the whole
// name, so that the dialog asks before the file is replaced.
TEST_F(FilesTest, ANameWithoutTheExtensionSavesAJobFile)
{
    const struct {
        const char* name;
        bool fileThere;
        // One entry for each dialog, in order. Two dialogs are needed when the completed name,
        // New.trv, meets a file that the first dialog could not warn about, having seen only New.
        std::deque<wxArrayString> chosen;
        size_t dialogs;
        bool allowed;
    } cases[] = {
        {"new name", false, {wxArrayString(1, FilePath("New"))}, 1, true},
        {"name of a job, confirmed", true, {wxArrayString(1, FilePath("New")), wxArrayString(1, FilePath("New.trv"))}, 2,
         true},
        {"name of a job, cancelled", true, {wxArrayString(1, FilePath("New")), wxArrayString()}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reopen();
        // An earlier case may have written New.trv, which would turn a new name into one that is
        // taken.
        std::remove(filesDir.File("New.trv").c_str());
        if (c.fileThere)
            std::ofstream(filesDir.File("New.trv")) << "another job";
        wxImpoController& controller = ChangedJob();
        chooser->answers = c.chosen;
        answers = {kAnswerYes};
        EXPECT_EQ(controller.AskSaveChanges(true), c.allowed);
        ASSERT_EQ(chooser->requests.size(), c.dialogs);
        // The second dialog opens with the extension already added, so accepting it brings up the
        // toolkit's own question about replacing.
        if (c.dialogs == 2) {
            EXPECT_EQ(chooser->requests[1].file, "New.trv");
        }
        EXPECT_EQ(controller.GetJobPath(), c.allowed ? FilePath("New.trv") : wxString());
        // Nothing may be left under the name as typed.
        EXPECT_FALSE(wxFileName::FileExists(FilePath("New")));
        std::ifstream saved(filesDir.File("New.trv"));
        const std::string first((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
        // The content tells whether the old file was replaced. It may survive only where there was
        // one and the second dialog was cancelled; a confirmed save must have overwritten it.
        EXPECT_EQ(first == "another job", c.fileThere && !c.allowed);
    }
}

TEST_F(FilesTest, OpenDialogOffersJobFilesFirstAndRemembersTheChoice)
{
    wxImpoController& controller = Files();
    // The first dialog is answered, the next two are cancelled: their requests are recorded all
    // the same, and those are what the test looks at.
    chooser->answers = {wxArrayString(1, FilePath("Job.trv")), wxArrayString(), wxArrayString()};
    wxString path;
    wxString name;
    ASSERT_TRUE(controller.ShowOpenDialog(false, path, name, true, false));
    EXPECT_EQ(path, FilePath("Job.trv"));
    EXPECT_EQ(name, "Job.trv");
    // The chosen file's folder is stored, for the next dialog to start in.
    EXPECT_EQ(controller.GetFolder(256), filesDir.FileWx(""));
    // Pairs of description and pattern, separated by bars. The toolkit preselects the first pair,
    // so the order decides what the user sees at first.
    EXPECT_EQ(chooser->requests[0].wildcard, "OPEN/TROVANE|*.trv|OPEN/PDF|*.pdf");
    EXPECT_EQ(chooser->requests[0].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    EXPECT_EQ(chooser->requests[0].title, "MSG/OPEN");

    EXPECT_FALSE(controller.ShowOpenDialog(true, path, name, false, true));
    EXPECT_EQ(chooser->requests[1].wildcard, "OPEN/PDF|*.pdf");

    wxArrayString names;
    EXPECT_FALSE(controller.ShowAddPdfDialog(path, names));
    EXPECT_EQ(chooser->requests[2].style, wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
}

TEST_F(FilesTest, AddPdfDialogGivesTheNamesInTheDialogsOrder)
{
    wxImpoController& controller = Files();
    wxArrayString chosen;
    // Chosen against the alphabet, so a list that had been sorted would show.
    chosen.Add(FilePath("b.pdf"));
    chosen.Add(FilePath("a.pdf"));
    chooser->answers = {chosen};
    wxString path;
    wxArrayString names;
    ASSERT_TRUE(controller.ShowAddPdfDialog(path, names));
    // The path is the whole path of the first file, while the names come without their folder; the
    // two have to be put together again to open the others.
    EXPECT_EQ(path, FilePath("b.pdf"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "b.pdf");
    EXPECT_EQ(names[1], "a.pdf");
}

TEST_F(FilesTest, HistoriesKeepTheNewestTenAndNeverTheLastJob)
{
    wxImpoController& controller = Files();
    // Twelve files into ten places: Job0 and Job1 fall out, leaving Job11 down to Job2. Adding
    // Job5 again moves it to the front and does not list it twice, so Job11 comes second and Job2
    // is still last.
    for (int i = 0; i < 12; ++i)
        controller.AddToFileHistory(FilePath("Job" + std::to_string(i) + ".trv"), true);
    controller.AddToFileHistory(FilePath("Job5.trv"), true);
    const Texts jobs = History(true);
    ASSERT_EQ(jobs.size(), 10u);
    EXPECT_EQ(jobs[0], FilePath("Job5.trv").ToStdString());
    EXPECT_EQ(jobs[1], FilePath("Job11.trv").ToStdString());
    EXPECT_EQ(jobs[9], FilePath("Job2.trv").ToStdString());

    // The two histories differ here. For jobs the name Last.trv is left out in both folders; for
    // templates only the one in the data folder is, and a file of that name elsewhere is listed.
    controller.AddToFileHistory(dataDir.FileWx("Last.trv"), true);
    controller.AddToFileHistory(FilePath("Last.trv"), true);
    controller.AddToFileHistory(dataDir.FileWx("Last.trv"), false);
    controller.AddToFileHistory(FilePath("Last.trv"), false);
    EXPECT_EQ(History(true), jobs);
    EXPECT_EQ(History(false), (Texts{FilePath("Last.trv").ToStdString()}));

    // Saving and restoring the last job list nothing either.
    controller.SaveLastJob();
    EXPECT_EQ(History(true), jobs);
    EXPECT_EQ(History(false).size(), 1u);
}

TEST_F(FilesTest, HistoryMenuListsTheFiles)
{
    wxImpoController& controller = Files();
    controller.AddToFileHistory(FilePath("A.trv"), true);
    controller.AddToFileHistory(FilePath("B.trv"), true);
    wxMenu menu;
    controller.AttachFileHistoryMenu(&menu, true);
    EXPECT_NE(menu.FindItem(CommandId::kFirstJobHistory), nullptr);
    EXPECT_NE(menu.FindItem(CommandId::kFirstJobHistory + 1), nullptr);
    // The history writes into each menu attached to it, so a menu has to be detached before it is
    // destroyed. The file added afterwards must not show up in it. Detaching a null menu is
    // allowed and does nothing here.
    controller.DetachFileHistoryMenu(&menu, true);
    controller.DetachFileHistoryMenu(nullptr, false);
    controller.AddToFileHistory(FilePath("C.trv"), true);
    EXPECT_EQ(menu.FindItem(CommandId::kFirstJobHistory + 2), nullptr);
}

TEST_F(FilesTest, OpeningFromTheHistoryLoadsAndRecordsOneStep)
{
    wxImpoController& controller = ChangedJob();
    const wxString path = FilePath("Two.trv");
    ASSERT_TRUE(controller.SaveJobFile(path, "Two.trv", true, false));
    // The history has to outlast the controller: the list checked below was written before the
    // reopening.
    Reopen();
    wxImpoController& reopened = Files();
    reopened.GetJob().SetJobMode(JobMode::kFull);
    reopened.PushUndo("first", true);
    ASSERT_EQ(History(true), (Texts{path.ToStdString()}));

    // Index 0 is the newest entry, and true picks the job history.
    reopened.OpenJob(0, true);
    EXPECT_EQ(reopened.GetImpoList().GetCount(), 2);
    EXPECT_EQ(reopened.GetJobName(), "Two.trv");
    // The test folder's path ends in a slash and the stored folder does not, so the slash is cut
    // off before comparing.
    EXPECT_EQ(reopened.GetFolder(4), filesDir.FileWx("").BeforeLast('/'));
    // The step pushed above and the one for loading. Loading keeps the earlier steps and does not
    // start over.
    EXPECT_EQ(reopened.GetUndoCount(), 2);
    wxString undoName;
    ASSERT_TRUE(reopened.GetUndoName(undoName));
    EXPECT_EQ(undoName, "UNDO/LOAD");
    EXPECT_TRUE(reopened.IsSaved());
}

// A failed opening puts the job back and still tells the windows, which may have shown the
// half-loaded one.
TEST_F(FilesTest, FailedOpeningRestoresTheJobAndNotifiesTheWindows)
{
    wxImpoController& controller = ChangedJob();
    const wxString path = FilePath("Damaged.trv");
    ASSERT_TRUE(controller.SaveJobFile(path, "Damaged.trv", true, false));
    // One number in the saved file is overwritten, which makes the loading fail. This comes after
    // the save, which put the file into the history where OpenJob finds it.
    ContainerImage::PatchInt(filesDir.File("Damaged.trv"), 91, 40);
    // The job now has four impositions and the file two, so the count shows which of them is there
    // after the failure.
    controller.GetImpoList().AddImpo(-1);
    controller.GetImpoList().AddImpo(-1);
    controller.PushUndo("more", false);
    // With the question on, the changed job would be asked about before the file is even read.
    controller.SetAskSaveOnClose(false);
    const int steps = controller.GetUndoCount();
    frame.log.clear();
    queries.clear();

    controller.OpenJob(0, true);
    EXPECT_EQ(QueryTexts(), (Texts{path.ToStdString() + "\nMSG/FILEDAMAGED"}));
    EXPECT_EQ(controller.GetImpoList().GetCount(), 4);
    // The name is there from the save above, not from the failed opening. The job keeps it and
    // stays unsaved, as it was.
    EXPECT_EQ(controller.GetJobName(), "Damaged.trv");
    EXPECT_EQ(controller.GetUndoCount(), steps);
    EXPECT_FALSE(controller.IsSaved());
    EXPECT_NE(std::find(frame.log.begin(), frame.log.end(), "job changed"), frame.log.end());
    EXPECT_NE(std::find(frame.log.begin(), frame.log.end(), "show layout pages"), frame.log.end());
}

// Another modal action holds the gate: the toolkit's dialog is not shown and the command
// behaves as cancelled.
TEST_F(FilesTest, ToolkitDialogIsRefusedWhileBusy)
{
    // Refuses every entry and counts the calls to Leave, so an unmatched one can be seen.
    class ShutGate : public BusyGate {
    public:
        bool Enter() override { return false; }
        void Leave() override { ++leaves; }
        int leaves = 0;
    } gate;
    BusyGate* previous = BusyGate::Get();
    BusyGate::Install(&gate);
    wxImpoController& controller = Controller();
    // The toolkit's own chooser replaces the scripted one here, because the gate is asked there.
    // If the refusal did not work, a real dialog would open and hold up the test run.
    controller.SetFileChooser(std::make_unique<ToolkitFileChooser>());
    wxString path;
    wxString name = "Job.trv";
    EXPECT_FALSE(controller.SaveJobAs(path, name, false));
    EXPECT_EQ(name, "Job.trv");
    // Leave belongs to an Enter that succeeded. Calling it after a refusal would open a gate that
    // somebody else holds.
    EXPECT_EQ(gate.leaves, 0);
    // The gate is a local object and the installed pointer is shared, so the former gate goes back
    // before this one is destroyed.
    BusyGate::Install(previous);
}

TEST_F(FilesTest, DefaultNameStripsTheExtensionAndMarksChanges)
{
    wxImpoController& controller = Files();
    controller.PushUndo("first", false);
    ASSERT_TRUE(controller.SaveJobFile(FilePath("Brochure.TRV"), "Brochure.TRV", true, false));
    controller.PushUndo("edit", false);
    // The extension is cut off whatever its case, and the star stands for unsaved changes. With
    // the arguments the other way round the name keeps its extension and gets no star, although
    // the job is still changed.
    EXPECT_EQ(controller.MakeDefaultName(false, true), "Brochure*");
    EXPECT_EQ(controller.MakeDefaultName(true, false), "Brochure.TRV");
}

} // namespace
