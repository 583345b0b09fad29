// The canvas under the pointer in the real main window: zoom, pan, selection by click and
// rubber band, swapping pages by dragging a position, and the page-number editor.
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "app/impocontroller.h"
#include "engine/colourentry.h"
#include "engine/displaycolours.h"
#include "engine/controlids.h"
#include "engine/impo.h"
#include "engine/sheetposition.h"
#include "engine/viewtransform.h"
#include "foundation/jobmode.h"
#include "foundation/langtext.h"
#include "mainwindow/mainframe.h"
#include "mainwindow/mainwindowids.h"
#include "mainwindow/plocha.h"
#include "mainwindow/toolstate.h"
#include "tests/mainwindow/canvasfixture.h"
#include "tests/support/guiwait.h"
#include "tests/support/windowshot.h"
#include "tests/widgets/widgettestsupport.h"

namespace {

class PlochaMouseTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        if (!PointerWorks())
            GTEST_SKIP() << "the display does not move the pointer";
    }

    double Zoom() { return Imposition().GetViewTransform().GetZoom(); }
    bool FitOn()
    {
        bool fit = false;
        Imposition().GetOptionState(ControlId::kZoomToFit, fit);
        return fit;
    }
    // The document point under a client point of the canvas.
    DPoint DocumentAt(wxPoint at)
    {
        const wxPoint logical = Canvas().CalcUnscrolledPosition(at);
        bool back = false;
        return Imposition().GetViewTransform().PixelsToPoint(logical.x, logical.y, back,
                                                             Imposition().GetDisplaySize().GetWidth(), true, true);
    }
    void Refit()
    {
        Controller().SetJobSetting(ControlId::kZoomToFit, 1, false);
        Imposition().FitView(true);
        Settle();
    }
    // The canvas's client area as the display shows it, kept under the test output.
    wxImage Shoot(const char* name)
    {
        Canvas().Update();
        Settle();
        const wxImage shot = ShootWindow(&Canvas());
        KeepShot(shot, name);
        return shot;
    }
    wxTextCtrl* Editor() { return dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(MainWindowId::kPopupEditor)); }
public:
    void ClickAway() { Click(EmptySpot()); }
    void ClickPosition(int position) { Click(CentreOf(position)); }

protected:
    void DragPosition(wxPoint from, wxPoint to, bool releaseFirst = false, const std::vector<wxPoint>& movedOn = {})
    {
        std::vector<wxPoint> screen;
        for (const wxPoint& at : movedOn)
            screen.push_back(Canvas().ClientToScreen(at));
        EXPECT_TRUE(DragAndDrop(Canvas().ClientToScreen(from), Canvas().ClientToScreen(to), releaseFirst, screen));
    }
    // The pages of positions 0 and 3 of 'before' traded places in one recorded step, and the
    // canvas is at rest; gives the pages as they are now.
    std::vector<int> ExpectFirstAndFourthSwapped(const std::vector<int>& before)
    {
        std::vector<int> swapped = before;
        std::swap(swapped[0], swapped[3]);
        EXPECT_EQ(Pages(), swapped);
        EXPECT_EQ(Steps(), 1);
        EXPECT_EQ(UndoName(), LangText("UNDO/PUTPAGE"));
        EXPECT_EQ(Canvas().GetMouseState(), wxPlocha::kIdle);
        EXPECT_FALSE(Imposition().GetPosition(3)->IsHighlighted());
        return swapped;
    }
};

TEST_F(PlochaMouseTest, ZoomToolZoomsAtThePointByClickRectangleAndDoubleClick)
{
    ChooseTool(ToolState::kZoomIn);
    EXPECT_EQ(Canvas().GetCursorName(), "IDC_LUPA_PLUS");
    Refit();
    const wxPoint at = CentreOf(3);
    const double fitted = Zoom();
    Click(at);
    EXPECT_NEAR(Zoom(), fitted * ViewTransform::kZoomStep, fitted * 0.01);
    EXPECT_FALSE(FitOn()) << "zooming leaves the fit";
    // Once the sheet is larger than the canvas the point under the pointer stays there.
    const DPoint before = DocumentAt(at);
    Click(at);
    const DPoint after = DocumentAt(at);
    EXPECT_NEAR(after.GetX(), before.GetX(), 2 / Zoom());
    EXPECT_NEAR(after.GetY(), before.GetY(), 2 / Zoom());

    // The smallest movement with the button down zooms to the rectangle instead.
    Refit();
    const double refitted = Zoom();
    Drag(at, at + wxPoint(1, 1));
    EXPECT_GT(Zoom(), refitted * ViewTransform::kZoomStep * 2);

    Refit();
    const double again = Zoom();
    DoubleClick(at);
    EXPECT_NEAR(Zoom(), again * ViewTransform::kZoomStep * ViewTransform::kZoomStep, again * 0.02)
        << "once for each release";

    // Alt held turns the zoom tool round for the moment.
    const double zoomed = Zoom();
    Click(at, WXK_ALT);
    EXPECT_NEAR(Zoom(), zoomed / ViewTransform::kZoomStep, zoomed * 0.01);
    EXPECT_EQ(Frame().GetToolState().GetChosen(), ToolState::kZoomIn);
    EXPECT_EQ(Steps(), 0) << "zoom is no change of the job";
    EXPECT_EQ(Canvas().GetMouseState(), wxPlocha::kIdle);
}

TEST_F(PlochaMouseTest, PanToolMovesTheSheetWithThePointer)
{
    ChooseTool(ToolState::kZoomIn);
    Click(CentreOf(0));
    Click(CentreOf(0));
    ChooseTool(ToolState::kPan);
    const wxPoint start = Canvas().GetViewStart();
    const wxPoint from = CentreOf(0);
    Drag(from, from + wxPoint(-40, -30));
    EXPECT_EQ(Canvas().GetViewStart(), start + wxPoint(40, 30));
    EXPECT_FALSE(Canvas().HasCapture());
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PlochaMouseTest, ClicksSelectWithShiftAddingAndCtrlToggling)
{
    Click(CentreOf(1));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false, false}));
    Click(CentreOf(2), WXK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, true, false}));
    Click(CentreOf(1), WXK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true, false}));
    Click(EmptySpot());
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false})) << "a plain click on empty space clears";
    EXPECT_EQ(Steps(), 0) << "selection records no undo step";
}

// The dotted band while the button is held, the positions it touches selected after.
TEST_F(PlochaMouseTest, RubberBandSelectsThePositionsItTouches)
{
    const wxPoint from(EmptySpot().x, CentreOf(0).y);
    const wxPoint to = InsideOf(2, false, 0.3, 0.5);
    wxUIActionSimulator sim;
    sim.MouseMove(Canvas().ClientToScreen(from));
    Settle();
    WaitOutDoubleClickTime();
    sim.MouseDown();
    Settle();
    for (int i = 1; i <= 4; ++i) {
        sim.MouseMove(Canvas().ClientToScreen(from + (to - from) * i / 4));
        Settle();
    }
    EXPECT_EQ(Canvas().GetMouseState(), wxPlocha::kSelectRectangle);
    const wxImage band = Shoot("canvas-rubber-band.png");
    sim.MouseUp();
    Settle();
    // The band's left edge runs down from the press point: dotted, so dark pixels alternate.
    int dark = 0;
    const int x = from.x;
    for (int y = std::min(from.y, to.y) + 2; y < std::max(from.y, to.y) - 2; ++y)
        dark += band.GetRed(x, y) < 60 && band.GetGreen(x, y) < 60 && band.GetBlue(x, y) < 60 ? 1 : 0;
    const int length = std::abs(to.y - from.y) - 4;
    EXPECT_GT(dark, length / 4);
    EXPECT_LT(dark, length);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(Canvas().HasCapture());

    // The selected positions are framed in the selection's colour.
    ColourEntry selected;
    GetDisplayColour(selected, 10);
    const wxImage shot = Shoot("canvas-selected-positions.png");
    const auto framedIn = [&](int position, const wxColour& colour) {
        const wxPoint centre = CentreOf(position);
        const wxPoint top = InsideOf(position, false, 0.5, 0);
        for (int y = top.y - 2; y <= top.y + 2; ++y) {
            const wxColour pixel = PixelAt(shot, centre.x, y);
            if (std::abs(pixel.Red() - colour.Red()) < 30 && std::abs(pixel.Green() - colour.Green()) < 30
                && std::abs(pixel.Blue() - colour.Blue()) < 30)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(framedIn(0, selected.lineColour));
    EXPECT_TRUE(framedIn(2, selected.lineColour));
    EXPECT_FALSE(framedIn(1, selected.lineColour));
}

TEST_F(PlochaMouseTest, DraggingAPositionOntoAnotherSwapsTheirPages)
{
    const std::vector<int> pages = Pages();
    ASSERT_NE(pages[0], pages[3]);
    DragPosition(CentreOf(0), CentreOf(3));
    const std::vector<int> swapped = ExpectFirstAndFourthSwapped(pages);

    // Back onto itself, or where no position lies: nothing changes, nothing is recorded.
    DragPosition(CentreOf(1), InsideOf(1, false, 0.8, 0.8));
    EXPECT_EQ(Pages(), swapped);
    EXPECT_EQ(Steps(), 1);
    DragPosition(CentreOf(2), EmptySpot());
    EXPECT_EQ(Pages(), swapped);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(Canvas().GetMouseState(), wxPlocha::kIdle);
}

// A quick hand on a busy machine: the movement that starts the drag is handled only after the
// button was released. The drag ends with that release and drops where it was made: onto
// another position the pages swap, where no position lies nothing changes.
TEST_F(PlochaMouseTest, AReleaseMadeBeforeTheDragStartsDropsWhereItWasMade)
{
    const std::vector<int> pages = Pages();
    DragPosition(CentreOf(2), EmptySpot(), true);
    EXPECT_EQ(Pages(), pages);
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Canvas().GetMouseState(), wxPlocha::kIdle);

    DragPosition(CentreOf(0), CentreOf(3), true);
    ExpectFirstAndFourthSwapped(pages);
}

// The pointer goes on after the early release, over another position or none, before the
// program catches up: the drop is where the button went up, never where the pointer went.
TEST_F(PlochaMouseTest, AReleaseMadeBeforeTheDragStartsDropsThereWhereverThePointerGoesOn)
{
    constexpr int kNone = -1;
    struct Case {
        int releasedOver; // a position, or kNone for where no position lies
        std::vector<int> movedOnOver;
    };
    const Case cases[] = {
        {3, {1}},
        {kNone, {3}},
        {kNone, {1, 3}},
        {3, {kNone}},
        {3, {kNone, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "released over " << c.releasedOver << ", moved on over "
                                        << testing::PrintToString(c.movedOnOver));
        const std::vector<int> before = Pages();
        const int steps = Steps();
        const auto over = [this](int position) { return position == kNone ? EmptySpot() : CentreOf(position); };
        std::vector<wxPoint> movedOn;
        for (int position : c.movedOnOver)
            movedOn.push_back(over(position));
        DragPosition(CentreOf(0), over(c.releasedOver), true, movedOn);
        std::vector<int> expected = before;
        if (c.releasedOver != kNone)
            std::swap(expected[0], expected[c.releasedOver]);
        EXPECT_EQ(Pages(), expected);
        EXPECT_EQ(Steps(), steps + (c.releasedOver != kNone ? 1 : 0));
        EXPECT_EQ(Canvas().GetMouseState(), wxPlocha::kIdle);
    }
}

TEST_F(PlochaMouseTest, DoubleClickEditsThePageNumberInPlace)
{
    struct Case {
        int groups;
        const char* shown;
    };
    // A selection turns the info palette to its page of the selected positions, whose other
    // height moves the canvas: selected first, the sheet stands still while the editor opens.
    Click(CentreOf(2));
    WaitForPalettes();
    DoubleClick(CentreOf(2));
    ASSERT_TRUE(Editor());
    const int number = Imposition().GetPosition(2)->GetPageIndex(false) + 1;
    EXPECT_EQ(Editor()->GetValue(), wxString::Format("%i", number));
    EXPECT_EQ(Editor()->GetStringSelection(), Editor()->GetValue());
    EXPECT_EQ(Editor()->GetToolTipText(), LangText("INFO/NUMBERTIP"));
    const wxRect editor = Editor()->GetRect();
    EXPECT_NEAR(editor.x + editor.width / 2, CentreOf(2).x, 2);
    EXPECT_NEAR(editor.y + editor.height / 2, CentreOf(2).y, 2);

    // Escape discards what was typed.
    Editor()->ChangeValue("4");
    wxUIActionSimulator().Char(WXK_ESCAPE);
    Settle();
    EXPECT_FALSE(Editor());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Pages()[2], number - 1);

    // A click on the canvas delivers it.
    DoubleClick(CentreOf(2));
    ASSERT_TRUE(Editor());
    Editor()->ChangeValue("4");
    Click(EmptySpot());
    EXPECT_FALSE(Editor());
    EXPECT_EQ(Pages()[2], 3);
    EXPECT_EQ(UndoName(), LangText("UNDO/ALIGNPAGE"));

    // Enter delivers too.
    DoubleClick(CentreOf(1));
    ASSERT_TRUE(Editor());
    Editor()->ChangeValue("5");
    wxUIActionSimulator().Char(WXK_RETURN);
    Settle();
    EXPECT_FALSE(Editor());
    EXPECT_EQ(Pages()[1], 4);
    EXPECT_TRUE(questions.empty());
}

TEST_F(PlochaMouseTest, TheEditorShowsTheGroupLetterOrNothingForAnEmptySide)
{
    AddPages(2, 1, "b");
    Imposition().GetPosition(3)->SetPage(1, 0, false);
    Imposition().GetPosition(1)->SetPage(0, 2, false);
    Imposition().GetPosition(0)->SetPage(-1, -1, false);
    Imposition().SetAutoFill(false);
    Controller().Changed(true, true, 0);
    Settle();
    const struct {
        int position;
        const char* text;
    } cases[] = {{1, "A3"}, {3, "B1"}, {0, ""}};
    for (const auto& c : cases) {
        DoubleClick(CentreOf(c.position));
        ASSERT_TRUE(Editor()) << c.position;
        EXPECT_EQ(Editor()->GetValue(), c.text);
        wxUIActionSimulator().Char(WXK_ESCAPE);
        Settle();
    }
}

// The quick mode lays the pages out itself: the select tool neither selects nor edits, but
// zoom and pan work.
TEST_F(PlochaMouseTest, QuickModeKeepsZoomAndPanOnly)
{
    Controller().SetJobMode(JobMode::kQuick, false);
    Settle();
    Click(CentreOf(0));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false}));
    DoubleClick(CentreOf(0));
    EXPECT_FALSE(Editor());
    ChooseTool(ToolState::kZoomIn);
    const double fitted = Zoom();
    for (int i = 0; i < 3; ++i)
        Click(CentreOf(0));
    EXPECT_GT(Zoom(), fitted * 2);
    ChooseTool(ToolState::kPan);
    const wxPoint start = Canvas().GetViewStart();
    Drag(CentreOf(0), CentreOf(0) + wxPoint(-20, 0));
    EXPECT_EQ(Canvas().GetViewStart().x, start.x + 20);
}

// Ctrl+A selects every position in every mode, so every way of deselecting works in every
// mode too: a click beside the positions or on one, Escape and Ctrl+D.
struct DeselectWay {
    const char* name;
    std::function<void(PlochaMouseTest&)> act;
};

void PrintTo(const DeselectWay& way, std::ostream* out)
{
    *out << way.name;
}

class QuickModeDeselectTest : public PlochaMouseTest, public testing::WithParamInterface<DeselectWay> {};

TEST_P(QuickModeDeselectTest, WhatCtrlASelectsCanBeDeselected)
{
    Controller().SetJobMode(JobMode::kQuick, false);
    Settle();
    wxUIActionSimulator keys;
    keys.MouseMove(Canvas().ClientToScreen(EmptySpot()));
    Canvas().SetFocus();
    ASSERT_TRUE(WaitForFocus(&Canvas(), "the canvas"));
    keys.Char('A', wxMOD_CONTROL);
    Settle();
    ASSERT_EQ(Selected(), (std::vector<bool>{true, true, true, true}));
    GetParam().act(*this);
    Settle();
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false})) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuickModeDeselectTest,
    testing::Values(DeselectWay{"a click beside the positions", [](PlochaMouseTest& test) { test.ClickAway(); }},
                    DeselectWay{"a click on a position", [](PlochaMouseTest& test) { test.ClickPosition(1); }},
                    DeselectWay{"Escape", [](PlochaMouseTest&) { wxUIActionSimulator().Char(WXK_ESCAPE); }},
                    DeselectWay{"Ctrl+D", [](PlochaMouseTest&) { wxUIActionSimulator().Char('D', wxMOD_CONTROL); }}));

} // namespace
