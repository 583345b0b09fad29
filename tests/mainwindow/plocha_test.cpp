/*
 * Tests the scrolled canvas in two settings: alone in a frame, serving the imposition code as a
 * SheetCanvas, and with a ToolState, answering keys and scroll events. The first group sets sizes
 * and offsets, lets an Impo fit and zoom its view, and compares the canvas with the view
 * transform. The second sends events straight to the canvas's handler and reads the current tool,
 * the cursor name and the scroll position. Both show the frame and wait before a test begins,
 * because client sizes and screen positions come from the real window.
 */
#include "mainwindow/plocha.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "engine/impo.h"
#include "mainwindow/navigationpanel.h"
#include "model/impojob.h"
#include "model/impolist.h"
#include "tests/support/guiwait.h"
#include "tests/support/recordingcontroller.h"

namespace {

// A frame whose only child is the canvas, shown so that it has its real client size.
class PlochaTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(50, 50), wxSize(600, 500));
        canvas = new wxPlocha(frame, wxID_ANY);
        frame->Show();
        // A wxFrame with a single child stretches it over the client area when it handles a size
        // event; this makes sure one comes.
        frame->SendSizeEvent();
        // A test aims the pointer at the canvas's place on the screen.
        WaitUntilPlaced(frame);
    }
    void TearDown() override
    {
        // A frame is deleted later, from the event loop, and takes the canvas with it; Settle lets
        // that happen before the next test starts.
        frame->Destroy();
        Settle();
    }

    wxFrame* frame = nullptr;
    wxPlocha* canvas = nullptr;
};

TEST_F(PlochaTest, RegistersItsClassName)
{
    const wxClassInfo* info = wxClassInfo::FindClass("wxPlocha");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(canvas->IsKindOf(info));
    EXPECT_TRUE(canvas->IsKindOf(wxCLASSINFO(wxScrolledWindow)));
}

TEST_F(PlochaTest, ServesTheEngineAsItsScrolledArea)
{
    // Goes through the interface, so the checks cover what code that knows just a SheetCanvas
    // gets.
    SheetCanvas& view = *canvas;
    EXPECT_EQ(view.GetCanvasWindow(), canvas);
    EXPECT_EQ(view.GetCanvasClientSize(), canvas->GetClientSize());
    // Rules out a canvas that was never laid out, for which the comparison above would hold as
    // well.
    EXPECT_GT(view.GetCanvasClientSize().x, 100);

    view.SetCanvasVirtualSize(wxSize(3000, 2000));
    EXPECT_EQ(view.GetCanvasVirtualSize(), wxSize(3000, 2000));
    view.ScrollCanvasTo(wxPoint(300, 200));
    EXPECT_EQ(view.GetScrollOffset(), wxPoint(300, 200)) << "one pixel per scroll unit";
    EXPECT_EQ(view.ClientToVirtual(wxPoint(10, 20)), canvas->CalcUnscrolledPosition(wxPoint(10, 20)));
    // The scroll offset comes off: 310 - 300 = 10 and 220 - 200 = 20.
    EXPECT_EQ(view.VirtualToClient(wxPoint(310, 220)), wxPoint(10, 20));

    view.ScrollCanvasTo(wxPoint(-1, -40));
    EXPECT_EQ(view.GetScrollOffset(), wxPoint(0, 0)) << "negative scrolls to the start";

    view.FreezeCanvas();
    EXPECT_TRUE(canvas->IsFrozen());
    view.ThawCanvas();
    EXPECT_FALSE(canvas->IsFrozen());

    // A local object although the frame is its parent: it is destroyed when the test body ends and
    // leaves the frame's children then, so the frame does not delete it a second time.
    NavigationPanel navigation(frame, wxID_ANY);
    EXPECT_EQ(view.GetNavigation(), nullptr);
    canvas->SetNavigation(&navigation);
    EXPECT_EQ(view.GetNavigation(), &navigation);
}

TEST_F(PlochaTest, ImpositionFitsItsViewIntoTheCanvas)
{
    RecordingController controller;
    ImpoJob job(kUnitMillimetre, kUnitPoint, &controller);
    // The imposition needs its canvas before FitView, which sets that window's virtual size and
    // scroll position.
    job.GetImpositions().SetCanvas(canvas);
    Impo& impo = *job.GetImpositions().GetImpoAt(0);
    impo.sheetRect = DRect(0, 0, 210, 297);
    impo.layoutRect = DRect(0, 0, 210, 297);
    impo.oneSided = true; // portrait in a landscape window: the height limits

    ASSERT_TRUE(impo.FitView(true));
    const ViewTransform& view = impo.GetViewTransform();
    const wxSize client = canvas->GetClientSize();
    const wxSize virtualSize = view.GetVirtualSize(impo.GetDisplaySize(), true);
    // The window reports at least its client size as its virtual size, and scrolls no
    // further back than the start.
    EXPECT_EQ(canvas->GetVirtualSize(),
              wxSize(std::max(virtualSize.x, client.x), std::max(virtualSize.y, client.y)));
    // Half of what does not fit is scrolled away, so the view is centred: 1000 virtual pixels in a
    // client width of 600 would give 200, and a view smaller than the window gives 0.
    EXPECT_EQ(canvas->GetScrollOffset(), wxPoint(std::max((virtualSize.x - client.x) / 2, 0),
                                                 std::max((virtualSize.y - client.y) / 2, 0)));
    // Freezes nest in wxWidgets, so one left without its thaw would keep the canvas from
    // repainting.
    EXPECT_FALSE(canvas->IsFrozen());
    // The whole sheet is in sight (the scroll bars that appear may take a few pixels).
    const wxRect sheet = view.RectToPixels(impo.sheetRect, false, 210);
    // The rectangle is in virtual pixels; taking the scroll offset off gives its place in the
    // window, which can be compared with the client size.
    const wxPoint topLeft = canvas->VirtualToClient(sheet.GetPosition());
    EXPECT_GE(topLeft.y, 0);
    EXPECT_LE(topLeft.y + sheet.height, client.y);
    EXPECT_GE(topLeft.x, 0);
    EXPECT_LE(topLeft.x + sheet.width, client.x);

    impo.GetViewTransform().ZoomInAt(client.x / 2, client.y / 2, canvas, impo.GetDisplaySize(), true);
    // The reference view follows the zoom, while virtualSize is a copy from before it, so the two
    // heights can be compared.
    const wxSize zoomed = view.GetVirtualSize(impo.GetDisplaySize(), true);
    EXPECT_GT(zoomed.y, virtualSize.y);
    EXPECT_EQ(canvas->GetVirtualSize().y, zoomed.y);
    EXPECT_FALSE(canvas->IsFrozen());
}

TEST_F(PlochaTest, PointerOutsideClearsTheDropHighlight)
{
    RecordingController controller;
    ImpoJob job(kUnitMillimetre, kUnitPoint, &controller);
    job.GetImpositions().SetCanvas(canvas);
    Impo& impo = *job.GetImpositions().GetImpoAt(0);

    wxUIActionSimulator pointer;
    const wxPoint inside = canvas->ClientToScreen(wxPoint(20, 20));
    pointer.MouseMove(inside);
    // The checks below need the pointer really to be there, so on a display that ignores simulated
    // moves the test is skipped, not failed.
    if (!YieldUntil([inside] { return wxGetMousePosition() == inside; }))
        GTEST_SKIP() << "the display does not move the pointer";
    EXPECT_FALSE(canvas->IsCursorOutside());
    impo.GetPosition(0)->SetHighlight(true, false);
    impo.ClearHighlightIfOutside();
    EXPECT_TRUE(impo.GetPosition(0)->IsHighlighted()) << "the pointer is inside";

    // In client coordinates (-10, -10) lies just beyond the canvas's upper left corner.
    pointer.MouseMove(canvas->ClientToScreen(wxPoint(-10, -10)));
    Settle();
    EXPECT_TRUE(canvas->IsCursorOutside());
    impo.ClearHighlightIfOutside();
    EXPECT_FALSE(impo.GetPosition(0)->IsHighlighted());
}

} // namespace

#include <wx/scrolwin.h>

#include "mainwindow/toolstate.h"
#include "widgets/dialogeventdata.h"
#include "widgets/popupeditor.h"

namespace {

// A canvas with the frame's tool state, as the main window makes it.
class PlochaToolsTest : public testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxPoint(50, 50), wxSize(600, 500));
        // The canvas gets a pointer to the fixture's tools, so a test can set the tool there and
        // read back what the keys did. The member outlives the canvas, which TearDown destroys.
        canvas = new wxPlocha(frame, wxPlocha::kCanvasId, wxPoint(0, 0), wxSize(500, 400), nullptr, &tools);
        frame->Show();
        Settle();
    }
    void TearDown() override
    {
        frame->Destroy();
        Settle();
    }
    // A key as the canvas hears it, with the modifiers held.
    void Key(wxEventType type, int key, bool ctrl, bool alt)
    {
        // Built by hand and given straight to the handler, so the result does not depend on the
        // focus or on a real keyboard.
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.SetControlDown(ctrl);
        event.SetAltDown(alt);
        canvas->GetEventHandler()->ProcessEvent(event);
    }

    ToolState tools;
    wxFrame* frame = nullptr;
    wxPlocha* canvas = nullptr;
};

// Keeping Alt alone off the menu bar must not keep a menu's letter from it: the canvas has
// the keyboard from the start.
TEST_F(PlochaToolsTest, AltAloneStopsAtTheCanvasAltWithALetterGoesOn)
{
    const struct {
        int key;
        bool alt;
        bool passedOn;
    } cases[] = {{WXK_ALT, true, false}, {'F', true, true}, {'F', false, true}, {WXK_SHIFT, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << c.alt);
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = c.key;
        event.SetAltDown(c.alt);
        canvas->GetEventHandler()->ProcessEvent(event);
        // A skipped event goes on to further handling, where the menus can get it; one that is not
        // skipped ends at the canvas.
        EXPECT_EQ(event.GetSkipped(), c.passedOn);
    }
}

TEST_F(PlochaToolsTest, ModifierKeysChangeTheToolAndItsCursor)
{
    struct Case {
        int chosen;
        bool ctrl, alt, space;
        const char* cursor;
    };
    // For the zoom tool Alt turns plus into minus, and Space gives the hand whether Alt is held or
    // not. For the select tool Alt alone gives the hand, Ctrl with Space zooms in, and Alt added
    // to those two zooms out; Ctrl alone changes nothing.
    const Case cases[] = {
        {ToolState::kZoomIn, false, false, false, "IDC_LUPA_PLUS"},
        {ToolState::kZoomIn, false, true, false, "IDC_LUPA_MINUS"},
        {ToolState::kZoomIn, false, false, true, "WXCURSOR_HAND"},
        {ToolState::kZoomIn, false, true, true, "WXCURSOR_HAND"},
        {ToolState::kSelect, false, false, false, "WXCURSOR_CROSS"},
        {ToolState::kSelect, true, false, false, "WXCURSOR_CROSS"},
        {ToolState::kSelect, true, false, true, "IDC_LUPA_PLUS"},
        {ToolState::kSelect, true, true, true, "IDC_LUPA_MINUS"},
        {ToolState::kSelect, false, true, false, "WXCURSOR_HAND"},
        {ToolState::kPan, false, false, false, "WXCURSOR_HAND"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chosen << c.ctrl << c.alt << c.space);
        tools.Choose(c.chosen);
        // Where a case has no Space, Shift is the key sent, so that the Ctrl and Alt flags still
        // arrive with a key event.
        Key(wxEVT_KEY_DOWN, c.space ? WXK_SPACE : WXK_SHIFT, c.ctrl, c.alt);
        EXPECT_EQ(canvas->GetCursorName(), c.cursor);
        EXPECT_TRUE(canvas->GetCursor().IsOk());
        // The release carries neither Ctrl nor Alt, so everything held counts as let go at once.
        Key(wxEVT_KEY_UP, c.space ? WXK_SPACE : WXK_SHIFT, false, false);
        EXPECT_EQ(tools.Get(), c.chosen) << "keys up: the chosen tool again";
    }

    // During a gesture the keys change nothing; losing the focus forgets the keys held.
    tools.Choose(ToolState::kSelect);
    // A state other than 0 marks a gesture. Space would turn select into pan, as it does below
    // once the state is 0 again, but must not do so here.
    canvas->SetMouseState(4);
    Key(wxEVT_KEY_DOWN, WXK_SPACE, false, false);
    EXPECT_EQ(tools.Get(), ToolState::kSelect);
    canvas->SetMouseState(0);
    Key(wxEVT_KEY_DOWN, WXK_SPACE, false, false);
    EXPECT_EQ(tools.Get(), ToolState::kPan);
    // No key up is sent: the loss of focus alone has to bring the chosen tool back, since a
    // release elsewhere would not reach the canvas.
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    canvas->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(tools.Get(), ToolState::kSelect);
}

// An arrow of a scroll bar moves the view 10 pixels (and the toolkit's own step); any scroll
// closes the number editor, which delivers its text.
TEST_F(PlochaToolsTest, ScrollingStepsAndClosesTheEditor)
{
    // Far larger than the canvas, so there is room to scroll in both directions.
    canvas->SetVirtualSizeWithRulers(3000, 3000);
    canvas->Scroll(0, 100);
    Settle();
    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    canvas->GetEventHandler()->ProcessEvent(down);
    Settle();
    // 100 and the canvas's own 10 make 110; the toolkit's step may add one more unit, which is one
    // pixel.
    EXPECT_GE(canvas->GetViewStart().y, 110);
    EXPECT_LE(canvas->GetViewStart().y, 111);
    wxScrollWinEvent up(wxEVT_SCROLLWIN_LINEUP, 0, wxHORIZONTAL);
    // The -1 leaves the vertical position as it is. From 50 the step back gives 40, or 39 with the
    // toolkit's unit.
    canvas->Scroll(50, -1);
    canvas->GetEventHandler()->ProcessEvent(up);
    Settle();
    EXPECT_GE(canvas->GetViewStart().x, 39);
    EXPECT_LE(canvas->GetViewStart().x, 40);
    canvas->SetMouseState(1);
    const wxPoint panning = canvas->GetViewStart();
    canvas->GetEventHandler()->ProcessEvent(down);
    // At most the toolkit's one unit is allowed here, so a step of 10 by the canvas would show.
    EXPECT_LE(canvas->GetViewStart().y, panning.y + 1) << "no step of its own while panning";
    canvas->SetMouseState(0);

    std::vector<wxString> delivered;
    // The editor's text comes up to the frame as the event's client object; an event without such
    // data is passed over.
    frame->Bind(wxEVT_POPUP_VALUE, [&](wxCommandEvent& event) {
        if (auto* data = dynamic_cast<DialogEventData*>(event.GetClientObject()))
            delivered.push_back(data->GetText());
    });
    auto* editor = new wxPopupEditor(canvas, wxPlocha::kPopupEditorId, 100, 100, "12", 0, 3, false, wxSize(60, 24));
    // Tells the canvas which editor is open, so that the next scroll can close it.
    canvas->SetPopupEditor(editor);
    Settle();
    // A dragged thumb is no arrow step, which shows that the closing does not hang on the line
    // events.
    wxScrollWinEvent thumb(wxEVT_SCROLLWIN_THUMBTRACK, 40, wxVERTICAL);
    canvas->GetEventHandler()->ProcessEvent(thumb);
    Settle();
    EXPECT_EQ(delivered, std::vector<wxString>{"12"});
    // The search would find a hidden window too, so the editor must really be gone.
    EXPECT_FALSE(wxWindow::FindWindowById(wxPlocha::kPopupEditorId));
    canvas->ClosePopupEditor(); // nothing open: nothing happens
}

} // namespace
