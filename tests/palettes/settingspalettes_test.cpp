// The repeat, group and scale palettes over the real main window.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "foundation/langtext.h"
#include "foundation/userquery.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "model/hostlink.h"
#include "model/impojob.h"
#include "model/pagesources.h"
#include "model/sourcepage.h"
#include "model/placementlimits.h"
#include "model/usagekeys.h"
#include "palettes/grouppalette.h"
#include "palettes/palettetable.h"
#include "palettes/repeatpalette.h"
#include "palettes/scalepalette.h"
#include "tests/model/filepagehost.h"
#include "tests/palettes/palettefixture.h"
#include "tests/support/guiwait.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/label.h"
#include "widgets/paletteframe.h"
#include "widgets/spintext.h"

namespace {

class SettingsPalettesTest : public PaletteFixture {
protected:
    Impo& Current() { return *Controller().GetCurrentImpo(); }
    double Value(int id)
    {
        double value = -1;
        ById<SpinText>(id)->GetValue(value);
        return value;
    }
    bool HasValue(int id)
    {
        double value = 0;
        return ById<SpinText>(id)->GetValue(value);
    }
};

TEST_F(SettingsPalettesTest, RepeatPaletteFollowsTheLayoutKind)
{
    wxPaletteFrame* palette = Open(BuildRepeatPalette);
    EXPECT_EQ(palette->GetId(), PaletteId::kRepeatPalette);
    for (int id : {ControlId::kRepeatOn, ControlId::kRepeatFill, ControlId::kRepeatPage, ControlId::kRepeatFillLabel,
                   ControlId::kRepeatPageLabel, ControlId::kRepeatCount})
        EXPECT_NE(wxWindow::FindWindowById(id, palette), nullptr) << id;

    // Fill chosen while repetition is off switches it on, in one step.
    Controller().SetJobSetting(ControlId::kKindNup, true, true);
    Settle();
    const int steps = UndoCount();
    auto* fill = ById<wxRadioButton>(ControlId::kRepeatFill);
    ASSERT_TRUE(fill->IsEnabled());
    Click(fill);
    EXPECT_TRUE(Current().repeatOn);
    EXPECT_TRUE(Current().repeatFill);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/REPEATFILL"));
    EXPECT_TRUE(ById<wxCheckBox>(ControlId::kRepeatOn)->GetValue());

    // A booklet disables every control and shows repetition off.
    Controller().SetJobSetting(ControlId::kKindBooklet, true, true);
    Settle();
    for (int id : {ControlId::kRepeatOn, ControlId::kRepeatFill, ControlId::kRepeatPage, ControlId::kRepeatFillLabel,
                   ControlId::kRepeatPageLabel, ControlId::kRepeatCount})
        EXPECT_FALSE(wxWindow::FindWindowById(id)->IsEnabled()) << id;
    EXPECT_FALSE(ById<wxCheckBox>(ControlId::kRepeatOn)->GetValue());

    // Cut and stack: per page shows chosen, fill is disabled, the count can be typed.
    Controller().SetJobSetting(ControlId::kKindCutStack, true, true);
    Settle();
    EXPECT_FALSE(ById<wxRadioButton>(ControlId::kRepeatFill)->IsEnabled());
    EXPECT_FALSE(wxWindow::FindWindowById(ControlId::kRepeatFillLabel)->IsEnabled());
    EXPECT_TRUE(wxWindow::FindWindowById(ControlId::kRepeatPageLabel)->IsEnabled());
    EXPECT_TRUE(ById<wxRadioButton>(ControlId::kRepeatPage)->GetValue());
    EXPECT_TRUE(ById<SpinText>(ControlId::kRepeatCount)->IsEnabled());
}

TEST_F(SettingsPalettesTest, RepeatCountTakesWholeNumbersFromOne)
{
    Open(BuildRepeatPalette);
    Controller().SetJobSetting(ControlId::kKindNup, true, true);
    Controller().SetJobSetting(ControlId::kRepeatPage, true, true);
    Settle();
    auto* count = ById<SpinText>(ControlId::kRepeatCount);
    Type(count, "2");
    EXPECT_EQ(Current().repeatCount, 2);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/REPEAT"));
    const int steps = UndoCount();
    for (const char* typed : {"0", "-3"}) {
        SCOPED_TRACE(typed);
        Type(count, typed);
        EXPECT_EQ(Current().repeatCount, 2);
        EXPECT_EQ(UndoCount(), steps);
        EXPECT_EQ(Value(ControlId::kRepeatCount), 2);
    }
    // The field keeps no decimals: it rounds what is typed before the count is taken.
    Type(count, "2.7");
    EXPECT_EQ(Current().repeatCount, 3);
    EXPECT_EQ(Value(ControlId::kRepeatCount), 3);
}

TEST_F(SettingsPalettesTest, GroupPaletteShowsTheNumberOfGroups)
{
    wxPaletteFrame* palette = Open(BuildGroupPalette);
    EXPECT_EQ(palette->GetId(), PaletteId::kGroupPalette);
    auto* enable = ById<wxCheckBox>(ControlId::kGroupingOn);
    Click(enable, wxPoint(8, enable->GetSize().y / 2));
    EXPECT_TRUE(Current().groupingOn);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/GROUP"));
    Type(ById<SpinText>(ControlId::kSheetsPerGroup), "4");
    EXPECT_EQ(Current().sheetsPerGroup, 4);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/GROUPCOUNT"));
    EXPECT_FALSE(ById<SpinText>(ControlId::kGroupCount)->IsEnabled());
    for (const auto& [sheets, groups] : {std::pair{10, 3}, std::pair{8, 2}}) {
        Current().sheetCount = sheets;
        Refresh();
        EXPECT_EQ(Value(ControlId::kGroupCount), groups) << sheets;
    }
    // Off: the field shows no number.
    Click(enable, wxPoint(8, enable->GetSize().y / 2));
    EXPECT_FALSE(HasValue(ControlId::kGroupCount));
}

TEST_F(SettingsPalettesTest, ScalePaletteTakesPercentAndSwitchesFitAndFill)
{
    wxPaletteFrame* palette = Open(BuildScalePalette);
    EXPECT_EQ(palette->GetId(), PaletteId::kScalePalette);
    auto* enable = ById<wxCheckBox>(ControlId::kScaleOn);
    Click(enable, wxPoint(8, enable->GetSize().y / 2));
    ASSERT_TRUE(Current().scaleOn);
    auto* scale = ById<SpinText>(ControlId::kScale);
    Type(scale, "150");
    EXPECT_DOUBLE_EQ(Current().userScale, 1.5);
    EXPECT_EQ(Value(ControlId::kScale), 150);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SCALE"));
    const int steps = UndoCount();
    for (const char* typed : {"0", "-20"}) {
        Type(scale, typed);
        EXPECT_DOUBLE_EQ(Current().userScale, 1.5) << typed;
        EXPECT_EQ(Value(ControlId::kScale), 150) << typed;
    }
    EXPECT_EQ(UndoCount(), steps);

    auto* fit = ById<wxCheckBox>(ControlId::kScaleToFit);
    auto* fill = ById<wxCheckBox>(ControlId::kScaleToFill);
    Click(fill, wxPoint(8, fill->GetSize().y / 2));
    EXPECT_TRUE(Current().scaleToFill);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SCALEFILL"));
    Click(fit, wxPoint(8, fit->GetSize().y / 2));
    EXPECT_TRUE(Current().scaleToFit);
    EXPECT_FALSE(Current().scaleToFill);
    EXPECT_FALSE(fill->GetValue());
    EXPECT_FALSE(scale->IsEnabled());
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SCALEFIT"));
}

// Scaled past 480,000 %, even the smallest page a PDF can have (3 pt) is longer than the longest
// sheet (14,400 pt): the field refuses such a scale as it refuses one of 0, and says why.
TEST_F(SettingsPalettesTest, ScaleFieldRefusesWhatNoSheetCanHold)
{
    Open(BuildScalePalette);
    auto* enable = ById<wxCheckBox>(ControlId::kScaleOn);
    Click(enable, wxPoint(8, enable->GetSize().y / 2));
    ASSERT_TRUE(Current().scaleOn);
    auto* scale = ById<SpinText>(ControlId::kScale);
    Type(scale, "480000");
    EXPECT_DOUBLE_EQ(Current().userScale, 4800);
    EXPECT_EQ(Value(ControlId::kScale), 480000);
    Type(scale, "5000");
    EXPECT_DOUBLE_EQ(Current().userScale, 50);
    const int steps = UndoCount();
    for (const char* typed : {"480000.01", "480001", "1000000", "100000000"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(TypeAndReadBox(scale, typed), LangTextWith("MSG/SCALEABOVE", {{"%max", 480000}}));
        EXPECT_DOUBLE_EQ(Current().userScale, 50);
        EXPECT_EQ(Value(ControlId::kScale), 5000);
    }
    EXPECT_EQ(UndoCount(), steps);
}

// A repetition a job file cannot hold is refused where it is typed, with a box that names the
// limit; the limit itself is taken.
TEST_F(SettingsPalettesTest, RepeatCountsPastTheLimitAreSaid)
{
    Open(BuildRepeatPalette);
    Controller().SetJobSetting(ControlId::kKindNup, true, true);
    Controller().SetJobSetting(ControlId::kRepeatPage, true, true);
    Settle();
    auto* count = ById<SpinText>(ControlId::kRepeatCount);
    Type(count, "5");
    const int steps = UndoCount();
    const wxString said = LangTextWith("MSG/REPEATABOVE", {{"%max", kMaxRepeatCount}});
    for (const char* typed : {"200001", "1000000"}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(TypeAndReadBox(count, typed), said);
        EXPECT_EQ(Current().repeatCount, 5);
        EXPECT_EQ(Value(ControlId::kRepeatCount), 5);
    }
    EXPECT_EQ(UndoCount(), steps);
    Type(count, "200000");
    EXPECT_EQ(Current().repeatCount, kMaxRepeatCount);
}

struct TypedScaleCase {
    const char* name;
    // The menu's and the keys' command, or the tool bar's.
    int command;
    const char* typed;
    // The imposition's scale when the run reaches the host; 0 when the run stops with the box
    // of a length the PDF cannot hold.
    double runScale;
};

void PrintTo(const TypedScaleCase& c, std::ostream* out)
{
    *out << c.name;
}

// Plays the host: the scale of the imposition each run posts is noted, every box answered.
class TypedBeforeGenerationTest : public SettingsPalettesTest, public testing::WithParamInterface<TypedScaleCase> {
protected:
    void SetUp() override
    {
        SettingsPalettesTest::SetUp();
        m_previousLink = HostLink::Install(&m_host);
        m_host.beginGeneration = [this] { runScales.push_back(Current().userScale); };
        m_previousHandler = SetUserQueryHandler([this](const UserQuery& query) {
            asked.push_back(query.message);
            return static_cast<int>(kAnswerOk);
        });
    }
    void TearDown() override
    {
        SettingsPalettesTest::TearDown();
        SetUserQueryHandler(m_previousHandler);
        HostLink::Install(m_previousLink);
    }

    // Two A4 pages on the current imposition, one to a sheet.
    void AddA4Pages()
    {
        PageSources& sources = Job().GetSources();
        sources.CreateGroup(0);
        for (int number = 1; number <= 2; ++number) {
            SourcePage page = SourcePage::SourcePageForFile("/src/a4.pdf", number);
            page.SetTrimBox(DRect(0, 0, 210, 297));
            page.Include(Current().GetKey());
            page.Include(kCommonUsageKey);
            sources.InsertPage(page, 0, -1);
        }
        Current().oneSided = true;
        Current().autoMargins = false;
        EXPECT_TRUE(Current().SetGridSize(1, 1, false));
        Current().SetLayoutValid(false);
        Refresh();
        Settle();
    }

    std::vector<double> runScales;
    std::vector<wxString> asked;

private:
    FilePageHost m_host;
    HostLink* m_previousLink = nullptr;
    UserQueryHandler m_previousHandler;
};

// The keyboard is still in the field with the scale typed when the user generates. The
// generation's windows take the keyboard while it reads the job; the typed scale landed then,
// after the run's checks, and a PDF drawn at a scale no check had seen was called made. It is
// taken before the run, as its own step, so the run and its checks see what the field shows.
TEST_P(TypedBeforeGenerationTest, AScaleTypedAndNotLeftIsTakenBeforeTheRun)
{
    const TypedScaleCase& c = GetParam();
    Open(BuildScalePalette);
    AddA4Pages();
    auto* enable = ById<wxCheckBox>(ControlId::kScaleOn);
    Click(enable, wxPoint(8, enable->GetSize().y / 2));
    ASSERT_TRUE(Current().scaleOn);
    wxTextCtrl* text = TextOf(ById<SpinText>(ControlId::kScale));
    ASSERT_NE(text, nullptr);
    Click(text);
    if (!WaitForFocus(text, "the scale field"))
        GTEST_SKIP() << "the display gives no keyboard focus";
    ASSERT_NO_FATAL_FAILURE(TypeInto(text, c.typed));
    ASSERT_DOUBLE_EQ(Current().userScale, 1);
    const int steps = UndoCount();

    wxCommandEvent command(wxEVT_MENU, c.command);
    command.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(command);
    Settle();

    const double typedScale = wxAtof(c.typed) / 100;
    EXPECT_DOUBLE_EQ(Current().userScale, typedScale);
    EXPECT_EQ(UndoCount(), steps + 1);
    EXPECT_EQ(LastUndoName(), LangText("UNDO/SCALE"));
    if (c.runScale > 0) {
        EXPECT_EQ(runScales, std::vector<double>{c.runScale});
        EXPECT_TRUE(asked.empty());
        return;
    }
    EXPECT_TRUE(runScales.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].StartsWith(LangText("MSG/BEYONDPDF1"))) << asked[0];
}

INSTANTIATE_TEST_SUITE_P(Table, TypedBeforeGenerationTest, testing::Values(
    TypedScaleCase{"150 % and Ctrl+G", CommandId::kGenerate, "150", 1.5},
    TypedScaleCase{"150 % and the tool bar's button", MainWindowId::kToolExport, "150", 1.5},
    TypedScaleCase{"5000 % and Ctrl+G", CommandId::kGenerate, "5000", 0},
    TypedScaleCase{"5000 % and the tool bar's button", MainWindowId::kToolExport, "5000", 0}));

TEST_F(SettingsPalettesTest, Screenshots)
{
    for (auto builder : {BuildRepeatPalette, BuildGroupPalette, BuildScalePalette}) {
        wxPaletteFrame* palette = Open(builder);
        palette->Raise();
        WaitUntilPlaced(palette);
        const wxImage shot = ShootWindow(palette);
        KeepShot(shot, palette->GetKey() + "palette.png");
        // Every palette shows its caption's text, not its key.
        EXPECT_NE(palette->GetCaption(), palette->GetKey());
        EXPECT_GT(shot.GetWidth(), 40);
    }
}

} // namespace
