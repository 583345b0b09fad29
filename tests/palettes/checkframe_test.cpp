#include "palettes/checkframe.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/statusbr.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "model/checkcontrol.h"
#include "model/checkresults.h"
#include "model/checkthread.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "tests/dialogs/mainwindowfixture.h"
#include "tests/support/windowshot.h"
#include "widgets/messagelist.h"
#include "widgets/windowstack.h"

namespace {

// The check palette over the real main window. The application object's part is played
// here: each check-finished event refreshes the palette through the main window.
class CheckFrameTest : public MainWindowFixture {
protected:
    CheckFrameTest() { wxTheApp->Bind(CheckFinishedEvent, &CheckFrameTest::OnCheckFinished, this); }
    ~CheckFrameTest() override
    {
        if (wxWindow* palette = wxWindow::FindWindowById(PaletteId::kCheckPalette))
            palette->Destroy();
        Settle();
        wxTheApp->Unbind(CheckFinishedEvent, &CheckFrameTest::OnCheckFinished, this);
    }

    void OnCheckFinished(wxCommandEvent& event)
    {
        Main().RefreshCheckPalette();
        event.Skip();
    }

    wxCheckFrame& Open()
    {
        m_palette = BuildCheckPalette(&Main(), Controller());
        m_palette->Show();
        Settle();
        return *m_palette;
    }

    // Results put in by hand, with no check running that could replace them.
    void SetResults(int errors, int warnings, int infos)
    {
        Controller().SetCheckEnabled(false);
        Controller().WaitForCheck();
        CheckResults& results = Controller().GetCheckMessages();
        results.Clear();
        for (int i = 0; i < errors; ++i)
            results.Add(kCheckError, wxString::Format("error %d", i));
        for (int i = 0; i < warnings; ++i)
            results.Add(kCheckWarning, wxString::Format("warning %d", i));
        for (int i = 0; i < infos; ++i)
            results.Add(kCheckInformation, wxString::Format("info %d", i));
        results.SetValid(true);
        m_palette->Update();
    }

    wxString Status() { return m_palette->GetStatusBar()->GetStatusText(0); }
    wxString Caption(int page) { return m_palette->GetNotebook()->GetPageText(page); }
    int Image(int page) { return m_palette->GetNotebook()->GetPageImage(page); }
    int Selected() { return m_palette->GetNotebook()->GetSelection(); }

    // Until the background check has stored its results and its finished event has refreshed
    // the palette: the check queues that event before it lets go, so once it has, idle delivers it.
    bool WaitForResults()
    {
        WaitUntil(
            [this] {
                return Controller().GetCheckMessages().IsValid() && !Controller().GetCheckControl()->IsCheckBusy();
            },
            "the background check to store its results");
        Settle();
        return Controller().GetCheckMessages().IsValid();
    }

    wxCheckFrame* m_palette = nullptr;
};

TEST_F(CheckFrameTest, IsBuiltAsTheCheckPalette)
{
    wxCheckFrame& palette = Open();
    EXPECT_EQ(palette.GetId(), PaletteId::kCheckPalette);
    EXPECT_EQ(palette.GetKey(), "check");
    EXPECT_EQ(palette.GetCaption(), LangText("CHECK/TITLE"));
    EXPECT_EQ(palette.GetNotebook()->GetPageCount(), 3u);
    EXPECT_EQ(palette.GetNotebook()->GetPage(0), palette.GetList(wxCheckFrame::kInformationPage));
    EXPECT_EQ(palette.GetNotebook()->GetPage(2), palette.GetList(wxCheckFrame::kErrorsPage));
    EXPECT_EQ(Image(0), 0);
    EXPECT_TRUE(Controller().IsCheckEnabled());
}

struct ResultsCase {
    const char* name;
    int errors;
    int warnings;
    int infos;
    const char* status; // %E and %W stand for the keys' texts
    int errorImage;
    int warningImage;
    int selected;
};

class CheckResultsShown : public CheckFrameTest, public testing::WithParamInterface<ResultsCase> {};

TEST_P(CheckResultsShown, InStatusCaptionsIconsAndPage)
{
    const ResultsCase& c = GetParam();
    Open();
    SetResults(c.errors, c.warnings, c.infos);
    wxString expected(c.status);
    expected.Replace("%E", LangText("CHECK/ERRORSTATB"));
    expected.Replace("%W", LangText("CHECK/WARNINGSTATB"));
    expected.Replace("%O", LangText("CHECK/OKSTATB"));
    EXPECT_EQ(Status(), expected);
    EXPECT_EQ(Caption(0), wxString::Format("%s (%i)", LangText("CHECK/INFO"), c.infos));
    EXPECT_EQ(Caption(1), wxString::Format("%s (%i)", LangText("CHECK/WARNING"), c.warnings));
    EXPECT_EQ(Caption(2), wxString::Format("%s (%i)", LangText("CHECK/ERROR"), c.errors));
    EXPECT_EQ(Image(0), 0);
    EXPECT_EQ(Image(1), c.warningImage);
    EXPECT_EQ(Image(2), c.errorImage);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(m_palette->GetList(wxCheckFrame::kErrorsPage)->GetLineCount(), static_cast<size_t>(c.errors));
    EXPECT_EQ(m_palette->GetList(wxCheckFrame::kInformationPage)->GetLineCount(), static_cast<size_t>(c.infos));
    if (c.infos > 0) {
        EXPECT_TRUE(m_palette->GetList(wxCheckFrame::kInformationPage)->GetTexts()[0].EndsWith("info 0"));
    }
}

const ResultsCase kResultsCases[] = {
    {"ErrorsAndWarnings", 2, 1, 3, "%E2, %W1", 2, 1, 2},
    {"NothingWrong", 0, 0, 2, "%O", -1, -1, 0},
    {"WarningsOnly", 0, 3, 1, "%W3", -1, 1, 1},
    {"ErrorsOnly", 1, 0, 0, "%E1", 2, -1, 2},
};
INSTANTIATE_TEST_SUITE_P(CheckFrameTest, CheckResultsShown, testing::ValuesIn(kResultsCases),
                         [](const auto& info) { return info.param.name; });

// New results, whichever page they show, leave the keyboard in the window the user types in:
// a field clicked just before a check ended lost its keys to the palette, and a shortcut
// typed there acted on the job instead.
TEST_F(CheckFrameTest, ResultsLeaveTheKeyboardWhereItIs)
{
    Open();
    SetResults(0, 0, 1);
    Main().Raise();
    ASSERT_TRUE(WaitUntil([this] { return HasKeyboard(Main()) && !m_palette->IsActive(); },
                          "the main window to have the keyboard"));
    const struct {
        const char* name;
        int errors;
        int warnings;
        int selected;
    } cases[] = {{"same page", 0, 0, 0}, {"warnings", 0, 2, 1}, {"errors", 1, 0, 2}, {"back", 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetResults(c.errors, c.warnings, 1);
        Settle();
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_TRUE(HasKeyboard(Main()));
        EXPECT_FALSE(HasKeyboard(*m_palette));
    }
}

// While no results are held nothing is listed, the captions end in " (-)" and the page the
// user looked at stays.
TEST_F(CheckFrameTest, ResultsNotValidShowTheCheckRunning)
{
    Open();
    SetResults(1, 1, 1);
    m_palette->GetNotebook()->SetSelection(0);
    Controller().GetCheckMessages().SetValid(false);
    m_palette->Update();
    EXPECT_EQ(Status(), LangText("CHECK/CALCSTATB"));
    EXPECT_EQ(Caption(0), LangText("CHECK/INFO") + " (-)");
    EXPECT_EQ(Caption(1), LangText("CHECK/WARNING") + " (-)");
    EXPECT_EQ(Caption(2), LangText("CHECK/ERROR") + " (-)");
    EXPECT_EQ(Image(1), -1);
    EXPECT_EQ(Image(2), -1);
    EXPECT_EQ(Selected(), 0);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(m_palette->GetList(page)->GetLineCount(), 0u) << page;
}

// Opening switches the check on and the background check's results appear; a change shows
// the check running at once; closing switches it off and no check follows a change.
TEST_F(CheckFrameTest, OpeningChecksTheJobAndClosingStopsIt)
{
    Controller().DiscardCheckResults();
    Settle();
    EXPECT_FALSE(Controller().GetCheckMessages().IsValid()) << "no check while the palette is closed";
    Open();
    ASSERT_TRUE(WaitForResults());
    EXPECT_NE(Status(), LangText("CHECK/CALCSTATB"));
    EXPECT_GE(m_palette->GetList(wxCheckFrame::kInformationPage)->GetLineCount(), 2u);
    EXPECT_TRUE(Caption(0).StartsWith(LangText("CHECK/INFO") + " ("));
    EXPECT_FALSE(Caption(0).EndsWith("(-)"));

    {
        // The next check cannot store its results while the test holds them.
        CriticalSectionLock hold(Controller().GetCheckMessages().GetLock());
        Controller().SetJobSetting(3755, 1, true); // trim marks on
        Settle();
        EXPECT_EQ(Status(), LangText("CHECK/CALCSTATB"));
        EXPECT_TRUE(Caption(0).EndsWith(" (-)"));
    }
    ASSERT_TRUE(WaitForResults());
    EXPECT_FALSE(Caption(0).EndsWith(" (-)"));

    m_palette->Close();
    Settle();
    EXPECT_EQ(wxWindow::FindWindowById(PaletteId::kCheckPalette), nullptr);
    EXPECT_FALSE(Controller().IsCheckEnabled());
    Controller().SetJobSetting(3755, 0, true);
    Settle();
    EXPECT_FALSE(Controller().GetCheckMessages().IsValid());
    EXPECT_FALSE(Controller().GetCheckControl()->IsCheckBusy());

    Open();
    EXPECT_TRUE(Controller().IsCheckEnabled());
    EXPECT_TRUE(WaitForResults());
}

// Opened for the first time, with no size of its own kept, the palette is wide enough for its
// three tabs, with two-digit counts, and for the status line of errors and warnings: no tab
// hides behind the scroll arrows and the status text is not cut.
TEST_F(CheckFrameTest, OpensWideEnoughForItsTabsAndStatus)
{
    Open();
    SetResults(10, 10, 10);
    ASSERT_TRUE(WaitUntilPlaced(m_palette));
    Settle();
    KeepShot(ShootWindow(m_palette), "checkframe-first-open.png");
    wxNotebook* notebook = m_palette->GetNotebook();
    const wxSize client = notebook->GetClientSize();
    const int tabRow = notebook->GetSize().y - notebook->GetPage(0)->GetSize().y;
    // Along the middle of the tab row: every tab is far wider than the step.
    std::set<int> seen;
    for (int x = 0; x < client.x; x += 4) {
        if (const int tab = notebook->HitTest(wxPoint(x, tabRow / 2)); tab != wxNOT_FOUND)
            seen.insert(tab);
    }
    EXPECT_EQ(seen.size(), 3u) << "tabs within the " << client.x << " pixels of the notebook";

    wxStatusBar* bar = m_palette->GetStatusBar();
    wxRect field;
    ASSERT_TRUE(bar->GetFieldRect(0, field));
    EXPECT_LE(bar->GetTextExtent(Status()).x, field.width) << Status();
}

// Opened at the size it first takes, the messages of a usual check read whole without
// scrolling: each line of a message, wrapped where it must be, lies within the page's visible
// area, and the page within the display. A sheet too small for its layout gives the longest.
TEST_F(CheckFrameTest, EveryMessageReadsWholeAtTheSizeItOpensWith)
{
    const wxString sheet = LangText("CHECKMESS/SHEETSIZE") + "297 x 210 mm" + LangText("CHECKMESS/NEEDSHEETSIZE1") +
                           "312.333 x 225.903 mm" + LangText("CHECKMESS/NEEDSHEETSIZE2");
    wxString longest;
    for (int i = 0; i < 20; ++i)
        longest += wxString::Format("word%d ", i);
    // Held before the palette opens, as the results of a check that ran while it was closed.
    Controller().SetCheckEnabled(false);
    Controller().WaitForCheck();
    CheckResults& results = Controller().GetCheckMessages();
    results.Clear();
    for (const char* info : {"Positions: 4 (both sides)", "Sheets: 2 (two-sided)", "Pages: 8"})
        results.Add(kCheckInformation, info);
    results.Add(kCheckInformation, sheet);
    results.Add(kCheckWarning, longest);
    results.Add(kCheckError, LangText("CHECKMESS/SMALLSHEET"));
    results.SetValid(true);
    Open();
    ASSERT_TRUE(WaitUntilPlaced(m_palette));
    Settle();
    const wxRect display = wxGetClientDisplayRect();
    // The page shown first, then the others as a click on their tabs shows them.
    for (int page : {wxCheckFrame::kErrorsPage, wxCheckFrame::kInformationPage, wxCheckFrame::kWarningsPage}) {
        SCOPED_TRACE(page);
        m_palette->GetNotebook()->SetSelection(page);
        Settle();
        wxMessageList* list = m_palette->GetList(page);
        KeepShot(ShootWindow(list), wxString::Format("checkframe-opened-page%d.png", page));
        const wxRect shown = list->GetScreenRect();
        EXPECT_TRUE(display.Contains(shown)) << "the page at " << shown.x << "," << shown.y << " " << shown.width
                                             << "x" << shown.height;
        const wxRect visible(wxPoint(0, 0), list->GetClientSize());
        for (size_t i = 0; i < list->GetLineCount(); ++i) {
            wxStaticText* line = list->GetLine(i);
            const wxRect where = line->GetRect();
            EXPECT_TRUE(visible.Contains(where)) << line->GetLabel() << " at " << where.x << "," << where.y << " "
                                                 << where.width << "x" << where.height << " in " << visible.width
                                                 << "x" << visible.height;
            for (const wxString& row : wxSplit(line->GetLabel(), '\n', '\0'))
                EXPECT_LE(line->GetTextExtent(row).x, std::min(where.width, visible.width)) << row;
        }
    }
}

// The tab icons as they are on the screen: the error tab carries the red disc.
TEST_F(CheckFrameTest, Screenshot)
{
    Open();
    m_palette->SetSize(520, 260);
    SetResults(2, 1, 3);
    Settle();
    const wxImage shot = ShootWindow(m_palette);
    KeepShot(shot, "checkframe.png");
    const auto red = [](int r, int g, int b) { return r > 180 && g < 70 && b < 70; };
    const auto yellow = [](int r, int g, int b) { return r > 220 && g > 170 && b < 60; };
    const auto blue = [](int r, int g, int b) { return r < 60 && g < 120 && b > 170; };
    wxNotebook* notebook = m_palette->GetNotebook();
    const int tabs = notebook->GetSize().y - notebook->GetPage(0)->GetSize().y;
    EXPECT_GT(CountPixels(shot, m_palette, notebook, red, tabs), 10);
    EXPECT_GT(CountPixels(shot, m_palette, notebook, yellow, tabs), 10);
    EXPECT_GT(CountPixels(shot, m_palette, notebook, blue, tabs), 10);
}

} // namespace

namespace {

// A page of the palette, line by line, without the bullets in front.
std::vector<std::string> Lines(wxCheckFrame& palette, int page)
{
    std::vector<std::string> lines;
    wxMessageList* list = palette.GetList(page);
    for (size_t i = 0; i < list->GetLineCount(); ++i) {
        wxString line = list->GetLine(i)->GetLabel();
        if (line.StartsWith(wxString(wxUniChar(0x2022))))
            line = line.Mid(1).Trim(false);
        lines.push_back(line.utf8_string());
    }
    return lines;
}

// The counts of the job as the palette shows them in English, one-sided and two-sided: the
// second text of a count follows its number as a suffix.
TEST_F(CheckFrameTest, CountsReadAsSentencesOnOneAndTwoSides)
{
    Open();
    m_palette->SetSize(520, 300);
    // No tip of the window under the pointer over the shots.
    wxToolTip::Enable(false);
    MovePointerAway();
    const struct {
        int id;
        const char* shot;
        bool twoSided;
    } sides[] = {{ControlId::kOneSided, "checkframe-onesided", false},
                 {ControlId::kTwoSided, "checkframe-twosided", true}};
    for (const auto& side : sides) {
        Controller().SetJobSetting(side.id, 1, true);
        ASSERT_TRUE(WaitForResults()) << side.shot;
        const Impo& impo = *Controller().GetCurrentImpo();
        ASSERT_EQ(impo.IsOneSided(), !side.twoSided);
        const int positions = impo.GetPositionCount() * (side.twoSided ? 2 : 1);
        const std::vector<std::string> lines = Lines(*m_palette, wxCheckFrame::kInformationPage);
        ASSERT_GE(lines.size(), 2u) << side.shot;
        EXPECT_EQ(lines[0], "Positions: " + std::to_string(positions) + (side.twoSided ? " (both sides)" : ""));
        EXPECT_EQ(lines[1], "Sheets: " + std::to_string(impo.GetSheetCount()) + (side.twoSided ? " (two-sided)" : ""));
        Settle();
        KeepShot(ShootWindow(m_palette), wxString(side.shot) + "-palette.png");
        // The palette's own refresh selects the warnings again: the information page is shot
        // through its notebook.
        m_palette->GetNotebook()->SetSelection(wxCheckFrame::kInformationPage);
        Settle();
        KeepShot(ShootWindow(m_palette->GetNotebook()), wxString(side.shot) + "-information.png");
    }
    wxToolTip::Enable(true);
}

} // namespace
