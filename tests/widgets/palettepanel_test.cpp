/*
 * Drives palette frames on the screen and checks what their panel does: changing between normal,
 * expanded and minimised, closing with or without a question, paging, handing back the focus and
 * painting the caption. A test builds a frame under the main window, sends it clicks, keys or
 * made-up events, lets pending work run with Settle or one of the waits, then compares state,
 * geometry or screen pixels. Where a press opens a modal box, the answer has to be registered with
 * WhenModal beforehand, because the press does not return until the box has closed. Tests that
 * look at pixels first move the frame to a fixed place and wait until it is there.
 */
#include "widgets/palettepanel.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "engine/controlids.h"
#include "foundation/langtext.h"
#include "tests/support/guiwait.h"
#include "tests/support/modaldriver.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/palettetestsupport.h"
#include "widgets/displayfit.h"
#include "widgets/captionbutton.h"
#include "widgets/controlstatequery.h"
#include "widgets/imagelookup.h"
#include "widgets/infoframe.h"
#include "widgets/msgdialog.h"
#include "widgets/paletteids.h"
#include "widgets/selectionchangeddata.h"
#include "widgets/xradiobutton.h"

namespace {

// The palettes are built with this id for their enable check, and the checkbox events logged at
// the main window are compared with it.
constexpr int kEnableCheckId = 3752;
// Ids by which the modal handlers choose the button that answers the box.
constexpr int kOkButton = 5100;
constexpr int kCancelButton = 5101;

class PalettePanelTest : public PaletteTest {
protected:
    static void Click(wxWindow* window) { ClickAt(window); }

    // The button's click, sent from the test itself: a modal box it opens then runs its own
    // loop, not one nested in the toolkit's yield.
    static void Press(wxWindow* button)
    {
        // ProcessWindowEvent runs the handlers before it returns and fills in nothing itself, so
        // the button's id and object are set here for handlers further up the parent chain.
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        // Runs what the handlers left pending, so callers see the result of the click and not a
        // state halfway through.
        Settle();
    }

    // A palette whose second control shows only when expanded.
    wxPaletteFrame* MakeExpandable(long style, wxWindow** extra)
    {
        // The main window is the parent and owns the frame, which is why no test deletes it.
        auto* frame = new wxPaletteFrame(&Main(), 4101, "Marks", "marks", "", 0, DockFloating, &Controller(), style,
                                         false, 0, false, 1);
        auto* body = new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(120, 40));
        body->SetMinSize(wxSize(120, 40));
        *extra = new wxPanel(frame->GetPanel(), 4201, wxDefaultPosition, wxSize(120, 30));
        (*extra)->SetMinSize(wxSize(120, 30));
        // The two flags decide in which states a control shows. With the second set, as for the
        // extra panel, it shows only while expanded; with the first set, as in the hidden control
        // test below, it stays when minimised.
        frame->AddControl(body, 0, false, false, 0xffff, 0, 0);
        frame->AddControl(*extra, 0, false, true, 0xffff, 0, 0);
        frame->CompleteConstruction();
        Settle();
        return frame;
    }

    // The text a modal message box showed.
    static wxString ShownText(wxDialog& dialog)
    {
        wxString text;
        // Only direct children are looked at, and their labels are joined without a separator. A
        // box without static text gives an empty string.
        for (wxWindow* child : dialog.GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                text += label->GetLabel();
        return text;
    }

    // Looks for an exact copy of part anywhere inside area by trying each offset at which it fits
    // whole. Only red, green and blue are compared; alpha and masks play no role. The area is in
    // the shot's coordinates and must lie within it, since pixels are read without a bounds check
    // here.
    static bool Contains(const wxImage& shot, const wxRect& area, const wxImage& part)
    {
        // GetBottom and GetRight name the last row and column inside the rectangle, hence the + 1.
        // An area 20 rows high at y 0 has bottom 19, so a part 16 rows high is tried at y 0 to 4.
        // A part larger than the area is never tried and the answer is false.
        for (int y = area.y; y + part.GetHeight() <= area.GetBottom() + 1; ++y)
            for (int x = area.x; x + part.GetWidth() <= area.GetRight() + 1; ++x) {
                // Cleared by the first differing pixel, which ends both inner loops, so most
                // offsets cost only a few reads.
                bool same = true;
                for (int py = 0; py < part.GetHeight() && same; ++py)
                    for (int px = 0; px < part.GetWidth() && same; ++px)
                        same = shot.GetRed(x + px, y + py) == part.GetRed(px, py)
                            && shot.GetGreen(x + px, y + py) == part.GetGreen(px, py)
                            && shot.GetBlue(x + px, y + py) == part.GetBlue(px, py);
                if (same)
                    return true;
            }
        return false;
    }
};

TEST_F(PalettePanelTest, CaptionButtonsSwitchTheStates)
{
    wxWindow* extra = nullptr;
    // The same frame is taken through all the steps below, so each click starts from the state the
    // one before it left.
    wxPaletteFrame* frame = MakeExpandable(1 | 2 | 4, &extra);
    wxPalettePanel* panel = frame->GetPanel();
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Normal);
    EXPECT_FALSE(extra->IsShown());

    Click(panel->GetExpandButton());
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Expanded);
    EXPECT_TRUE(extra->IsShown());
    // Both heights are read after the change: the frame must have ended at its default height with
    // the extra control showing.
    EXPECT_EQ(frame->GetSize().y, frame->GetDefaultSize().y);

    Click(panel->GetMinimiseButton());
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Minimised);
    EXPECT_FALSE(extra->IsShown());
    EXPECT_FALSE(panel->GetExpandButton()->IsShown());
    // A minimised frame cannot be resized: its limits are its size.
    EXPECT_EQ(frame->GetMinSize(), frame->GetSize());
    EXPECT_EQ(frame->GetMaxSize(), frame->GetSize());

    // Restoring goes back to the expanded state it was minimised from.
    Click(panel->GetMinimiseButton());
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Expanded);
    Click(panel->GetExpandButton());
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Normal);
    EXPECT_FALSE(extra->IsShown());
}

// A floating palette near the display's right edge grows to the right as its content grows: it
// moves back wholly onto the display, where its caption and its controls can be reached. One
// shown at a place chosen for a smaller size comes onto the display too.
TEST_F(PalettePanelTest, AFloatingPaletteThatGrowsStaysOnTheDisplay)
{
    wxWindow* extra = nullptr;
    wxPaletteFrame* frame = MakeExpandable(1 | 2 | 4, &extra);
    // Positions are reckoned from the work area of the first display, so the test does not depend
    // on the screen's size.
    const wxRect area = DisplayWorkAreas().front();
    frame->Show();
    // Leaves a small gap at the right. With an area from 0 to 1919 and a frame 200 wide, x becomes
    // 1709 and the frame's last column is 1908, inside the area.
    frame->Move(area.GetRight() - frame->GetSize().x - 10, area.y + 100);
    Settle();
    ASSERT_TRUE(area.Contains(frame->GetRect()));

    // In the same example the last column would now be 2208, 289 past the edge, so the frame fits
    // again only if it is moved left.
    frame->SetSize(frame->GetSize() + wxSize(300, 0));
    EXPECT_TRUE(WaitUntil([&] { return area.Contains(frame->GetRect()); }, "the grown palette on the display"))
        << frame->GetRect().x << " + " << frame->GetRect().width << " past " << area.GetRight();

    frame->Hide();
    // Moved while hidden, with only its first 21 columns on the display, so showing it has to
    // bring the rest on.
    frame->Move(area.GetRight() - 20, area.y + 100);
    frame->Show();
    EXPECT_TRUE(WaitUntil([&] { return area.Contains(frame->GetRect()); }, "the shown palette on the display"));
}

TEST_F(PalettePanelTest, TheEnableCheckStaysWhenMinimisedAndTickingItRestores)
{
    wxPaletteFrame* frame = MakePalette(4101, "autofill", DockFloating, 3, kEnableCheckId);
    wxPalettePanel* panel = frame->GetPanel();
    Click(panel->GetMinimiseButton());
    ASSERT_TRUE(panel->IsMinimised());
    ASSERT_TRUE(panel->GetEnableCheck()->IsShown());
    EventLog<wxCommandEvent> clicks(&Main(), wxEVT_CHECKBOX);
    Click(panel->GetEnableCheck());
    EXPECT_TRUE(panel->GetEnableCheck()->GetValue());
    // One click does two things: it ticks the box and takes the panel out of the minimised state.
    // The state is Normal because that is what the panel was minimised from.
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Normal);
    // The click goes on to the main window, which switches the option.
    EXPECT_EQ(clicks.ids, std::vector<int>{kEnableCheckId});
}

TEST_F(PalettePanelTest, ClosingWithTheCheckTickedAsksAndOkUnticksIt)
{
    wxPaletteFrame* frame = MakePalette(4101, "autofill", DockFloating, 3, kEnableCheckId);
    wxPalettePanel* panel = frame->GetPanel();
    // SetValue sends no checkbox event, so whatever the log holds later comes from the closing
    // alone.
    panel->GetEnableCheck()->SetValue(true);
    EventLog<wxCommandEvent> clicks(&Main(), wxEVT_CHECKBOX);

    wxString asked;
    // Runs while Press below is still waiting for the box. It can therefore write to the local
    // variable by reference, and the text is there when Press returns.
    WhenModal([&asked](wxDialog& dialog) {
        asked = ShownText(dialog);
        ClickButton(dialog, kCancelButton);
    });
    Press(panel->GetCloseButton());
    EXPECT_EQ(asked, LangText("MSG/ANNULCLOSE"));
    // If a lookup gave back its own key, both sides of the comparison above would be that key and
    // it would pass; this line would fail.
    EXPECT_NE(asked, "MSG/ANNULCLOSE");
    EXPECT_TRUE(panel->GetEnableCheck()->GetValue());
    EXPECT_TRUE(clicks.ids.empty());
    // Cancel must leave the palette open. The second half presses the same panel's button again,
    // so the test stops here if the palette has gone.
    ASSERT_EQ(wxPaletteFrame::GetDockList(DockFloating).size(), 1u);

    WhenModal([](wxDialog& dialog) { ClickButton(dialog, kOkButton); });
    Press(panel->GetCloseButton());
    // OK has to tell the main window through one checkbox event with the check's id, just as a
    // click on the check would.
    EXPECT_EQ(clicks.ids, std::vector<int>{kEnableCheckId});
    // The frame leaves the dock list only when it is really destroyed, which happens after the
    // handler has returned, so the list is polled while events run.
    EXPECT_TRUE(YieldUntil([] { return wxPaletteFrame::GetDockList(DockFloating).empty(); }));
    EXPECT_EQ(AbandonedModalCount(), 0);
}

// The question on closing stands over the window the palette belongs to for the user: the
// main window while the palette is docked in it (over the docked strip it opened at the
// screen's edge), the palette itself while it floats.
class PalettePanelQuestionPlaceTest : public PalettePanelTest, public testing::WithParamInterface<int> {};

TEST_P(PalettePanelQuestionPlaceTest, TheQuestionOnClosingStandsOverTheWindowItBelongsTo)
{
    const int dockType = GetParam();
    wxPaletteFrame* frame = MakePalette(4101, "autofill", dockType, 3, kEnableCheckId);
    wxPalettePanel* panel = frame->GetPanel();
    panel->GetEnableCheck()->SetValue(true);
    // The pointer away from the question: a box stands clear of it.
    wxUIActionSimulator().MouseMove(wxPoint(0, 0));
    Settle();
    wxRect at;
    WhenModal([&at](wxDialog& dialog) {
        at = dialog.GetScreenRect();
        ClickButton(dialog, kCancelButton);
    });
    Press(panel->GetCloseButton());
    // The rectangle is filled in by the modal handler. Still empty, it means no box was shown, and
    // comparing places would say nothing.
    ASSERT_FALSE(at.IsEmpty());
    const wxWindow* over = dockType == DockFloating ? static_cast<wxWindow*>(frame) : &Main();
    // The expected place is worked out from the size the box really had, so it holds for a
    // question of any length.
    EXPECT_EQ(at.GetPosition(), wxMsgDialog::CentredPosition(over, at.GetSize()))
        << "palette at " << frame->GetScreenRect().x << "," << frame->GetScreenRect().y << ", main at "
        << Main().GetScreenRect().x << "," << Main().GetScreenRect().y;
}

// One docked and one floating type, to take both sides of the choice of window above.
INSTANTIATE_TEST_SUITE_P(Table, PalettePanelQuestionPlaceTest, testing::Values(DockLeftColumn, DockFloating));

TEST_F(PalettePanelTest, TheCloseButtonLeavesTheFrameToDeferredDestruction)
{
    wxPaletteFrame* frame = MakePalette(4101, "repeat", DockLeftColumn, 3);
    // Sent without Press, whose Settle would let the deferred destruction happen before the checks
    // on the next lines could see the frame still standing.
    wxCommandEvent click(wxEVT_BUTTON, PaletteId::kCloseButton);
    click.SetEventObject(frame->GetPanel()->GetCloseButton());
    frame->GetPanel()->GetCloseButton()->GetEventHandler()->ProcessEvent(click);
    // Still there when the handler has returned: it goes once the toolkit is idle.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    ASSERT_EQ(wxPaletteFrame::GetDockList(DockLeftColumn).size(), 1u);
    EXPECT_TRUE(YieldUntil([] { return wxPaletteFrame::GetDockList(DockLeftColumn).empty(); }));
    // Its placement was stored on the way.
    EXPECT_EQ(Controller().placements.count("repeat"), 1u);
}

TEST_F(PalettePanelTest, WithoutCloseButtonThePaletteRefusesToClose)
{
    wxPaletteFrame* frame = MakePalette(3608, "layout", DockLeftColumn, 4);
    // Close returns false when the close event was vetoed. Settling afterwards gives a wrongly
    // scheduled destruction time to show before the list is read.
    EXPECT_FALSE(frame->Close());
    Settle();
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockLeftColumn).size(), 1u);
}

TEST_F(PalettePanelTest, AltF4InAPaletteClosesTheMainWindow)
{
    int closes = 0;
    // A handler added with Bind runs before the window's own. As it does not skip the event and
    // vetoes it, the main window stays open and the close is only counted.
    Main().Bind(wxEVT_CLOSE_WINDOW, [&closes](wxCloseEvent& event) {
        ++closes;
        event.Veto();
    });
    wxPaletteFrame* frame = MakePalette(4101, "repeat", DockFloating, 3, kEnableCheckId);
    frame->Raise();
    // The simulated key goes to whichever window has the keyboard, so a control in the palette is
    // clicked first.
    Click(frame->GetPanel()->GetEnableCheck());
    wxUIActionSimulator sim;
    sim.Char(WXK_F4, wxMOD_ALT);
    EXPECT_TRUE(YieldUntil([&closes] { return closes > 0; }));
    // The key must not have closed the palette itself.
    EXPECT_EQ(wxPaletteFrame::GetDockList(DockFloating).size(), 1u);
}

TEST_F(PalettePanelTest, QuickModeHidesTheExpandButtonAndNormalModeBringsTheExpansionBack)
{
    wxWindow* extra = nullptr;
    wxPaletteFrame* frame = MakeExpandable(1 | 2 | 4, &extra);
    wxPalettePanel* panel = frame->GetPanel();
    Click(panel->GetExpandButton());
    ASSERT_EQ(panel->GetState(), wxPalettePanel::Expanded);

    // The call is static and reaches the palette without being given it. Mode 1 takes the
    // expansion away, but the panel has to remember it, since mode 4 below leads back to Expanded
    // and not to Normal.
    wxPaletteFrame::SetJobModeAll(1);
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Normal);
    EXPECT_FALSE(panel->GetExpandButton()->IsShown());
    EXPECT_FALSE(extra->IsShown());

    wxPaletteFrame::SetJobModeAll(4);
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Expanded);
    EXPECT_TRUE(panel->GetExpandButton()->IsShown());
    EXPECT_TRUE(extra->IsShown());
}

TEST_F(PalettePanelTest, AControlAnsweredValidAndZeroStaysHiddenInEveryState)
{
    constexpr int kHiddenId = 4202;
    // The panel's query is answered by writing into the event's client object. Only the hidden
    // control gets a valid answer; for 4203 the answer is marked not valid, so its zero must not
    // hide it. The handler is in place before the frame is built, so early queries are answered as
    // well.
    Main().Bind(wxEVT_QUERY_CONTROL_STATE, [](wxCommandEvent& event) {
        auto* answer = static_cast<SelectionChangedData*>(event.GetClientObject());
        answer->SetValid(event.GetId() == kHiddenId);
        answer->SetValue(0);
    });
    auto* frame = new wxPaletteFrame(&Main(), 4101, "Marks", "marks", "", 0, DockFloating, &Controller(), 7, false,
                                     0, false, 1);
    auto* hidden = new wxPanel(frame->GetPanel(), kHiddenId, wxDefaultPosition, wxSize(80, 20));
    auto* shown = new wxPanel(frame->GetPanel(), 4203, wxDefaultPosition, wxSize(80, 20));
    // Both controls are added with the same flags, so the answer to the query is all that can make
    // them differ.
    frame->AddControl(hidden, 0, true, false, 0xffff, 0, 0);
    frame->AddControl(shown, 0, true, false, 0xffff, 0, 0);
    frame->CompleteConstruction();
    Settle();
    wxPalettePanel* panel = frame->GetPanel();
    // The three changes run on one panel in this order, each from the state the last one left.
    for (auto change : {&wxPalettePanel::Expand, &wxPalettePanel::Minimise, &wxPalettePanel::Restore}) {
        (panel->*change)();
        EXPECT_FALSE(hidden->IsShown()) << "state " << panel->GetState();
        EXPECT_TRUE(shown->IsShown()) << "state " << panel->GetState();
    }
}

TEST_F(PalettePanelTest, SelectingTheCurrentOrAMissingPageChangesNothing)
{
    auto* frame = new wxPaletteFrame(&Main(), 4101, "Pages", "pages", "", 0, DockFloating, &Controller(), 3, false,
                                     0, false, 1);
    auto* first = new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(80, 20));
    frame->AddControl(first, 0, false, false, 0xffff, 0, 0);
    // Controls added from here on belong to the new page, which is also the current one once
    // construction is complete.
    frame->AddPage();
    auto* second = new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(80, 20));
    frame->AddControl(second, 0, false, false, 0xffff, 0, 0);
    frame->CompleteConstruction();
    Settle();
    EXPECT_EQ(frame->GetCurrentPage(), 1);
    EXPECT_TRUE(second->IsShown());
    EXPECT_FALSE(first->IsShown());
    // With two pages, 0 and 1, these are the current page, one past the last and one below the
    // first.
    for (int index : {1, 2, -1}) {
        frame->SelectPage(index);
        EXPECT_EQ(frame->GetCurrentPage(), 1);
    }
    frame->SelectPage(0);
    EXPECT_EQ(frame->GetCurrentPage(), 0);
    EXPECT_TRUE(first->IsShown());
    EXPECT_FALSE(second->IsShown());
}

// A palette that keeps where its menu button asked for the menu.
class MenuPalette : public wxPaletteFrame {
public:
    MenuPalette(wxWindow* parent, PaletteController* controller)
        : wxPaletteFrame(parent, 4101, "Pages", "pages", "", 0, DockFloating, controller, 1 | 2 | 8, true, 0, true, 1)
    {
    }
    // Records the place instead of opening a menu, so the click in the test returns without
    // anything to dismiss.
    void OnMenuButton(int x, int y) override { asked.push_back(wxPoint(x, y)); }
    void OnShowContent() override { ++contentShown; }
    std::vector<wxPoint> asked;
    int contentShown = 0;
};

TEST_F(PalettePanelTest, TheMenuButtonAsksTheFrameForItsMenuAtTheButton)
{
    auto* frame = new MenuPalette(&Main(), &Controller());
    frame->AddControl(new wxPanel(frame->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(80, 40)), 0, false, false,
                      0xffff, 0, 0);
    frame->CompleteConstruction();
    Settle();
    Click(frame->GetPanel()->GetMenuButton());
    ASSERT_EQ(frame->asked.size(), 1u);
    // GetPosition is relative to the button's parent, so the frame must be given the place in
    // those coordinates and not in screen ones.
    EXPECT_EQ(frame->asked[0], frame->GetPanel()->GetMenuButton()->GetPosition());
    EXPECT_GE(frame->contentShown, 1);
}

// ---- What the panel shows ----

TEST_F(PalettePanelTest, CaptionColoursFollowActivation)
{
    wxPaletteFrame* frame = MakePalette(4101, "Repeat", DockFloating, 3);
    frame->Move(600, 500);
    WaitUntilPlaced(frame);
    const wxColour active = wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION);
    const wxColour inactive = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION);
    // With equal colours the pixel checks below could not tell an active caption from an inactive
    // one.
    ASSERT_NE(active, inactive);
    for (bool on : {true, false}) {
        // The event is made up and sent straight to the frame, so the result does not depend on
        // which window the desktop has really activated.
        wxActivateEvent activate(wxEVT_ACTIVATE, on, frame->GetId());
        activate.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(activate);
        // Right of the caption text, left of the buttons.
        const wxPoint probe(frame->GetPanel()->GetMinimiseButton()->GetPosition().x - 4, 3);
        // The caption is repainted at the toolkit's next frame.
        wxImage shot;
        WaitUntil(
            [&] {
                Settle();
                shot = Shot(frame, on ? "palette_caption_active.png" : "palette_caption_inactive.png");
                return Pixel(shot, probe) == (on ? active : inactive);
            },
            on ? "the caption repainted as active" : "the caption repainted as inactive");
        // Repeated after the wait, whose result is not used, so that a failure prints both
        // colours.
        EXPECT_EQ(Pixel(shot, probe).GetAsString(), (on ? active : inactive).GetAsString());
    }
}

// Activating a palette gives the focus back to the control that had it last; in the info
// palette a radio button is not given it back.
TEST_F(PalettePanelTest, ActivationGivesTheFocusBackToTheLastFocusedControl)
{
    struct Case {
        int id;
        bool radio;
        bool restored;
    };
    // The ordinary palette holds two text fields and must restore the focus; the info palette ends
    // in a radio button and must not.
    for (const Case& c : {Case{4101, false, true}, Case{PaletteId::kInfoPalette, true, false}}) {
        SCOPED_TRACE(c.id);
        wxPaletteFrame* frame = MakePalette(c.id, "focus", DockFloating, 3);
        wxWindow* first = new wxTextCtrl(frame->GetPanel(), wxID_ANY, "1");
        wxWindow* last = c.radio ? static_cast<wxWindow*>(new wxXRadioButton(frame->GetPanel(), wxID_ANY, "2"))
                                 : new wxTextCtrl(frame->GetPanel(), wxID_ANY, "2");
        frame->AddControl(first, 0, false, false, 0xffff, 0, 0);
        frame->AddControl(last, 0, false, false, 0xffff, 0, 0);
        frame->Move(600, 500);
        WaitUntilPlaced(frame);
        last->SetFocus();
        WaitForFocus(last, "the last control");
        first->SetFocus(); // the focus moves on inside the palette, then leaves it
        last->SetFocus();
        WaitForFocus(last, "the last control");
        // The focus has to be outside the palette before the activation, or finding it on the last
        // control would prove nothing.
        Main().canvas->SetFocus();
        WaitForFocus(Main().canvas, "the main window's canvas");
        ASSERT_NE(wxWindow::FindFocus(), last);

        wxActivateEvent activate(wxEVT_ACTIVATE, true, frame->GetId());
        activate.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(activate);
        // Given back, the keyboard arrives when the server moves it; kept back, idle is as far as
        // anything could go.
        if (c.restored)
            WaitForFocus(last, "the last control");
        else
            Settle();
        EXPECT_EQ(wxWindow::FindFocus() == last, c.restored);
        // Destruction is deferred, so the frame is destroyed and events are run before the next
        // case builds its own.
        frame->Destroy();
        Settle();
    }
}

// The caption strip of an inactive (active) palette shows the same pixels whether the last
// repaint was the whole panel's or only the caption's after an activation change: the
// activation repaints the whole strip, its bottom rows too.
TEST_F(PalettePanelTest, TheCaptionShowsTheSamePixelsAfterAPartialRepaintAsAfterAFullOne)
{
    wxPaletteFrame* frame = MakePalette(4101, "Repeat", DockFloating, 3);
    frame->Move(600, 500);
    WaitUntilPlaced(frame);
    wxPalettePanel* panel = frame->GetPanel();
    const auto activate = [&](bool on) {
        wxActivateEvent event(wxEVT_ACTIVATE, on, frame->GetId());
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
    };
    const auto caption = [&](const char* name) {
        panel->Update();
        Settle();
        // Two rows more than the caption extent, so the edge where the caption meets the content
        // is compared too.
        const wxRect strip(panel->GetScreenPosition(), wxSize(panel->GetClientSize().x, panel->GetCaptionExtent() + 2));
        const wxImage shot = ShootScreenArea(strip);
        KeepShot(shot, name);
        return shot;
    };
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "active" : "inactive");
        activate(on);
        panel->Refresh();
        const wxImage full = caption(on ? "caption-active-full" : "caption-inactive-full");
        activate(!on);
        // The whole panel is first painted in the opposite state. Any row the following activation
        // fails to repaint keeps the wrong colours and shows up against the full shot.
        panel->Refresh();
        Settle();
        activate(on);
        const wxImage partial = caption(on ? "caption-active-partial" : "caption-inactive-partial");
        ASSERT_EQ(full.GetSize(), partial.GetSize());
        for (int y = 0; y < full.GetHeight(); ++y) {
            // Counted row by row, so a failure tells which rows were left out and by how many
            // pixels.
            int differing = 0;
            for (int x = 0; x < full.GetWidth(); ++x)
                differing += PixelAt(full, x, y) != PixelAt(partial, x, y) ? 1 : 0;
            EXPECT_EQ(differing, 0) << "row " << y;
        }
    }
}

TEST_F(PalettePanelTest, TheVerticalCaptionIsAFourteenPixelStrip)
{
    auto* info = new wxInfoFrame(&Main(), 3613, "Info", "info", DockFloating, &Controller(), 5);
    auto* body = new wxPanel(info->GetPanel(), wxID_ANY, wxDefaultPosition, wxSize(300, 40));
    body->SetMinSize(wxSize(300, 40));
    body->SetBackgroundColour(*wxWHITE);
    info->AddControl(body, 0, false, false, 0xffff, 0, 0);
    info->CompleteConstruction();
    info->Move(500, 500);
    WaitUntilPlaced(info);
    wxActivateEvent activate(wxEVT_ACTIVATE, false, info->GetId());
    info->GetEventHandler()->ProcessEvent(activate);
    const wxColour caption = wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION);
    // A row close to the bottom of the frame, where the strip is probed for its plain background
    // colour.
    const int y = info->GetSize().y - 4;
    // The caption is repainted at the toolkit's next frame.
    wxImage shot;
    WaitUntil(
        [&] {
            Settle();
            shot = Shot(info, "palette_vertical_caption.png");
            return Pixel(shot, wxPoint(13, y)) == caption;
        },
        "the vertical caption repainted as inactive");
    // Columns count from 0, so 13 is the fourteenth and last of the strip and 14 must already have
    // another colour. The extent checked below is 15, one more than the coloured strip.
    EXPECT_EQ(Pixel(shot, wxPoint(13, y)).GetAsString(), caption.GetAsString());
    EXPECT_NE(Pixel(shot, wxPoint(14, y)).GetAsString(), caption.GetAsString());
    EXPECT_EQ(info->GetPanel()->GetCaptionExtent(), 15);
}

TEST_F(PalettePanelTest, CaptionButtonsShowTheirImagesAndTranslatedTips)
{
    wxWindow* extra = nullptr;
    wxPaletteFrame* frame = MakeExpandable(1 | 2 | 4 | 8, &extra);
    frame->Move(500, 400);
    WaitUntilPlaced(frame);
    wxPalettePanel* panel = frame->GetPanel();
    struct Case {
        CaptionButton* button;
        const char* image;
        const char* tip;
    };
    const Case cases[] = {{panel->GetMinimiseButton(), "IDB_MINIM", "PAL/MINTIP"},
                          {panel->GetCloseButton(), "IDB_CLOSE", "PAL/CLOSETIP"},
                          {panel->GetExpandButton(), "IDB_EXPAND", "PAL/EXPANDTIP"},
                          {panel->GetMenuButton(), "IDB_MENU", "PAL/MENUTIP"}};
    const wxImage shot = Shot(frame, "palette_caption_buttons.png");
    for (const Case& c : cases) {
        ASSERT_NE(c.button, nullptr) << c.image;
        // The picture is looked for anywhere within the button's rectangle, so its exact offset
        // inside the button does not matter.
        EXPECT_TRUE(Contains(shot, c.button->GetRect(), LookupImage(c.image))) << c.image;
        EXPECT_EQ(c.button->GetToolTipText(), LangText(c.tip));
        EXPECT_NE(c.button->GetToolTipText(), c.tip);
    }
    // Expanded and minimised, the buttons change their pictures.
    panel->Expand();
    Settle();
    EXPECT_EQ(panel->GetState(), wxPalettePanel::Expanded);
    EXPECT_TRUE(extra->IsShown());
    // Checked on the button's label here and on the screen below: the new picture has to be both
    // set and painted.
    EXPECT_TRUE(SameImage(panel->GetExpandButton()->GetBitmapLabel(), LookupBitmap("IDB_INVEXPD")));
    const wxImage expanded = Shot(frame, "palette_caption_expanded.png");
    EXPECT_TRUE(Contains(expanded, panel->GetExpandButton()->GetRect(), LookupImage("IDB_INVEXPD")));
    panel->Minimise();
    Settle();
    const wxImage minimised = Shot(frame, "palette_caption_minimised.png");
    EXPECT_TRUE(Contains(minimised, panel->GetMinimiseButton()->GetRect(), LookupImage("IDB_MAXIM")));
}

} // namespace
