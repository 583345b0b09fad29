#include "palettes/marksdetailsframe.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include "app/filechooser.h"
#include "app/impocontroller.h"
#include "dialogs/dialogids.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "host/bridgehostlink.h"
#include "host/hostbridge.h"
#include "host/threadevents.h"
#include "model/hostlink.h"
#include "model/pagesources.h"
#include "palettes/paletteids.h"
#include "palettes/palettetable.h"
#include "tests/dialogs/mainwindowfixture.h"
#include "tests/model/recordinghostlink.h"
#include "tests/hostgui/standinhost.h"
#include "tests/support/modaldriver.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpdfs.h"
#include "tests/support/windowshot.h"
#include "widgets/gpanel.h"
#include "widgets/label.h"
#include "widgets/lockpanel.h"
#include "widgets/palettepanel.h"
#include "widgets/spintext.h"

namespace {

using namespace PaletteId;

// Answers the file dialog with a path, or cancels it when the path is empty.
class AnsweringChooser : public FileChooser {
public:
    explicit AnsweringChooser(wxString answer, int& asked) : m_answer(std::move(answer)), m_asked(asked) {}
    bool Choose(const FileDialogRequest&, wxArrayString& paths) override
    {
        ++m_asked;
        if (m_answer.empty())
            return false;
        paths.Add(m_answer);
        return true;
    }

private:
    wxString m_answer;
    int& m_asked;
};

template <typename Control>
Control* ChildOf(wxWindow& parent)
{
    for (wxWindow* child : parent.GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child))
            return control;
    }
    return nullptr;
}

// The details palette opened as the marks palette's button opens it, over the real main
// window and its controller.
class MarksDetailsFrameTest : public MainWindowFixture {
protected:
    // The normal mode, where every group has its place.
    MarksDetailsFrameTest()
    {
        Controller().SetJobMode(JobMode::kFull, false);
        wxPaletteFrame::SetJobModeAll(4);
        // The frame takes its new size at once instead of sliding to it.
        wxPaletteFrame::SetNoAnimation(true);
    }
    ~MarksDetailsFrameTest() override
    {
        wxPaletteFrame::SetJobModeAll(4);
        wxPaletteFrame::SetNoAnimation(false);
        if (wxWindow* palette = wxWindow::FindWindowById(kMarksDetailsPalette))
            palette->Destroy();
        Settle();
    }

    wxMarksDetailsFrame& Open()
    {
        EXPECT_EQ(Controller().GetJobMode(), JobMode::kFull);
        ToggleMarksDetailsPalette(&Main(), Controller());
        Settle();
        auto* palette = dynamic_cast<wxMarksDetailsFrame*>(wxWindow::FindWindowById(kMarksDetailsPalette));
        EXPECT_NE(palette, nullptr);
        // Where the pointer reaches all of it.
        palette->Move(0, 0);
        palette->Raise();
        WaitUntilPlaced(palette);
        return *palette;
    }

    Impo& Current() { return *Controller().GetCurrentImpo(); }
    bool Option(int id)
    {
        bool state = false;
        Current().GetOptionState(id, state);
        return state;
    }
    template <typename Control = wxWindow>
    static Control* Win(int id)
    {
        auto* control = dynamic_cast<Control*>(wxWindow::FindWindowById(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    static bool Shown(int id) { return Win(id) && Win(id)->IsShownOnScreen(); }
    // The setting as the user makes it, then the palette as the refresh leaves it.
    void Set(int id, bool on)
    {
        Controller().SetJobSetting(id, on ? 1 : 0, true);
        Settle();
    }
    // A button pressed as the toolkit reports it: a dialog it opens runs its own loop here.
    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(Win(id));
        Win(id)->GetEventHandler()->ProcessEvent(event);
        Settle();
    }
    void Click(int id)
    {
        ClickAt(Win(id));
        Settle();
    }
};

TEST_F(MarksDetailsFrameTest, ElevenGroupsInTwoColumnsCarryTheOptionIds)
{
    wxMarksDetailsFrame& palette = Open();
    EXPECT_EQ(palette.GetKey(), "marksdet");
    EXPECT_EQ(palette.GetCaption(), LangText("MARKS/DET"));
    EXPECT_FALSE(palette.IsDockable());
    EXPECT_EQ(palette.GetDockType(), DockFloating);
    const int groups[] = {kTrimGroup,    kCentreGroup,  kBleedGroup,    kRegistrationGroup, kInnerGroup,
                          kColourBarGroup, kGreyBarGroup, kStripGroup, kCentreLineGroup,   kInfoGroup};
    ASSERT_EQ(palette.GetGroups().size(), 11u);
    EXPECT_EQ(palette.GetGroups()[0]->GetCheckBox(), nullptr);
    for (size_t i = 0; i < std::size(groups); ++i)
        EXPECT_EQ(palette.GetGroups()[i + 1]->GetId(), groups[i]) << i;
    for (int group : groups) {
        wxBitmapButton* lock = palette.FindGroup(group)->GetLockButton();
        if (group == kCentreLineGroup)
            EXPECT_EQ(lock, nullptr);
        else
            EXPECT_EQ(lock->GetId(), group + kGroupLockOffset) << group;
    }
    struct Kind {
        int id;
        const std::type_info& type;
    };
    const Kind controls[] = {
        {kCommonDistance, typeid(SpinText)}, {kCommonWidth, typeid(SpinText)},
        {kMarksRegistrationColour, typeid(wxRadioButton)}, {kTrimDetail, typeid(wxCheckBox)},
        {kTrimDistance, typeid(SpinText)}, {kCentreMarksSheet, typeid(wxCheckBox)},
        {ControlId::kTrimBleedDistance, typeid(wxLockPanel)}, {kBleedMarkWidth, typeid(SpinText)},
        {kRegistrationStyle1 + 2, typeid(wxRadioButton)}, {kInnerAtCentres, typeid(wxCheckBox)},
        {kGreyBarLeft + 3, typeid(wxRadioButton)}, {ControlId::kStripPdfPage, typeid(wxRadioButton)},
        {ControlId::kLoadStripButton, typeid(wxButton)}, {kHorizontalBack, typeid(wxRadioButton)},
        {kCentreLineWidth, typeid(SpinText)}, {ControlId::kMarksInfoNumber, typeid(wxTextCtrl)},
        {ControlId::kMarksFirstNumber, typeid(SpinText)}, {kProcessAndSpot, typeid(wxRadioButton)},
        {ControlId::kInfoFontButton, typeid(wxButton)}, {kInfoPreview, typeid(wxLabel)},
    };
    for (const Kind& c : controls) {
        wxWindow* window = palette.FindWindow(c.id);
        ASSERT_NE(window, nullptr) << c.id;
        EXPECT_EQ(typeid(*window), c.type) << c.id;
    }
    // The two columns: the first groups left, the info line right.
    EXPECT_LT(palette.FindGroup(kTrimGroup)->GetScreenPosition().x,
              palette.FindGroup(kInfoGroup)->GetScreenPosition().x);
}

// The marks palette's button opens the palette, closes it, and opens a new one.
TEST_F(MarksDetailsFrameTest, TheButtonOpensClosesAndReopens)
{
    wxMarksDetailsFrame* first = &Open();
    EXPECT_TRUE(first->IsShown());
    ToggleMarksDetailsPalette(&Main(), Controller());
    Settle();
    EXPECT_EQ(wxWindow::FindWindowById(kMarksDetailsPalette), nullptr);
    double distance = 7.5;
    bool valid = false;
    Current().SetValue(kTrimDistance, distance, false, valid);
    wxMarksDetailsFrame& second = Open();
    double shown = 0;
    ASSERT_TRUE(dynamic_cast<SpinText*>(second.FindWindow(kTrimDistance))->GetValue(shown));
    EXPECT_DOUBLE_EQ(shown, 7.5);
}

// Each control is one marks step; the caption check box switches marks on.
TEST_F(MarksDetailsFrameTest, ControlsReachTheControllerAsMarksSteps)
{
    Open();
    const int steps = Controller().GetUndoCount();
    Click(kTrimDetail);
    EXPECT_TRUE(Option(kTrimDetail));
    EXPECT_TRUE(Option(3754));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/MARKS"));
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);

    Click(kRegistrationDetail);
    Click(kRegistrationStyle1 + 1);
    EXPECT_TRUE(Option(kRegistrationStyle1 + 1));
    EXPECT_EQ(Controller().GetUndoCount(), steps + 3);

    TypeAndLeave(TextOf(Win<SpinText>(kCommonLength)), "4");
    double value = 0;
    bool valid = false;
    Current().GetValue(kCommonLength, value, valid);
    EXPECT_DOUBLE_EQ(value, 4);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/MARKS"));
    EXPECT_EQ(Controller().GetUndoCount(), steps + 4);

    // The lock button goes through the lock setter.
    Click(kTrimGroup + kGroupLockOffset);
    EXPECT_FALSE(Option(kTrimGroup + kGroupLockOffset));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/MARKS"));
    EXPECT_EQ(Controller().GetUndoCount(), steps + 5);
}

// Locked, a kind shows its caption row, its choices outside its own values and its lock;
// unlocked, its own values as stored.
TEST_F(MarksDetailsFrameTest, ALockedGroupHidesItsOwnValues)
{
    Open();
    double distance = 6;
    bool valid = false;
    Current().SetValue(kRegistrationDistance, distance, false, valid);
    Set(kRegistrationDetail, true);
    Set(kColourBarDetail, true);
    EXPECT_TRUE(Shown(kRegistrationDetail));
    EXPECT_TRUE(Shown(kRegistrationGroup + kGroupLockOffset));
    EXPECT_TRUE(Shown(kRegistrationStyle1));
    EXPECT_TRUE(Shown(kRegistrationSheetEdge));
    EXPECT_FALSE(Shown(kRegistrationDistance));
    EXPECT_TRUE(Shown(kColourBarGroup + kGroupLockOffset));
    EXPECT_FALSE(Shown(kColourBarLeft));

    Click(kRegistrationGroup + kGroupLockOffset);
    EXPECT_TRUE(Shown(kRegistrationDistance));
    double shown = 0;
    ASSERT_TRUE(Win<SpinText>(kRegistrationDistance)->GetValue(shown));
    EXPECT_DOUBLE_EQ(shown, 6);
    Click(kColourBarGroup + kGroupLockOffset);
    EXPECT_TRUE(Shown(kColourBarLeft));

    // Unchecked, the kind shows its caption check box alone.
    Click(kRegistrationDetail);
    EXPECT_TRUE(Shown(kRegistrationDetail));
    EXPECT_FALSE(Shown(kRegistrationGroup + kGroupLockOffset));
    EXPECT_FALSE(Shown(kRegistrationStyle1));
    EXPECT_FALSE(Shown(kRegistrationDistance));
}

// Bleed marks placed by the bleed hide the four distances and the line beside them; the
// mark's own length and width stay while the group is unlocked.
TEST_F(MarksDetailsFrameTest, BleedMarksByTheBleedHideTheDistances)
{
    wxMarksDetailsFrame& palette = Open();
    Set(kBleedDetail, true);
    Set(kBleedGroup + kGroupLockOffset, false);
    ASSERT_TRUE(Option(kBleedMarksByBleed)); // the default
    EXPECT_FALSE(Shown(ControlId::kTrimBleedDistance));
    EXPECT_TRUE(Shown(kBleedMarkLength));
    EXPECT_TRUE(Shown(kBleedMarkWidth));
    Click(kBleedMarksByBleed);
    EXPECT_FALSE(Option(kBleedMarksByBleed));
    EXPECT_TRUE(Shown(ControlId::kTrimBleedDistance));
    EXPECT_TRUE(Shown(kBleedMarkLength));
    // The trim-bleed panel's lock is its own: the job keeps nothing of it.
    EXPECT_FALSE(palette.FindGroup(kBleedGroup)->IsLocked());
    Click(kBleedMarksByBleed);
    EXPECT_FALSE(Shown(ControlId::kTrimBleedDistance));
    // Locked, the group shows neither the distances nor its own mark sizes.
    Set(kBleedGroup + kGroupLockOffset, true);
    Set(kBleedMarksByBleed, false);
    EXPECT_TRUE(Shown(ControlId::kTrimBleedDistance));
    EXPECT_FALSE(Shown(kBleedMarkLength));
}

// The front/back choices follow the imposition's sides in the same palette.
TEST_F(MarksDetailsFrameTest, OneSidedHidesTheFrontAndBackChoices)
{
    wxMarksDetailsFrame* palette = &Open();
    Set(kCentreLineDetail, true);
    Set(ControlId::kVerticalLines, true);
    Set(kInfoDetail, true);
    Set(kInfoSheetNumber, true);
    const int choices[] = {kVerticalBoth, kVerticalFront, kHorizontalBack, kNumberSidesAlike, kNumberSidesApart};
    for (const bool oneSided : {true, false, true}) {
        Set(oneSided ? ControlId::kOneSided : ControlId::kTwoSided, true);
        EXPECT_EQ(Current().IsOneSided(), oneSided);
        for (int id : choices)
            EXPECT_EQ(Shown(id), !oneSided) << id << " one-sided " << oneSided;
        EXPECT_TRUE(Shown(ControlId::kVerticalLines));
        EXPECT_EQ(wxWindow::FindWindowById(kMarksDetailsPalette), palette);
    }
}

// The quick mode hides the locks and seven groups; groups of mask 6 show in mode 2.
TEST_F(MarksDetailsFrameTest, TheJobModeDecidesGroupsAndLocks)
{
    wxMarksDetailsFrame& palette = Open();
    Set(kTrimDetail, true);
    palette.GetPanel()->Expand();
    const int normalOnly[] = {kCentreGroup, kInnerGroup, kCentreLineGroup};
    const int detailed[] = {kBleedGroup, kColourBarGroup, kGreyBarGroup, kStripGroup};
    const int always[] = {kTrimGroup, kRegistrationGroup, kInfoGroup};
    const struct {
        int mode;
        bool detailedShown;
        bool locksShown;
    } modes[] = {{1, false, false}, {2, true, true}, {4, true, true}};
    for (const auto& m : modes) {
        wxPaletteFrame::SetJobModeAll(m.mode);
        // Leaving the quick mode returns the palette to its normal state.
        if (m.mode != JobMode::kQuick)
            palette.GetPanel()->Expand();
        Controller().RefreshAllViews();
        Settle();
        for (int id : normalOnly)
            EXPECT_EQ(palette.FindGroup(id)->IsShown(), m.mode == JobMode::kFull) << id << " mode " << m.mode;
        for (int id : detailed)
            EXPECT_EQ(palette.FindGroup(id)->IsShown(), m.detailedShown) << id << " mode " << m.mode;
        for (int id : always)
            EXPECT_TRUE(palette.FindGroup(id)->IsShown()) << id << " mode " << m.mode;
        EXPECT_EQ(Shown(kTrimGroup + kGroupLockOffset), m.locksShown) << m.mode;
    }
}

TEST_F(MarksDetailsFrameTest, CheckingTheCentreLinesExpandsThePalette)
{
    wxMarksDetailsFrame& palette = Open();
    palette.GetPanel()->Restore();
    Settle();
    ASSERT_EQ(palette.GetPanel()->GetState(), wxPalettePanel::Normal);
    EXPECT_FALSE(Shown(kCentreLineDetail));
    Set(kCentreLineDetail, true);
    palette.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    Settle();
    EXPECT_EQ(palette.GetPanel()->GetState(), wxPalettePanel::Expanded);
    EXPECT_TRUE(Shown(kCentreLineDetail));
}

// The info text is recorded once when the user leaves the field, or presses Enter where the
// toolkit sends it; leaving again without a change records nothing.
TEST_F(MarksDetailsFrameTest, TheInfoTextIsRecordedOnce)
{
    wxMarksDetailsFrame& palette = Open();
    Set(kInfoDetail, true);
    Set(kInfoOwnText, true);
    wxTextCtrl* field = palette.GetInfoTextField();
    ASSERT_TRUE(field->IsEnabled());
    const int steps = Controller().GetUndoCount();
    TypeAndLeave(field, "Proof A");
    wxString text;
    EXPECT_EQ(Current().GetMarksText(text, ControlId::kMarksText), "Proof A");
    EXPECT_EQ(LastUndoName(), LangText("UNDO/INFO"));
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    LeaveTextField(field);
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);

    field->ChangeValue("Proof B");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
    enter.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(Current().GetMarksText(text, ControlId::kMarksText), "Proof B");
    EXPECT_EQ(Controller().GetUndoCount(), steps + 2);
    LeaveTextField(field);
    EXPECT_EQ(Controller().GetUndoCount(), steps + 2);
    // The preview shows the text in the info line.
    EXPECT_NE(palette.GetPreview()->GetLabel().Find("Proof B"), wxNOT_FOUND);
}

// Choosing the PDF strip without a file asks for one; a cancelled dialog leaves the source.
TEST_F(MarksDetailsFrameTest, ACancelledStripDialogLeavesTheSource)
{
    int asked = 0;
    Controller().SetFileChooser(std::make_unique<AnsweringChooser>(wxString(), asked));
    wxMarksDetailsFrame& palette = Open();
    palette.GetPanel()->Expand();
    Set(kStripDetail, true);
    ASSERT_TRUE(Option(ControlId::kStripCells));
    EXPECT_EQ(Win(ControlId::kStripPdfPage)->GetLabel(), LangText("MARKSDET/CUSTOMSTRIP"));
    const int steps = Controller().GetUndoCount();
    Click(ControlId::kStripPdfPage);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Option(ControlId::kStripCells));
    EXPECT_TRUE(Win<wxRadioButton>(ControlId::kStripCells)->GetValue());
    EXPECT_FALSE(Win<wxRadioButton>(ControlId::kStripPdfPage)->GetValue());
    Click(ControlId::kLoadStripButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Controller().GetUndoCount(), steps);
}

// The font comes from the dialog over the host's font list, which the palette asks the
// controller for; the preview takes its face, not its size. A size the toolkit cannot build
// sends nothing.
TEST_F(MarksDetailsFrameTest, AChosenFontChangesThePreviewFace)
{
    RecordingHostLink host;
    int listsAsked = 0;
    host.fontList = [&listsAsked] {
        ++listsAsked;
        wxArrayString faces;
        for (const char* face : {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"})
            faces.Add(face);
        return faces;
    };
    wxMarksDetailsFrame& palette = Open();
    Set(kInfoDetail, true);
    const int steps = Controller().GetUndoCount();
    const auto answer = [](const wxString& face, const wxString& size) {
        WhenModal([face, size](wxDialog& dialog) {
            auto* list = ChildOf<wxListBox>(dialog);
            ASSERT_NE(list, nullptr);
            list->SetStringSelection(face);
            wxCommandEvent picked(wxEVT_LISTBOX, list->GetId());
            picked.SetEventObject(list);
            picked.SetInt(list->GetSelection());
            list->GetEventHandler()->ProcessEvent(picked);
            ChildOf<wxComboBox>(dialog)->SetValue(size);
            ClickButton(dialog, DialogId::kOk);
        });
    };
    answer("DejaVu Serif", "0");
    Press(ControlId::kInfoFontButton);
    EXPECT_EQ(Controller().GetUndoCount(), steps);

    answer("DejaVu Serif", "24");
    Press(ControlId::kInfoFontButton);
    EXPECT_EQ(AbandonedModalCount(), 0);
    wxString face;
    EXPECT_EQ(Current().GetMarksText(face, ControlId::kMarksFontFace), "DejaVu Serif");
    int size = 0;
    Current().GetChoice(ControlId::kMarksFontSize, size);
    EXPECT_EQ(size, 24);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/FONT"));
    EXPECT_EQ(Controller().GetUndoCount(), steps + 1);
    const wxFont preview = palette.GetPreview()->GetFont();
    EXPECT_EQ(preview.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(preview.GetPointSize(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
    EXPECT_EQ(listsAsked, 2);
}

// The palette over a real host, which reads the strip's file and the inks of the pages.
class HostedMarksDetailsTest : public MarksDetailsFrameTest {
protected:
    HostedMarksDetailsTest()
    {
        SetThreadEventTarget(&m_events);
        m_previousLink = HostLink::Install(&m_link);
        HostBridge::SetBlockingWait(true);
        m_host = std::make_unique<StandInHost>(m_files.Path());
    }
    ~HostedMarksDetailsTest() override
    {
        HostBridge::SetBlockingWait(false);
        HostBridge::Shutdown();
        m_host.reset();
        HostBridge::Start();
        HostLink::Install(m_previousLink);
        SetThreadEventTarget(nullptr);
    }

    wxString File(const char* name) { return wxString::FromUTF8(m_files.File(name).string()); }

    TempDir m_files;
    wxEvtHandler m_events;
    BridgeHostLink m_link;
    HostLink* m_previousLink = nullptr;
    std::unique_ptr<StandInHost> m_host;
};

// Loading a strip records the file, then the choice of the PDF strip; the radio button is
// labelled with the file's name.
TEST_F(HostedMarksDetailsTest, LoadingAStripNamesItsFile)
{
    TestPage strip;
    strip.mediaBox = "0 0 400 20";
    WriteTestPdf(m_files.File("cropmarks strip.pdf"), {strip});
    int asked = 0;
    Controller().SetFileChooser(std::make_unique<AnsweringChooser>(File("cropmarks strip.pdf"), asked));
    wxMarksDetailsFrame& palette = Open();
    palette.GetPanel()->Expand();
    Set(kStripDetail, true);
    const int steps = Controller().GetUndoCount();
    Press(ControlId::kLoadStripButton);
    EXPECT_EQ(asked, 1);
    wxString path;
    EXPECT_EQ(Current().GetMarksText(path, ControlId::kMarksStripFile), File("cropmarks strip.pdf"));
    EXPECT_TRUE(Option(ControlId::kStripPdfPage));
    EXPECT_EQ(Controller().GetUndoCount(), steps + 2);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/MARKS"));
    EXPECT_EQ(Win(ControlId::kStripPdfPage)->GetLabel(), "cropmarks strip.pdf");
    // The file was recorded first.
    Controller().Undo();
    wxString redo;
    Controller().GetRedoName(redo);
    EXPECT_EQ(redo, LangText("UNDO/MARKS"));
    EXPECT_EQ(LastUndoName(), LangText("UNDO/STRIP"));
}

// Colour names of a sheet with the four process inks and one spot ink: four labels for the
// process inks only, five with the spot ink, none without colour names; the fifth label goes
// when the list shrinks.
TEST_F(HostedMarksDetailsTest, ColourNamesFollowTheSheetsInks)
{
    WriteTestPdfPages(m_files.File("spot.pdf"),
                      {"<< /MediaBox [0 0 200 200] /Resources << /ColorSpace << /CS0 [/Separation /Gold "
                       "/DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 1 0] /N 1 >>] "
                       ">> >> >>"});
    Controller().GetPageSources().CreateGroup(0);
    int groupId = -1;
    bool updated = false;
    ASSERT_TRUE(Controller().LoadPagesFromFile(File("spot.pdf"), true, false, false, groupId, updated));
    wxMarksDetailsFrame& palette = Open();
    Set(kInfoDetail, true);
    Set(kInfoColourNames, true);
    Set(kProcessOnly, true);
    ASSERT_EQ(Current().GetSheetColourants().GetCount(), 5);
    EXPECT_EQ(palette.GetColourLabels().size(), 4u);
    Set(kProcessAndSpot, true);
    ASSERT_EQ(palette.GetColourLabels().size(), 5u);
    const wxWindowID fifth = palette.GetColourLabels()[4]->GetId();
    EXPECT_EQ(palette.GetColourLabels()[4]->GetLabel(), "Gold");
    Set(kProcessOnly, true);
    EXPECT_EQ(palette.GetColourLabels().size(), 4u);
    EXPECT_EQ(wxWindow::FindWindowById(fifth, &palette), nullptr);
    Set(kInfoColourNames, false);
    EXPECT_TRUE(palette.GetColourLabels().empty());

    // Each name in its ink's display colour: cyan's label is drawn in cyan.
    Set(kInfoColourNames, true);
    Settle();
    const wxImage shot = ShootWindow(&palette);
    KeepShot(shot, "marksdetails-colournames.png");
    const auto cyan = [](int r, int g, int b) { return r < 80 && g > 150 && b > 150; };
    EXPECT_GT(CountPixels(shot, &palette, palette.GetColourLabels()[0], cyan), 5);
}

// The palette as it is on the screen, normal and expanded (checking the centre lines expands
// it): the registration styles' black targets, and the standard strip's inks once expanded.
TEST_F(MarksDetailsFrameTest, Screenshots)
{
    wxMarksDetailsFrame& palette = Open();
    for (int id : {kTrimDetail, kRegistrationDetail, kInfoDetail})
        Set(id, true);
    Set(kRegistrationGroup + kGroupLockOffset, false);
    palette.GetPanel()->Restore();
    // No tooltip over what is photographed.
    const wxPoint pointer = MovePointerAway();
    ASSERT_EQ(palette.GetPanel()->GetState(), wxPalettePanel::Normal);
    const wxImage normal = ShootWindow(&palette);
    MovePointerTo(pointer);
    KeepShot(normal, "marksdetails-normal.png");
    wxWindow* target = Win(kRegistrationStyle1)->GetParent();
    const auto black = [](int r, int g, int b) { return r < 40 && g < 40 && b < 40; };
    EXPECT_GT(CountPixels(normal, &palette, target, black), 40);

    Set(kStripDetail, true);
    Click(kCentreLineDetail);
    palette.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The click left the pointer resting on the check box, whose tooltip would cover the strip.
    const wxPoint clicked = MovePointerAway();
    ASSERT_EQ(palette.GetPanel()->GetState(), wxPalettePanel::Expanded);
    const wxImage expanded = ShootWindow(&palette);
    MovePointerTo(clicked);
    KeepShot(expanded, "marksdetails-expanded.png");
    const auto yellow = [](int r, int g, int b) { return r > 230 && g > 230 && b < 30; };
    EXPECT_GT(CountPixels(expanded, &palette, palette.FindGroup(kStripGroup), yellow), 50);
    EXPECT_GT(expanded.GetHeight(), normal.GetHeight());
}

} // namespace
