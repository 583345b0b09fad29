// A job saved with its PDF, moved with it to another folder and opened from its job file
// through the controller's open command: the PDF is found beside the job file and verified
// by the real host, then the generate command writes the imposed documents for each of the
// three choices through the bridge and the stand-in host's idle loop.
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "app/filechooser.h"
#include "app/impocontroller.h"
#include "app/settings.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "host/bridgehostlink.h"
#include "host/hostbridge.h"
#include "host/pdfrequest.h"
#include "host/requestwrappers.h"
#include "host/threadevents.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "model/markssettings.h"
#include "model/pagegroup.h"
#include "model/pagesources.h"
#include "tests/hostgui/standinhost.h"
#include "tests/hostgui/threadeventlog.h"
#include "tests/support/guiwait.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpdfs.h"
#include "tests/support/testtimescale.h"

namespace {

using namespace std::chrono_literals;

constexpr int kOpenCommand = 3624;
constexpr int kGenerateCommand = 3640;

// Answers the open dialog with the queued paths.
class QueuedChooser : public FileChooser {
public:
    explicit QueuedChooser(std::deque<wxString>& answers) : m_answers(answers) {}

    bool Choose(const FileDialogRequest&, wxArrayString& paths) override
    {
        if (m_answers.empty())
            return false;
        paths.Add(m_answers.front());
        m_answers.pop_front();
        return true;
    }

private:
    std::deque<wxString>& m_answers;
};

struct Output {
    std::string file;
    int pages;
};

struct ChoiceCase {
    const char* name;
    int choice;
    std::vector<Output> outputs;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class JobGenerationTest : public testing::TestWithParam<ChoiceCase> {
protected:
    void SetUp() override
    {
        SetSettingsLocation(SettingsLocationInFolder(wxString::FromUTF8(m_settings.Path().string())));
        SetThreadEventTarget(&m_events);
        HostBridge::Shutdown();
        HostBridge::Start();
        HostBridge::SetStopped(false);
        m_previousLink = HostLink::Install(&m_link);
        m_previousHandler = SetUserQueryHandler([this](const UserQuery& query) {
            asked.push_back(query.message.ToStdString());
            return query.messageNumber == 9 ? GetParam().choice : int{kAnswerOk};
        });
        m_host = std::make_unique<StandInHost>(m_output.Path());
        m_controller = std::make_unique<wxImpoController>(wxString::FromUTF8(m_program.Path().string()), nullptr);
        m_controller->SetFileChooser(std::make_unique<QueuedChooser>(m_chooserAnswers));
        // The units of the job, as the main window publishes them for the host's readers.
        m_previousUnits = {GetCurrentLengthUnit(), GetCurrentWidthUnit()};
        SetCurrentUnits(m_controller->GetLengthUnits(), m_controller->GetWidthUnits());
    }

    void TearDown() override
    {
        m_controller.reset();
        HostBridge::DestroyProgressDialog();
        HostBridge::SetBlockingWait(false);
        HostBridge::Shutdown();
        m_host.reset();
        SetCurrentUnits(m_previousUnits.first, m_previousUnits.second);
        SetUserQueryHandler(m_previousHandler);
        HostLink::Install(m_previousLink);
        SetThreadEventTarget(nullptr);
    }

    // Two impositions, First and Second, each laying the four pages of the PDF two to a
    // one-sided sheet; saved as Job.trv beside the PDF in the first folder.
    void SaveJob()
    {
        WritePlainPdf(m_first.File("source.pdf"), 4);
        wxImpoController& controller = *m_controller;
        controller.SetJobMode(JobMode::kFull, false);
        controller.GetPageSources().CreateGroup(0);
        int groupId = -1;
        bool updated = false;
        HostBridge::SetBlockingWait(true);
        ASSERT_TRUE(controller.LoadPagesFromFile(m_first.FileWx("source.pdf"), true, false, true, groupId, updated));
        HostBridge::SetBlockingWait(false);
        ImpoList& list = controller.GetImpoList();
        const int second = list.AddImpo(-1);
        PageGroup& group = controller.GetPageSources().GetGroup(groupId);
        ASSERT_EQ(group.GetCount(), 4);
        for (int i = 0; i < group.GetCount(); ++i)
            group.GetPage(i).Include(second);
        const char* names[] = {"First", "Second"};
        for (int i = 0; i < 2; ++i) {
            Impo& impo = *list.GetImpoAt(i);
            impo.SetName(names[i]);
            impo.kind = Impo::kKindNup;
            impo.oneSided = true;
            impo.autoMargins = false;
            impo.margins = Margins(10, 10, 10, 10);
            EXPECT_TRUE(impo.SetGridSize(1, 2, false));
        }
        list.SetCurrentImpo(list.GetImpoAt(0)->GetKey(), false);
        ASSERT_TRUE(controller.SaveJobFile(m_first.FileWx("Job.trv"), "Job.trv", true, false));
    }

    // The job file and its PDF go to the second folder; a new job stands in the controller.
    void MoveJob()
    {
        for (const char* name : {"Job.trv", "source.pdf"})
            std::filesystem::rename(m_first.File(name), m_second.File(name));
        m_controller->NewJob();
    }

    void Execute(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        m_controller->ExecuteCommand(event);
    }

    // The job saved and moved, then opened from the second folder.
    void OpenMovedJob()
    {
        ASSERT_NO_FATAL_FAILURE(SaveJob());
        MoveJob();
        m_chooserAnswers.push_back(m_second.FileWx("Job.trv"));
        HostBridge::SetBlockingWait(true);
        Execute(kOpenCommand);
        HostBridge::SetBlockingWait(false);
    }

    // The host thread runs the generation requests; the run ends with event 2018, the
    // process's generations so far.
    void WaitForGenerationEnd(int generations = 1)
    {
        const auto deadline = std::chrono::steady_clock::now() + ScaledTime(60s);
        while (m_events.Count(kEventGenerationEnded) < generations && std::chrono::steady_clock::now() < deadline) {
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        }
        EXPECT_EQ(m_events.Count(kEventGenerationEnded), generations);
        EXPECT_EQ(m_events.Count(kEventHostError), 0);
    }

    static int PageCount(const std::filesystem::path& path)
    {
        QPDF pdf;
        pdf.processFile(path.string().c_str());
        return static_cast<int>(pdf.getAllPages().size());
    }

    TempDir m_settings;
    TempDir m_program;
    TempDir m_first;
    TempDir m_second;
    TempDir m_output;
    ThreadEventLog m_events;
    BridgeHostLink m_link;
    HostLink* m_previousLink = nullptr;
    UserQueryHandler m_previousHandler;
    std::pair<LengthUnit, LengthUnit> m_previousUnits;
    std::unique_ptr<StandInHost> m_host;
    std::unique_ptr<wxImpoController> m_controller;
    std::deque<wxString> m_chooserAnswers;
    std::vector<std::string> asked;
};

TEST_P(JobGenerationTest, OpenedJobIsGeneratedToSoundPdfs)
{
    const ChoiceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenMovedJob());
    ASSERT_EQ(m_controller->GetJobName(), "Job.trv");
    ASSERT_EQ(m_controller->GetImpoList().GetCount(), 2);
    // The PDF was found beside the job file.
    const PageGroup& group = m_controller->GetPageSources().GetGroup(0);
    ASSERT_EQ(group.GetCount(), 4);
    EXPECT_EQ(group.GetPage(0).GetFileName(), m_second.FileWx("source.pdf"));
    asked.clear();

    Execute(kGenerateCommand);
    // Only the question of the choice was asked: nothing needed an update.
    EXPECT_EQ(asked, std::vector<std::string>{LangText("MSG/MOREIMPO").ToStdString()}) << c.name;
    WaitForGenerationEnd();
    for (const Output& output : c.outputs) {
        const std::filesystem::path path = m_output.File(output.file);
        if (!std::filesystem::exists(path)) {
            ADD_FAILURE() << c.name << ": no " << output.file;
            continue;
        }
        EXPECT_NE(CommandOutput("qpdf --check '" + path.string() + "'").find("No syntax or stream encoding errors"),
                  std::string::npos)
            << c.name << ": " << output.file;
        EXPECT_EQ(PageCount(path), output.pages) << c.name << ": " << output.file;
    }
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(m_output.Path())) {
        if (entry.path().extension() == ".pdf")
            written.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(written.size(), c.outputs.size()) << c.name << ": " << testing::PrintToString(written);
}

INSTANTIATE_TEST_SUITE_P(Choices, JobGenerationTest, testing::Values(
    // Loading adds the second imposition to the new job's one, and the added one is current.
    ChoiceCase{"only the current", wxImpoController::kOnlyCurrent, {{"Job - Second.pdf", 2}}},
    ChoiceCase{"separate documents", wxImpoController::kSeparatePdfs, {{"Job - First.pdf", 2}, {"Job - Second.pdf", 2}}},
    ChoiceCase{"one document", wxImpoController::kOnePdf, {{"Job.pdf", 4}}}));

// The second generation of a process met freed memory: with no loop running, the first one's
// progress dialog had made a loop of its own, and its deletion at idle time freed that loop
// while the loop was still yielding (inside the toolkit, where the sanitizer does not look).
// The dialog lives in the program's main loop, as it does in the program.
class RepeatedGenerationTest : public JobGenerationTest {
};

TEST_P(RepeatedGenerationTest, EachOfTwoGenerationsInARowClosesItsProgressDialogInTheMainLoop)
{
    ASSERT_NO_FATAL_FAILURE(OpenMovedJob());
    for (int generation = 1; generation <= 2; ++generation) {
        SCOPED_TRACE(generation);
        Execute(kGenerateCommand);
        WaitForGenerationEnd(generation);
        ASSERT_NE(HostBridge::GetProgressDialog(), nullptr);
        const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
        EXPECT_TRUE(loop && loop->IsMain()) << "the progress dialog runs in a loop of its own";
        // As the generation's end closes it.
        HostBridge::DestroyProgressDialog();
        WaitUntil([] { return wxTopLevelWindows.IsEmpty(); }, "the progress dialog to go");
    }
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_output.Path()))
        written += entry.path().extension() == ".pdf" ? 1 : 0;
    EXPECT_EQ(written, 2);
}

INSTANTIATE_TEST_SUITE_P(OneDocument, RepeatedGenerationTest, testing::Values(
    ChoiceCase{"one document", wxImpoController::kOnePdf, {{"Job.pdf", 4}}}));

// The info line switched on with the default font and generated by the generate command, with
// nothing drawn before: the forms are counted first, then the PDF holds the line on each sheet
// in the face the host lists for the toolkit's default.
class InfoLineGenerationTest : public JobGenerationTest {
};

TEST_P(InfoLineGenerationTest, DefaultFontPrintsTheLineInTheFaceTheHostLists)
{
    if (CommandOutput("command -v pdftotext").empty() || CommandOutput("command -v pdffonts").empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    ASSERT_NO_FATAL_FAILURE(SaveJob());
    // The host's font list, as the program has it from its start.
    HostBridge::SetBlockingWait(true);
    ASSERT_FALSE(HostBridge::RequestFontList().empty());
    HostBridge::SetBlockingWait(false);
    const ImpoList& list = m_controller->GetImpoList();
    for (int i = 0; i < list.GetCount(); ++i) {
        MarksSettings& marks = list.GetImpoAt(i)->GetMarks();
        marks.SetOption(3761, true);  // info line
        marks.SetOption(3779, false); // no date
    }
    Execute(kGenerateCommand);
    WaitForGenerationEnd();
    const std::filesystem::path path = m_output.File("Job.pdf");
    ASSERT_TRUE(std::filesystem::exists(path));
    const std::string sheet = LangText("DRAW/INFOSHEET").utf8_string();
    const std::string text = CommandOutput("pdftotext '" + path.string() + "' -");
    for (const char* number : {"1", "2"})
        EXPECT_NE(text.find(sheet + number), std::string::npos) << "sheet " << number << ":\n" << text;

    const wxString face = list.GetImpoAt(0)->GetMarks().GetFontFace();
    EXPECT_NE(HostBridge::RequestFontList().Index(face, true), wxNOT_FOUND) << face;
    wxString embedded = face;
    embedded.Replace(" ", "");
    const std::string fonts = CommandOutput("pdffonts '" + path.string() + "'");
    EXPECT_NE(fonts.find("+" + embedded.utf8_string()), std::string::npos) << face << ":\n" << fonts;
}

INSTANTIATE_TEST_SUITE_P(OneDocument, InfoLineGenerationTest, testing::Values(
    ChoiceCase{"one document", wxImpoController::kOnePdf, {{"Job.pdf", 4}}}));

} // namespace
