// The dispatcher's file commands: dialogs answered by a script, PDF files read by a host
// stand-in for which a file's content is its page count.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <wx/clntdata.h>
#include <wx/filename.h>

#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "tests/appgui/jobfiletestsupport.h"
#include "tests/model/filepagehost.h"
#include "tests/support/filebytes.h"
#include "tests/support/testpdfs.h"

namespace {

using Texts = std::vector<std::string>;

// Sends menu ids through ExecuteCommand, as a menu would. The job starts in full mode with an
// empty group 0 and one undo step. Answers to file dialogs wait in the chooser and answers to
// questions in a list of their own; the questions asked collect in queries.
class FileCommandTest : public JobFileTest {
protected:
    FileCommandTest()
    {
        // The save question has tests of its own: here the commands run with it switched off.
        Files().SetAskSaveOnClose(false);
        Files().GetJob().SetJobMode(JobMode::kFull);
        Files().GetPageSources().CreateGroup(0);
        // Tests compare undo counts and names with what was there before the command, so one step
        // is recorded up front.
        Files().PushUndo("start", true);
    }

    // A PDF stand-in of that many pages; a negative count makes a file the host cannot read.
    wxString Pdf(const std::string& name, int pages)
    {
        // The stream closes when the helper returns, so the text is on disk before a command reads
        // the file.
        std::ofstream out(filesDir.File(name));
        if (pages >= 0)
            out << pages;
        else
            out << "damaged";
        return FilePath(name);
    }

    // Without a client object the event looks like a host command for which no document is open.
    void Execute(int id, wxClientData* client = nullptr)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetClientObject(client);
        Files().ExecuteCommand(event);
        // The client object belongs to the caller, which may have it on its stack, so the event
        // lets go of it before it is destroyed itself.
        event.SetClientObject(nullptr);
    }

    // Queues the answer for one dialog. A command that shows two dialogs needs two calls, in the
    // order of the dialogs; an empty array is a cancelled dialog.
    void Choose(std::initializer_list<wxString> paths)
    {
        wxArrayString answer;
        for (const wxString& path : paths)
            answer.Add(path);
        chooser->answers.push_back(answer);
    }

    // The pages of a group as "file#page", the file without its folder.
    Texts Pages(int groupId)
    {
        Texts pages;
        const PageGroup& group = Files().GetPageSources().GetGroup(groupId);
        for (int i = 0; i < group.GetCount(); ++i) {
            const SourcePage& page = group.GetPage(i);
            pages.push_back(wxFileName(page.GetFileName()).GetFullName().ToStdString() + "#"
                            + std::to_string(page.GetPageNumber()));
        }
        return pages;
    }

    wxString UndoName()
    {
        // The result of GetUndoName is not looked at: if there is no name, the string stays empty
        // and the comparison in the test fails.
        wxString name;
        Files().GetUndoName(name);
        return name;
    }

    // A template of the job's imposition and as many more; the job keeps its one imposition.
    wxString SavedTemplate(const std::string& name, int more)
    {
        // With more = 2 the template holds three impositions while the job goes back to one, so a
        // test can tell from the count alone whether the template was opened, appended or refused.
        // The third argument of SaveJobFile is false here, which writes a template and not a job.
        ImpoList& list = Files().GetImpoList();
        std::vector<int> added;
        for (int i = 0; i < more; ++i)
            added.push_back(list.AddImpo(-1));
        const wxString path = FilePath(name);
        EXPECT_TRUE(Files().SaveJobFile(path, name, false, false));
        // The extra impositions go by the keys AddImpo returned, so the job's own one is not
        // touched. No undo step is pushed for this; a test that needs a known last step pushes it
        // afterwards.
        for (int key : added)
            list.RemoveImpo(key);
        return path;
    }

    FilePageHost m_host;
};

// Each file command reaches its operation; the undo step and the job's pages say which.
struct FileCase {
    const char* name;
    int id;
    // A text key, not the text: the test passes it through LangText before comparing.
    const char* undoKey;
    // Expected in the group that is current after the command, which for the new-group commands is
    // the group just made and not group 0.
    Texts pages;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails; without
// it the output would show the raw bytes of the struct.
void PrintTo(const FileCase& c, std::ostream* out)
{
    *out << c.name;
}

class FileCommandTableTest : public FileCommandTest, public testing::WithParamInterface<FileCase> {};

TEST_P(FileCommandTableTest, ReachesItsOperation)
{
    const FileCase& c = GetParam();
    // One old page tells appending from replacing: old.pdf#1 stays in front after an append and is
    // gone after a replace.
    Files().GetPageSources().InsertPage(SourcePage::SourcePageForFile(Pdf("old.pdf", 1), 1), 0, -1);
    const wxString pdf = Pdf("two.pdf", 2);
    // The same file is offered both ways, as the host's document and as the dialog's answer, so
    // one test body serves both kinds of command. A command that shows no dialog leaves its answer
    // in the queue.
    wxStringClientData hostDocument(pdf);
    Choose({pdf});
    Execute(c.id, &hostDocument);
    EXPECT_EQ(UndoName(), LangText(c.undoKey)) << c.name;
    EXPECT_EQ(Pages(Files().GetPageSources().GetCurrentGroupId()), c.pages) << c.name;
    // The event's sender still owns its client object.
    EXPECT_EQ(hostDocument.GetData(), pdf) << c.name;
}

// The ids are written as numbers, so a changed command id shows up here as a failure. Rows in
// which old.pdf is missing either cleared the group or put the pages into another one. New job
// ends with no pages, although the dialog answer and the document were on offer.
INSTANTIATE_TEST_SUITE_P(Table, FileCommandTableTest, testing::Values(
    FileCase{"open a PDF", 3624, "UNDO/LOADPAGES", {"two.pdf#1", "two.pdf#2"}},
    FileCase{"append PDF files", 3636, "UNDO/LOADPAGES", {"old.pdf#1", "two.pdf#1", "two.pdf#2"}},
    FileCase{"replace by PDF files", 3637, "UNDO/LOADPAGES", {"two.pdf#1", "two.pdf#2"}},
    FileCase{"import PDF files", 3642, "UNDO/LOADPAGES", {"two.pdf#1", "two.pdf#2"}},
    FileCase{"PDF files into a new group", 3638, "UNDO/LOADPAGES", {"two.pdf#1", "two.pdf#2"}},
    FileCase{"append the host's document", 3644, "UNDO/LOADPAGES", {"old.pdf#1", "two.pdf#1", "two.pdf#2"}},
    FileCase{"replace by the host's document", 3645, "UNDO/LOADPAGES", {"two.pdf#1", "two.pdf#2"}},
    FileCase{"the host's document into a new group", 3646, "UNDO/LOADPAGES", {"two.pdf#1", "two.pdf#2"}},
    FileCase{"import the host's document", 3647, "UNDO/LOADPAGES", {"two.pdf#1", "two.pdf#2"}},
    FileCase{"new job", 3623, "UNDO/NEW", {}}));

TEST_F(FileCommandTest, NewGroupCommandsOpenTheGroupWindow)
{
    const wxString pdf = Pdf("two.pdf", 2);
    Choose({pdf});
    // Cleared after the setup, so the menu entry looked for below can only come from the command.
    frame.log.clear();
    Execute(3638);
    const int group = Files().GetPageSources().GetCurrentGroupId();
    ASSERT_NE(group, 0);
    // The window is opened by the menu id of the new group, which is derived from the group's id;
    // the group has to exist before its id can be asked for.
    const std::string menu = "menu " + std::to_string(Files().GetPageSources().GetGroupCommandId(group));
    EXPECT_NE(std::find(frame.log.begin(), frame.log.end(), menu), frame.log.end());
}

TEST_F(FileCommandTest, HostDocumentCommandWithoutDocumentDoesNothing)
{
    // A command without a document must end before it clears anything or records a step, and it
    // asks nothing.
    const int steps = Files().GetUndoCount();
    Execute(3645);
    EXPECT_EQ(Files().GetUndoCount(), steps);
    EXPECT_TRUE(queries.empty());
}

TEST_F(FileCommandTest, OpenTakesThePdfBranchForNamesEndingInPdf)
{
    // Upper case counts as well, and so does a name without any dot: only the last three letters
    // matter. The second round also shows that opening replaces the page of the first.
    for (const char* name : {"upper.PDF", "nodotpdf"}) {
        Choose({Pdf(name, 1)});
        Execute(3624);
        EXPECT_EQ(UndoName(), LangText("UNDO/LOADPAGES")) << name;
        EXPECT_EQ(Pages(0), Texts{std::string(name) + "#1"}) << name;
    }
}

TEST_F(FileCommandTest, ThreeFilesWhereTheSecondFailsLeaveTheJobAsItWas)
{
    // This page is inserted without an undo step. Finding it again after the failure means that
    // the job came back as it was when the command started, not as the last recorded step holds
    // it.
    Files().GetPageSources().InsertPage(SourcePage::SourcePageForFile(Pdf("old.pdf", 1), 1), 0, -1);
    const int steps = Files().GetUndoCount();
    const ImpoJob* before = &Files().GetJob();
    // The first file can be read, so pages may already be in the job when the second one fails.
    Choose({Pdf("a.pdf", 1), Pdf("b.pdf", -1), Pdf("c.pdf", 1)});
    frame.log.clear();
    Execute(3637);
    EXPECT_EQ(Pages(0), Texts{"old.pdf#1"});
    EXPECT_EQ(Files().GetUndoCount(), steps);
    // The job that was put back is another object. References to the job, its lists or its groups
    // taken before a command that can fail must not be used after it.
    EXPECT_NE(&Files().GetJob(), before);
    EXPECT_EQ(QueryTexts(), Texts{LangText("MSG/READERRORPDF").ToStdString()});
    // The windows are told even though the content is the same again, because the objects behind
    // it were exchanged.
    EXPECT_NE(std::find(frame.log.begin(), frame.log.end(), "job changed"), frame.log.end());
}

TEST_F(FileCommandTest, ReplacingWithSeveralFilesClearsOnceAndRecordsOneStep)
{
    // If each file replaced the group by itself, only c.pdf#1 would be left at the end. The group
    // is cleared before the first file, and the others are appended: 1 + 2 + 1 pages.
    Files().GetPageSources().InsertPage(SourcePage::SourcePageForFile(Pdf("old.pdf", 1), 1), 0, -1);
    const int steps = Files().GetUndoCount();
    Choose({Pdf("a.pdf", 1), Pdf("b.pdf", 2), Pdf("c.pdf", 1)});
    Execute(3637);
    EXPECT_EQ(Pages(0), (Texts{"a.pdf#1", "b.pdf#1", "b.pdf#2", "c.pdf#1"}));
    EXPECT_EQ(Files().GetUndoCount(), steps + 1);
}

// Covers open, save, template and PDF commands in one loop. A save command must not take on a name
// before the dialog has answered, so the job name has to stay empty too.
TEST_F(FileCommandTest, CancelledDialogsChangeNothing)
{
    for (int id : {3624, 3625, 3626, 3628, 3630, 3631, 3636, 3637, 3638, 3642}) {
        const int steps = Files().GetUndoCount();
        chooser->answers.push_back(wxArrayString());
        Execute(id);
        EXPECT_EQ(Files().GetUndoCount(), steps) << id;
        EXPECT_TRUE(queries.empty()) << id;
        EXPECT_EQ(Files().GetJobName(), "") << id;
    }
}

TEST_F(FileCommandTest, SaveCommandsWriteWhereTheDialogSays)
{
    // A job without a file asks where to save it.
    Choose({FilePath("Job.trv")});
    Execute(3625);
    EXPECT_TRUE(wxFileName::FileExists(FilePath("Job.trv")));
    // The name is the file's name with its extension and without the folder; GetJobPath gives the
    // whole path.
    EXPECT_EQ(Files().GetJobName(), "Job.trv");
    EXPECT_TRUE(Files().IsSaved());
    EXPECT_EQ(chooser->requests.size(), 1u);

    // Once it has one, saving asks nothing.
    Execute(3625);
    // Still one request: the second save went to the path stored by the first. Save As has to ask
    // in any case.
    EXPECT_EQ(chooser->requests.size(), 1u);

    Choose({FilePath("Other.trv")});
    Execute(3626);
    EXPECT_EQ(Files().GetJobName(), "Other.trv");

    Choose({FilePath("Layout.trv")});
    Execute(3631);
    // Both files end in .trv, so the difference is not in the name.
    EXPECT_TRUE(Files().IsTemplateFile(FilePath("Layout.trv")));
    EXPECT_FALSE(Files().IsTemplateFile(FilePath("Other.trv")));
}

TEST_F(FileCommandTest, OpeningAJobRecordsASavedStep)
{
    Files().GetPageSources().InsertPage(SourcePage::SourcePageForFile(Pdf("old.pdf", 1), 1), 0, -1);
    ASSERT_TRUE(Files().SaveJobFile(FilePath("Job.trv"), "Job.trv", true, false));
    // New empties the group first, so the page checked at the end can only have come from the
    // file.
    Execute(3623);
    ASSERT_TRUE(Pages(0).empty());
    Choose({FilePath("Job.trv")});
    Execute(3624);
    EXPECT_EQ(UndoName(), LangText("UNDO/LOAD"));
    EXPECT_TRUE(Files().IsSaved());
    EXPECT_EQ(Files().GetJobName(), "Job.trv");
    EXPECT_EQ(Pages(0), Texts{"old.pdf#1"});
}

// Save As, an edit and its undo: the job still belongs to the file saved last, so the next
// save writes that file and leaves the one the user chose to keep alone.
TEST_F(FileCommandTest, SaveAfterSaveAsAndUndoWritesTheNewFile)
{
    Impo& impo = *Files().GetImpoList().GetCurrentImpo();
    Choose({FilePath("A.trv")});
    Execute(3625);
    impo.SetName("Edited");
    Files().PushUndo("edit", false);
    Choose({FilePath("B.trv")});
    Execute(3626);
    // Both files are read before anything is undone. The test compares bytes, because a job name
    // alone would not show which file a later save wrote.
    const Bytes keptA = ReadFileBytes(filesDir.File("A.trv"));
    const Bytes savedB = ReadFileBytes(filesDir.File("B.trv"));

    Files().GetImpoList().GetCurrentImpo()->SetName("Later");
    Files().PushUndo("later", false);
    // Undo leads back to the edited state, which is what B.trv holds, so the job counts as saved
    // again. The next Undo goes one state further back, to the content of A.trv, and there it does
    // not.
    Files().Undo();
    EXPECT_EQ(Files().GetJobName(), "B.trv");
    EXPECT_EQ(Files().GetJobPath(), FilePath("B.trv"));
    EXPECT_TRUE(Files().IsSaved());
    // The content A.trv holds, but it is B's job now and not the state B holds.
    Files().Undo();
    EXPECT_EQ(Files().GetJobName(), "B.trv");
    EXPECT_FALSE(Files().IsSaved());

    // Saves the state before the edit into B.trv, so its bytes change and those of A.trv do not.
    Execute(3625);
    EXPECT_EQ(ReadFileBytes(filesDir.File("A.trv")), keptA);
    EXPECT_NE(ReadFileBytes(filesDir.File("B.trv")), savedB);
    EXPECT_TRUE(Files().IsSaved());
    // Redo brings the edit back. B.trv held that state once but was overwritten just now, so the
    // job is unsaved: the saved mark has to move with each save and not stay on the older step.
    Files().Redo();
    EXPECT_EQ(Files().GetJobPath(), FilePath("B.trv"));
    EXPECT_FALSE(Files().IsSaved());
}

// A template holds no pages: after saving one, New still asks whether to save the job.
TEST_F(FileCommandTest, TemplateSaveLeavesTheJobUnsaved)
{
    Files().GetPageSources().InsertPage(SourcePage::SourcePageForFile(Pdf("page.pdf", 1), 1), 0, -1);
    Files().PushUndo("pages", false);
    Choose({FilePath("Layout.trv")});
    Execute(3631);
    ASSERT_TRUE(wxFileName::FileExists(FilePath("Layout.trv")));
    EXPECT_FALSE(Files().IsSaved());

    // The fixture switched the question off. With it on and the answer Cancel, New has to stop
    // before it touches the job, so the page is still there afterwards.
    Files().SetAskSaveOnClose(true);
    answers.push_back(kAnswerCancel);
    Execute(3623);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].title, LangText("MSG/WARNING"));
    EXPECT_EQ(Pages(0), Texts{"page.pdf#1"});
}

struct TemplateOpenCase {
    const char* name;
    int answer;
    // Sets a stored Yes for message 17, the number the question itself carries.
    bool remembered;
    bool opened;
};

void PrintTo(const TemplateOpenCase& c, std::ostream* out)
{
    *out << c.name;
}

class OpenTemplateTest : public FileCommandTest, public testing::WithParamInterface<TemplateOpenCase> {};

TEST_P(OpenTemplateTest, OpenAsksBeforeTakingATemplate)
{
    const TemplateOpenCase& c = GetParam();
    const wxString layout = SavedTemplate("Three.trv", 2);
    // Gives the last step a known name, so a refused template can be seen to have recorded
    // nothing.
    Files().PushUndo("one", true);
    if (c.remembered)
        RememberedAnswers::Set(17, kAnswerYes);
    // In the remembered case this is Cancel, while the stored answer is Yes. The template opens
    // all the same, which shows that the stored answer decided and the queued one was not used.
    answers.push_back(c.answer);
    Choose({layout});
    Execute(3624);
    const Texts asked = QueryTexts();
    EXPECT_EQ(asked.empty(), c.remembered) << c.name;
    if (!asked.empty()) {
        EXPECT_EQ(asked[0], LangText("MSG/OPENTEMPLATE").ToStdString()) << c.name;
        EXPECT_EQ(queries[0].messageNumber, 17) << c.name;
        EXPECT_TRUE(queries[0].showDontAskAgain) << c.name;
    }
    // The template has three impositions and replaces the job's one, so the count is 3 and not 4;
    // after Cancel it is still 1.
    EXPECT_EQ(Files().GetImpoList().GetCount(), c.opened ? 3 : 1) << c.name;
    EXPECT_EQ(UndoName(), c.opened ? LangText("UNDO/LOAD") : wxString("one")) << c.name;
    // A template opened as a job is a job without a file, not saved.
    if (c.opened) {
        EXPECT_FALSE(Files().IsSaved()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OpenTemplateTest, testing::Values(
    TemplateOpenCase{"yes", kAnswerYes, false, true},
    TemplateOpenCase{"cancel", kAnswerCancel, false, false},
    TemplateOpenCase{"remembered", kAnswerCancel, true, true}));

TEST_F(FileCommandTest, TemplateCommandsOpenOrAppend)
{
    const wxString one = SavedTemplate("One.trv", 0);
    const wxString three = SavedTemplate("Three.trv", 2);
    Choose({one});
    Execute(3630);
    // Appending adds the template's one imposition to the job's one: 1 + 1 = 2.
    EXPECT_EQ(Files().GetImpoList().GetCount(), 2);
    EXPECT_EQ(UndoName(), LangText("UNDO/LOADTEMPLATE"));

    Choose({three});
    Execute(3628);
    // Opening as a template replaces the two impositions by three. An append would have given
    // five.
    EXPECT_EQ(Files().GetImpoList().GetCount(), 3);
    EXPECT_EQ(UndoName(), LangText("UNDO/LOADTEMPLATE"));
    // The template dialog starts in the folder of the template opened last.
    EXPECT_EQ(chooser->requests.back().folder, wxFileName(one).GetPath());
}

// A PDF chosen where a job or a template goes is no damaged file: the box says what it is and
// which command takes its pages, and the job stays as it was. A PDF reader finds the header
// anywhere in the first 1024 bytes; further on, the file is just damaged.
TEST_F(FileCommandTest, APdfChosenAsAJobOrATemplateIsNamedAsAPdf)
{
    const struct {
        const char* name;
        int id;
        const char* file;
        // Spaces put in front of the file. The header mark %PDF- is five bytes long: after 1019
        // spaces it ends at byte 1024 and is found, after 1020 it ends at byte 1025 and is not.
        size_t leadingBytes;
        const char* key;
    } cases[] = {
        {"open a PDF without the name's ending", CommandId::kOpen, "Brochure", 0, "MSG/FILEISPDF"},
        {"open a PDF named as a job", CommandId::kOpen, "Brochure.trv", 0, "MSG/FILEISPDF"},
        {"add impositions from a template", CommandId::kAppendFromTemplate, "Brochure.pdf", 0, "MSG/FILEISPDF"},
        {"open as a template", CommandId::kOpenAsTemplate, "Brochure.pdf", 0, "MSG/FILEISPDF"},
        {"the header ending at byte 1024", CommandId::kAppendFromTemplate, "Late.pdf", 1019, "MSG/FILEISPDF"},
        {"the header past byte 1024", CommandId::kAppendFromTemplate, "Later.pdf", 1020, "MSG/FILEDAMAGED"},
        {"open, the header past byte 1024", CommandId::kOpen, "Later.trv", 1020, "MSG/FILEDAMAGED"},
    };
    Files().GetPageSources().InsertPage(SourcePage::SourcePageForFile(Pdf("old.pdf", 1), 1), 0, -1);
    // The old page is recorded, so the count taken in each round belongs to a job with content
    // that a refused file could damage.
    Files().PushUndo("pages", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WritePlainPdf(filesDir.File(c.file), 2);
        Bytes bytes = ReadFileBytes(filesDir.File(c.file));
        bytes.insert(bytes.begin(), c.leadingBytes, std::uint8_t{' '});
        WriteFileBytes(filesDir.File(c.file), bytes);
        // The state is taken anew in each round and compared after the command, so a case that
        // changed the job fails under its own name.
        const int steps = Files().GetUndoCount();
        const wxString name = Files().GetJobName();
        const bool saved = Files().IsSaved();
        queries.clear();
        Choose({FilePath(c.file)});

        Execute(c.id);
        // Exactly one box, made of the full path, a line break and the text. A second message
        // about the same file would make the list longer and fail the test.
        EXPECT_EQ(QueryTexts(), Texts{(FilePath(c.file) + "\n" + LangText(c.key)).ToStdString()});
        EXPECT_EQ(Files().GetImpoList().GetCount(), 1);
        EXPECT_EQ(Pages(0), Texts{"old.pdf#1"});
        EXPECT_EQ(Files().GetUndoCount(), steps);
        EXPECT_EQ(Files().GetJobName(), name);
        EXPECT_EQ(Files().IsSaved(), saved);
    }
}

} // namespace
