/*
 * Drives the display-colours dialog and checks the table of display colours behind it, the pixels
 * drawn from it and the settings written at the end. Tick and Pick set a control and then send its
 * event themselves, since setting a wxWidgets control from code raises none. Some tests open the
 * dialog through the bridge with RunDialog, which needs the dialog factory installed first; the
 * others create the dialog directly and destroy it. The table is shared by the whole program, so
 * the fixture resets it before and after each test.
 */
#include "dialogs/colorsdialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>

#include "app/impocontroller.h"
#include "app/settings.h"
#include "dialogs/dialogwindows.h"
#include "engine/colourentry.h"
#include "engine/displaycolours.h"
#include "engine/drawingprimitives.h"
#include "foundation/langtext.h"
#include "host/dialogfactory.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/mainframefactory.h"
#include "tests/support/modaldriver.h"
#include "tests/support/tempdir.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

constexpr int kSheetKey = 0;
constexpr int kNonPrintKey = 18;
const wxRect kSheet(20, 20, 120, 80);

int OutlineCheck(int key)
{
    // A row has four ids in turn: outline box, line colour, fill box and fill colour. Key 18
    // starts at kFirstRowId + 72, so its fill box is kFirstRowId + 74.
    return wxColorsDialog::kFirstRowId + 4 * key;
}

ColourEntry Colour(int key)
{
    // A copy taken at the moment of the call; a later change of the table does not reach it.
    ColourEntry entry;
    GetDisplayColour(entry, key);
    return entry;
}

// The user ticks or clears a box of the dialog.
void Tick(wxDialog& dialog, int id, bool on)
{
    auto* box = dynamic_cast<wxCheckBox*>(dialog.FindWindow(id));
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_NE(box, nullptr) << id;
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->ProcessWindowEvent(event);
}

// The toolkit's own colour dialog cannot be driven: the picker is set and reports its change.
void Pick(wxDialog& dialog, int id, const wxColour& colour)
{
    auto* picker = dynamic_cast<wxColourPickerCtrl*>(dialog.FindWindow(id));
    ASSERT_NE(picker, nullptr) << id;
    picker->SetColour(colour);
    wxColourPickerEvent event(picker, id, colour);
    picker->ProcessWindowEvent(event);
}

// Stands in for the main window: it draws the sheet in the style of its display colour.
class SheetWindow : public wxFrame {
public:
    SheetWindow() : wxFrame(nullptr, HostMainFrame::kWindowId, "main", wxPoint(0, 0), wxSize(300, 200))
    {
        // wxAutoBufferedPaintDC requires this background style; the handler therefore clears the
        // whole window itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(*wxLIGHT_GREY_BRUSH);
            dc.Clear();
            DrawStyledRect(dc, kSheet.x, kSheet.y, kSheet.width, kSheet.height, kSheetKey, false);
        });
    }
};

class ColorsDialogTest : public testing::Test {
protected:
    ColorsDialogTest()
    {
        // The table must hold its defaults before the window is first painted from it.
        ResetDisplayColours();
        HostBridge::SetStopped(false);
        m_main->Show();
        Settle();
    }
    ~ColorsDialogTest() override
    {
        // Waiting actions go first, then the window, whose deletion Settle carries out. The table
        // is reset last, when nothing of this test draws from it any more.
        CancelModalActions();
        m_main->Destroy();
        Settle();
        ResetDisplayColours();
    }

    // Opens the dialog as the bridge does and lets the user act in it; the action ends it.
    void RunDialog(const std::function<void(wxDialog&)>& user)
    {
        // Arranged before the bridge is called, because ChooseColours returns only after the
        // dialog has ended. OK is pressed after the user's part, so an action need not close the
        // dialog.
        WhenModal([user](wxDialog& dialog) {
            user(dialog);
            ClickButton(dialog, wxColorsDialog::kOkId);
        });
        HostBridge::ChooseColours();
        Settle();
    }

    SheetWindow* m_main = new SheetWindow;
    // Tests install a pointer to this member, so they must install nullptr again before the
    // fixture goes, or the pointer would dangle.
    DialogWindows m_dialogs;
};

TEST_F(ColorsDialogTest, TheSheetOutlineGoesAtOnce)
{
    HostDialogFactory::Install(&m_dialogs);
    wxImage before, after;
    RunDialog([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetId(), HostDialogFactory::kColoursDialogId);
        EXPECT_EQ(dialog.GetTitle(), LangText("COLORS/SELECT"));
        // No tooltip over the rows where the pointer happened to rest.
        const wxPoint pointer = MovePointerAway();
        KeepShot(ShootWindow(&dialog), "colours-dialog.png");
        MovePointerTo(pointer);
        before = ShootWindow(m_main);
        // The change must show in the table and in the main window while the dialog is still open,
        // before OK. The box is ticked again at the end, hence the 255 checked last.
        Tick(dialog, OutlineCheck(kSheetKey), false);
        Settle();
        after = ShootWindow(m_main);
        EXPECT_EQ(Colour(kSheetKey).lineFlag, 0);
        Tick(dialog, OutlineCheck(kSheetKey), true);
    });
    HostDialogFactory::Install(nullptr);
    ASSERT_TRUE(before.IsOk() && after.IsOk());
    KeepShot(after, "colours-sheet-without-outline.png");
    // The point (20, 60) lies on the left edge of the sheet, halfway down its height of 80, where
    // only the outline can hide the white fill.
    EXPECT_EQ(PixelAt(before, kSheet.x, kSheet.y + 40), *wxBLACK) << "the outline";
    EXPECT_EQ(PixelAt(after, kSheet.x, kSheet.y + 40), *wxWHITE) << "no outline: the white fill reaches the edge";
    EXPECT_EQ(Colour(kSheetKey).lineFlag, 255);
}

TEST_F(ColorsDialogTest, FillsAreHatchedOrSolidByStyle)
{
    HostDialogFactory::Install(&m_dialogs);
    RunDialog([](wxDialog& dialog) {
        // The same tick gives 128 for this style and 255 for the sheet, so the opacity depends on
        // the style and not on the box alone; a cleared box gives 0.
        Tick(dialog, OutlineCheck(kNonPrintKey) + 2, true);
        EXPECT_EQ(Colour(kNonPrintKey).fillOpacity, 128) << "COLORS/NONPRINT";
        Tick(dialog, OutlineCheck(kSheetKey) + 2, false);
        EXPECT_EQ(Colour(kSheetKey).fillOpacity, 0);
        Tick(dialog, OutlineCheck(kSheetKey) + 2, true);
        EXPECT_EQ(Colour(kSheetKey).fillOpacity, 255) << "COLORS/SHEET";
    });
    HostDialogFactory::Install(nullptr);
}

TEST_F(ColorsDialogTest, FollowingStylesChangeWithTheirRow)
{
    // Style 3 has no row of its own and follows none of the rows changed here, so it must stay as
    // it was.
    const ColourEntry before3 = Colour(3);
    auto* dialog = new wxColorsDialog(m_main, wxID_ANY, "colours");
    EXPECT_EQ(dialog->FindWindow(OutlineCheck(19)), nullptr) << "no row of its own";
    EXPECT_EQ(dialog->FindWindow(OutlineCheck(3)), nullptr);
    Pick(*dialog, OutlineCheck(9) + 1, wxColour(10, 20, 30));
    Pick(*dialog, OutlineCheck(9) + 3, wxColour(40, 50, 60));
    // Styles 10 and 19 follow row 9 in both colours; further down 17 follows row 16 in the same
    // way.
    for (int key : {9, 10, 19}) {
        EXPECT_EQ(Colour(key).lineColour, wxColour(10, 20, 30)) << key;
        EXPECT_EQ(Colour(key).fillColour, wxColour(40, 50, 60)) << key;
        EXPECT_EQ(Colour(key).fillOpacity, 128) << key;
    }
    Pick(*dialog, OutlineCheck(16) + 3, wxColour(1, 2, 3));
    EXPECT_EQ(Colour(16).fillColour, wxColour(1, 2, 3));
    EXPECT_EQ(Colour(17), Colour(16));
    EXPECT_EQ(Colour(3), before3);
    dialog->Destroy();
}

// On a 1024 x 768 display one column of rows is taller than the screen: the rows stand in two
// columns, every one of them inside the dialog, which keeps within the display; on a large
// display they stand in one.
TEST_F(ColorsDialogTest, EveryRowShowsOnASmallDisplay)
{
    struct Case {
        wxRect area;
        bool twoColumns;
    };
    for (const Case& c : {Case{wxRect(0, 0, 1024, 768), true}, Case{wxRect(0, 0, 1600, 4000), false}}) {
        auto* dialog = new wxColorsDialog(m_main, wxID_ANY, "colours");
        dialog->FitInto(c.area);
        const wxSize size = dialog->GetSize();
        EXPECT_LE(size.GetHeight(), c.area.GetHeight());
        EXPECT_LE(size.GetWidth(), c.area.GetWidth());
        const wxRect client(wxPoint(0, 0), dialog->GetClientSize());
        // The distinct left edges of the fill pickers count the columns: rows below one another
        // share one edge, so one column gives 1 and two give 2.
        std::set<int> columns;
        // The keys that have a row. Those left out, such as 3, 17 and 19, have none to look for.
        for (int key : {0, 1, 18, 4, 6, 5, 8, 20, 21, 2, 15, 9, 12, 13, 14, 16}) {
            const wxWindow* fill = dialog->FindWindow(OutlineCheck(key) + 3);
            ASSERT_NE(fill, nullptr) << key;
            EXPECT_TRUE(client.Contains(fill->GetRect())) << "row " << key << " at " << fill->GetRect().y;
            columns.insert(fill->GetPosition().x);
        }
        EXPECT_EQ(columns.size(), c.twoColumns ? 2u : 1u);
        dialog->Destroy();
    }
}

TEST_F(ColorsDialogTest, ResetShowsAndAppliesTheBuiltInColours)
{
    const ColourEntry default3 = Colour(3);
    const ColourEntry default18 = Colour(kNonPrintKey);
    // The built-in entry differs from what the reset leaves: opacity 155 becomes 128 and line flag
    // -1 becomes 0, while the fill colour stays. A comparison of the whole entry would fail.
    ASSERT_EQ(default18.fillOpacity, 155);
    ASSERT_EQ(default18.lineFlag, -1);
    auto* dialog = new wxColorsDialog(m_main, wxID_ANY, "colours");
    Pick(*dialog, OutlineCheck(kSheetKey) + 1, wxColour(200, 0, 200));
    // Set directly in the table, because the dialog has no row for this style.
    SetDisplayColour(3, ColourEntry(*wxRED, 100, 255, *wxGREEN, 255));
    ClickButton(*dialog, wxColorsDialog::kResetId);
    const ColourEntry reset18 = Colour(kNonPrintKey);
    EXPECT_EQ(reset18.fillOpacity, 128);
    EXPECT_EQ(reset18.lineFlag, 0);
    EXPECT_EQ(reset18.fillColour, default18.fillColour);
    EXPECT_EQ(Colour(3), default3) << "restored by the reset, and no row changes it";
    EXPECT_EQ(Colour(kSheetKey).lineColour, *wxBLACK);
    // The table alone is not enough: the picker that was set to another colour must show the
    // default again.
    auto* picker = dynamic_cast<wxColourPickerCtrl*>(dialog->FindWindow(OutlineCheck(kSheetKey) + 1));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetColour(), *wxBLACK) << "the rows show the defaults";
    EXPECT_EQ(Colour(10), Colour(9));
    EXPECT_EQ(Colour(19), Colour(9));
    EXPECT_EQ(Colour(17), Colour(16));
    dialog->Destroy();
}

TEST_F(ColorsDialogTest, ASecondRequestWhileOpenShowsNothing)
{
    HostDialogFactory::Install(&m_dialogs);
    int dialogsSeen = 0;
    RunDialog([&](wxDialog&) {
        // A second dialog would run a modal loop with no action waiting for it, which the driver
        // would abandon and count; an unchanged count means that none ran.
        const int abandoned = AbandonedModalCount();
        HostBridge::ChooseColours();
        EXPECT_EQ(AbandonedModalCount(), abandoned);
        for (wxWindow* window : wxTopLevelWindows)
            dialogsSeen += dynamic_cast<wxColorsDialog*>(window) && window->IsShown() ? 1 : 0;
    });
    HostDialogFactory::Install(nullptr);
    EXPECT_EQ(dialogsSeen, 1);
    // The check itself takes the lock, so it has to be given back on the next line.
    EXPECT_TRUE(HostBridge::TryBeginModalDialog()) << "the lock is free again";
    HostBridge::EndModalDialog();
}

// The controller writes the table to "/colors" with its settings at the end.
TEST_F(ColorsDialogTest, ChangesReachTheSettingsWhenTheProgramEnds)
{
    TempDir settings;
    TempDir program;
    // Settings go to a temporary folder, which keeps the user's own out of the test. This must
    // come before the controller is made.
    SetSettingsLocation(SettingsLocationInFolder(settings.FileWx("")));
    wxCopyFile(TROVANE_SOURCE_DIR "/resources/TrovaneEN.lng", program.FileWx("TrovaneEN.lng"));
    auto controller = std::make_unique<wxImpoController>(program.FileWx(""), m_main, nullptr);
    auto* dialog = new wxColorsDialog(m_main, wxID_ANY, "colours");
    Pick(*dialog, OutlineCheck(9) + 1, wxColour(10, 20, 30));
    dialog->Destroy();
    // Destroying the controller is what writes the table, so the settings are opened for reading
    // only after it.
    controller.reset();
    const std::unique_ptr<wxConfigBase> config = OpenSettings();
    // Only the line colour of row 9 was picked, so the rest of the entry keeps its defaults; style
    // 19 is stored as an entry of its own with the same text.
    EXPECT_EQ(config->Read("/colors/9", wxString()), "rgb(10, 20, 30),103,255,rgb(0, 0, 255),128");
    EXPECT_EQ(config->Read("/colors/19", wxString()), "rgb(10, 20, 30),103,255,rgb(0, 0, 255),128");
}

} // namespace
