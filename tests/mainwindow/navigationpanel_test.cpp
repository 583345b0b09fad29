/*
 * Drives the navigation bar inside a real frame and checks what it shows, enables and sends. The
 * fixture writes the animation files, builds the bar on their folder and sets two logs on the
 * frame for the events that come up from the bar. A typical test puts the bar into a state with
 * SetPosition, acts on it with simulated mouse and keyboard input, and then reads the sheet field,
 * the button states and the logs. The animation test works from the other end: it asks a preview
 * cache for pages and watches the bar's animation start and stop.
 */
#include "mainwindow/navigationpanel.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <wx/animate.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/impocontroller.h"
#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "host/hostbridge.h"
#include "host/hostevents.h"
#include "host/previewcache.h"
#include "host/pdfrequest.h"
#include "host/threadevents.h"
#include "mainwindow/busyanimation.h"
#include "model/previewlookup.h"
#include "tests/support/guiwait.h"
#include "tests/support/tempdir.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"
#include "widgets/imagelookup.h"
#include "widgets/popupeditor.h"

namespace {

// The bar's own window id, which its command events carry; the command log is compared with it.
constexpr int kBarId = ControlId::kSheetNumberField;
constexpr int kScrollBarWidth = 17;
// The order matters: Enabled() and the expected arrays use the same indices, 0 for the very first
// sheet, 3 for the next one, 5 for the very last.
const int kButtonIds[] = {wxImpoController::kVeryFirstSheetId, wxImpoController::kFirstSheetId,
                          wxImpoController::kPreviousSheetId,  wxImpoController::kNextSheetId,
                          wxImpoController::kLastSheetId,      wxImpoController::kVeryLastSheetId};

// Thread events queued for the application object, as it would receive them.
class ThreadEventLog : public wxEvtHandler {
public:
    ThreadEventLog()
    {
        // Bound before this object becomes the target, so that no event is aimed at it while it
        // has no handler.
        Bind(wxEVT_THREAD, [this](wxThreadEvent& event) { ids.push_back(event.GetId()); });
        SetThreadEventTarget(this);
    }
    // Gives up the role of target before the log goes, so that later thread events are not aimed
    // at a dead object.
    ~ThreadEventLog() override { SetThreadEventTarget(nullptr); }
    std::vector<int> ids;
};

// The bar in a frame of its own, below a stand-in for the canvas, with the animation files
// the build draws into the program folder.
class NavigationPanelTest : public WidgetFrameTest {
protected:
    NavigationPanelTest()
    {
        // The files must be there before the bar is made: a bar built on a folder without them has
        // no animation, as the last test shows.
        EXPECT_TRUE(WriteBusyAnimations(m_programFolder.FileWx("")));
        // The frame is the parent and so deletes the bar; the fixture keeps a plain pointer.
        m_bar = new NavigationPanel(Frame(), kBarId, m_programFolder.FileWx(""), kScrollBarWidth);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->AddStretchSpacer();
        column->Add(m_bar, 0, wxEXPAND);
        Frame()->SetSizer(column);
        Frame()->SetClientSize(1200, 120);
        Layout();
        // Both logs listen on the frame and not on the bar, so an entry also proves that the event
        // travelled up to the parent.
        m_commands = std::make_unique<EventLog<wxCommandEvent>>(Frame(), wxEVT_NAVIGATION_COMMAND);
        m_buttons = std::make_unique<EventLog<wxCommandEvent>>(Frame(), wxEVT_NAVIGATION_BUTTON);
    }

    // Searches below the bar alone, so a window with the same id elsewhere in the frame is not
    // taken for the bar's button.
    wxWindow* Button(int id) const { return wxWindow::FindWindowById(id, m_bar); }
    wxTextCtrl* Field() const { return m_bar->GetSheetField(); }

    std::array<bool, 6> Enabled()
    {
        // Sends the update events down to the children now instead of waiting for idle time;
        // otherwise the states read below could still be those from before the last SetPosition.
        m_bar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        std::array<bool, 6> enabled{};
        for (std::size_t i = 0; i < enabled.size(); ++i)
            enabled[i] = Button(kButtonIds[i])->IsEnabled();
        return enabled;
    }

    // The user clicks into the field, types and presses a key.
    void TypeIntoField(const wxString& typed, int finalKey)
    {
        ClickAt(Field());
        // The selection and the Delete key empty the field first, so the typed text stands alone
        // wherever the click put the cursor. An empty string thus leaves an empty field.
        Field()->SelectAll();
        wxUIActionSimulator sim;
        sim.Char(WXK_DELETE);
        sim.Text(typed.utf8_str());
        Settle();
        // Compared before the final key, because Return and Escape can rewrite the field.
        EXPECT_EQ(Field()->GetValue(), typed);
        sim.Char(finalKey);
        Settle();
    }

    TempDir m_programFolder;
    NavigationPanel* m_bar = nullptr;
    std::unique_ptr<EventLog<wxCommandEvent>> m_commands;
    std::unique_ptr<EventLog<wxCommandEvent>> m_buttons;
};

TEST_F(NavigationPanelTest, ButtonsFollowTheSheetAndImposition)
{
    struct Case {
        const char* where;
        int sheet;
        int count;
        bool first;
        bool last;
        // 4114 .. 4119
        std::array<bool, 6> enabled;
    };
    // Previous and next stay enabled at the edge of an imposition while there is a neighbour on
    // that side. Sheet 4 of 4 in the first imposition turns off index 4 alone, the last sheet; the
    // same sheet in the last imposition turns off 3, 4 and 5.
    const Case cases[] = {
        {"first sheet, first imposition", 1, 4, true, false, {false, false, false, true, true, true}},
        {"last sheet, first imposition", 4, 4, true, false, {true, true, true, true, false, true}},
        {"first sheet, middle imposition", 1, 4, false, false, {true, false, true, true, true, true}},
        {"last sheet, middle imposition", 4, 4, false, false, {true, true, true, true, false, true}},
        {"first sheet, last imposition", 1, 4, false, true, {true, false, true, true, true, true}},
        {"last sheet, last imposition", 4, 4, false, true, {true, true, true, false, false, false}},
        {"middle sheet, last imposition", 2, 4, false, true, {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        m_bar->SetPosition(c.sheet, c.count, 12, c.first, c.last);
        EXPECT_EQ(Enabled(), c.enabled) << c.where;
    }
    m_bar->SetPosition(1, 4, 12, true, false);
    KeepShot(ShootWindow(m_bar), "navigation-first-sheet.png");
}

// With one imposition the very-last button is hidden and keeps whatever state it had.
TEST_F(NavigationPanelTest, OneImpositionShowsNoTotalAndHidesTheOuterButtons)
{
    // The third argument is the total in brackets: 10 gives "(10)", and the -1 further down leaves
    // the brackets out and changes the tooltip.
    m_bar->SetPosition(2, 4, 10, true, false);
    // The starting state that the check after hiding depends on: very last is enabled because
    // another imposition follows.
    EXPECT_TRUE(Enabled()[5]);
    EXPECT_EQ(Field()->GetValue(), wxString::Format("2 %s 4 (10)", LangText("NAVIG/FROM")));
    EXPECT_EQ(Field()->GetToolTipText(), LangText("NAVIG/SHEETMORETIP"));
    const wxPoint fieldBefore = Field()->GetPosition();

    m_bar->SetPosition(4, 4, -1, true, true);
    // The controller hides the outer buttons with a single imposition.
    Button(wxImpoController::kVeryFirstSheetId)->Hide();
    Button(wxImpoController::kVeryLastSheetId)->Hide();
    // Hiding alone moves nothing; the new layout is what would shift the field if the hidden
    // buttons lost their room.
    m_bar->Layout();
    EXPECT_EQ(Field()->GetValue(), wxString::Format("4 %s 4", LangText("NAVIG/FROM")));
    EXPECT_EQ(Field()->GetToolTipText(), LangText("NAVIG/SHEETTIP"));
    EXPECT_EQ(Field()->GetPosition(), fieldBefore) << "the gap of the hidden buttons stays";
    // Sheet 4 of 4 in the last of several impositions would turn this button off; with first and
    // last both true it keeps the state of the call before, while next does go off.
    EXPECT_TRUE(Enabled()[5]) << "left as it was";
    EXPECT_FALSE(Enabled()[3]);
    KeepShot(ShootWindow(m_bar), "navigation-one-imposition.png");
}

TEST_F(NavigationPanelTest, AnImpositionWithoutSheetsSaysSo)
{
    // A count of 0 replaces the sheet numbers by the empty text; the total still follows in
    // brackets unless it is -1.
    m_bar->SetPosition(0, 0, 7, false, true);
    EXPECT_EQ(Field()->GetValue(), LangText("NAVIG/EMPTY") + " (7)");
    m_bar->SetPosition(0, 0, -1, true, true);
    EXPECT_EQ(Field()->GetValue(), LangText("NAVIG/EMPTY"));
}

TEST_F(NavigationPanelTest, AButtonClickGoesUpWithItsId)
{
    m_bar->SetPosition(2, 4, 12, false, false);
    // Called for its effect, not its result: the buttons must take on the states for sheet 2
    // before the clicks, since a disabled button ignores them.
    Enabled();
    ClickAt(Button(wxImpoController::kNextSheetId));
    ClickAt(Button(wxImpoController::kVeryFirstSheetId));
    EXPECT_EQ(m_buttons->ids, (std::vector<int>{4117, 4114}));
    // The event names the bar as its object, not the button that was clicked; the button is known
    // by the id alone.
    EXPECT_EQ(m_buttons->objects, (std::vector<wxObject*>{m_bar, m_bar}));
    EXPECT_TRUE(m_commands->ids.empty());
}

TEST_F(NavigationPanelTest, ATypedSheetOfTheImpositionIsSentAndAnythingElseRestoresTheField)
{
    struct Case {
        const char* typed;
        int sent; // 0: nothing sent
    };
    // The number at the start counts, with blanks before it and other text after it allowed, and
    // must lie in 1 to 4. So "2 x" sends 2, while "x2" and "+2" send nothing; 99999999999 is more
    // than a 32-bit int can hold.
    const Case cases[] = {
        {"3", 3}, {"2 x", 2}, {" 4 ", 4}, {"5", 0}, {"0", 0}, {"-1", 0}, {"+2", 0}, {"x2", 0}, {"", 0},
        {"99999999999", 0},
    };
    for (const Case& c : cases) {
        // Back to sheet 1 each time, because an accepted number changes the current sheet and
        // would carry over into the next case.
        m_bar->SetPosition(1, 4, -1, true, true);
        m_commands->ids.clear();
        const wxString shown = Field()->GetValue();
        TypeIntoField(c.typed, WXK_RETURN);
        if (c.sent == 0) {
            EXPECT_TRUE(m_commands->ids.empty()) << c.typed;
            EXPECT_EQ(Field()->GetValue(), shown) << c.typed;
            EXPECT_EQ(m_bar->GetCurrentSheet(), 1) << c.typed;
            continue;
        }
        // Exactly one command for one Return. It is matched by the bar's id; the new sheet is read
        // from the bar itself.
        EXPECT_EQ(m_commands->ids, std::vector<int>{kBarId}) << c.typed;
        EXPECT_EQ(m_bar->GetCurrentSheet(), c.sent) << c.typed;
        EXPECT_EQ(Field()->GetValue(), wxString::Format("%i %s 4", c.sent, LangText("NAVIG/FROM")));
    }
}

TEST_F(NavigationPanelTest, EscapeRestoresAndLeavingTheFieldApplies)
{
    // The sheet field announces its editing with the popup editor's events, under its own id.
    EventLog<wxCommandEvent> opened(Frame(), wxEVT_POPUP_OPENED);
    EventLog<wxCommandEvent> closed(Frame(), wxEVT_POPUP_CLOSED);
    m_bar->SetPosition(1, 4, -1, true, true);
    const wxString shown = Field()->GetValue();
    TypeIntoField("3", WXK_ESCAPE);
    EXPECT_EQ(Field()->GetValue(), shown);
    EXPECT_TRUE(m_commands->ids.empty());
    EXPECT_FALSE(opened.ids.empty());
    EXPECT_EQ(opened.ids.front(), NavigationPanel::kSheetFieldId);

    // After Escape the field still has the keyboard, so the 2 needs no new click; the selection
    // makes it replace the restored text.
    Field()->SelectAll();
    wxUIActionSimulator().Text("2");
    Settle();
    // This click takes the keyboard to another control, and that loss of focus, without Return,
    // has to send the number.
    ClickAt(m_bar->FindWindow(wxImpoController::kPreviewsId));
    EXPECT_EQ(m_commands->ids, std::vector<int>{kBarId}) << "leaving the field applies the number";
    EXPECT_EQ(m_bar->GetCurrentSheet(), 2);
    ASSERT_FALSE(closed.ids.empty());
    EXPECT_EQ(closed.ids.back(), NavigationPanel::kSheetFieldId);
}

// A click that gives the field the keyboard selects the shown text, so that a typed number
// replaces it ("2" typed into "1 of 4" at the click went to sheet 1 as "1 o2f 4"); a click into
// the field that has the keyboard places the cursor as ever.
TEST_F(NavigationPanelTest, AClickIntoTheFieldSelectsItsTextAndTheTypedNumberReplacesIt)
{
    m_bar->SetPosition(1, 4, -1, true, true);
    // The keyboard must start outside the field, since the text is selected just by the click that
    // brings the focus in.
    m_bar->FindWindow(wxImpoController::kPreviewsId)->SetFocus();
    Settle();
    ClickAt(Field());
    wxUIActionSimulator sim;
    sim.Text("2");
    Settle();
    EXPECT_EQ(Field()->GetValue(), "2");
    ClickAt(Field());
    sim.Text("3");
    Settle();
    // The 3 joins the 2 as "23" or "32", depending on where the click put the cursor, so the
    // length is compared and not the text.
    EXPECT_EQ(Field()->GetValue().length(), 2u) << "a second click keeps the text: " << Field()->GetValue();
    // A valid number again: 23 or 32 lies beyond sheet 4 and would be refused.
    Field()->SetValue("2");
    sim.Char(WXK_RETURN);
    Settle();
    EXPECT_EQ(m_commands->ids, std::vector<int>{kBarId});
    EXPECT_EQ(m_bar->GetCurrentSheet(), 2);
}

// The dialog is opened by the application object later; the click itself only queues.
TEST_F(NavigationPanelTest, TheColourButtonReturnsBeforeTheDialogOpens)
{
    ThreadEventLog events;
    wxCommandEvent click(wxEVT_BUTTON, NavigationPanel::kColourButtonId);
    click.SetEventObject(Button(NavigationPanel::kColourButtonId));
    // Handled before the call returns, so the empty log right after it shows that the click itself
    // delivered nothing; Settle then lets the queued event through.
    Button(NavigationPanel::kColourButtonId)->ProcessWindowEvent(click);
    EXPECT_TRUE(events.ids.empty());
    Settle();
    EXPECT_EQ(events.ids, std::vector<int>{kEventChooseColours});
}

// The navigation controls sit over the canvas's client area, not the whole bar's middle.
TEST_F(NavigationPanelTest, TheNavigationControlsCentreOverTheCanvasClientArea)
{
    const int left = Button(wxImpoController::kVeryFirstSheetId)->GetRect().GetLeft();
    const int right = Button(wxImpoController::kVeryLastSheetId)->GetRect().GetRight();
    const int middle = (left + right) / 2;
    const int clientMiddle = (m_bar->GetClientSize().x - kScrollBarWidth) / 2;
    // On a bar 1200 wide the canvas's middle is (1200 - 17) / 2 = 591, while the bar's own middle
    // is 600. The tolerance of 3 keeps the two apart.
    EXPECT_NEAR(middle, clientMiddle, 3);
    EXPECT_EQ(m_bar->FindWindow(wxImpoController::kPreviewsId)->GetLabel(), LangText("NAVIG/SHOWPREVIEW"));
    EXPECT_EQ(Button(NavigationPanel::kColourButtonId)->GetLabel(), LangText("NAVIG/COLORSETTINGS"));
}

// The spacer that centres the buttons gives way on a narrow bar: the bar asks only for its
// controls' room, and at that width every control still lies inside it, side by side.
TEST_F(NavigationPanelTest, ANarrowBarKeepsItsControlsInside)
{
    int controls = 0;
    for (wxWindow* child : m_bar->GetChildren())
        controls += child->GetSize().x;
    const int least = m_bar->GetEffectiveMinSize().x;
    EXPECT_LE(least, controls + 60) << "the margins between the controls, no more";

    Frame()->SetClientSize(least, 120);
    // The new size may reach the bar later than the call, so the test waits for it; the assertion
    // below ends the test if it never came.
    YieldUntil([&] { return m_bar->GetSize().x == least; });
    ASSERT_EQ(m_bar->GetSize().x, least);
    const wxRect colours = Button(NavigationPanel::kColourButtonId)->GetRect();
    const wxRect first = Button(wxImpoController::kVeryFirstSheetId)->GetRect();
    const wxRect last = Button(wxImpoController::kVeryLastSheetId)->GetRect();
    EXPECT_LE(colours.GetRight(), first.GetLeft()) << "the blocks do not overlap";
    // GetRight is the last pixel that belongs to the button, so the greatest value inside the bar
    // is its width less 1.
    EXPECT_LE(last.GetRight(), least - 1) << "the last button inside the bar";

    Frame()->SetClientSize(1200, 120);
    YieldUntil([&] { return m_bar->GetSize().x == 1200; });
    const int middle = (Button(wxImpoController::kVeryFirstSheetId)->GetRect().GetLeft()
                        + Button(wxImpoController::kVeryLastSheetId)->GetRect().GetRight())
        / 2;
    EXPECT_NEAR(middle, (1200 - kScrollBarWidth) / 2, 3) << "centred again when there is room";
    EXPECT_GT(m_bar->GetCentredWidth(), least) << "the room the centring asks for, beyond the least";
}

TEST_F(NavigationPanelTest, ButtonImagesShowTheirState)
{
    const char* names[] = {"IDB_UPRVNI", "IDB_PRVNI", "IDB_PREDCHOZI", "IDB_DALSI", "IDB_POSLEDNI", "IDB_UPOSLEDNI"};
    for (const char* name : names) {
        const wxImage normal = LookupImage(name);
        // The picture for the disabled state goes by the same name with a D at the end.
        const wxImage disabled = LookupImage(wxString(name) + "D");
        ASSERT_TRUE(normal.IsOk()) << name;
        ASSERT_TRUE(disabled.IsOk()) << name;
        EXPECT_EQ(normal.GetSize(), wxSize(16, 16)) << name;
        EXPECT_EQ(disabled.GetSize(), wxSize(16, 16)) << name;
        // The arrow crosses the middle row; the corners stay clear.
        int arrow = 0;
        for (int x = 0; x < 16; ++x)
            arrow += normal.GetAlpha(x, 8) == 255 ? 1 : 0;
        EXPECT_GE(arrow, 7) << name;
        EXPECT_EQ(normal.GetAlpha(0, 0), 0) << name;
        int x = 0;
        while (normal.GetAlpha(x, 8) != 255)
            ++x;
        EXPECT_GT(normal.GetBlue(x, 8), normal.GetRed(x, 8) + 50) << name << ": blue when enabled";
        EXPECT_EQ(disabled.GetRed(x, 8), disabled.GetBlue(x, 8)) << name << ": grey when disabled";
    }
    // Right-pointing arrows mirror the left ones.
    EXPECT_TRUE(LookupImage("IDB_DALSI").Mirror(true).GetAlpha(4, 8) == LookupImage("IDB_PREDCHOZI").GetAlpha(4, 8));
    const wxImage shot = ShootWindow(m_bar);
    KeepShot(shot, "navigation-buttons.png");
}

TEST_F(NavigationPanelTest, TheBusyAnimationPlaysWhilePreviewsAreOutstanding)
{
    wxAnimationCtrl* animation = m_bar->GetBusyAnimation();
    // A search by id with no parent given must find this very control.
    ASSERT_EQ(wxWindow::FindWindowById(ControlId::kBusyAnimation), animation);
    EXPECT_TRUE(animation->GetAnimation().IsOk());
    EXPECT_EQ(animation->GetAnimation().GetSize(), wxSize(16, 16));
    EXPECT_EQ(wxImage::GetImageCount(m_programFolder.FileWx(kWorkingAnimationFile), wxBITMAP_TYPE_GIF), 8);
    const wxImage frame1(m_programFolder.FileWx(kWorkingAnimationFile), wxBITMAP_TYPE_GIF, 0);
    const wxImage frame2(m_programFolder.FileWx(kWorkingAnimationFile), wxBITMAP_TYPE_GIF, 1);
    EXPECT_FALSE(SameImage(wxBitmap(frame1), wxBitmap(frame2))) << "the frames move";
    EXPECT_TRUE(animation->GetInactiveBitmap().IsOk());

    // These settings are shared beyond this test, so they are set here and do not depend on what
    // ran before.
    SetCurrentUnits(kUnitPoint, kUnitPoint);
    HostBridge::SetStopped(false);
    HostBridge::SetPreviewRenderingSuspended(false);
    // Takes the thread events in place of the application object. It is declared before the cache
    // and so outlives it.
    ThreadEventLog events;
    PreviewCache cache;
    const DRect page(0, 100, 100, 100);
    // Asks for a page the cache does not hold yet; the miss hands back a request through the last
    // reference, and its previewId is what Insert needs later.
    auto look = [&](int pageNumber, std::unique_ptr<PdfRequest>& request) {
        wxBitmap first, second;
        DRect firstArea = page, secondArea;
        cache.Lookup(first, firstArea, second, secondArea, "/pdf/a.pdf", pageNumber, 1, page, page, 0, request,
                     31001);
    };
    std::unique_ptr<PdfRequest> first, second;
    look(1, first);
    look(2, second);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(animation->IsPlaying());
    // Answers the first of two requests. The animation runs until the last one is answered, so it
    // must go on here and stop after the second.
    cache.Insert(first->previewId, true);
    EXPECT_TRUE(animation->IsPlaying()) << "one preview still outstanding";
    cache.Insert(second->previewId, true);
    EXPECT_FALSE(animation->IsPlaying());

    // Previews switched off stop and hide it, its place kept; on again shows it.
    look(3, first);
    ASSERT_TRUE(first);
    EXPECT_TRUE(animation->IsPlaying());
    const wxPoint field = Field()->GetPosition();
    // Page 3 is still outstanding, so it is the switch and not a finished preview that stops the
    // animation.
    m_bar->ShowBusyAnimation(false);
    m_bar->Layout();
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_FALSE(animation->IsShown());
    EXPECT_EQ(Field()->GetPosition(), field);
    m_bar->ShowBusyAnimation(true);
    EXPECT_TRUE(animation->IsShown());
    cache.Clear();
}

TEST_F(NavigationPanelTest, WithoutTheAnimationFilesTheControlStaysEmpty)
{
    TempDir empty;
    auto* bar = new NavigationPanel(Frame(), wxID_ANY, empty.FileWx(""), 0);
    // Searched below this bar, because the fixture's bar in the same frame has a control with the
    // same id.
    auto* animation = dynamic_cast<wxAnimationCtrl*>(bar->FindWindow(ControlId::kBusyAnimation));
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->GetAnimation().IsOk());
    EXPECT_FALSE(animation->GetInactiveBitmap().IsOk());
    bar->Destroy();
}

} // namespace
